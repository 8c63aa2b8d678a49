#include "GridTestSupport.h"

#include "animation/LayerRenderer.h"

using namespace kestrane;
using namespace kestrane::test;

namespace {

using GridViewTest = GridFixture;

GridView::Pages pagesOf(int count, int perPage, const std::string& prefix = "App") {
    GridView::Pages pages;
    for (int p = 0; p < count; ++p) {
        GridView::Page page;
        for (int i = 0; i < perPage; ++i) page.push_back(appItem(prefix + std::to_string(p) + "-" + std::to_string(i)));
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace

TEST_F(GridViewTest, CellsLieWhereTheMetricsPutThem) {
    grid = makeGrid();
    grid->setPages(pagesOf(2, 35));
    const GridMetrics& m = grid->metrics();
    for (int i : {0, 6, 7, 34}) {
        const auto cell = grid->iconLayer(grid->pages()[0][static_cast<std::size_t>(i)].id());
        ASSERT_TRUE(cell);
        const Rect expected = m.cellFrame(i);
        const QRectF frame = cell->convertRectTo(cell->bounds(), grid->rootLayer().get());
        // Cell origins are snapped to device pixels (scale 2 without a window).
        EXPECT_NEAR(frame.x(), expected.minX(), 0.25) << i;
        EXPECT_NEAR(frame.y(), expected.minY(), 0.25) << i;
        EXPECT_DOUBLE_EQ(frame.width(), expected.width());
        const Rect icon = m.iconFrameInCell();
        EXPECT_EQ(cell->imageLayer()->frame(), QRectF(icon.minX(), icon.minY(), icon.width(), icon.height()));
    }
    EXPECT_EQ(grid->physics().pageCount, 2);
    EXPECT_DOUBLE_EQ(grid->physics().pageLength, 1440);
}
