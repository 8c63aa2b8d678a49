/*
 * Converts a case to its stored name and back through one table.
 */
#include "Kestrane/common/LauncherDisplay.h"

#include "foundation/RawValue.h"

namespace kestrane {

namespace {

// The case's number is the index, so both must keep the same order: `main` is 1 and gives "main".
constexpr std::array<std::string_view, 2> displayNames{"pointer", "main"};

}  // namespace

std::string_view LauncherDisplay::rawValue() const { return displayNames[value_]; }

std::optional<LauncherDisplay> LauncherDisplay::fromRawValue(std::string_view raw) {
    return caseWithRawValue(allCases(), raw);
}

const std::array<LauncherDisplay, 2>& LauncherDisplay::allCases() {
    static constexpr std::array<LauncherDisplay, 2> cases{pointer, main};
    return cases;
}

}  // namespace kestrane
