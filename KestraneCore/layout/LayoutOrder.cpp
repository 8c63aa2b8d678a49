/*
 * Gives each order its stored name, finds an order from such a name, and decides between two dates
 * for the date orders, leaving ties to the caller.
 */
#include "KestraneCore/layout/LayoutOrder.h"

#include "foundation/RawValue.h"

#include <string>

namespace kestrane {

namespace {

// Indexed by the enum's numeric value, so the entries must keep the enum's sequence: addedNewest
// is 3 and reads orderNames[3].
constexpr std::array<std::string_view, 8> orderNames{
    "custom",      "nameAscending", "nameDescending", "addedNewest",
    "addedOldest", "openedNewest",  "openedOldest",   "mostUsed",
};

}  // namespace

std::string_view LayoutOrder::rawValue() const { return orderNames[value_]; }

std::optional<LayoutOrder> LayoutOrder::fromRawValue(std::string_view raw) { return caseWithRawValue(allCases(), raw); }

const std::array<LayoutOrder, 8>& LayoutOrder::allCases() {
    static constexpr std::array<LayoutOrder, 8> cases{
        custom, nameAscending, nameDescending, addedNewest, addedOldest, openedNewest, openedOldest, mostUsed,
    };
    return cases;
}

std::optional<bool> LayoutOrder::compareDates(const std::optional<Date>& x, const std::optional<Date>& y) const {
    if (!x && !y) return std::nullopt;
    // A missing date is settled before the direction is looked at, so undated items come last
    // under oldest-first too.
    if (!x) return false;
    if (!y) return true;
    if (*x == *y) return std::nullopt;
    switch (value_) {
    case addedNewest:
    case openedNewest:
        return *x > *y;
    case addedOldest:
    case openedOldest:
        return *x < *y;
    default:
        return std::nullopt;
    }
}

std::size_t LayoutOrder::hash() const { return std::hash<std::string_view>{}(rawValue()); }

}  // namespace kestrane
