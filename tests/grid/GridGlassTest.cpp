/*
 * Checks how the glass panes behind folders and the search field keep in step with the grid. The
 * first test drives GridGlass directly with lists of tile requests; the others go through a
 * GridView, whose pages, settling and editing state decide which tiles exist and how they move.
 * Tiles are looked up by item id, so a test keeps the pages it passed in.
 */
#include "GridTestSupport.h"
#include "Kestrane/grid/GridView_p.h"

#include "Kestrane/grid/GridGlass.h"
#include "Kestrane/grid/SearchFieldLayer.h"

using namespace kestrane;
using namespace kestrane::test;

namespace {

class GridGlassTest : public GridFixture {
protected:
    // Each page holds a folder first and an app second, so pages[p][0] is the folder. Folder ids
    // are random: a second call gives folders that no existing tile matches.
    GridView::Pages folders(int pages) {
        GridView::Pages result;
        for (int p = 0; p < pages; ++p)
            result.push_back({folderItem("F" + std::to_string(p), 3), appItem("A" + std::to_string(p))});
        return result;
    }
};

}  // namespace

TEST_F(GridGlassTest, TilesFollowTheirRequests) {
    GridGlass glass(SearchFieldLayer::create());
    const ItemID a = ItemID::folder(Uuid::random());
    const ItemID b = ItemID::folder(Uuid::random());
    // The third field picks the parent: b is set to true and hangs under dragRoot, while a scrolls
    // with the pages.
    glass.setTiles({{a, {10, 10, 60, 60}}, {b, {100, 10, 60, 60}, true}});
    ASSERT_TRUE(glass.tile(a) && glass.tile(b));
    EXPECT_EQ(glass.tile(a)->superlayer(), glass.tileScroll().get());
    EXPECT_EQ(glass.tile(b)->superlayer(), glass.dragRoot().get());
    EXPECT_EQ(glass.tile(a)->frame(), QRectF(10, 10, 60, 60));
    EXPECT_EQ(glass.tile(a)->cornerRadius(), 13);
    // Held so that the next call can be shown to reuse this very layer rather than build an equal
    // one.
    const auto same = glass.tile(b);
    // Each list is the whole wanted set: a is left out and loses its tile, while b changes parent,
    // is hidden and takes half opacity.
    glass.setTiles({{b, {100, 10, 60, 60}, false, true, 0.5f}});
    EXPECT_FALSE(glass.tile(a));
    EXPECT_EQ(glass.tile(b), same);  // moved, not made anew
    EXPECT_EQ(same->superlayer(), glass.tileScroll().get());
    EXPECT_TRUE(same->isHidden());
    EXPECT_EQ(same->opacity(), 0.5);
    glass.setTiles({});
    EXPECT_TRUE(glass.tiles().empty());
    EXPECT_TRUE(glass.tileScroll()->sublayers().empty());
    // The followers are the three roots, not the tiles, so the list is the same with no tiles
    // left.
    EXPECT_EQ(glass.transitionFollowers(),
              (std::vector<std::shared_ptr<Layer>>{glass.tileRoot(), glass.dragRoot(), glass.searchRoot()}));
}

TEST_F(GridGlassTest, FoldersNearTheCurrentPageHaveTilesThatScrollWithThePages) {
    grid = makeGrid();
    const auto pages = folders(4);
    grid->setPages(pages);
    EXPECT_TRUE(grid->glass().tile(pages[0][0].id()));
    EXPECT_TRUE(grid->glass().tile(pages[1][0].id()));
    EXPECT_FALSE(grid->glass().tile(pages[2][0].id()));  // two pages away
    // Moving to page 1 brings page 2 within one page of the current one. The grid is 1440 wide, so
    // page p starts at x = 1440 × p.
    grid->settle(1, 0, false);
    EXPECT_TRUE(grid->glass().tile(pages[2][0].id()));
    EXPECT_EQ(grid->glass().tileScroll()->bounds().topLeft(), QPointF(1440, 0));
    // A paging animation moves the tiles with it.
    grid->settle(2, 0, true);
    // The bounds already hold the final offset while the animation is still attached, as media
    // time stands still here.
    EXPECT_TRUE(grid->glass().tileScroll()->animation(GridViewTestAccess::pageAnimationKey));
    EXPECT_EQ(grid->glass().tileScroll()->bounds().topLeft(), QPointF(2880, 0));
}

TEST_F(GridGlassTest, TheWobbleFollowsTheJiggleWithoutRestarting) {
    grid = makeGrid();
    const auto pages = folders(1);
    grid->setPages(pages);
    grid->setEditing(true);
    const auto pane = grid->glass().tile(pages[0][0].id());
    ASSERT_TRUE(pane);
    const auto wobble = pane->animation(GridGlass::wobbleKey);
    ASSERT_TRUE(wobble);
    const auto jiggle = GridViewTestAccess(*grid).iconLayer(pages[0][0].id())->animation(IconLayer::jiggleKey);
    // Equal start and duration keep pane and icon in phase; a wobble with its own start would
    // drift against the icon.
    EXPECT_EQ(wobble->beginTime, jiggle->beginTime);
    EXPECT_EQ(wobble->duration, jiggle->duration);
    // Repeated updates must leave the same animation object in place, since a replacement would
    // make the wobble jump.
    GridViewTestAccess(*grid).updateTileGlass();
    GridViewTestAccess(*grid).updateTileGlass();
    EXPECT_EQ(pane->animation(GridGlass::wobbleKey), wobble);
    // The pane turns about the point its cell turns about, the cell's centre (our transforms
    // apply about the pane's own centre, its anchor point).
    const auto* frames = dynamic_cast<const KeyframeAnimation*>(wobble.get());
    ASSERT_TRUE(frames);
    const QTransform turn = std::get<QTransform>(frames->values[0]);
    const auto cell = GridViewTestAccess(*grid).iconLayer(pages[0][0].id());
    // The cell's centre, taken into the scroll layer's coordinates and then measured from the
    // pane's position, because the transform works relative to that point.
    const QPointF about = cell->convertPointTo(cell->bounds().center(), grid->scrollLayer().get()) - pane->position();
    // If the two centres coincided, a turn about the pane's own centre would pass the next check
    // too.
    ASSERT_GT(QLineF(about, QPointF()).length(), 1);
    // The centre of a turn is the one point it leaves in place. The line after rules out an
    // identity transform, which would leave every point in place.
    EXPECT_LT(QLineF(turn.map(about), about).length(), 1e-9);
    EXPECT_GT(QLineF(turn.map(QPointF()), QPointF()).length(), 0.1);
    grid->setEditing(false);
    EXPECT_FALSE(pane->animation(GridGlass::wobbleKey));
}

TEST_F(GridGlassTest, TheSearchGlassHoldsTheField) {
    grid = makeGrid();
    const auto& glass = grid->glass();
    const Rect field = grid->metrics().searchFieldFrame;
    EXPECT_EQ(glass.searchGlass()->frame(), QRectF(field.minX(), field.minY(), field.width(), field.height()));
    EXPECT_EQ(glass.searchGlass()->cornerRadius(), field.height() / 2);
    EXPECT_EQ(grid->searchField()->superlayer(), glass.searchContent().get());
    // The field sits inside the glass content, so its frame starts at zero; the offset within the
    // grid belongs to the glass.
    EXPECT_EQ(grid->searchField()->frame(), QRectF(0, 0, field.width(), field.height()));
    // Stages and glass let the pointer through to the grid.
    EXPECT_EQ(grid->rootLayer()->hitTest(QPointF(field.minX() + 5, field.minY() + 5))->delegateLayer(),
              grid->rootLayer().get());
    // The order counts as well as the members: tile glass comes before the content, drag glass
    // before the drag host, and search glass last.
    EXPECT_EQ(grid->rootLayer()->sublayers(),
              (std::vector<std::shared_ptr<Layer>>{glass.tileRoot(), GridViewTestAccess(*grid).contentHost(),
                                                   glass.dragRoot(), grid->dragHost(), glass.searchRoot()}));
}
