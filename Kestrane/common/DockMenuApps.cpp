/*
 * Converts a case to its stored name and back through one table.
 */
#include "Kestrane/common/DockMenuApps.h"

#include "foundation/RawValue.h"

namespace kestrane {

namespace {

// Indexed by the case's number, so the order must follow the enum: `recent` is 1 and gives
// "recent".
constexpr std::array<std::string_view, 3> dockMenuNames{"none", "recent", "all"};

}  // namespace

std::string_view DockMenuApps::rawValue() const { return dockMenuNames[value_]; }

std::optional<DockMenuApps> DockMenuApps::fromRawValue(std::string_view raw) {
    return caseWithRawValue(allCases(), raw);
}

const std::array<DockMenuApps, 3>& DockMenuApps::allCases() {
    static constexpr std::array<DockMenuApps, 3> cases{none, recent, all};
    return cases;
}

}  // namespace kestrane
