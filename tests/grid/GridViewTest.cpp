#include "GridTestSupport.h"

#include "Kestrane/GridViewHost.h"
#include "Kestrane/TitleRenderer.h"
#include "animation/LayerRenderer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <cmath>

using namespace kestrane;
using namespace kestrane::test;

namespace {

class GridViewTest : public GridFixture {
protected:
    static GridView::Pages pagesOf(int count, int perPage, const std::string& prefix = "App") {
        GridView::Pages pages;
        for (int p = 0; p < count; ++p) {
            GridView::Page page;
            for (int i = 0; i < perPage; ++i)
                page.push_back(appItem(prefix + std::to_string(p) + "-" + std::to_string(i), true));
            pages.push_back(std::move(page));
        }
        return pages;
    }

    // The grid as it shows now, over a dark grey, at the grid's own backing scale.
    QImage render() {
        deliver();
        Animator::update();
        const double s = grid->backingScale();
        const auto& size = grid->metrics().input.size;
        LayerRenderer renderer;
        return renderer.renderImage(*grid->rootLayer(),
                                    QSize(static_cast<int>(std::ceil(size.width * s)),
                                          static_cast<int>(std::ceil(size.height * s))),
                                    s, MediaClock::now(), QColor(40, 40, 40));
    }

    // The icon square of a slot of the page on screen, in the grid's coordinates.
    QRectF iconSquare(int index, const GridView* view = nullptr) const {
        const GridMetrics& m = (view ? view : grid.get())->metrics();
        const Rect cell = m.cellFrame(index);
        const Rect icon = m.iconFrameInCell();
        return {cell.minX() + icon.minX(), cell.minY() + icon.minY(), icon.width(), icon.height()};
    }

    static bool near(const QColor& a, const QColor& b, int tolerance = 6) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }
};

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
        EXPECT_DOUBLE_EQ(std::round(frame.x() * 2), frame.x() * 2);
        const Rect icon = m.iconFrameInCell();
        EXPECT_EQ(cell->imageLayer()->frame(), QRectF(icon.minX(), icon.minY(), icon.width(), icon.height()));
        const Rect label = m.labelFrameInCell();
        EXPECT_EQ(cell->titleLayer()->frame(), QRectF(label.minX(), label.minY(), label.width(), label.height()));
    }
    EXPECT_EQ(grid->physics().pageCount, 2);
    EXPECT_DOUBLE_EQ(grid->physics().pageLength, 1440);
    EXPECT_EQ(grid->dotsLayer()->dots().size(), 2u);
}

TEST_F(GridViewTest, RenderedIconsShowInTheirCells) {
    grid = makeGrid();
    grid->setPages(pagesOf(2, 35));
    const QImage image = render();
    for (int i : {0, 6, 7, 20, 34}) {
        const auto& record = *grid->pages()[0][static_cast<std::size_t>(i)].appRecord();
        const QPointF centre = iconSquare(i).center();
        EXPECT_TRUE(near(pixelAt(image, centre, 2), iconColour(record.identity.path))) << i;
        // Between two icons lies the background.
        EXPECT_TRUE(near(pixelAt(image, iconSquare(i).topLeft() - QPointF(6, 0), 2), QColor(40, 40, 40), 12)) << i;
    }
    // The second page lies beyond the right edge, out of sight; its icons are loaded already.
    const auto next = grid->iconLayer(grid->pages()[1][0].id());
    EXPECT_TRUE(next->iconImage().has_value());
    // The title of each cell arrived, drawn at the backing scale.
    const auto first = grid->iconLayer(grid->pages()[0][0].id());
    const QImage title = first->titleLayer()->contents();
    EXPECT_EQ(title.width(), static_cast<int>(std::ceil(grid->metrics().labelSize.width * 2)));
    EXPECT_NE(inkColumns(title).first, -1);
}

TEST_F(GridViewTest, AFolderShowsItsFirstNinePreviews) {
    grid = makeGrid();
    const auto folder = folderItem("Tools", 12);
    grid->setPages({{folder, appItem("Other")}});
    const QImage image = render();
    const auto cell = grid->iconLayer(folder.id());
    ASSERT_TRUE(cell && cell->isFolder());
    ASSERT_EQ(cell->previewLayers().size(), 9u);
    EXPECT_EQ(cell->contentRequest()->previews.size(), 9u);
    // Cells lie on device pixels (scale 2).
    const QRectF square = iconSquare(0).translated(std::round(grid->metrics().cellFrame(0).minX() * 2) / 2 -
                                                       grid->metrics().cellFrame(0).minX(),
                                                   std::round(grid->metrics().cellFrame(0).minY() * 2) / 2 -
                                                       grid->metrics().cellFrame(0).minY());
    const auto& apps = folder.folderContent()->apps;
    for (std::size_t k = 0; k < 9; ++k) {
        const QRectF slot = cell->previewLayers()[k]->frame().translated(square.topLeft());
        EXPECT_TRUE(near(pixelAt(image, slot.center(), 2), iconColour(apps[k].identity.path))) << k;
    }
    // Three rows of three, 10 % margins and 5 % gaps of the icon's side.
    const double w = grid->metrics().iconSize;
    EXPECT_NEAR(cell->previewLayers()[4]->frame().x(), 0.1 * w + (w - 0.3 * w) / 3 + 0.05 * w, 1e-9);
    EXPECT_EQ(cell->imageLayer()->cornerRadius(), std::round(0.22 * w));
    // A folder has a glass pane behind it, where its icon is.
    const auto pane = grid->glass().tile(folder.id());
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->frame(), square);
}

TEST_F(GridViewTest, ALongTitleIsCutWithAnEllipsis) {
    grid = makeGrid();
    const auto item = GridView::Item::app(appRecord("Long"), QStringLiteral("System Information and Diagnostics Centre"));
    grid->setPages({{item, appItem("Short")}});
    deliver();
    const QImage title = grid->iconLayer(item.id())->titleLayer()->contents();
    ASSERT_FALSE(title.isNull());
    const double scale = 2;
    const double blur = 3;
    const auto [first, last] = inkColumns(title);
    // The text keeps within the label less the shadow's room on both ends.
    EXPECT_GE(first, static_cast<int>(blur * scale) - 1);
    EXPECT_LE(last, title.width() - static_cast<int>(blur * scale));
    EXPECT_TRUE(showsEllipsis(title, first, last + 1));
    const QImage shortTitle = grid->iconLayer(grid->pages()[0][1].id())->titleLayer()->contents();
    const auto [sFirst, sLast] = inkColumns(shortTitle);
    EXPECT_FALSE(showsEllipsis(shortTitle, sFirst, sLast + 1));
    // Centred.
    EXPECT_NEAR(sFirst, shortTitle.width() - 1 - sLast, 2);
}

TEST_F(GridViewTest, EditingShowsBadgesAndMarksAroundTheIcon) {
    grid = makeGrid();
    auto pages = pagesOf(4, 35);
    pages[0][1].canUninstall = false;
    grid->setPages(pages);
    grid->setEditing(true);
    // No uninstall callback: no badges at all.
    EXPECT_FALSE(grid->iconLayer(pages[0][0].id())->badgeLayer());
    grid->onUninstall = [](const AppRecord&) {};
    grid->setEditing(false);
    grid->setEditing(true);
    const auto cell = grid->iconLayer(pages[0][0].id());
    ASSERT_TRUE(cell->badgeLayer());
    EXPECT_FALSE(grid->iconLayer(pages[0][1].id())->badgeLayer());
    const double icon = grid->metrics().iconSize;
    const Rect inCell = grid->metrics().iconFrameInCell();
    const double side = std::max(std::round(0.24 * icon), 20.0);
    EXPECT_EQ(cell->badgeLayer()->frame(), QRectF(inCell.minX() - side / 4, inCell.minY() - side / 4, side, side));
    // Pages 0 and 1 jiggle; page 3 does not.
    EXPECT_TRUE(cell->isJiggling());
    EXPECT_TRUE(grid->iconLayer(pages[1][0].id())->isJiggling());
    EXPECT_FALSE(grid->iconLayer(pages[3][0].id())->isJiggling());

    grid->setMarked({pages[0][8].id()});
    const auto marked = grid->iconLayer(pages[0][8].id());
    ASSERT_TRUE(marked->markLayer());
    EXPECT_EQ(marked->markLayer()->frame(), QRectF(inCell.minX() - 8, inCell.minY() - 8, icon + 16, icon + 16));
    // Below the icon.
    EXPECT_EQ(marked->sublayers().front(), marked->markLayer());

    const QImage image = render();
    // The badge is a light disc with a dark cross at its centre.
    const QRectF badge = cell->badgeLayer()->frame().translated(grid->metrics().cellFrame(0).minX(),
                                                               grid->metrics().cellFrame(0).minY());
    EXPECT_GT(pixelAt(image, badge.center() + QPointF(0, -side * 0.32), 2).lightness(), 200);
    EXPECT_LT(pixelAt(image, badge.center(), 2).lightness(), 90);
    // The mark lightens the background around the icon.
    const QRectF square = iconSquare(8);
    EXPECT_GT(pixelAt(image, QPointF(square.left() - 4, square.center().y()), 2).lightness(), QColor(40, 40, 40).lightness() + 20);

    // Leaving editing clears the marks and stops everything.
    grid->setEditing(false);
    EXPECT_TRUE(grid->marked().empty());
    EXPECT_FALSE(marked->markLayer());
    EXPECT_FALSE(cell->isJiggling());
    EXPECT_FALSE(cell->badgeLayer());
}

TEST_F(GridViewTest, LateIconAnswersForAReusedCellAreDropped) {
    auto renderers = std::make_shared<StackExecutor>();
    IconStore stacked(temporary / "Stacked", 100, iconOfFile(), storeExecutor_, renderers, main, clock);
    GridView::Services stackedServices{stacked, main, titles};
    grid = std::make_unique<GridView>(stackedServices, standardMetrics());
    const auto item = appItem("Reused");
    grid->setPages({{item}});
    const auto cell = grid->iconLayer(item.id());
    const int firstPixels = cell->contentRequest()->iconPixels;
    storeExecutor.runUntilIdle();
    // The same cell is asked for a larger icon before the first answer came.
    grid->setMetrics(standardMetrics(1920, 1200));
    const int secondPixels = cell->contentRequest()->iconPixels;
    ASSERT_NE(firstPixels, secondPixels);
    // The newer answer arrives first, the older one after it.
    int rendered = 0;
    for (int ran = 1; ran > 0;) {
        const int now = renderers->runNewestFirst();
        rendered += now;
        ran = storeExecutor.runUntilIdle() + now + main.drain();
    }
    ASSERT_EQ(rendered, 2);
    ASSERT_TRUE(cell->iconImage());
    EXPECT_EQ(cell->iconImage()->width(), secondPixels);
}

TEST_F(GridViewTest, LateTitleAnswersForAReusedCellAreDropped) {
    StackExecutor stackedTitles;
    GridView::Services stackedServices{store, main, stackedTitles};
    grid = std::make_unique<GridView>(stackedServices, standardMetrics());
    const auto item = appItem("Renamed");
    grid->setPages({{item}});
    auto renamed = item;
    renamed.title = QStringLiteral("W");
    grid->setPages({{renamed}});
    ASSERT_EQ(stackedTitles.runNewestFirst(), 2);
    main.drain();
    const QImage shown = grid->iconLayer(item.id())->titleLayer()->contents();
    const auto expected = TitleRenderer::render(QStringLiteral("W"), QSizeF(grid->metrics().labelSize.width,
                                                                           grid->metrics().labelSize.height),
                                                grid->metrics().labelFontSize, 2, TitleRenderer::standardInk());
    ASSERT_TRUE(expected);
    EXPECT_EQ(shown, *expected);
}

TEST_F(GridViewTest, ImagesAreKeptOnlyNearTheCurrentPage) {
    grid = makeGrid();
    grid->setPages(pagesOf(6, 35));
    deliver();
    // Page 3 comes on screen (scrolling vertically moves the current page with the offset).
    grid->setScrollsVertically(true);
    grid->setOffset(3 * grid->metrics().contentRect.height());
    grid->layoutLayers();
    ASSERT_EQ(grid->currentPage(), 3);
    deliver();
    auto loaded = [&](int page) {
        const auto cell = grid->iconLayer(grid->pages()[static_cast<std::size_t>(page)][0].id());
        return cell->contentRequest().has_value() && cell->iconImage().has_value();
    };
    EXPECT_FALSE(loaded(0));  // three pages away: dropped
    EXPECT_TRUE(loaded(1));   // two away: kept from before
    EXPECT_TRUE(loaded(2));
    EXPECT_TRUE(loaded(3));
    EXPECT_TRUE(loaded(4));
    EXPECT_FALSE(grid->iconLayer(grid->pages()[5][0].id())->contentRequest());  // two away, never loaded
}

TEST_F(GridViewTest, ASwollenDropTargetLaidOutAgainKeepsItsSquare) {
    grid = makeGrid();
    const auto target = appItem("Target");
    grid->setPages({{appItem("A"), target}});
    grid->setDropTarget(target.id(), true);
    const auto cell = grid->iconLayer(target.id());
    ASSERT_TRUE(cell->isDropTarget());
    EXPECT_EQ(cell->imageLayer()->transform(), QTransform::fromScale(1.18, 1.18));
    ASSERT_TRUE(grid->glass().tile(target.id()));

    grid->setMetrics(standardMetrics(1920, 1200));
    const GridMetrics& m = grid->metrics();
    const Rect icon = m.iconFrameInCell();
    const QRectF square(icon.minX(), icon.minY(), m.iconSize, m.iconSize);
    // Still swollen, about the centre of the new square, with bounds of the new icon size.
    EXPECT_EQ(cell->imageLayer()->bounds().size(), QSizeF(m.iconSize, m.iconSize));
    EXPECT_EQ(cell->imageLayer()->position(), square.center());
    EXPECT_EQ(cell->imageLayer()->transform(), QTransform::fromScale(1.18, 1.18));
    EXPECT_EQ(cell->glassFrame(), square);
    EXPECT_NEAR(cell->imageLayer()->frame().width(), m.iconSize * 1.18, 1e-9);
    EXPECT_EQ(cell->imageLayer()->cornerRadius(), std::round(0.22 * m.iconSize));
    // Its pane lies behind the square, not behind the swollen box.
    const auto pane = grid->glass().tile(target.id());
    ASSERT_TRUE(pane);
    const Rect cellFrame = m.cellFrame(1);
    EXPECT_NEAR(pane->bounds().width(), m.iconSize, 1e-9);
    EXPECT_NEAR(pane->position().x(), square.center().x() + std::round(cellFrame.minX() * 2) / 2, 1e-9);

    grid->setDropTarget(target.id(), false);
    EXPECT_FALSE(grid->glass().tile(target.id()));
    EXPECT_EQ(cell->imageLayer()->cornerRadius(), 0);
}

TEST_F(GridViewTest, AnUpdateOfAnyPreviewAppOrItsVolumeLoadsAgain) {
    grid = makeGrid();
    auto folder = folderItem("Box", 4);
    auto& apps = std::get<GridView::Item::Folder>(folder.content).apps;
    apps[0].modificationDate = Date(std::chrono::seconds(5000));  // the newest
    grid->setPages({{folder}});
    deliver();
    const int before = iconCalls;

    // Another preview app is updated; the folder's newest date stays the same.
    apps[2].modificationDate = Date(std::chrono::seconds(3000));
    grid->setPages({{folder}});
    deliver();
    EXPECT_GT(iconCalls, before);

    // An app whose volume went away lost its icon; when the volume returns, the icon comes back.
    auto lone = GridView::Item::app(appRecord("OnVolume", 1000, false), QStringLiteral("OnVolume"));
    giveNoIcons = true;
    grid->setPages({{lone}});
    deliver();
    const auto cell = grid->iconLayer(lone.id());
    EXPECT_FALSE(cell->iconImage());
    EXPECT_EQ(cell->opacity(), 0.4);
    giveNoIcons = false;
    std::get<AppRecord>(lone.content).isAvailable = true;
    grid->setPages({{lone}});
    deliver();
    EXPECT_TRUE(cell->iconImage());
    EXPECT_EQ(cell->opacity(), 1.0);
}

TEST_F(GridViewTest, FeedingTheSameValuesChangesNothing) {
    grid = makeGrid();
    grid->setPages(pagesOf(1, 10));
    const auto revision = grid->rootLayer()->treeRevision();
    grid->setMetrics(standardMetrics());
    grid->setPages(pagesOf(1, 10));
    EXPECT_EQ(grid->rootLayer()->treeRevision(), revision);
    EXPECT_EQ(grid->searchField()->renderCount(), 1);
}

TEST_F(GridViewTest, ASearchRemembersThePageAndShowsNoResults) {
    grid = makeGrid();
    grid->setPages(pagesOf(3, 35));
    grid->setScrollsVertically(true);
    grid->setOffset(2 * grid->metrics().contentRect.height());
    grid->layoutLayers();
    ASSERT_EQ(grid->currentPage(), 2);

    grid->showResults(std::vector<GridView::Item>{});
    EXPECT_EQ(grid->currentPage(), 0);
    EXPECT_EQ(grid->pageBeforeSearch(), 2);
    EXPECT_TRUE(grid->displayedPages().empty());
    EXPECT_FALSE(grid->noResultsLayer()->isHidden());
    EXPECT_TRUE(grid->pageLayers().empty());
    // The layout's cells stay cached, off the tree.
    EXPECT_EQ(grid->iconLayers().size(), 105u);
    EXPECT_FALSE(grid->noResultsLayer()->contents().isNull());
    const Rect content = grid->metrics().contentRect;
    EXPECT_EQ(grid->noResultsLayer()->frame(),
              QRectF(content.minX(), std::round(content.midY() - 16), content.width(), 32));

    // Results are cut into pages of the grid's capacity.
    std::vector<GridView::Item> found = pagesOf(1, 40)[0];
    grid->showResults(found);
    ASSERT_EQ(grid->results()->size(), 2u);
    EXPECT_EQ((*grid->results())[1].size(), 5u);
    EXPECT_TRUE(grid->noResultsLayer()->isHidden());

    grid->showResults(std::nullopt);
    EXPECT_EQ(grid->currentPage(), 2);
    EXPECT_FALSE(grid->results());
}

TEST_F(GridViewTest, AFolderGridShowsItsTitleInsteadOfTheSearchField) {
    GridMetrics::Input input;
    input.size = {760, 360};
    input.columns = 7;
    input.rows = 1;
    input.bands = GridMetrics::Bands{64, 34, 28};
    grid = makeGrid(GridMetrics(input));
    grid->setShowsSearchField(false);
    grid->setTitle(QStringLiteral("Utilities"));
    grid->setPages({{appItem("A"), appItem("B")}});
    EXPECT_TRUE(grid->searchField()->isHidden());
    EXPECT_TRUE(grid->glass().searchGlass()->isHidden());
    EXPECT_FALSE(grid->titleLayer()->isHidden());
    EXPECT_EQ(grid->titleLayer()->frame(), QRectF(28, 17, 704, 30));
    EXPECT_EQ(grid->titleLayer()->contents().size(), QSize(1408, 60));
}

TEST_F(GridViewTest, ANewBackingScaleRendersTitlesAndIconsAgain) {
    grid = makeGrid();
    const auto item = appItem("Sharp");
    grid->setPages({{item}});
    deliver();
    const auto cell = grid->iconLayer(item.id());
    EXPECT_EQ(cell->iconImage()->width(), static_cast<int>(std::round(grid->metrics().iconSize * 2)));
    // In a window of density 1 (the offscreen screen's).
    auto* view = grid.release();
    GridViewHost host(view);
    ASSERT_EQ(host.devicePixelRatioF(), 1.0);
    EXPECT_EQ(view->backingScale(), 1.0);
    deliver();
    EXPECT_EQ(cell->contentRequest()->scale, 1.0);
    EXPECT_EQ(cell->iconImage()->width(), static_cast<int>(std::round(view->metrics().iconSize)));
    EXPECT_EQ(cell->titleLayer()->contents().width(), static_cast<int>(std::ceil(view->metrics().labelSize.width)));
    EXPECT_EQ(view->searchField()->scale(), 1.0);
    // The host's picture shows the icon.
    const QImage picture = host.renderImage();
    const QPointF centre = iconSquare(0, view).center();
    EXPECT_EQ(picture.pixelColor(static_cast<int>(centre.x()), static_cast<int>(centre.y())),
              iconColour(item.appRecord()->identity.path));
}

TEST_F(GridViewTest, MovingToAScreenOfAnotherDensityRendersAgain) {
    const auto screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
        GTEST_SKIP() << "needs the two offscreen screens of different density that this suite starts with";
    grid = makeGrid();
    const auto item = appItem("Moving");
    grid->setPages({{item}});
    grid->setTitle(QStringLiteral("Folder"));
    auto* view = grid.release();
    GridViewHost host(view);
    host.show();
    host.presentFrameNow();
    ASSERT_EQ(view->backingScale(), screens[0]->devicePixelRatio());
    deliver();
    const auto cell = view->iconLayer(item.id());
    const int before = cell->iconImage()->width();

    host.windowHandle()->setScreen(screens[1]);
    host.move(2600, 10);
    QCoreApplication::processEvents();
    host.presentFrameNow();
    const double scale = screens[1]->devicePixelRatio();
    EXPECT_EQ(view->backingScale(), scale);
    deliver();
    EXPECT_EQ(cell->iconImage()->width(), static_cast<int>(std::round(view->metrics().iconSize * scale)));
    EXPECT_NE(cell->iconImage()->width(), before);
    EXPECT_EQ(cell->titleLayer()->contents().width(),
              static_cast<int>(std::ceil(view->metrics().labelSize.width * scale)));
    EXPECT_EQ(view->searchField()->scale(), scale);
}

TEST_F(GridViewTest, AClickTheGridLeavesDoesNotReturnToItsWindow) {
    grid = makeGrid();
    grid->setPages({{appItem("A")}});
    auto* view = grid.release();
    GridViewHost host(view);
    // The host hands the press to the grid, which takes none yet: nothing loops back.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &press);
    EXPECT_EQ(host.eventTarget(QPointF(10, 10)), view);
}
