/*
 * Checks how a selection moves over a grid split into pages. A navigator is built from the item
 * counts of the pages, the number of columns and a flag for continuous mode, and its answers are
 * compared with positions worked out by hand. Most tests send a table of moves through one runner.
 * The navigators are const and a move gets its start, direction and page on screen as arguments,
 * so the rows do not depend on their order.
 */
#include "KestraneCore/geometry/GridNavigator.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {
using D = GridDirection;
using P = GridPosition;

// An empty from means nothing is selected, and an empty want means the move finds no item to
// select.
struct MoveCase {
    std::optional<P> from;
    D direction;
    int currentPage;
    std::optional<P> want;
};

// EXPECT carries on after a mismatch, so one run reports every bad row; a missing selection prints
// as -1/-1.
void run(const GridNavigator& nav, const std::vector<MoveCase>& cases) {
    for (const MoveCase& c : cases) {
        const auto got = nav.move(c.from, c.direction, c.currentPage);
        EXPECT_EQ(got, c.want) << "from " << (c.from ? c.from->page : -1) << "/" << (c.from ? c.from->index : -1)
                               << " dir " << static_cast<int>(c.direction);
    }
}
}  // namespace

TEST(GridNavigator, PagedWorkedExamples) {
    // With 7 columns, 13 is row 1, column 6, so moving right enters page 1 at row 1, column 0,
    // which is 7. From 34 in row 4 the target would be 28, past the 12 items there, so the last
    // one, 11, is taken.
    const GridNavigator nav({35, 12}, 7, false);
    run(nav, {
                 {P{0, 6}, D::right, 0, P{1, 0}},
                 {P{0, 13}, D::right, 0, P{1, 7}},
                 {P{0, 34}, D::right, 0, P{1, 11}},
                 {P{1, 7}, D::left, 1, P{0, 13}},
                 {P{1, 3}, D::up, 1, P{1, 3}},
                 {P{1, 8}, D::down, 1, P{1, 8}},
                 {P{0, 30}, D::down, 0, P{0, 30}},
                 {P{0, 0}, D::left, 0, P{0, 0}},     // no page before the first
                 {P{1, 11}, D::right, 1, P{1, 11}},  // no page after the last
                 {P{0, 8}, D::left, 0, P{0, 7}},
                 {P{0, 8}, D::up, 0, P{0, 1}},
             });
}

TEST(GridNavigator, PagedDownToTheLastItem) {
    // Twelve items fill 0 to 6 and 7 to 11. Down from 5 aims at 12, which does not exist, but
    // there is a lower row, so its last item is taken.
    const GridNavigator nav({12}, 7, false);
    run(nav, {
                 {P{0, 3}, D::down, 0, P{0, 10}},
                 {P{0, 5}, D::down, 0, P{0, 11}},
                 {P{0, 11}, D::down, 0, P{0, 11}},
                 {P{0, 11}, D::right, 0, P{0, 11}},
             });
}

TEST(GridNavigator, UnusableSelectionPicksFirstItemOfPageOnScreen) {
    const GridNavigator nav({35, 12, 0}, 7, false);
    run(nav, {
                 {P{1, 4}, D::right, 0, P{0, 0}},  // selection on another page than the one shown
                 {P{1, 4}, D::up, 0, P{0, 0}},
                 {std::nullopt, D::down, 1, P{1, 0}},
                 {P{0, 40}, D::left, 0, P{0, 0}},  // index out of range
                 {P{-1, 0}, D::left, 1, P{1, 0}},
                 {std::nullopt, D::down, 2, std::nullopt},  // empty current page
                 {std::nullopt, D::down, 7, std::nullopt},  // page out of range
             });
}

TEST(GridNavigator, PagedEmptyPageBlocks) {
    // Paged mode looks no further than the neighbouring page, so page 2 stays out of reach from
    // page 0.
    const GridNavigator nav({35, 0, 20}, 7, false);
    run(nav, {
                 {P{0, 34}, D::right, 0, P{0, 34}},
                 {P{0, 6}, D::right, 0, P{0, 6}},
                 {P{2, 0}, D::left, 2, P{2, 0}},
             });
}

TEST(GridNavigator, ContinuousSkipsEmptyPages) {
    const GridNavigator nav({35, 0, 20}, 7, true);
    run(nav, {
                 {P{0, 34}, D::right, 0, P{2, 0}},
                 {P{2, 0}, D::left, 2, P{0, 34}},
                 {P{0, 31}, D::down, 0, P{2, 3}},
                 {P{2, 3}, D::up, 2, P{0, 31}},
                 {P{0, 6}, D::right, 0, P{0, 7}},  // the end of a row flows on
                 {P{2, 0}, D::right, 0, P{2, 1}},  // continuous mode ignores the page on screen
                 {P{0, 0}, D::left, 0, P{0, 0}},
                 {P{2, 19}, D::right, 2, P{2, 19}},
                 {P{2, 13}, D::down, 2, P{2, 19}},  // 20 is out of range, row 1 is above the last row
                 {P{2, 18}, D::down, 2, P{2, 18}},  // last row, no later page
             });
}

TEST(GridNavigator, ContinuousUpToAShortLastRow) {
    // Up from column 6 aims at 7 + 6 = 13, beyond the 9 items, and falls back to 8.
    const GridNavigator nav({9, 30}, 7, true);
    run(nav, {
                 {P{1, 6}, D::up, 1, P{0, 8}},  // last row of page 0 holds 7 and 8
                 {P{1, 1}, D::up, 1, P{0, 8}},
                 {P{1, 0}, D::up, 1, P{0, 7}},
                 {P{0, 8}, D::down, 0, P{1, 1}},
             });
    const GridNavigator shortNext({14, 3}, 7, true);
    run(shortNext, {{P{0, 12}, D::down, 0, P{1, 2}}});
}

TEST(GridNavigator, ColumnsBelowOneBecomeOne) {
    const GridNavigator nav({3}, 0, false);
    EXPECT_EQ(nav.columns, 1);
    EXPECT_EQ(nav.move(P{0, 0}, D::down, 0), (P{0, 1}));
}

TEST(GridNavigator, Validity) {
    const GridNavigator nav({3, 0}, 7, false);
    EXPECT_TRUE(nav.isValid({0, 2}));
    EXPECT_FALSE(nav.isValid({0, 3}));
    EXPECT_FALSE(nav.isValid({0, -1}));
    EXPECT_FALSE(nav.isValid({1, 0}));
    EXPECT_FALSE(nav.isValid({2, 0}));
    EXPECT_FALSE(nav.isValid({-1, 0}));
}

TEST(GridNavigator, SelectionAfterTurning) {
    // The index is kept but cut to the new page: 20 becomes 11 on a page of 12, while 5 stays 5.
    const GridNavigator nav({35, 12, 0}, 7, false);
    EXPECT_EQ(nav.selection(P{0, 20}, 1), (P{1, 11}));
    EXPECT_EQ(nav.selection(P{0, 5}, 1), (P{1, 5}));
    EXPECT_EQ(nav.selection(std::nullopt, 1), std::nullopt);
    EXPECT_EQ(nav.selection(P{0, 5}, 2), std::nullopt);
    EXPECT_EQ(nav.selection(P{0, 5}, 3), std::nullopt);
    EXPECT_EQ(nav.selection(P{0, 5}, -1), std::nullopt);
}
