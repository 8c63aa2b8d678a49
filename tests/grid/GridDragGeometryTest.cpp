#include "Kestrane/grid/GridDragGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace kestrane {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Five columns and four rows on a 1000 × 700 grid: twenty slots a page.
GridMetrics metrics() {
    GridMetrics::Input input;
    input.size = {1000, 700};
    input.columns = 5;
    input.rows = 4;
    return GridMetrics(input);
}

GridDragGeometry geometry(bool vertical = false, double offset = 0) { return {metrics(), vertical, offset}; }

QPointF iconCentre(int cell) {
    const GridMetrics m = metrics();
    const Rect frame = m.cellFrame(cell);
    const Rect icon = m.iconFrameInCell();
    return {frame.minX() + icon.minX() + m.iconSize / 2, frame.minY() + icon.minY() + m.iconSize / 2};
}

TEST(GridDragGeometryTest, PageFollowsTheOffsetAndStaysOnTheLiftedPages) {
    const GridMetrics m = metrics();
    const double top = m.contentRect.minY();
    const double height = m.contentRect.height();
    struct Case {
        bool vertical;
        double offset;
        double y;
        int pageCount;
        int current;
        int expected;
    };
    const Case cases[] = {
        {false, 0, top + 10, 3, 0, 0},
        {false, 1000, top + 10, 3, 0, 1},  // one page width scrolled
        {false, 1990, top + 10, 3, 0, 2},
        {false, 9000, top + 10, 3, 0, 2},      // clamped to the last page
        {false, -500, top + 10, 3, 0, 0},      // clamped to the first
        {true, 0, top + height + 5, 3, 0, 0},  // below the content: held at its bottom row
        {true, height, top + 1, 3, 0, 1},
        {true, height * 1.5, top + height / 2, 4, 0, 2},
        {true, 0, top, 0, 0, 0},    // no pages at all
        {true, nan, top, 3, 2, 2},  // no number: the current page
        {true, nan, top, 2, 7, 1},  // ... clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " offset " << c.offset << " y " << c.y);
        EXPECT_EQ(geometry(c.vertical, c.offset).page({100, c.y}, c.pageCount, c.current), c.expected);
    }
}

TEST(GridDragGeometryTest, SlotIsTheCellUnderThePointUpToThePagesEnd) {
    const GridMetrics m = metrics();
    struct Case {
        bool vertical;
        double offset;
        QPointF point;
        int page;
        int itemCount;
        int expected;
    };
    const Case cases[] = {
        {false, 0, iconCentre(0), 0, 20, 0},
        {false, 0, iconCentre(7), 0, 20, 7},
        {false, 0, iconCentre(19), 0, 20, 19},
        {false, 0, iconCentre(12), 0, 4, 4},  // past the last icon: the slot after it
        {false, 0, {-50, -50}, 0, 20, 0},     // beyond the top left: the first cell
        {false, 0, {5000, 5000}, 0, 20, 19},  // beyond the bottom right: the last
        {false, 0, {nan, nan}, 0, 20, 0},
        {true, m.contentRect.height(), iconCentre(6), 1, 20, 6},  // the stack scrolled to page 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x() << "," << c.point.y() << " items " << c.itemCount);
        EXPECT_EQ(geometry(c.vertical, c.offset).slot(c.point, c.page, c.itemCount), c.expected);
    }
}

TEST(GridDragGeometryTest, EntryUnderCentreSkipsTheGapAndNeedsTheIconsMiddle) {
    const GridMetrics m = metrics();
    const double near = m.iconSize / 3 - 1;
    const double far = m.iconSize / 3 + 1;
    struct Case {
        QPointF point;
        int slot;
        int itemCount;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {iconCentre(3), 10, 19, 3},              // before the gap: the same index
        {iconCentre(12), 10, 19, 11},            // after the gap: one less
        {iconCentre(10), 10, 19, std::nullopt},  // the gap itself
        {iconCentre(3) + QPointF(near, 0), 10, 19, 3},
        {iconCentre(3) + QPointF(far, 0), 10, 19, std::nullopt},
        {iconCentre(8), 2, 5, std::nullopt},  // past the page's items
        {{-10, -10}, 0, 19, std::nullopt},    // outside the content
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x() << "," << c.point.y() << " slot " << c.slot);
        EXPECT_EQ(geometry().entryUnderCentre(c.point, 0, c.slot, c.itemCount), c.expected);
    }
}

TEST(GridDragGeometryTest, EntryUnderCentreFollowsTheVerticalStack) {
    const GridMetrics m = metrics();
    const double height = m.contentRect.height();
    // Page 1 scrolled into view: its cells stand where page 0's would.
    EXPECT_EQ(geometry(true, height).entryUnderCentre(iconCentre(4), 1, 19, 19), 4);
    // Page 1 not scrolled to: the point falls above page 1's content.
    EXPECT_EQ(geometry(true, 0).entryUnderCentre(iconCentre(4), 1, 19, 19), std::nullopt);
}

}  // namespace
}  // namespace kestrane
