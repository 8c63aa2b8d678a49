#include "KestraneCore/geometry/HotCornerDetector.h"

namespace kestrane {

namespace {

constexpr std::array<std::string_view, 4> cornerNames{"topLeft", "topRight", "bottomLeft", "bottomRight"};

}  // namespace

std::string_view HotCornerDetector::Corner::rawValue() const { return cornerNames[value_]; }

std::optional<HotCornerDetector::Corner> HotCornerDetector::Corner::fromRawValue(std::string_view raw) {
    for (const auto corner : allCases()) {
        if (corner.rawValue() == raw) return corner;
    }
    return std::nullopt;
}

const std::array<HotCornerDetector::Corner, 4>& HotCornerDetector::Corner::allCases() {
    static constexpr std::array<Corner, 4> cases{topLeft, topRight, bottomLeft, bottomRight};
    return cases;
}

}  // namespace kestrane
