#include "Kestrane/common/LauncherDisplay.h"

namespace kestrane {

namespace {

constexpr std::array<std::string_view, 2> rawValues{"pointer", "main"};

}  // namespace

std::string_view LauncherDisplay::rawValue() const { return rawValues[value_]; }

std::optional<LauncherDisplay> LauncherDisplay::fromRawValue(std::string_view raw) {
    for (const auto display : allCases()) {
        if (display.rawValue() == raw) return display;
    }
    return std::nullopt;
}

const std::array<LauncherDisplay, 2>& LauncherDisplay::allCases() {
    static constexpr std::array<LauncherDisplay, 2> cases{pointer, main};
    return cases;
}

}  // namespace kestrane
