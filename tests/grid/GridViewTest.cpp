#include "GridTestSupport.h"
#include "Kestrane/grid/GridView_p.h"

#include "Kestrane/grid/TitleRenderer.h"
#include "animation/LayerRenderer.h"
#include "animation/LayerWidget.h"
#include "input/SmoothScrollFilter.h"
#include "support/GridViewHost.h"
#include "support/XInputEvents.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>

using namespace kestrane;
using namespace kestrane::test;
using namespace std::chrono_literals;

namespace {

constexpr std::uint8_t xinput = 131;
constexpr int touchpadID = 11;

class GridViewTest : public GridFixture {
protected:
    GridViewTest() {
        SmoothScrollFilter::Device device;
        device.vertical = {2, 15, 0.0};
        device.horizontal = {3, 15, 0.0};
        device.isTouchpad = true;
        filter.setDevice(touchpadID, device);
        PreciseScrollSource::setCurrent(&filter);
    }
    ~GridViewTest() override {
        grid.reset();
        PreciseScrollSource::setCurrent(nullptr);
    }

    // A grid whose timers run on the test's clock, showing these pages.
    void makeMovingGrid(const GridView::Pages& pages) {
        grid = makeGrid();
        GridViewTestAccess(*grid).setScheduler(timers);
        grid->setPages(pages);
    }

    // Mouse events as the window hands them to the grid (its root lies at the window's origin).
    void mouse(QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, p, p, button, buttons, modifiers);
        QCoreApplication::sendEvent(grid.get(), &event);
    }
    void press(QPointF p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void moveTo(QPointF p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF p) { mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void click(QPointF p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(p, modifiers);
        release(p);
    }

    // A mouse wheel: 120 per notch.
    void notch(QPoint angle, std::uint64_t ms) {
        QWheelEvent event(QPointF(700, 400), QPointF(700, 400), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        event.setTimestamp(ms);
        QCoreApplication::sendEvent(grid.get(), &event);
    }

    // The fingers move the content by (dx, dy) points: the touchpad's valuators move, X11 tells
    // the filter, and Qt sends its coarse wheel event. Then `spacing` passes.
    void fingers(double dx, double dy, std::chrono::milliseconds spacing = 8ms) {
        valuatorX -= dx;
        valuatorY -= dy;
        const auto ms = static_cast<std::uint32_t>(eventTime);
        auto bytes = xiMotion(xinput, touchpadID, ms, {{2, valuatorY}, {3, valuatorX}});
        filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), bytes.data(), nullptr);
        QWheelEvent event(QPointF(700, 400), QPointF(700, 400), QPoint(),
                          QPoint(static_cast<int>(dx * 8), static_cast<int>(dy * 8)), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized, &touchpad);
        event.setTimestamp(ms);
        QCoreApplication::sendEvent(grid.get(), &event);
        eventTime += static_cast<std::uint64_t>(spacing.count());
        timers.advance(spacing);
    }
    // Fingers lift: the gesture ends once the idle gap has passed.
    void lift() { timers.advance(ScrollInput::idleGap); }

    // Lets every animation run to its end.
    void settleDown() {
        timers.advance(3s);
        Animator::update();
    }
    double shownOffset() const { return GridViewTestAccess(*grid).presentedOffset(); }

    QPointF iconCentre(int index) const { return iconSquare(index).center(); }
    const SpringAnimation* pageSpring() const {
        return dynamic_cast<const SpringAnimation*>(
            grid->scrollLayer()->animation(GridViewTestAccess::pageAnimationKey).get());
    }

    ManualExecutor timers{clock};
    SmoothScrollFilter filter{xinput};
    QPointingDevice touchpad{"Touchpad",
                             touchpadID,
                             QInputDevice::DeviceType::TouchPad,
                             QPointingDevice::PointerType::Finger,
                             QInputDevice::Capability::Position | QInputDevice::Capability::Scroll,
                             2,
                             3};
    double valuatorX = 0;
    double valuatorY = 0;
    std::uint64_t eventTime = 50000;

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
        const double s = GridViewTestAccess(*grid).backingScale();
        const auto& size = grid->metrics().input.size;
        LayerRenderer renderer;
        return renderer.renderImage(
            *grid->rootLayer(),
            QSize(static_cast<int>(std::ceil(size.width * s)), static_cast<int>(std::ceil(size.height * s))), s,
            MediaClock::now(), QColor(40, 40, 40));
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
        const auto cell = GridViewTestAccess(*grid).iconLayer(grid->pages()[0][static_cast<std::size_t>(i)].id());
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
    EXPECT_EQ(GridViewTestAccess(*grid).dotsLayer()->dots().size(), 2u);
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
    const auto next = GridViewTestAccess(*grid).iconLayer(grid->pages()[1][0].id());
    EXPECT_TRUE(next->iconImage().has_value());
    // The title of each cell arrived, drawn at the backing scale.
    const auto first = GridViewTestAccess(*grid).iconLayer(grid->pages()[0][0].id());
    const QImage title = first->titleLayer()->contents();
    EXPECT_EQ(title.width(), static_cast<int>(std::ceil(grid->metrics().labelSize.width * 2)));
    EXPECT_NE(inkColumns(title).first, -1);
}

TEST_F(GridViewTest, AFolderShowsItsFirstNinePreviews) {
    grid = makeGrid();
    const auto folder = folderItem("Tools", 12);
    grid->setPages({{folder, appItem("Other")}});
    const QImage image = render();
    const auto cell = GridViewTestAccess(*grid).iconLayer(folder.id());
    ASSERT_TRUE(cell && cell->isFolder());
    ASSERT_EQ(cell->previewLayers().size(), 9u);
    EXPECT_EQ(cell->contentRequest()->previews.size(), 9u);
    // Cells lie on device pixels (scale 2).
    const QRectF square = iconSquare(0).translated(
        std::round(grid->metrics().cellFrame(0).minX() * 2) / 2 - grid->metrics().cellFrame(0).minX(),
        std::round(grid->metrics().cellFrame(0).minY() * 2) / 2 - grid->metrics().cellFrame(0).minY());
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
    const auto item =
        GridView::Item::app(appRecord("Long"), QStringLiteral("System Information and Diagnostics Centre"));
    grid->setPages({{item, appItem("Short")}});
    deliver();
    const QImage title = GridViewTestAccess(*grid).iconLayer(item.id())->titleLayer()->contents();
    ASSERT_FALSE(title.isNull());
    const double scale = 2;
    const double blur = 3;
    const auto [first, last] = inkColumns(title);
    // The text keeps within the label less the shadow's room on both ends.
    EXPECT_GE(first, static_cast<int>(blur * scale) - 1);
    EXPECT_LE(last, title.width() - static_cast<int>(blur * scale));
    EXPECT_TRUE(showsEllipsis(title, first, last + 1));
    const QImage shortTitle = GridViewTestAccess(*grid).iconLayer(grid->pages()[0][1].id())->titleLayer()->contents();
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
    EXPECT_FALSE(GridViewTestAccess(*grid).iconLayer(pages[0][0].id())->badgeLayer());
    grid->onUninstall = [](const AppRecord&) {};
    grid->setEditing(false);
    grid->setEditing(true);
    const auto cell = GridViewTestAccess(*grid).iconLayer(pages[0][0].id());
    ASSERT_TRUE(cell->badgeLayer());
    EXPECT_FALSE(GridViewTestAccess(*grid).iconLayer(pages[0][1].id())->badgeLayer());
    const double icon = grid->metrics().iconSize;
    const Rect inCell = grid->metrics().iconFrameInCell();
    const double side = std::max(std::round(0.24 * icon), 20.0);
    EXPECT_EQ(cell->badgeLayer()->frame(), QRectF(inCell.minX() - side / 4, inCell.minY() - side / 4, side, side));
    // Pages 0 and 1 jiggle; page 3 does not.
    EXPECT_TRUE(cell->isJiggling());
    EXPECT_TRUE(GridViewTestAccess(*grid).iconLayer(pages[1][0].id())->isJiggling());
    EXPECT_FALSE(GridViewTestAccess(*grid).iconLayer(pages[3][0].id())->isJiggling());

    grid->setMarked({pages[0][8].id()});
    const auto marked = GridViewTestAccess(*grid).iconLayer(pages[0][8].id());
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
    EXPECT_GT(pixelAt(image, QPointF(square.left() - 4, square.center().y()), 2).lightness(),
              QColor(40, 40, 40).lightness() + 20);

    // Leaving editing clears the marks and stops everything.
    grid->setEditing(false);
    EXPECT_TRUE(grid->marked().empty());
    EXPECT_FALSE(marked->markLayer());
    EXPECT_FALSE(cell->isJiggling());
    EXPECT_FALSE(cell->badgeLayer());
}

TEST_F(GridViewTest, LateIconAnswersForAReusedCellAreDropped) {
    auto renderers = std::make_shared<StackExecutor>();
    IconStore stacked(temporary / "Stacked", 100, iconOfFile(), storeExecutor_, renderers, main);
    GridView::Services stackedServices{stacked, main, titles};
    grid = std::make_unique<GridView>(stackedServices, standardMetrics());
    const auto item = appItem("Reused");
    grid->setPages({{item}});
    const auto cell = GridViewTestAccess(*grid).iconLayer(item.id());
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
    const QImage shown = GridViewTestAccess(*grid).iconLayer(item.id())->titleLayer()->contents();
    const auto expected = TitleRenderer::render(
        QStringLiteral("W"), QSizeF(grid->metrics().labelSize.width, grid->metrics().labelSize.height),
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
    GridViewTestAccess(*grid).setOffset(3 * grid->metrics().contentRect.height());
    GridViewTestAccess(*grid).layoutLayers();
    ASSERT_EQ(grid->currentPage(), 3);
    deliver();
    auto loaded = [&](int page) {
        const auto cell = GridViewTestAccess(*grid).iconLayer(grid->pages()[static_cast<std::size_t>(page)][0].id());
        return cell->contentRequest().has_value() && cell->iconImage().has_value();
    };
    EXPECT_FALSE(loaded(0));  // three pages away: dropped
    EXPECT_TRUE(loaded(1));   // two away: kept from before
    EXPECT_TRUE(loaded(2));
    EXPECT_TRUE(loaded(3));
    EXPECT_TRUE(loaded(4));
    EXPECT_FALSE(
        GridViewTestAccess(*grid).iconLayer(grid->pages()[5][0].id())->contentRequest());  // two away, never loaded
}

// While only the page shown may load, the pages beside it ask for nothing; let go, they load as
// they would have, and a page turned to meanwhile is the one that loads.
TEST_F(GridViewTest, WhileOnlyThePageShownLoadsThePagesBesideItWait) {
    grid = makeGrid();
    grid->setLoadsCurrentPageOnly(true);
    grid->setPages(pagesOf(4, 35));
    deliver();
    auto asked = [&](int page) {
        const auto cell = GridViewTestAccess(*grid).iconLayer(grid->pages()[static_cast<std::size_t>(page)][0].id());
        return cell->contentRequest().has_value();
    };
    EXPECT_TRUE(asked(0));
    EXPECT_TRUE(grid->isCurrentPageWhole());
    EXPECT_FALSE(asked(1));
    grid->settle(2, 0, false);
    deliver();
    EXPECT_TRUE(asked(2));
    EXPECT_FALSE(asked(1));
    EXPECT_FALSE(asked(3));

    grid->setLoadsCurrentPageOnly(false);
    deliver();
    EXPECT_TRUE(asked(1));
    EXPECT_TRUE(asked(3));
    EXPECT_TRUE(GridViewTestAccess(*grid).iconLayer(grid->pages()[3][0].id())->iconImage().has_value());
}

TEST_F(GridViewTest, ASwollenDropTargetLaidOutAgainKeepsItsSquare) {
    grid = makeGrid();
    const auto target = appItem("Target");
    grid->setPages({{appItem("A"), target}});
    grid->setDropTarget(target.id(), true);
    const auto cell = GridViewTestAccess(*grid).iconLayer(target.id());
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
    const auto cell = GridViewTestAccess(*grid).iconLayer(lone.id());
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
    GridViewTestAccess(*grid).setOffset(2 * grid->metrics().contentRect.height());
    GridViewTestAccess(*grid).layoutLayers();
    ASSERT_EQ(grid->currentPage(), 2);

    grid->showResults(std::vector<GridView::Item>{});
    EXPECT_EQ(grid->currentPage(), 0);
    EXPECT_EQ(GridViewTestAccess(*grid).pageBeforeSearch(), 2);
    EXPECT_TRUE(grid->displayedPages().empty());
    EXPECT_FALSE(GridViewTestAccess(*grid).noResultsLayer()->isHidden());
    EXPECT_TRUE(GridViewTestAccess(*grid).pageLayers().empty());
    // The layout's cells stay cached, off the tree.
    EXPECT_EQ(GridViewTestAccess(*grid).iconLayers().size(), 105u);
    EXPECT_FALSE(GridViewTestAccess(*grid).noResultsLayer()->contents().isNull());
    const Rect content = grid->metrics().contentRect;
    EXPECT_EQ(GridViewTestAccess(*grid).noResultsLayer()->frame(),
              QRectF(content.minX(), std::round(content.midY() - 16), content.width(), 32));

    // Results are cut into pages of the grid's capacity.
    std::vector<GridView::Item> found = pagesOf(1, 40)[0];
    grid->showResults(found);
    ASSERT_EQ(grid->results()->size(), 2u);
    EXPECT_EQ((*grid->results())[1].size(), 5u);
    EXPECT_TRUE(GridViewTestAccess(*grid).noResultsLayer()->isHidden());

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
    const auto cell = GridViewTestAccess(*grid).iconLayer(item.id());
    EXPECT_EQ(cell->iconImage()->width(), static_cast<int>(std::round(grid->metrics().iconSize * 2)));
    // In a window of density 1 (the offscreen screen's).
    auto* view = grid.release();
    GridViewHost host(view);
    ASSERT_EQ(host.devicePixelRatioF(), 1.0);
    EXPECT_EQ(GridViewTestAccess(*view).backingScale(), 1.0);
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
    ASSERT_EQ(GridViewTestAccess(*view).backingScale(), screens[0]->devicePixelRatio());
    deliver();
    const auto cell = GridViewTestAccess(*view).iconLayer(item.id());
    const int before = cell->iconImage()->width();

    host.windowHandle()->setScreen(screens[1]);
    host.move(2600, 10);
    QCoreApplication::processEvents();
    host.presentFrameNow();
    const double scale = screens[1]->devicePixelRatio();
    EXPECT_EQ(GridViewTestAccess(*view).backingScale(), scale);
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

// Paging and scrolling

TEST_F(GridViewTest, AWheelNotchOrABurstOfThemTurnsExactlyOnePage) {
    makeMovingGrid(pagesOf(3, 35));
    notch({0, -120}, 1000);
    EXPECT_EQ(grid->currentPage(), 1);
    EXPECT_TRUE(pageSpring());
    // More notches of the same burst, within 0.3 s, are not even gathered.
    notch({0, -120}, 1100);
    notch({0, -120}, 1299);
    EXPECT_EQ(grid->currentPage(), 1);
    notch({0, -48}, 1301);
    notch({0, -48}, 1310);
    EXPECT_EQ(grid->currentPage(), 1);
    notch({0, -48}, 1320);  // 1.2 notches gathered
    EXPECT_EQ(grid->currentPage(), 2);
    // At the last page a turn goes nowhere but still locks.
    notch({-120, 0}, 1700);
    EXPECT_EQ(grid->currentPage(), 2);
    notch({0, 120}, 1900);
    EXPECT_EQ(grid->currentPage(), 2);
    // Up (or a tilt to the left) goes back.
    notch({0, 120}, 2001);
    EXPECT_EQ(grid->currentPage(), 1);
    // The server's clock wrapped: an earlier time is no lock.
    notch({0, 120}, 5);
    EXPECT_EQ(grid->currentPage(), 0);
    notch({0, -120}, 100);
    EXPECT_EQ(grid->currentPage(), 0);
    notch({0, -120}, 400);
    EXPECT_EQ(grid->currentPage(), 1);
    settleDown();
    EXPECT_DOUBLE_EQ(shownOffset(), 1440);
    EXPECT_EQ(GridViewTestAccess(*grid).dotsLayer()->current(), 1);
}

TEST_F(GridViewTest, AFlickTurnsExactlyOnePageWhateverItsLength) {
    makeMovingGrid(pagesOf(4, 35));
    // A fast swipe drags the content with the fingers over 1.7 pages...
    for (int i = 0; i < 20; ++i) fingers(-122.4, 1.5);
    EXPECT_TRUE(GridViewTestAccess(*grid).swipe());
    EXPECT_NEAR(grid->scrollLayer()->bounds().x(), 20 * 122.4, 0.5);
    EXPECT_EQ(grid->currentPage(), 0);
    EXPECT_FALSE(pageSpring());
    // ...and when the fingers lift it settles on the next page, springing at their speed.
    lift();
    EXPECT_FALSE(GridViewTestAccess(*grid).swipe());
    EXPECT_EQ(grid->currentPage(), 1);
    ASSERT_TRUE(pageSpring());
    // The content first goes on at the fingers' speed (away from page 1, which it overshot),
    // then turns back.
    EXPECT_LT(pageSpring()->initialVelocity, -5);
    EXPECT_GT(shownOffset(), 20 * 122.4);
    settleDown();
    EXPECT_DOUBLE_EQ(shownOffset(), 1440);
    // A short flick back turns back one page.
    for (int i = 0; i < 4; ++i) fingers(30, 0);
    lift();
    EXPECT_EQ(grid->currentPage(), 0);
}

TEST_F(GridViewTest, ASlowDragPastHalfAPageTurnsItAndOneShortOfItReturns) {
    makeMovingGrid(pagesOf(3, 35));
    // 10 points every 40 ms is 250 points a second: no flick.
    for (int i = 0; i < 58; ++i) fingers(-10, 0, 40ms);
    lift();
    EXPECT_EQ(grid->currentPage(), 0);
    settleDown();
    EXPECT_DOUBLE_EQ(shownOffset(), 0);
    for (int i = 0; i < 74; ++i) fingers(-10, 0, 40ms);
    lift();
    EXPECT_EQ(grid->currentPage(), 1);
    settleDown();
    EXPECT_DOUBLE_EQ(shownOffset(), 1440);
    // A vertical two-finger swipe turns the pages of the horizontal grid too.
    for (int i = 0; i < 74; ++i) fingers(0.5, 10, 40ms);
    lift();
    EXPECT_EQ(grid->currentPage(), 0);
}

TEST_F(GridViewTest, TheRubberBandBeyondTheLastPageSpringsBack) {
    makeMovingGrid(pagesOf(2, 35));
    grid->settle(1, 0, false);
    for (int i = 0; i < 30; ++i) fingers(-10, 0, 40ms);
    // 300 points past the end show as about 148.
    const double shown = grid->scrollLayer()->bounds().x() - 1440;
    EXPECT_NEAR(shown, (1 - 1 / (300 * 0.55 / 1440 + 1)) * 1440, 0.5);
    lift();
    EXPECT_EQ(grid->currentPage(), 1);
    ASSERT_TRUE(pageSpring());
    EXPECT_DOUBLE_EQ(grid->scrollLayer()->bounds().x(), 1440);
    // The spring began 60 ms after the last move and has run for 40 ms.
    EXPECT_LT(shownOffset(), 1440 + shown);
    EXPECT_GT(shownOffset(), 1440 + shown / 2);
    timers.advance(100ms);
    const double halfway = shownOffset();
    EXPECT_LT(halfway, 1440 + shown);
    EXPECT_GT(halfway, 1440);
    settleDown();
    EXPECT_FALSE(pageSpring());
    EXPECT_DOUBLE_EQ(shownOffset(), 1440);
    // Before the first page, likewise.
    grid->settle(0, 0, false);
    for (int i = 0; i < 10; ++i) fingers(20, 0, 40ms);
    EXPECT_LT(grid->scrollLayer()->bounds().x(), 0);
    EXPECT_GT(grid->scrollLayer()->bounds().x(), -200);
    lift();
    settleDown();
    EXPECT_DOUBLE_EQ(shownOffset(), 0);
}

TEST_F(GridViewTest, AReleaseSpeedThatIsNoNumberReachesNeitherSpringNorOffset) {
    makeMovingGrid(pagesOf(3, 35));
    // Every event at one time: no time step to divide by. The page follows the distance.
    for (int i = 0; i < 60; ++i) fingers(-13, 0, 0ms);
    lift();
    EXPECT_EQ(grid->currentPage(), 1);
    ASSERT_TRUE(pageSpring());
    EXPECT_EQ(pageSpring()->initialVelocity, 0);
    for (const double speed :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        grid->settle(0, 0, false);
        GridViewTestAccess(*grid).setOffset(700);
        grid->settle(1, speed, true);
        ASSERT_TRUE(pageSpring());
        EXPECT_EQ(pageSpring()->initialVelocity, 0) << speed;
        timers.advance(50ms);
        EXPECT_TRUE(std::isfinite(shownOffset()));
        settleDown();
        EXPECT_DOUBLE_EQ(shownOffset(), 1440);
    }
    // A release timed with no number at all measures nothing.
    GridViewTestAccess(*grid).beginSwipe();
    GridViewTestAccess(*grid).continueSwipe({-900, 0, true, ScrollEvent::changed, ScrollEvent::none, 1});
    GridViewTestAccess(*grid).continueSwipe({-10, 0, true, ScrollEvent::changed, ScrollEvent::none, 1.01});
    GridViewTestAccess(*grid).endSwipe(std::nan(""));
    EXPECT_EQ(grid->currentPage(), 2);
    EXPECT_EQ(pageSpring()->initialVelocity, 0);
}

TEST_F(GridViewTest, AWheelAndASwipeAreIgnoredWithoutPages) {
    makeMovingGrid({});
    notch({0, -120}, 1000);
    fingers(-100, 0);
    EXPECT_FALSE(GridViewTestAccess(*grid).swipe());
    EXPECT_EQ(grid->currentPage(), 0);
}

TEST_F(GridViewTest, VerticalModeScrollsAndStopsAtItsEnds) {
    makeMovingGrid(pagesOf(3, 35));
    grid->setScrollsVertically(true);
    const double h = grid->metrics().contentRect.height();
    const double row = grid->metrics().cellSize.height;
    const auto snap = [](double v) { return std::round(v * 2) / 2; };
    // A wheel notch scrolls one row, with a spring.
    notch({0, -120}, 1000);
    EXPECT_DOUBLE_EQ(grid->scrollLayer()->bounds().y(), snap(row));
    EXPECT_TRUE(pageSpring());
    for (int i = 0; i < 40; ++i) notch({0, -120}, 1001 + static_cast<std::uint64_t>(i));
    EXPECT_DOUBLE_EQ(grid->scrollLayer()->bounds().y(), 2 * h);
    EXPECT_EQ(grid->currentPage(), 2);
    settleDown();
    EXPECT_DOUBLE_EQ(shownOffset(), 2 * h);

    // Fingers carry the stack 40 points past its bottom, rubber-banded; lifted, it springs back.
    for (int i = 0; i < 4; ++i) fingers(0, -10, 20ms);
    EXPECT_GT(grid->scrollLayer()->bounds().y(), 2 * h);
    EXPECT_LT(grid->scrollLayer()->bounds().y(), 2 * h + 40);
    lift();
    EXPECT_DOUBLE_EQ(grid->scrollLayer()->bounds().y(), 2 * h);
    ASSERT_TRUE(pageSpring());
    settleDown();
    EXPECT_DOUBLE_EQ(shownOffset(), 2 * h);

    // Inside the stack the content stays where the fingers leave it.
    for (int i = 0; i < 10; ++i) fingers(0, 30, 20ms);
    lift();
    EXPECT_DOUBLE_EQ(grid->scrollLayer()->bounds().y(), 2 * h - 300);
    EXPECT_FALSE(pageSpring());
    EXPECT_EQ(grid->currentPage(), grid->page(2 * h - 300));

    // Notches up stop at the top.
    for (int i = 0; i < 40; ++i) notch({0, 120}, 3000 + static_cast<std::uint64_t>(i));
    EXPECT_DOUBLE_EQ(grid->scrollLayer()->bounds().y(), 0);
    EXPECT_EQ(grid->currentPage(), 0);
    // The page dots are not shown in a stack and stay where settling put them.
    EXPECT_TRUE(GridViewTestAccess(*grid).dotsLayer()->isHidden());
}

TEST_F(GridViewTest, ASelectionOutOfSightIsRevealed) {
    makeMovingGrid(pagesOf(3, 35));
    grid->setSelection(GridPosition{2, 3});
    EXPECT_EQ(grid->currentPage(), 2);
    EXPECT_TRUE(pageSpring());
    grid->setSelection(GridPosition{0, 40});
    EXPECT_FALSE(grid->selection());
    EXPECT_TRUE(GridViewTestAccess(*grid).selectionLayer()->isHidden());

    grid->setScrollsVertically(true);
    grid->scrollVertically(0, false);
    const GridMetrics& m = grid->metrics();
    const double h = m.contentRect.height();
    // An item half below the visible part scrolls just far enough to show its cell's bottom.
    grid->setSelection(GridPosition{1, 2});
    const double top = h + (m.cellFrame(2).minY() - m.contentRect.minY());
    EXPECT_DOUBLE_EQ(grid->scrollLayer()->bounds().y(), std::round((top + m.cellSize.height - h) * 2) / 2);
    // One above it scrolls to its top.
    grid->setSelection(GridPosition{0, 0});
    EXPECT_DOUBLE_EQ(grid->scrollLayer()->bounds().y(), 0);
    EXPECT_FALSE(GridViewTestAccess(*grid).selectionLayer()->isHidden());
}

// Pointer

TEST_F(GridViewTest, AClickEndingWhereItBeganFiresItsCallback) {
    auto pages = pagesOf(2, 35);
    const auto folder = folderItem("Box", 3);
    pages[0][4] = folder;
    makeMovingGrid(pages);
    grid->setAllowsRearranging(false);
    std::vector<std::string> fired;
    grid->onActivate = [&](const AppRecord& r) { fired.push_back("open " + r.displayName); };
    grid->onOpenFolder = [&](const Uuid& id) { fired.push_back(id == folder.folderContent()->id ? "folder" : "?"); };
    grid->onBackgroundClick = [&] { fired.push_back("background"); };
    grid->onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};

    // The grid takes its events in the window's coordinates, wherever its root lies there.
    auto* view = grid.release();
    LayerWidget window;
    auto root = Layer::create();
    root->setAnchorPoint({0, 0});
    root->setBounds({0, 0, 1600, 1000});
    root->addSublayer(view->rootLayer());
    view->rootLayer()->setPosition({100, 50});
    window.setRootLayer(root);
    view->setParent(&window);
    grid.reset(view);
    const QPointF origin(100, 50);
    auto windowClick = [&](QPointF p) {
        QMouseEvent down(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &up);
    };
    windowClick(origin + iconCentre(1));
    windowClick(origin + iconCentre(4));
    windowClick(origin + QPointF(5, 500));
    EXPECT_EQ(fired, (std::vector<std::string>{"open App0-1", "folder", "background"}));
    view->setParent(nullptr);
    view->rootLayer()->removeFromSuperlayer();
    view->rootLayer()->setPosition({0, 0});

    // Pressed, moved onto another icon and back: the pressed look follows; released away: nothing.
    fired.clear();
    const auto cell = GridViewTestAccess(*grid).iconLayer(pages[0][1].id());
    press(iconCentre(1));
    EXPECT_TRUE(cell->pressOverlay());
    moveTo(iconCentre(2));
    EXPECT_FALSE(cell->pressOverlay());
    moveTo(iconCentre(1) + QPointF(3, 3));
    EXPECT_TRUE(cell->pressOverlay());
    release(iconCentre(2));
    EXPECT_FALSE(cell->pressOverlay());
    EXPECT_FALSE(grid->press());
    // Pressed on the background, released on an icon: nothing.
    press(QPointF(5, 500));
    release(iconCentre(3));
    EXPECT_TRUE(fired.empty());
    // A right press and release are no click.
    mouse(QEvent::MouseButtonPress, iconCentre(1), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, iconCentre(1), Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(fired.empty());
}

TEST_F(GridViewTest, ADoubleClickOpensOnce) {
    auto pages = pagesOf(1, 10);
    pages[0][4] = folderItem("Box", 3);
    makeMovingGrid(pages);
    std::vector<std::string> fired;
    grid->onActivate = [&](const AppRecord& r) { fired.push_back("open " + r.displayName); };
    grid->onOpenFolder = [&](const Uuid&) { fired.push_back("folder"); };
    grid->onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
    // What Qt sends for a double click: press, release, double click, release.
    for (const int index : {1, 4}) {
        click(iconCentre(index));
        mouse(QEvent::MouseButtonDblClick, iconCentre(index), Qt::LeftButton, Qt::LeftButton);
        release(iconCentre(index));
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"open App0-1", "folder"}));
    // The next click opens again.
    click(iconCentre(1));
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(GridViewTest, AMovedPressBeginsEditingUnlessSearching) {
    makeMovingGrid(pagesOf(1, 10));
    int began = 0;
    grid->onBeginEditing = [&] { ++began; };
    grid->onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
    grid->showResults(pagesOf(1, 10)[0]);
    press(iconCentre(0));
    moveTo(iconCentre(0) + QPointF(6, 0));
    release(iconCentre(0) + QPointF(6, 0));
    EXPECT_FALSE(grid->isEditing());
    grid->showResults(std::nullopt);
    press(iconCentre(0));
    moveTo(iconCentre(0) + QPointF(3, 4));  // exactly 5 points: not yet
    EXPECT_FALSE(grid->isEditing());
    ASSERT_TRUE(GridViewTestAccess(*grid).lastMouseEvent());
    moveTo(iconCentre(0) + QPointF(4, 4));
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(began, 1);
    EXPECT_FALSE(grid->press());
    EXPECT_FALSE(GridViewTestAccess(*grid).iconLayer(grid->pages()[0][0].id())->pressOverlay());
    EXPECT_EQ(GridViewTestAccess(*grid).lastMouseEvent()->position(), iconCentre(0) + QPointF(4, 4));
}

TEST_F(GridViewTest, ALongPressBeginsEditing) {
    auto pages = pagesOf(1, 10);
    const auto folder = folderItem("Box", 2);
    pages[0][5] = folder;
    makeMovingGrid(pages);
    int began = 0;
    int launched = 0;
    int opened = 0;
    grid->onBeginEditing = [&] { ++began; };
    grid->onActivate = [&](const AppRecord&) { ++launched; };
    grid->onOpenFolder = [&](const Uuid&) { ++opened; };
    // Without a way to move items there is no editing to begin.
    press(iconCentre(0));
    timers.advance(1s);
    EXPECT_FALSE(grid->isEditing());
    release(iconCentre(0));
    EXPECT_EQ(launched, 1);

    grid->onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
    const auto cell = GridViewTestAccess(*grid).iconLayer(pages[0][0].id());
    press(iconCentre(0));
    timers.advance(549ms);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_TRUE(cell->pressOverlay());
    timers.advance(1ms);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(began, 1);
    EXPECT_FALSE(cell->pressOverlay());
    EXPECT_TRUE(cell->isJiggling());
    // The app does not launch now.
    release(iconCentre(0));
    EXPECT_EQ(launched, 1);

    // A folder still opens after its long press.
    grid->setEditing(false);
    press(iconCentre(5));
    timers.advance(600ms);
    EXPECT_TRUE(grid->isEditing());
    release(iconCentre(5));
    EXPECT_EQ(opened, 1);

    // Released before the time: nothing happens later.
    grid->setEditing(false);
    press(iconCentre(1));
    release(iconCentre(1));
    timers.advance(1s);
    EXPECT_FALSE(grid->isEditing());
}

TEST_F(GridViewTest, ShiftClickMarksARangeAndControlClickToggles) {
    makeMovingGrid(pagesOf(2, 35));
    const auto& page = grid->pages()[0];
    grid->onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
    int began = 0;
    grid->onBeginEditing = [&] { ++began; };
    for (int i : {2, 5, 9}) click(iconCentre(i), Qt::ControlModifier);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(began, 1);
    click(iconCentre(12), Qt::ShiftModifier);
    std::unordered_set<ItemID> expected{page[2].id(), page[5].id()};
    for (int i = 9; i <= 12; ++i) expected.insert(page[static_cast<std::size_t>(i)].id());
    EXPECT_EQ(grid->marked(), expected);
    EXPECT_EQ(GridViewTestAccess(*grid).markAnchor(), page[12].id());
    EXPECT_TRUE(GridViewTestAccess(*grid).iconLayer(page[10].id())->markLayer());
    // Control-click toggles a mark off again.
    click(iconCentre(5), Qt::ControlModifier);
    expected.erase(page[5].id());
    EXPECT_EQ(grid->marked(), expected);
    EXPECT_FALSE(GridViewTestAccess(*grid).iconLayer(page[5].id())->markLayer());
    // A range backwards from the anchor (now 5) never removes a mark.
    click(iconCentre(3), Qt::ShiftModifier);
    for (int i = 3; i <= 5; ++i) expected.insert(page[static_cast<std::size_t>(i)].id());
    EXPECT_EQ(grid->marked(), expected);
    EXPECT_EQ(grid->markedItems().size(), expected.size());
    EXPECT_EQ(grid->markedItems().front().id(), page[2].id());
    // Shift without an anchor toggles.
    GridViewTestAccess(*grid).setMarkAnchor(std::nullopt);
    click(iconCentre(20), Qt::ShiftModifier);
    EXPECT_TRUE(grid->marked().count(page[20].id()));
    // A plain click on an unmarked item clears the marks; leaving editing does too.
    click(iconCentre(30));
    EXPECT_TRUE(grid->marked().empty());

    // While searching, or without a way to move items, Control-click is an ordinary click.
    int launched = 0;
    grid->onActivate = [&](const AppRecord&) { ++launched; };
    grid->setEditing(false);
    grid->showResults(page);
    click(iconCentre(1), Qt::ControlModifier);
    EXPECT_TRUE(grid->marked().empty());
    EXPECT_EQ(launched, 1);
    grid->showResults(std::nullopt);
    grid->onMove = nullptr;
    click(iconCentre(1), Qt::ControlModifier);
    EXPECT_TRUE(grid->marked().empty());
    EXPECT_EQ(launched, 2);
}

TEST_F(GridViewTest, MarksOfItemsNotDisplayedAreNeverCounted) {
    makeMovingGrid(pagesOf(1, 20));
    const auto page = grid->pages()[0];
    grid->onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
    std::vector<std::vector<ItemID>> menus;
    grid->contextMenu = [&](const std::vector<GridView::Item>& items) {
        std::vector<ItemID> ids;
        for (const auto& item : items) ids.push_back(item.id());
        menus.push_back(ids);
        return std::unique_ptr<QMenu>();
    };
    for (int i : {7, 3, 12}) click(iconCentre(i), Qt::ControlModifier);
    // A right click on a marked item: the marked items, in display order.
    mouse(QEvent::MouseButtonPress, iconCentre(12), Qt::RightButton, Qt::RightButton);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], (std::vector<ItemID>{page[3].id(), page[7].id(), page[12].id()}));
    // A search shows 12 and 3 but not 7: only they are counted and carried into the menu.
    grid->showResults(std::vector<GridView::Item>{page[12], page[3], page[15]});
    EXPECT_EQ(grid->markedItems().size(), 2u);
    EXPECT_FALSE(grid->menu(iconCentre(1)));  // result 1 is the app of slot 3
    EXPECT_EQ(menus.back(), (std::vector<ItemID>{page[12].id(), page[3].id()}));
    // Pages without 3 and 7: one mark counts.
    grid->showResults(std::nullopt);
    grid->setPages({{page[0], page[1], page[12], page[13]}});
    EXPECT_EQ(grid->markedItems().size(), 1u);
    // An unmarked item: the marks clear and the menu gets it alone; the background: no menu.
    EXPECT_FALSE(grid->menu(iconCentre(1)));
    EXPECT_EQ(menus.back(), (std::vector<ItemID>{page[1].id()}));
    EXPECT_TRUE(grid->marked().empty());
    const auto before = menus.size();
    EXPECT_FALSE(grid->menu(QPointF(5, 500)));
    EXPECT_EQ(menus.size(), before);
}

TEST_F(GridViewTest, TheDeleteBadgeWinsOverTheIconAndUninstalls) {
    makeMovingGrid(pagesOf(1, 10));
    const auto& page = grid->pages()[0];
    std::vector<std::string> removed;
    grid->onUninstall = [&](const AppRecord& r) { removed.push_back(r.displayName); };
    grid->setEditing(true);
    const auto badge = GridViewTestAccess(*grid).iconLayer(page[1].id())->badgeLayer();
    ASSERT_TRUE(badge);
    const Rect cell = grid->metrics().cellFrame(1);
    const QPointF corner = badge->frame().topLeft() + QPointF(cell.minX(), cell.minY());
    // 2 points outside the badge, over the neighbour's cell margin: still the badge.
    click(corner + QPointF(-2, 4));
    EXPECT_EQ(removed, std::vector<std::string>{"App0-1"});
    // Pressed on the badge, released off it: nothing.
    press(corner + QPointF(4, 4));
    release(iconCentre(5));
    EXPECT_EQ(removed.size(), 1u);
    // An item that cannot be uninstalled has no badge to hit.
    auto pages = grid->pages();
    pages[0][1].canUninstall = false;
    grid->setPages(pages);
    EXPECT_FALSE(GridViewTestAccess(*grid).badgeHit(corner + QPointF(4, 4)));
}

TEST_F(GridViewTest, TheSearchFieldTitleDotsAndButtonsHaveTheirOwnClicks) {
    makeMovingGrid(pagesOf(3, 35));
    std::vector<QRectF> more;
    int field = 0;
    grid->onMoreButtonClick = [&](QRectF r) { more.push_back(r); };
    grid->onSearchFieldClick = [&] { ++field; };
    const QRectF button = GridViewTestAccess(*grid).moreButtonRect();
    const Rect frame = grid->metrics().searchFieldFrame;
    const QRectF fieldRect(frame.minX(), frame.minY(), frame.width(), frame.height());
    EXPECT_TRUE(fieldRect.contains(button));
    // The button's square, as the search field lays it out, in the grid's top-left coordinates.
    EXPECT_EQ(button, grid->searchField()->moreButtonFrame().translated(fieldRect.topLeft()));
    click(button.center());
    click(button.topRight() + QPointF(3, -3));
    EXPECT_EQ(more, (std::vector<QRectF>{button, button}));
    EXPECT_FALSE(grid->press());
    click(fieldRect.topLeft() + QPointF(20, 10));
    EXPECT_EQ(field, 1);

    // A page dot turns to its page.
    const Point dot = grid->metrics().pageDotCenter(2, 3);
    click(QPointF(dot.x, dot.y));
    EXPECT_EQ(grid->currentPage(), 2);
    // The back and forward buttons turn pages; a further button is left to others.
    mouse(QEvent::MouseButtonPress, QPointF(700, 400), Qt::BackButton, Qt::BackButton);
    mouse(QEvent::MouseButtonRelease, QPointF(700, 400), Qt::BackButton, Qt::NoButton);
    EXPECT_EQ(grid->currentPage(), 1);
    QMouseEvent forward(QEvent::MouseButtonRelease, QPointF(700, 400), QPointF(700, 400), Qt::ForwardButton,
                        Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(GridViewTestAccess(*grid).otherMouseUp(forward));
    EXPECT_TRUE(GridViewTestAccess(*grid).otherMouseUp(forward));
    EXPECT_EQ(grid->currentPage(), 2);
    QMouseEvent extra(QEvent::MouseButtonRelease, QPointF(700, 400), QPointF(700, 400), Qt::ExtraButton3, Qt::NoButton,
                      Qt::NoModifier);
    EXPECT_FALSE(GridViewTestAccess(*grid).otherMouseUp(extra));

    // A folder's title: 8 points above its band still counts, 9 do not.
    grid->setShowsSearchField(false);
    grid->setTitle(QStringLiteral("Games"));
    int titles = 0;
    grid->onTitleClick = [&] { ++titles; };
    const QRectF title = grid->titleLayer()->frame();
    click(QPointF(title.center().x(), title.top() - 8));
    click(QPointF(title.center().x(), title.top() - 9));
    EXPECT_EQ(titles, 1);
    click(button.center());
    EXPECT_EQ(more.size(), 2u);
}

TEST_F(GridViewTest, AnItemsRectangleIsFoundOnScreen) {
    makeMovingGrid(pagesOf(3, 35));
    const auto& pages = grid->pages();
    const QRectF inCell(10, 20, 30, 40);
    const Rect cell = grid->metrics().cellFrame(8);
    EXPECT_EQ(grid->rectInView(pages[0][8].id(), inCell), inCell.translated(cell.minX(), cell.minY()));
    // Paging sideways, only the current page counts.
    EXPECT_FALSE(grid->rectInView(pages[1][8].id(), inCell));
    grid->setScrollsVertically(true);
    grid->scrollVertically(100, false);
    const double h = grid->metrics().contentRect.height();
    EXPECT_EQ(grid->rectInView(pages[1][8].id(), inCell), inCell.translated(cell.minX(), cell.minY() + h - 100));
    EXPECT_FALSE(grid->rectInView(ItemID::app(AppIdentity("none", "/none")), inCell));
}

TEST_F(GridViewTest, TheBlurComesAndGoes) {
    makeMovingGrid(pagesOf(1, 5));
    const auto& root = grid->rootLayer();
    grid->setBlurred(false, 0.3);
    EXPECT_TRUE(root->filters().empty());
    grid->setBlurred(true, 0.3);
    ASSERT_EQ(root->filters().size(), 1u);
    EXPECT_EQ(root->filters()[0].inputRadius, 7);
    timers.advance(150ms);
    const auto halfway = root->presentedValue("filters.blur.inputRadius");
    ASSERT_TRUE(halfway);
    EXPECT_NEAR(std::get<double>(*halfway), 3.5, 0.1);
    // Switched off halfway: it fades from what is shown; on again before the end keeps the filter.
    grid->setBlurred(false, 0.3);
    EXPECT_NEAR(std::get<double>(*root->presentedValue("filters.blur.inputRadius")), 3.5, 0.1);
    timers.advance(100ms);
    grid->setBlurred(true, 0.3);
    timers.advance(1s);
    EXPECT_EQ(root->filters().size(), 1u);
    grid->setBlurred(false, 0.3);
    timers.advance(300ms);
    EXPECT_TRUE(root->filters().empty());
}
