#include "Kestrane/common/DockMenuApps.h"

namespace kestrane {

namespace {

constexpr std::array<std::string_view, 3> rawValues{"none", "recent", "all"};

}  // namespace

std::string_view DockMenuApps::rawValue() const { return rawValues[value_]; }

std::optional<DockMenuApps> DockMenuApps::fromRawValue(std::string_view raw) {
    for (const auto choice : allCases()) {
        if (choice.rawValue() == raw) return choice;
    }
    return std::nullopt;
}

const std::array<DockMenuApps, 3>& DockMenuApps::allCases() {
    static constexpr std::array<DockMenuApps, 3> cases{none, recent, all};
    return cases;
}

}  // namespace kestrane
