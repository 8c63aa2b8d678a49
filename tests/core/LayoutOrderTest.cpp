/*
 * Checks that the cases of LayoutOrder convert to raw strings and back, and how the four date
 * orders rank two optional dates. compareDates() answers true when its left date goes first, false
 * when the right one does, and nothing when they tie, which leaves the tie to the caller.
 */
#include "KestraneCore/layout/LayoutOrder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

using namespace kestrane;
using namespace std::chrono_literals;

namespace {

// A fixed instant, so no result depends on when the test runs.
const Date now = Date(std::chrono::hours(24 * 365 * 50));

}  // namespace

TEST(LayoutOrder, RawValuesAndCases) {
    // Listed in the order of allCases(), since both are walked by one index and only index 0 may
    // be custom.
    const std::vector<std::string> raw{"custom",      "nameAscending", "nameDescending", "addedNewest",
                                       "addedOldest", "openedNewest",  "openedOldest",   "mostUsed"};
    ASSERT_EQ(LayoutOrder::allCases().size(), raw.size());
    std::unordered_set<LayoutOrder> distinct;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const LayoutOrder order = LayoutOrder::allCases()[i];
        EXPECT_EQ(order.rawValue(), raw[i]);
        EXPECT_EQ(LayoutOrder::fromRawValue(raw[i]), order);
        EXPECT_EQ(order.isCustom(), i == 0);
        distinct.insert(order);
    }
    EXPECT_EQ(distinct.size(), raw.size());
    // Matching is exact: case counts and spaces are not trimmed.
    EXPECT_FALSE(LayoutOrder::fromRawValue("NameAscending"));
    EXPECT_FALSE(LayoutOrder::fromRawValue(""));
    EXPECT_FALSE(LayoutOrder::fromRawValue("custom "));
}

TEST(LayoutOrder, CompareDates) {
    const std::optional<Date> none;
    const std::optional<Date> early = now - 1h;
    const std::optional<Date> late = now;
    for (const LayoutOrder order :
         {LayoutOrder::addedNewest, LayoutOrder::addedOldest, LayoutOrder::openedNewest, LayoutOrder::openedOldest}) {
        const bool newest = order == LayoutOrder::addedNewest || order == LayoutOrder::openedNewest;
        EXPECT_EQ(order.compareDates(none, none), std::nullopt);
        // A missing date loses in the oldest-first orders too, so it is not treated as a very
        // early date.
        EXPECT_EQ(order.compareDates(none, early), false);
        EXPECT_EQ(order.compareDates(early, none), true);
        EXPECT_EQ(order.compareDates(late, late), std::nullopt);
        EXPECT_EQ(order.compareDates(late, early), newest);
        EXPECT_EQ(order.compareDates(early, late), !newest);
    }
}
