/*
 * Checks the geometry of the icon grid, from the input size to cells, labels, icons, search field
 * and page dots. The input's column and row counts are clamped, the content rectangle is what the
 * margins leave, and cells divide it evenly. Frames inside a cell are relative to that cell, while
 * cell and hit frames are in the coordinates of the whole area. Hit testing runs the same geometry
 * backwards, from a point to an item or a page.
 */
#include "KestraneCore/geometry/GridMetrics.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

GridMetrics::Input launcherInput(double w, double h, double safeTop, int columns, int rows) {
    GridMetrics::Input in;
    in.size = {w, h};
    in.safeAreaTop = safeTop;
    in.columns = columns;
    in.rows = rows;
    in.iconScale = 1;
    return in;
}

// The tolerance absorbs floating-point error, as margins such as 100.8 have no exact binary form.
void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.minX(), x, 1e-9);
    EXPECT_NEAR(r.minY(), y, 1e-9);
    EXPECT_NEAR(r.width(), w, 1e-9);
    EXPECT_NEAR(r.height(), h, 1e-9);
}

}  // namespace

TEST(GridMetrics, LaptopScreenWorkedExample) {
    const GridMetrics m(launcherInput(1440, 900, 25, 7, 5));
    // The side margin is 7 % of 1440, or 100.8. The top is 25 + 76.5 = 101.5, and 45 is left free
    // below, so the height is 900 - 101.5 - 45 = 753.5.
    expectRect(m.contentRect, 100.8, 101.5, 1238.4, 753.5);
    EXPECT_NEAR(m.cellSize.width, 176.914, 1e-3);
    // 753.5 / 5 rows.
    EXPECT_NEAR(m.cellSize.height, 150.7, 1e-9);
    EXPECT_EQ(m.labelFontSize, 13);
    EXPECT_EQ(m.labelSize, (Size{168, 19}));
    EXPECT_EQ(m.labelGap, 6);
    EXPECT_EQ(m.iconSize, 99);
    EXPECT_EQ(m.searchFieldFrame, Rect(569, 43, 302, 40));
    EXPECT_NEAR(m.pageDotsCenter.x, 720, 1e-9);
    // Halfway down the free 45 pt at the bottom: 900 - 22.5.
    EXPECT_NEAR(m.pageDotsCenter.y, 877.5, 1e-9);
    EXPECT_EQ(m.pageDotDiameter, 8);
    EXPECT_EQ(m.pageDotSpacing, 17);
    // Icon, gap and label take 99 + 6 + 19 = 124 pt of the 150.7, so centring gives 13.35, placed
    // at 13. The label then starts at 13 + 99 + 6 = 118.
    EXPECT_EQ(m.iconFrameInCell(), Rect(39, 13, 99, 99));
    EXPECT_EQ(m.labelFrameInCell(), Rect(4, 118, 168, 19));
    // The hit frame reaches 8 pt beyond the icon on both sides, so x is 100.8 + 39 - 8 = 131.8 and
    // the width 99 + 16 = 115. It starts 4 pt above the icon.
    expectRect(m.hitFrame(0), 131.8, 110.5, 115, 130);
    EXPECT_EQ(m.capacity(), 35);
}

TEST(GridMetrics, CellFramesContinueBeyondTheRows) {
    const GridMetrics m(launcherInput(1440, 900, 25, 7, 5));
    const Rect c8 = m.cellFrame(8);  // row 1, column 1
    EXPECT_NEAR(c8.minX(), 100.8 + m.cellSize.width, 1e-9);
    EXPECT_NEAR(c8.minY(), 101.5 + 150.7, 1e-9);
    // Index 35 is the first cell of a sixth row, which starts at the content's bottom edge, 855,
    // instead of being refused.
    EXPECT_NEAR(m.cellFrame(35).minY(), 101.5 + 5 * 150.7, 1e-9);
}

TEST(GridMetrics, ShapeIsClamped) {
    struct Case {
        int columns, rows;
        bool bands;
        int wantColumns, wantRows;
    };
    // Columns are held to 4 through 10 and rows to 3 through 8. With explicit bands a grid may go
    // down to a single row, so 2 rows stay 2 and 0 becomes 1.
    const Case cases[] = {
        {3, 5, false, 4, 5}, {12, 5, false, 10, 5}, {7, 2, false, 7, 3}, {7, 2, true, 7, 2},
        {7, 9, false, 7, 8}, {7, 0, true, 7, 1},    {-5, 9, true, 4, 8},
    };
    for (const Case& c : cases) {
        auto in = launcherInput(1440, 900, 25, c.columns, c.rows);
        if (c.bands) in.bands = GridMetrics::Bands{64, 34, 28};
        const GridMetrics m(in);
        EXPECT_EQ(m.columns(), c.wantColumns) << c.columns << "x" << c.rows;
        EXPECT_EQ(m.rows(), c.wantRows) << c.columns << "x" << c.rows;
        // The stored input carries the clamped shape, so a reader of it sees the same grid as
        // columns() and rows().
        EXPECT_EQ(m.input.columns, c.wantColumns);
        EXPECT_EQ(m.input.rows, c.wantRows);
        EXPECT_EQ(m.input.bands, in.bands);
    }
    EXPECT_TRUE(GridMetrics::columnRange.contains(4));
    EXPECT_FALSE(GridMetrics::rowRange.contains(9));
}

TEST(GridMetrics, FolderGridKeepsOneRow) {
    auto in = launcherInput(760, 360, 0, 7, 1);
    in.bands = GridMetrics::Bands{64, 34, 28};
    const GridMetrics m(in);
    EXPECT_EQ(m.rows(), 1);
    // Explicit bands replace the proportional margins: 64 above, 34 below and 28 at each side,
    // which gives 760 - 56 = 704 by 360 - 98 = 262. The dots sit in the middle of the lower band,
    // at 360 - 17 = 343.
    expectRect(m.contentRect, 28, 64, 704, 262);
    EXPECT_NEAR(m.cellSize.width, 100.571, 1e-3);
    EXPECT_EQ(m.cellSize.height, 262);
    EXPECT_EQ(m.labelFontSize, 13);
    EXPECT_EQ(m.iconSize, 56);
    EXPECT_EQ(m.pageDotsCenter, (Point{380, 343}));
}

TEST(GridMetrics, LargeIconScaleIsCappedByBase) {
    auto in = launcherInput(1920, 1080, 25, 7, 5);
    // The dock's inset shortens the content to 839.2 pt, so a cell is 167.84 high and the cap
    // 167.84 - 19 - 6 = 142.84. The cap is not rounded to a whole point.
    in.dockInsets.bottom = 70;
    in.iconScale = 1.25;
    const GridMetrics m(in);
    // base = ch - lh - 6 with ch = (1080 - 25 - 91.8 - 70 - 54) / 5; wanted would be 163.
    EXPECT_NEAR(m.iconSize, 142.84, 1e-9);
}

TEST(GridMetrics, FontSizeStepsAndSmallIcons) {
    struct Case {
        double height;
        int rows;
        double font;
    };
    // ch = (H - 25 - 0.085H - 0.05H) / rows for H >= 800.
    const Case cases[] = {{850, 8, 11}, {1000, 8, 12}, {1300, 8, 13}};
    // The cells come to about 88.8, 105 and 137.4 pt in height, one for each font size.
    for (const Case& c : cases) {
        const GridMetrics m(launcherInput(1440, c.height, 25, 7, c.rows));
        EXPECT_EQ(m.labelFontSize, c.font) << c.height << " cell " << m.cellSize.height;
    }
    // Small icon scale: never below min(base, 32).
    auto in = launcherInput(1440, 900, 25, 7, 5);
    in.iconScale = 0.1;
    // The base here is 150.7 - 19 - 6 = 125.7, so the floor is 32.
    EXPECT_EQ(GridMetrics(in).iconSize, 32);
}

TEST(GridMetrics, DegenerateAreaStillDefined) {
    const GridMetrics m(launcherInput(10, 10, 0, 7, 5));
    EXPECT_EQ(m.contentRect.width(), 1);
    EXPECT_EQ(m.contentRect.height(), 1);
    EXPECT_EQ(m.iconSize, 16);
    // The content and the icon have lower limits but the label's width has none, so code that uses
    // it can't assume a positive number.
    EXPECT_LT(m.labelSize.width, 0);
}

TEST(GridMetrics, IndexAtPoint) {
    const GridMetrics m(launcherInput(1440, 900, 25, 7, 5));
    const Rect icon0 = m.iconFrameInCell();
    // Adds the icon's offset within its cell to the cell's origin, as the hit test takes points in
    // whole-area coordinates.
    const auto centreOf = [&](int i) {
        const Rect c = m.cellFrame(i);
        return Point{c.minX() + icon0.midX(), c.minY() + icon0.midY()};
    };
    EXPECT_EQ(m.index(centreOf(0), 35), 0);
    EXPECT_EQ(m.index(centreOf(9), 35), 9);
    EXPECT_EQ(m.index(centreOf(34), 35), 34);
    // An empty cell of a last page with 12 items.
    EXPECT_EQ(m.index(centreOf(20), 12), std::nullopt);
    // Between two icons: the margin of a cell outside its hit frame.
    EXPECT_EQ(m.index({m.cellFrame(1).minX() + 1, centreOf(1).y}, 35), std::nullopt);
    // The hit frame's left edge is inside, 8 pt beyond the icon.
    EXPECT_EQ(m.index({m.hitFrame(1).minX(), centreOf(1).y}, 35), 1);
    // Right and bottom edges of the content rectangle are outside.
    EXPECT_EQ(m.index({m.contentRect.maxX(), centreOf(6).y}, 35), std::nullopt);
    // The same holds at the bottom edge, where the point would otherwise fall into a row past the
    // last.
    EXPECT_EQ(m.index({centreOf(34).x, m.contentRect.maxY()}, 35), std::nullopt);
    EXPECT_EQ(m.index({m.contentRect.minX() - 0.01, centreOf(0).y}, 35), std::nullopt);
}

TEST(GridMetrics, PageDots) {
    const GridMetrics m(launcherInput(1440, 900, 25, 7, 5));
    const double y = m.pageDotsCenter.y;
    // Dots are centred as a group: with five at 17 pt spacing, the first lies two spacings left of
    // 720, at 686.
    EXPECT_EQ(m.pageDotCenter(0, 5), (Point{720 - 34, y}));
    EXPECT_EQ(m.pageDotCenter(4, 5), (Point{720 + 34, y}));
    EXPECT_EQ(m.pageDotCenter(0, 1), (Point{720, y}));

    struct Case {
        Point p;
        int count;
        std::optional<int> want;
    };
    // The index is the distance from the first dot divided by 17 and rounded. For 728.5 that is
    // 42.5 / 17 = 2.5, which gives 3; for 762.5 it is 4.5, which gives 5 and lies past the last
    // dot.
    const Case cases[] = {
        {{720, y}, 1, std::nullopt},  // a single page has no dots to hit
        {{720, y}, 5, 2},
        {{720, y + 17}, 5, 2},                // 17 pt below still counts
        {{720, y - 17.01}, 5, std::nullopt},  // more than 17 pt above
        {{720 + 8.5, y}, 5, 3},               // half-way: rounds away from zero to the next dot
        {{720 + 8.4, y}, 5, 2},
        {{686 - 8.4, y}, 5, 0},
        {{686 - 8.5, y}, 5, std::nullopt},  // half a spacing before the first dot rounds to -1
        {{686 - 30, y}, 5, std::nullopt},
        {{754 + 8.4, y}, 5, 4},
        {{754 + 8.5, y}, 5, std::nullopt},
        {{754 + 30, y}, 5, std::nullopt},
        {{711.5, y}, 2, 0},
        {{728.5, y}, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.pageDotIndex(c.p, c.count), c.want) << c.p.x << "," << c.p.y << " n=" << c.count;
}
