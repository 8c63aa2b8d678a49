#include "GridTestSupport.h"
#include "Kestrane/grid/GridView_p.h"

#include "KestraneCore/layout/LayoutEngine.h"
#include "animation/Animator.h"
#include "animation/LayerRenderer.h"
#include "animation/LayerWidget.h"
#include "support/GridViewHost.h"
#include "support/Snapshots.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

#include <cmath>
#include <limits>

using namespace kestrane;
using namespace kestrane::test;
using namespace std::chrono_literals;

namespace {

// What the owner's callbacks heard, one line per call.
struct Reports {
    std::vector<std::string> lines;
    std::vector<std::vector<ItemID>> carried;
    std::vector<LayoutPosition> positions;
    std::vector<ItemID> targets;
    std::vector<GridView::DragSource> sources;
};

class GridViewDragTest : public GridFixture {
protected:
    ~GridViewDragTest() override {
        grid.reset();
        host.reset();
    }

    // A grid whose timers run on the test's clock, showing these pages, reporting its edits.
    void makeDragGrid(const GridView::Pages& pages, const GridMetrics& metrics = standardMetrics()) {
        grid = makeGrid(metrics);
        GridViewTestAccess(*grid).setScheduler(timers);
        grid->setPages(pages);
        wire(*grid, reports);
    }

    static void wire(GridView& view, Reports& to) {
        view.onMove = [&to](const std::vector<ItemID>& ids, const LayoutPosition& at,
                            const GridView::DragSource& from) {
            to.lines.push_back("move");
            to.carried.push_back(ids);
            to.positions.push_back(at);
            to.sources.push_back(from);
        };
        view.onDrop = [&to](const std::vector<ItemID>& ids, const ItemID& target, const GridView::DragSource& from) {
            to.lines.push_back("drop");
            to.carried.push_back(ids);
            to.targets.push_back(target);
            to.sources.push_back(from);
        };
    }

    // Shows the grid in a window of its own (for screen points, docks and the window's routing).
    void showInWindow() {
        auto* view = grid.release();
        host = std::make_unique<GridViewHost>(view);
        grid.reset(view);
        host->move(0, 0);
        host->show();
    }

    void mouse(QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons, GridView* to = nullptr) {
        QMouseEvent event(type, p, p, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(to ? to : grid.get(), &event);
    }
    void press(QPointF p) { mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void moveTo(QPointF p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF p) { mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    // Picks the icon of a slot up: pressed and moved 10 points.
    void pickUp(int index) {
        press(iconCentre(index));
        moveTo(iconCentre(index) + QPointF(10, 0));
        ASSERT_TRUE(grid->drag());
    }

    QRectF iconSquare(int index) const {
        const GridMetrics& m = grid->metrics();
        const Rect cell = m.cellFrame(index);
        const Rect icon = m.iconFrameInCell();
        return {cell.minX() + icon.minX(), cell.minY() + icon.minY(), icon.width(), icon.height()};
    }
    QPointF iconCentre(int index) const { return iconSquare(index).center(); }
    // A point of a cell's margin, near no icon centre.
    QPointF cellCorner(int index) const {
        const Rect cell = grid->metrics().cellFrame(index);
        return {cell.minX() + 3, cell.minY() + 3};
    }
    QPointF layerCentre(const GridView::Item& item) const {
        const auto layer = GridViewTestAccess(*grid).iconLayer(item.id());
        return layer->position();
    }
    QPointF cellCentre(int index) const {
        const Rect cell = grid->metrics().cellFrame(index);
        return {cell.minX() + cell.width() / 2, cell.minY() + cell.height() / 2};
    }

    static GridView::Pages pagesOf(int count, int perPage, const std::string& prefix = "App") {
        GridView::Pages pages;
        for (int p = 0; p < count; ++p) {
            GridView::Page page;
            for (int i = 0; i < perPage; ++i)
                page.push_back(appItem(prefix + std::to_string(p) + "-" + std::to_string(i)));
            pages.push_back(std::move(page));
        }
        return pages;
    }

    ManualExecutor timers{clock};
    Reports reports;
    std::unique_ptr<GridViewHost> host;
};

}  // namespace

TEST_F(GridViewDragTest, AnIconCarriedToTheNextPageLandsWhereTheGapWas) {
    makeDragGrid(pagesOf(2, 35));
    const auto pages = grid->pages();
    const auto dragged = pages[0][3];
    pickUp(3);
    const auto& d = *grid->drag();
    EXPECT_EQ(d.items, std::vector<GridView::Item>{dragged});
    EXPECT_EQ(d.page, 0);
    EXPECT_EQ(d.slot, 3);
    // The rest is cut into pages again: the first page takes the second's first icon.
    ASSERT_EQ(d.lifted.size(), 2u);
    EXPECT_EQ(d.lifted[0].size(), 35u);
    EXPECT_EQ(d.lifted[0].back(), pages[1][0]);
    // The icon is lifted into the drag layer, grown and a little transparent; it follows the
    // pointer with the offset it was grabbed at.
    EXPECT_EQ(d.layer->superlayer(), GridViewTestAccess(*grid).dragLayer().get());
    EXPECT_DOUBLE_EQ(d.layer->opacity(), GridViewTestAccess::liftOpacity);
    EXPECT_EQ(d.layer->transform(), QTransform::fromScale(1.12, 1.12));
    const Rect cell3 = grid->metrics().cellFrame(3);
    const QPointF grabbed =
        QPointF(cell3.minX() + cell3.width() / 2, cell3.minY() + cell3.height() / 2) - iconCentre(3);
    EXPECT_EQ(d.layer->position(), iconCentre(3) + QPointF(10, 0) + grabbed);

    // Resting in the right edge zone turns the page after half a second, not before.
    moveTo(QPointF(1440 - 20, 400));
    timers.advance(450ms);
    EXPECT_EQ(grid->currentPage(), 0);
    EXPECT_EQ(grid->drag()->page, 0);
    timers.advance(100ms);
    EXPECT_EQ(grid->currentPage(), 1);
    EXPECT_EQ(grid->drag()->page, 1);
    EXPECT_EQ(grid->drag()->slot, 34);  // the gap starts at the end of the page
    EXPECT_FALSE(grid->scrollLayer()->animationKeys().empty());

    // Over cell 10 of the new page: after the slot dwell, the gap opens there and the icons
    // from 10 on flow one cell further.
    moveTo(cellCorner(10));
    timers.advance(100ms);
    EXPECT_EQ(grid->drag()->slot, 34);
    timers.advance(100ms);
    EXPECT_EQ(grid->drag()->slot, 10);
    const auto& lifted = grid->drag()->lifted[1];
    // Cells lie on whole device pixels.
    const auto at = [](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) <= 0.25 && std::abs(a.y() - b.y()) <= 0.25;
    };
    EXPECT_TRUE(at(layerCentre(lifted[9]), cellCentre(9)));
    EXPECT_TRUE(at(layerCentre(lifted[10]), cellCentre(11)));
    EXPECT_EQ(GridViewTestAccess(*grid).iconLayer(lifted[10].id())->superlayer(),
              GridViewTestAccess(*grid).pageLayers()[1].get());
    EXPECT_TRUE(
        GridViewTestAccess(*grid).iconLayer(lifted[10].id())->animation(GridViewTestAccess::reflowAnimationKey));

    release(cellCorner(10));
    EXPECT_FALSE(grid->drag());
    ASSERT_EQ(reports.lines, std::vector<std::string>{"move"});
    EXPECT_EQ(reports.carried[0], std::vector<ItemID>{dragged.id()});
    EXPECT_EQ(reports.positions[0], LayoutPosition(1, 10));
    EXPECT_EQ(reports.sources[0], GridView::DragSource::grid());
    // No tick is left running.
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
    // The owner's pages arrive; the icon springs from where it was released into its cell.
    auto next = pages;
    next[0].erase(next[0].begin() + 3);
    next[1].insert(next[1].begin() + 10, dragged);
    grid->setPages(next);
    const auto cell = GridViewTestAccess(*grid).iconLayer(dragged.id());
    EXPECT_EQ(cell->superlayer(), GridViewTestAccess(*grid).pageLayers()[1].get());
    EXPECT_DOUBLE_EQ(cell->opacity(), 1);
    EXPECT_EQ(cell->transform(), QTransform());
}

TEST_F(GridViewDragTest, AReleaseWithoutAPauseLandsInTheCellUnderThePointer) {
    makeDragGrid(pagesOf(1, 20));
    const auto dragged = grid->pages()[0][2];
    pickUp(2);
    moveTo(cellCorner(12));
    release(cellCorner(12));
    ASSERT_EQ(reports.lines, std::vector<std::string>{"move"});
    EXPECT_EQ(reports.positions[0], LayoutPosition(0, 12));
    // Beyond the last icon: the slot after it.
    reports = {};
    grid->setPages(pagesOf(1, 20));
    pickUp(2);
    moveTo(cellCorner(33));
    release(cellCorner(33));
    EXPECT_EQ(reports.positions.at(0), LayoutPosition(0, 19));
}

TEST_F(GridViewDragTest, ThreeMarkedIconsDroppedOnAnAppMakeAFolderOfFour) {
    makeDragGrid(pagesOf(1, 20));
    const auto page = grid->pages()[0];
    // The arrangement the owner keeps, and its rule for a drop onto an app.
    LayoutDocument document;
    document.pages.push_back(LayoutPage{Uuid::random(), {}});
    for (const auto& item : page) document.pages[0].items.push_back(LayoutItem::app(item.appRecord()->identity));
    grid->onDrop = [&](const std::vector<ItemID>& ids, const ItemID& target, const GridView::DragSource& from) {
        reports.lines.push_back("drop");
        reports.carried.push_back(ids);
        reports.targets.push_back(target);
        reports.sources.push_back(from);
        std::vector<AppIdentity> members{*target.appIdentity()};
        for (const auto& id : ids) members.push_back(*id.appIdentity());
        LayoutEngine::makeFolder(members, "Folder", document, LayoutEngine::Capacity{35, 21});
    };
    // Marked out of order; the grabbed one is the middle one.
    for (int i : {9, 1, 5}) {
        QMouseEvent down(QEvent::MouseButtonPress, iconCentre(i), iconCentre(i), Qt::LeftButton, Qt::LeftButton,
                         Qt::ControlModifier);
        QCoreApplication::sendEvent(grid.get(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, iconCentre(i), iconCentre(i), Qt::LeftButton, Qt::NoButton,
                       Qt::ControlModifier);
        QCoreApplication::sendEvent(grid.get(), &up);
    }
    ASSERT_EQ(grid->marked().size(), 3u);
    pickUp(5);
    const auto& d = *grid->drag();
    EXPECT_EQ(d.items, (std::vector<GridView::Item>{page[1], page[5], page[9]}));
    // The others vanish from their cells; the grabbed icon counts them.
    EXPECT_DOUBLE_EQ(GridViewTestAccess(*grid).iconLayer(page[1].id())->opacity(), 0);
    EXPECT_DOUBLE_EQ(GridViewTestAccess(*grid).iconLayer(page[9].id())->opacity(), 0);
    ASSERT_TRUE(d.layer->countLayer());
    EXPECT_EQ(d.layer->countLayer()->string(), "3");
    // Lifted: 17 left, the gap where the grabbed one was among them (after 0, 2, 3, 4).
    EXPECT_EQ(d.lifted[0].size(), 17u);
    EXPECT_EQ(d.slot, 4);

    // Resting on the first icon: after 0.4 s it swells as the target.
    const GridView::Item target = page[0];
    moveTo(iconCentre(0) + QPointF(3, 3));
    EXPECT_EQ(grid->drag()->hover->id, target.id());
    timers.advance(350ms);
    EXPECT_FALSE(grid->drag()->target);
    timers.advance(100ms);
    ASSERT_EQ(grid->drag()->target, target.id());
    EXPECT_TRUE(GridViewTestAccess(*grid).iconLayer(target.id())->isDropTarget());
    release(iconCentre(0) + QPointF(3, 3));

    ASSERT_EQ(reports.lines, std::vector<std::string>{"drop"});
    EXPECT_EQ(reports.carried[0], (std::vector<ItemID>{page[1].id(), page[5].id(), page[9].id()}));
    EXPECT_EQ(reports.targets[0], target.id());
    EXPECT_FALSE(GridViewTestAccess(*grid).iconLayer(target.id())->isDropTarget());
    EXPECT_TRUE(grid->marked().empty());
    // One folder of four: the target first, then the carried apps in page order (the owner's
    // engine keeps reading order, which this target heads).
    const LayoutFolder* folder = nullptr;
    for (const auto& item : document.pages[0].items)
        if (const auto* f = item.asFolder()) folder = f;
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->apps(), (std::vector<AppIdentity>{target.appRecord()->identity, page[1].appRecord()->identity,
                                                        page[5].appRecord()->identity, page[9].appRecord()->identity}));
}

TEST_F(GridViewDragTest, ADropTargetNeedsAPauseAndStaysUntilThePointerLeavesIt) {
    makeDragGrid(pagesOf(1, 20));
    const auto page = grid->pages()[0];
    pickUp(0);
    // Over an icon for less than 0.4 s: a move, not a drop.
    moveTo(iconCentre(6));
    timers.advance(300ms);
    release(iconCentre(6));
    EXPECT_EQ(reports.lines, std::vector<std::string>{"move"});

    // A target stays when the pointer goes straight on to another droppable icon.
    reports = {};
    grid->setPages(pagesOf(1, 20));
    pickUp(0);
    moveTo(iconCentre(6));
    timers.advance(450ms);
    const auto first = *grid->drag()->target;
    moveTo(iconCentre(7));
    timers.advance(450ms);
    EXPECT_EQ(grid->drag()->target, first);
    release(iconCentre(7));
    EXPECT_EQ(reports.targets.at(0), first);

    // A folder's grid never offers a target; nor does a carried folder.
    reports = {};
    grid->setPages(pagesOf(1, 20));
    grid->setAllowsFolders(false);
    pickUp(0);
    moveTo(iconCentre(6));
    EXPECT_FALSE(grid->drag()->hover);
    GridViewTestAccess(*grid).cancelSession();
    grid->setAllowsFolders(true);
    auto withFolder = pagesOf(1, 20);
    withFolder[0][0] = folderItem("Box", 2);
    grid->setPages(withFolder);
    pickUp(0);
    moveTo(iconCentre(6));
    EXPECT_FALSE(grid->drag()->hover);
    EXPECT_FALSE(GridViewTestAccess(*grid).canDrop(withFolder[0][0], withFolder[0][6]));
}

// The carried icon shows no title: held over another icon, its title would lie on that icon's
// own. Landed (or dropped back), it has its title again.
TEST_F(GridViewDragTest, TheCarriedIconShowsNoTitleUntilItLands) {
    makeDragGrid(pagesOf(1, 20));
    const auto page = grid->pages()[0];
    deliver();
    pickUp(0);
    const auto carried = grid->drag()->layer;
    moveTo(iconCentre(6));
    timers.advance(450ms);
    ASSERT_TRUE(grid->drag()->target);
    EXPECT_TRUE(carried->titleLayer()->isHidden());
    EXPECT_FALSE(GridViewTestAccess(*grid).iconLayer(page[6].id())->titleLayer()->isHidden());
    // What shows under the target is the target's title alone: the picture of the layer tree
    // beneath its icon is that of the grid without the carried icon.
    {
        LayerRenderer renderer;
        const double scale = GridViewTestAccess(*grid).backingScale();
        const auto& size = grid->metrics().input.size;
        const QSize pixels(static_cast<int>(std::ceil(size.width * scale)),
                           static_cast<int>(std::ceil(size.height * scale)));
        Animator::update();
        const QImage withCarried =
            renderer.renderImage(*grid->rootLayer(), pixels, scale, MediaClock::now(), Qt::black);
        saveSnapshot(withCarried, "grid-drag-over-target");
        carried->setHidden(true);
        const QImage without = renderer.renderImage(*grid->rootLayer(), pixels, scale, MediaClock::now(), Qt::black);
        carried->setHidden(false);
        const Rect cell = grid->metrics().cellFrame(6);
        const Rect label = grid->metrics().labelFrameInCell();
        const QRect under = QRectF((cell.minX() + label.minX()) * scale, (cell.minY() + label.minY()) * scale,
                                   label.width() * scale, label.height() * scale)
                                .toAlignedRect();
        EXPECT_EQ(withCarried.copy(under), without.copy(under));
    }
    moveTo(cellCorner(12));
    timers.advance(300ms);
    release(cellCorner(12));
    ASSERT_EQ(reports.lines, std::vector<std::string>{"move"});
    EXPECT_FALSE(carried->titleLayer()->isHidden());

    // Dropped back by a cancel, too.
    grid->setPages(pagesOf(1, 20));
    pickUp(1);
    const auto cancelled = grid->drag()->layer;
    EXPECT_TRUE(cancelled->titleLayer()->isHidden());
    GridViewTestAccess(*grid).cancelSession();
    EXPECT_FALSE(cancelled->titleLayer()->isHidden());
}

TEST_F(GridViewDragTest, TheGapOpensOnThePageOnScreen) {
    // Pages of 35 and 1, one mark on each; the drag starts from the second page.
    auto pages = pagesOf(1, 35);
    pages.push_back({appItem("Last")});
    makeDragGrid(pages);
    grid->setMarked({pages[0][4].id(), pages[1][0].id()});
    grid->settle(1, 0, false);
    pickUp(0);
    const auto& d = *grid->drag();
    EXPECT_EQ(d.items, (std::vector<GridView::Item>{pages[0][4], pages[1][0]}));
    EXPECT_EQ(grid->currentPage(), 1);
    EXPECT_EQ(d.page, 1);
    EXPECT_EQ(d.slot, 0);
    ASSERT_EQ(d.lifted.size(), 2u);
    EXPECT_TRUE(d.lifted[1].empty());
    // The left edge turns back to the first page as usual.
    moveTo(QPointF(20, 400));
    timers.advance(550ms);
    EXPECT_EQ(grid->currentPage(), 0);
    EXPECT_EQ(grid->drag()->page, 0);
    GridViewTestAccess(*grid).cancelSession();
    EXPECT_TRUE(reports.lines.empty());
}

TEST_F(GridViewDragTest, OnlyMarksStillDisplayedAreCarried) {
    auto pages = pagesOf(1, 20);
    makeDragGrid(pages);
    grid->setMarked({pages[0][2].id(), pages[0][4].id(), pages[0][6].id()});
    // The owner moved 6 away (into a folder, by its menu); its mark stays behind.
    auto next = pages;
    next[0].erase(next[0].begin() + 6);
    grid->setPages(next);
    pickUp(4);
    EXPECT_EQ(grid->drag()->items, (std::vector<GridView::Item>{pages[0][2], pages[0][4]}));
    EXPECT_EQ(grid->drag()->layer->countLayer()->string(), "2");
    release(cellCorner(10));
    EXPECT_EQ(reports.carried.at(0), (std::vector<ItemID>{pages[0][2].id(), pages[0][4].id()}));
}

TEST_F(GridViewDragTest, HidingMidDragAbandonsItAndNothingTicksAfterwards) {
    makeDragGrid(pagesOf(2, 35));
    const auto pages = grid->pages();
    grid->setMarked({pages[0][1].id(), pages[0][2].id()});
    pickUp(2);
    timers.advance(600ms);  // past the long press
    moveTo(QPointF(1440 - 20, 400));
    timers.advance(200ms);
    EXPECT_EQ(timers.pendingDelayedJobs(), 1u);  // the tick

    QHideEvent hide;
    QCoreApplication::sendEvent(grid.get(), &hide);
    EXPECT_FALSE(grid->drag());
    EXPECT_FALSE(grid->press());
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
    // The carried icons are back in their cells, whole.
    for (int i : {1, 2}) {
        const auto cell = GridViewTestAccess(*grid).iconLayer(pages[0][static_cast<std::size_t>(i)].id());
        EXPECT_EQ(cell->superlayer(), GridViewTestAccess(*grid).pageLayers()[0].get()) << i;
        EXPECT_DOUBLE_EQ(cell->opacity(), 1) << i;
        EXPECT_EQ(cell->transform(), QTransform()) << i;
        EXPECT_FALSE(cell->countLayer()) << i;
    }
    timers.advance(2s);
    EXPECT_EQ(grid->currentPage(), 0);
    // The release that follows reports nothing.
    release(QPointF(700, 400));
    EXPECT_TRUE(reports.lines.empty());

    // Losing the keyboard or the pointer's release does the same; so does a press that only
    // waits for its long press.
    grid->onBeginEditing = [] {};
    for (auto type : {QEvent::WindowDeactivate, QEvent::UngrabMouse}) {
        pickUp(5);
        QEvent lost(type);
        QCoreApplication::sendEvent(grid.get(), &lost);
        EXPECT_FALSE(grid->drag());
    }
    grid->setEditing(false);
    press(iconCentre(8));
    EXPECT_TRUE(GridViewTestAccess(*grid).iconLayer(pages[0][8].id())->pressOverlay());
    grid->abandonGesture();
    EXPECT_FALSE(GridViewTestAccess(*grid).iconLayer(pages[0][8].id())->pressOverlay());
    timers.advance(1s);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_TRUE(reports.lines.empty());
}

TEST_F(GridViewDragTest, AReleaseTheWindowNeverSawEndsTheDrag) {
    makeDragGrid(pagesOf(1, 20));
    showInWindow();
    auto send = [&](QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, host->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(host.get(), &event);
    };
    send(QEvent::MouseButtonPress, iconCentre(3), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, iconCentre(3) + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(grid->drag());
    // A right click meanwhile opens no menu and leaves the drag alone.
    int menus = 0;
    grid->contextMenu = [&](const std::vector<GridView::Item>&) {
        ++menus;
        return std::unique_ptr<QMenu>();
    };
    send(QEvent::MouseButtonPress, iconCentre(8), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    send(QEvent::MouseButtonRelease, iconCentre(8), Qt::RightButton, Qt::LeftButton);
    EXPECT_EQ(menus, 0);
    ASSERT_TRUE(grid->drag());
    // The button went up elsewhere: the next move comes without it.
    send(QEvent::MouseMove, iconCentre(9), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(grid->drag());
    EXPECT_TRUE(reports.lines.empty());
    // Before a menu, a press is forgotten.
    send(QEvent::MouseButtonPress, iconCentre(4), Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(grid->press());
    send(QEvent::MouseButtonPress, iconCentre(4), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(grid->press());
}

TEST_F(GridViewDragTest, LayoutsWaitForTheDragsEnd) {
    makeDragGrid(pagesOf(2, 35));
    const auto pages = grid->pages();
    pickUp(0);
    const GridMetrics before = grid->metrics();
    const GridMetrics smaller = standardMetrics(1200, 800, 6, 4);
    grid->setMetrics(smaller);
    grid->showResults(std::vector<GridView::Item>{pages[0][3]});
    grid->setScrollsVertically(true);
    grid->setSelection(GridPosition{1, 2});
    EXPECT_EQ(grid->metrics(), before);
    EXPECT_FALSE(grid->results());
    EXPECT_FALSE(grid->scrollsVertically());
    EXPECT_FALSE(grid->selection());
    EXPECT_EQ(grid->currentPage(), 0);
    moveTo(cellCorner(6));
    release(cellCorner(6));
    // The report counts at the size the drag began with; then everything applies.
    EXPECT_EQ(reports.positions.at(0), LayoutPosition(0, 6));
    EXPECT_EQ(grid->metrics(), smaller);
    EXPECT_TRUE(grid->results());
    EXPECT_TRUE(grid->scrollsVertically());
}

TEST_F(GridViewDragTest, AFolderGridHandsADragThatLeavesItToItsOwner) {
    // A folder's grid of 3 × 2 in a small window.
    GridMetrics::Input input;
    input.size = {600, 400};
    input.columns = 3;
    input.rows = 2;
    input.bands = GridMetrics::Bands{64, 34, 28};
    makeDragGrid(pagesOf(1, 5), GridMetrics(input));
    grid->setShowsSearchField(false);
    grid->setAllowsFolders(false);
    showInWindow();
    host->move(200, 100);
    int outs = 0;
    QPointF outAt;
    QSizeF outOffset;
    std::vector<GridView::Item> outCarried;
    grid->onDragOut = [&](const GridView::Item&, const std::vector<GridView::Item>& carried, QPointF screen,
                          QSizeF offset) {
        ++outs;
        outCarried = carried;
        outAt = screen;
        outOffset = offset;
    };
    const auto pages = grid->pages();

    // Released outside in one step, without a move out first: a cancel, never a leave.
    pickUp(1);
    release(QPointF(900, 200));
    EXPECT_EQ(outs, 0);
    EXPECT_FALSE(grid->drag());
    EXPECT_TRUE(reports.lines.empty());

    // A move that takes the icon out: the owner hears once, with the pointer on the screen.
    pickUp(1);
    const QSizeF offset = grid->drag()->grabOffset;
    moveTo(QPointF(700, 200));
    EXPECT_EQ(outs, 1);
    EXPECT_FALSE(grid->drag());
    EXPECT_EQ(outAt, host->mapToGlobal(QPointF(700, 200)));
    EXPECT_EQ(outOffset, offset);
    EXPECT_EQ(outCarried, std::vector<GridView::Item>{pages[0][1]});
    release(QPointF(700, 200));
    EXPECT_TRUE(reports.lines.empty());
}

TEST_F(GridViewDragTest, AnAppOutOfAFolderLandsAfterItsFolderUnlessSlotsAreArranged) {
    auto pages = pagesOf(1, 10);
    const auto folder = folderItem("Games", 3);
    pages[0][4] = folder;
    makeDragGrid(pages);
    showInWindow();
    const auto app = GridView::Item::app(folder.folderContent()->apps[1], "Games-1");

    // Arranged slots: the gap starts at the end of the page on screen, the drop lands where it is.
    grid->beginExternalDrag(app, {app}, folder.folderContent()->id, host->mapToGlobal(cellCorner(20)), QSizeF(30, 20));
    ASSERT_TRUE(grid->drag());
    EXPECT_EQ(grid->drag()->slot, 10);
    EXPECT_EQ(grid->drag()->source, GridView::DragSource::fromFolder(folder.folderContent()->id));
    grid->endDrag(cellCorner(2));
    EXPECT_EQ(reports.positions.at(0), LayoutPosition(0, 2));

    // Search results: their slots mean nothing to the arrangement.
    grid->showResults(std::vector<GridView::Item>{pages[0][7], pages[0][1]});
    grid->beginExternalDrag(app, {app}, folder.folderContent()->id, host->mapToGlobal(cellCorner(20)), QSizeF(30, 20));
    grid->endDrag(cellCorner(1));
    EXPECT_EQ(reports.positions.at(1), LayoutPosition(0, 5));
    // A search that found nothing still has a page for the gap.
    grid->showResults(std::vector<GridView::Item>{});
    grid->beginExternalDrag(app, {app}, folder.folderContent()->id, host->mapToGlobal(cellCorner(20)), QSizeF(30, 20));
    ASSERT_TRUE(grid->drag());
    EXPECT_EQ(grid->drag()->lifted.size(), 1u);
    EXPECT_EQ(grid->drag()->slot, 0);
    grid->endDrag(cellCorner(0));
    EXPECT_EQ(reports.positions.at(2), LayoutPosition(0, 5));
    // A sorted order shows no arranged slots either.
    grid->showResults(std::nullopt);
    grid->setAllowsRearranging(false);
    grid->beginExternalDrag(app, {app}, folder.folderContent()->id, host->mapToGlobal(cellCorner(20)), QSizeF(30, 20));
    grid->endDrag(cellCorner(1));
    EXPECT_EQ(reports.positions.at(3), LayoutPosition(0, 5));
    EXPECT_EQ(reports.lines.size(), 4u);
}

TEST_F(GridViewDragTest, AnAppCarriedOutOfAFolderOverResultsThatListItLeavesNoGhost) {
    auto pages = pagesOf(1, 10);
    const auto folder = folderItem("Games", 3);
    pages[0][4] = folder;
    makeDragGrid(pages);
    showInWindow();
    const auto app = GridView::Item::app(folder.folderContent()->apps[1], "Games-1");
    // The search lists the app too, beside two others.
    grid->showResults(std::vector<GridView::Item>{pages[0][7], app, pages[0][1]});
    ASSERT_TRUE(GridViewTestAccess(*grid).iconLayer(app.id()));
    grid->beginExternalDrag(app, {app}, folder.folderContent()->id, host->mapToGlobal(cellCorner(20)), QSizeF(30, 20));
    ASSERT_TRUE(grid->drag());
    // What is carried is not also lying in the grid.
    ASSERT_EQ(grid->drag()->lifted.size(), 1u);
    EXPECT_EQ(grid->drag()->lifted[0], (GridView::Page{pages[0][7], pages[0][1]}));
    moveTo(cellCorner(1));
    grid->endDrag(cellCorner(1));
    ASSERT_EQ(reports.lines, std::vector<std::string>{"move"});
    // Every cell on the pages is one the grid knows, and the app has one at most.
    int cells = 0;
    for (const auto& page : GridViewTestAccess(*grid).pageLayers()) {
        for (const auto& sub : page->sublayers()) {
            const auto* icon = dynamic_cast<const IconLayer*>(sub.get());
            if (icon == nullptr || icon->opacity() == 0 || !icon->itemID) continue;
            EXPECT_EQ(GridViewTestAccess(*grid).iconLayer(*icon->itemID).get(), icon);
            if (*icon->itemID == app.id()) ++cells;
        }
    }
    EXPECT_LE(cells, 1);
}

TEST_F(GridViewDragTest, TheRightEdgeTurnsThePageOfAWindowThatShrankDuringTheDrag) {
    makeDragGrid(pagesOf(2, 35));
    pickUp(3);
    // The window is made narrower: its new metrics wait for the drag's end.
    grid->setMetrics(standardMetrics(1000, 900));
    EXPECT_EQ(grid->metrics().input.size.width, 1440);
    moveTo(QPointF(1000 - 20, 400));
    timers.advance(600ms);
    EXPECT_EQ(grid->drag()->page, 1);
    EXPECT_EQ(grid->currentPage(), 1);
    GridViewTestAccess(*grid).cancelSession();
    EXPECT_EQ(grid->metrics().input.size.width, 1000);
}

TEST_F(GridViewDragTest, ADragSettlesASwipeUnderWay) {
    makeDragGrid(pagesOf(3, 35));
    // Two fingers have the pages 40 % of the way to the next one when an icon is picked up.
    GridViewTestAccess(*grid).beginSwipe();
    GridViewTestAccess(*grid).continueSwipe({-0.4 * 1440, 0, true, ScrollEvent::changed, ScrollEvent::none, 1});
    ASSERT_TRUE(GridViewTestAccess(*grid).swipe());
    pickUp(3);
    EXPECT_FALSE(GridViewTestAccess(*grid).swipe());
    EXPECT_EQ(grid->currentPage(), 0);
    EXPECT_EQ(grid->drag()->page, 0);
    // The fingers' end, heard during the drag, is ignored; the pages settle all the same.
    GridViewTestAccess(*grid).scrollWheel({0, 0, true, ScrollEvent::ended, ScrollEvent::none, 1.1});
    timers.advance(3s);
    Animator::update();
    EXPECT_NEAR(GridViewTestAccess(*grid).presentedOffset(), 0, 0.5);
    GridViewTestAccess(*grid).cancelSession();
}

TEST_F(GridViewDragTest, APointThatIsNoNumberMovesNoDrag) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "pages");
        makeDragGrid(pagesOf(3, 35));
        grid->setScrollsVertically(vertical);
        pickUp(3);
        const auto before = grid->drag()->layer->position();
        for (const QPointF p :
             {QPointF(400, nan), QPointF(nan, 400), QPointF(400, infinity), QPointF(-infinity, 400)}) {
            grid->continueDrag(p);
            timers.advance(1s);
            ASSERT_TRUE(grid->drag());
            EXPECT_EQ(grid->drag()->page, 0);
            EXPECT_EQ(grid->drag()->layer->position(), before);
        }
        grid->endDrag(QPointF(nan, nan));
        EXPECT_FALSE(grid->drag());
        reports = {};
    }
}

TEST_F(GridViewDragTest, AppsReachingADockGoToTheSystemsDragAsFileURLs) {
    GridMetrics::Input input = standardMetrics().input;
    input.dockInsets.bottom = 80;
    auto pages = pagesOf(1, 20);
    pages[0][6] = folderItem("Box", 2);
    makeDragGrid(pages, GridMetrics(input));
    int docked = 0;
    grid->onDragToDock = [&] { ++docked; };
    std::vector<QList<QUrl>> handed;
    GridViewTestAccess(*grid).runSystemDrag() = [&](QDrag& drag) { handed.push_back(drag.mimeData()->urls()); };
    grid->setMarked({pages[0][1].id(), pages[0][2].id()});

    // Released in the band at once: a drop, no hand-off.
    pickUp(2);
    release(QPointF(700, 880));
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(reports.lines, std::vector<std::string>{"move"});

    grid->setMarked({pages[0][1].id(), pages[0][2].id()});
    pickUp(2);
    moveTo(QPointF(700, 880));
    EXPECT_FALSE(grid->drag());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], (QList<QUrl>{QUrl::fromLocalFile("/Applications/App0-1.app"),
                                      QUrl::fromLocalFile("/Applications/App0-2.app")}));
    EXPECT_EQ(docked, 1);
    EXPECT_TRUE(grid->marked().empty());
    release(QPointF(700, 880));
    EXPECT_EQ(reports.lines.size(), 1u);

    // A carried folder never goes to the dock.
    pickUp(6);
    moveTo(QPointF(700, 880));
    EXPECT_TRUE(grid->drag());
    GridViewTestAccess(*grid).cancelSession();
    EXPECT_EQ(handed.size(), 1u);

    // Without a dock or panel at any edge there is no band: the drag stays in the grid.
    grid->setMetrics(standardMetrics());
    pickUp(3);
    moveTo(QPointF(700, 898));
    EXPECT_TRUE(grid->drag());
    EXPECT_EQ(handed.size(), 1u);
}

TEST_F(GridViewDragTest, VerticalModeScrollsWhileThePointerRestsBelowTheIcons) {
    makeDragGrid(pagesOf(3, 35));
    grid->setScrollsVertically(true);
    pickUp(0);
    const Rect content = grid->metrics().contentRect;
    moveTo(QPointF(400, content.maxY() + 10));
    timers.advance(50ms);
    EXPECT_NEAR(GridViewTestAccess(*grid).presentedOffset(), 12 + 24 * 0.05, 0.5);
    // It grows with the time held and stops at the last page.
    timers.advance(5s);
    EXPECT_NEAR(GridViewTestAccess(*grid).presentedOffset(), 2 * content.height(), 0.5);
    EXPECT_EQ(grid->drag()->page, 2);
    EXPECT_EQ(grid->currentPage(), 2);
    GridViewTestAccess(*grid).cancelSession();
}
