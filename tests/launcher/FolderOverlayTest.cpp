/*
 * Runs a folder overlay inside a whole launcher with its grid, layout controller and store, and
 * checks its geometry, its animations, clicks, renaming and dragging an app out. Mouse events
 * enter at the launcher's window, so its routing between overlay and main grid is tested too. Time
 * and queued work move when a test says so: step() advances the clock and the animations, settle()
 * empties the queues and carries out deferred deletions. Most tests build a layout, open its
 * folder and then read the controller's document; overlays are held in a QPointer where a test
 * must see them destroyed.
 */
#include "Kestrane/grid/GridView_p.h"
#include "Kestrane/launcher/FolderOverlay.h"

#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/layout/LauncherLayoutHost.h"
#include "Kestrane/layout/LayoutController.h"
#include "Kestrane/layout/LayoutFolderAdapter.h"
#include "KestraneCore/layout/LayoutEngine.h"
#include "LauncherTestApplication.h"
#include "animation/Animator.h"
#include "animation/MediaClock.h"
#include "support/FakeWindowSystem.h"
#include "support/LauncherFixture.h"
#include "support/ManualExecutor.h"
#include "support/RemovableFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>

using namespace kestrane;

namespace {

// Record i is always fixtureApp(i), so a test can name an app by its index later.
std::vector<AppRecord> fixtureRecords(int count) {
    std::vector<AppRecord> records;
    for (int i = 0; i < count; ++i) records.push_back(test::fixtureApp(i));
    return records;
}

// The launcher open on the main screen with its layout controller, the apps of `folderSize`
// records in one folder and the others loose beside it. Media time, the store and the
// controller's queues move by hand.
class FolderOverlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureLauncherApplication(); }

    // Builds from the bottom up: window system and services, launcher, host, store, controller. A
    // test then starts with the launcher fully open and no folder yet.
    void SetUp() override {
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
        clock.advance(std::chrono::seconds(100));
        // The overlay's tests are not about the window manager's timing: it answers at once.
        windows.answersAtOnce = true;
        fixture = std::make_unique<test::LauncherFixture>(windows);
        // The flag is read at each call, so a test can still turn it on after the launcher is
        // built.
        launcher = std::make_unique<LauncherController>(fixture->services([this] { return reduceMotion; }));
        // Six columns make main pages of 30 cells, and folder pages of 6 × 3 = 18.
        launcher->gridShape = {6, 5};
        launcher->onHidden = [this] {
            // The launcher exists before the controller and outlives it in TearDown, so this can
            // be called with none.
            if (controller) controller->closeFolder(false);
        };
        host = std::make_unique<LauncherLayoutHost>(*launcher);
        store = std::make_unique<LayoutStore>(temp / "Kestrane", storeExecutor, fixture->mainQueue, clock);
        controller = std::make_unique<LayoutController>(
            *host, *store,
            LayoutController::Services{
                fixture->mainQueue, background, files,
                [this](LayoutController::LogLevel, const std::string& line) { lines.push_back(line); }});
        launcher->show();
        // Carries out the queued work of showing first; the second that follows lets the opening
        // animation end, which the assertion below depends on.
        settle();
        step(1);
        ASSERT_EQ(launcher->phase(), LauncherController::Phase::open);
    }

    void TearDown() override {
        // The controller goes first because its host and store refer to what is taken down after
        // it. Work it leaves behind runs while the launcher still exists.
        controller.reset();
        settle();
        launcher.reset();
        // No event loop runs in these tests, so objects given to deleteLater go only when their
        // deletion events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Animator::update();
    }

    // The order matters: the clock moves, the animations are brought up to the new time, and then
    // the work their completions queued is run.
    void step(double seconds) {
        clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
        Animator::update();
        settle();
    }
    void settle() {
        // One queue's job may post to another, so rounds repeat until all three have run nothing.
        // The sum makes each of them run every round; a chain of || would stop at the first that
        // had work.
        while (storeExecutor->runUntilIdle() + background.runUntilIdle() + fixture->mainQueue.drain() > 0) {}
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Loads an empty layout, lays out `count` apps and puts the first `folderSize` in a folder.
    Uuid makeLayout(int count, int folderSize) {
        // The folder needs at least one app, since it is looked up by its first one. A failed
        // lookup is reported and gives an empty Uuid.
        controller->start();
        settle();
        controller->apply(fixtureRecords(count));
        settle();
        std::vector<AppIdentity> apps;
        for (int i = 0; i < folderSize; ++i) apps.push_back(test::fixtureApp(i).identity);
        controller->makeFolder(apps);
        settle();
        // The folder's ID is made by the controller and not returned, so it is found through an
        // app known to be inside.
        const auto folder = LayoutEngine::folder(apps.front(), controller->document());
        EXPECT_TRUE(folder.has_value());
        return folder ? folder->id : Uuid();
    }

    // Opens the folder and lets it finish opening.
    FolderOverlay* openFolder(const Uuid& folder, bool finish = true) {
        controller->open(folder);
        // Gives null when the controller opened nothing or something that is no
        // LayoutFolderAdapter; callers check for that. With finish off, the overlay is returned at
        // the very start of its opening.
        auto* adapter = dynamic_cast<LayoutFolderAdapter*>(controller->openFolder());
        if (adapter == nullptr) return nullptr;
        if (finish) step(1);
        return adapter->overlay();
    }

    // Shows the launcher again where an earlier case hid it.
    void showAgain() {
        if (launcher->phase() == LauncherController::Phase::open) return;
        launcher->show();
        step(1);
    }

    // Lets a going folder finish, removes what is left of its overlay and forgets it (the
    // controller keeps an overlay hidden without a drag until then).
    void clearAway(const QPointer<FolderOverlay>& overlay) {
        step(1);
        Animator::update();
        // The QPointer is null if the overlay has been destroyed meanwhile. Closing afterwards
        // makes the controller drop what it still holds, and settle() then deletes the overlay.
        if (overlay && !overlay->isRemoved()) overlay->remove();
        controller->closeFolder(false);
        settle();
    }

    // Counts the overlay's commits of a name, passing each on to the controller.
    void countRenames(FolderOverlay& overlay) {
        // The earlier callback is copied before it is replaced, and still called, so the document
        // really changes. Use it once per overlay: wrapping twice would count each commit twice.
        auto rename = overlay.onRename;
        overlay.onRename = [this, rename](const QString& name) {
            renames.push_back(name);
            if (rename) rename(name);
        };
    }

    // An empty optional means the folder is no longer in the document, which differs from a folder
    // with an empty name.
    std::optional<std::string> folderName(const Uuid& folder) const {
        const auto found = LayoutEngine::folder(folder, controller->document());
        if (!found) return std::nullopt;
        return found->name;
    }

    // Mouse events as the window gets them, at points of the launcher's content (the window's).
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The event goes to the window and not to the widget under the point, so the window's own
        // choice of target takes part. It is handled before the call returns.
        QWidget& window = launcher->window();
        QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    // Qt's second button argument is the state after the event: left is held after a press and
    // during a move, and nothing is held after a release.
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void drag(QPointF to) { send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void click(QPointF at) {
        press(at);
        release(at);
    }

    // The centre of an item's icon in a grid, in the window.
    static QPointF iconCentre(const GridView& grid, const ItemID& item) {
        // The icon's frame is relative to its cell. rectInView moves it to the item's cell in the
        // grid, and converting to a null layer gives window coordinates.
        const Rect icon = grid.metrics().iconFrameInCell();
        const auto rect = grid.rectInView(item, QRectF(icon.minX(), icon.minY(), icon.width(), icon.height()));
        EXPECT_TRUE(rect.has_value());
        return grid.rootLayer()->convertPointTo(rect.value_or(QRectF()).center(), nullptr);
    }
    // The centre of a grid's cell (whether it holds an item or not), in the window.
    static QPointF cellCentre(const GridView& grid, int index) {
        const Rect cell = grid.metrics().cellFrame(index);
        return grid.rootLayer()->convertPointTo(QPointF(cell.midX(), cell.midY()), nullptr);
    }

    // The name field's window point, and typing into it.
    static QLineEdit& nameField(FolderOverlay& overlay) { return overlay.nameField()->field(); }

    test::TemporaryDirectory temp;
    // Needs the directory above, so it is declared after it. It points XDG_DATA_HOME into the
    // temporary tree instead of the data of whoever runs the tests.
    test::ScopedEnvironment data{"XDG_DATA_HOME", (temp / "data").string()};
    ManualClock clock;
    ScopedMediaClock media{clock};
    std::shared_ptr<test::ManualExecutor> storeExecutor = std::make_shared<test::ManualExecutor>(clock);
    test::ManualExecutor background{clock};
    test::RemovableFiles files;
    test::FakeWindowSystem windows;
    bool reduceMotion = false;
    // These follow the order in which SetUp builds them; each one uses some of those above it.
    std::unique_ptr<test::LauncherFixture> fixture;
    std::unique_ptr<LauncherController> launcher;
    std::unique_ptr<LauncherLayoutHost> host;
    std::unique_ptr<LayoutStore> store;
    std::unique_ptr<LayoutController> controller;
    // The controller's log, in which one test looks for the note about a drag.
    std::vector<std::string> lines;
    std::vector<QString> renames;
};

}  // namespace

// Geometry

TEST(FolderOverlayGeometry, RowsFollowTheAppsUpToThree) {
    struct Case {
        int apps;
        int rows;
    };
    // The count is divided by 7, rounded up and held between 1 and 3: 8 apps need 2 rows, 30 would
    // need 5 but get 3, and an empty or negative count still gets 1.
    for (const Case c :
         {Case{0, 1}, Case{1, 1}, Case{7, 1}, Case{8, 2}, Case{15, 3}, Case{21, 3}, Case{30, 3}, Case{-4, 1}}) {
        SCOPED_TRACE(c.apps);
        EXPECT_EQ(FolderOverlay::rows(c.apps, 7), c.rows);
    }
    GridMetrics::Input input;
    input.size = {1440, 900};
    input.columns = 7;
    input.rows = 5;
    input.iconScale = 1.2;
    const GridMetrics screen(input);
    const GridMetrics folder = FolderOverlay::gridMetrics(screen, 15);
    EXPECT_EQ(folder.columns(), 7);
    EXPECT_EQ(folder.rows(), 3);
    EXPECT_EQ(folder.input.iconScale, 1.2);
    EXPECT_EQ(folder.input.bands, FolderOverlay::gridBands);
    // The folder's cells are as large as the screen's, so icons do not change size on opening. The
    // 56 and 98 points are a fixed surround that does not grow with the columns or rows.
    EXPECT_EQ(folder.input.size.width, screen.cellSize.width * 7 + 56);
    EXPECT_EQ(folder.input.size.height, screen.cellSize.height * 3 + 98);
}

TEST_F(FolderOverlayTest, AFolderOfTwentyAppsShowsTwoFolderPagesOnAPanelCentredOnTheIcons) {
    // Twenty of the 26 apps go into the folder, so the main grid holds six apps and the folder.
    const Uuid id = makeLayout(26, 20);
    FolderOverlay* overlay = openFolder(id);
    ASSERT_NE(overlay, nullptr);
    GridView& grid = overlay->grid();
    // Six columns: folder pages of 6 × 3.
    ASSERT_EQ(grid.pages().size(), 2u);
    EXPECT_EQ(grid.pages()[0].size(), 18u);
    EXPECT_EQ(grid.pages()[1].size(), 2u);
    EXPECT_EQ(grid.displayedPageCounts(), (std::vector<int>{18, 2}));
    EXPECT_EQ(grid.metrics().rows(), 3);
    EXPECT_FALSE(GridViewTestAccess(grid).showsSearchField());
    EXPECT_FALSE(GridViewTestAccess(grid).allowsFolders());
    EXPECT_EQ(grid.title(), QStringLiteral("Folder"));
    EXPECT_FALSE(grid.titleLayer()->isHidden());

    const GridMetrics& screen = launcher->grid().metrics();
    const QRectF panel = overlay->panelFrame();
    EXPECT_EQ(panel.size(), QSizeF(screen.cellSize.width * 6 + 56, screen.cellSize.height * 3 + 98));
    // Rounding the origin to whole points can move the panel up to half a point off the exact
    // centre.
    EXPECT_LE(std::abs(panel.center().x() - screen.contentRect.midX()), 0.5);
    EXPECT_LE(std::abs(panel.center().y() - screen.contentRect.midY()), 0.5);
    // Whole points from the left and, as a bottom-up layout rounds it, from the bottom.
    EXPECT_EQ(panel.x(), std::round(panel.x()));
    // Layer coordinates run downwards here, so the distance from the bottom has to be computed
    // before its rounding can be checked.
    const double fromBottom = overlay->rootLayer()->bounds().height() - panel.bottom();
    EXPECT_NEAR(fromBottom, std::round(fromBottom), 1e-9);
    // Over everything in the launcher's content: the dim over the whole of it, the panel, and
    // above the panel the folder grid's dragged icons.
    EXPECT_EQ(overlay->rootLayer()->superlayer(), launcher->window().contentLayer().get());
    // The last sublayer is drawn on top.
    EXPECT_EQ(launcher->window().contentLayer()->sublayers().back(), overlay->rootLayer());
    EXPECT_EQ(overlay->dim()->frame(), overlay->rootLayer()->bounds());
    // The folder's second page lies beside the first, outside the panel: it must not show.
    EXPECT_TRUE(overlay->panel()->masksToBounds());
    EXPECT_NEAR(overlay->dim()->backgroundColor().alphaF(), 0.45, 0.01);
    EXPECT_EQ(overlay->rootLayer()->sublayers().back(), grid.dragHost());
    // The drag host has the panel's frame but is its sibling, so the panel's clipping does not cut
    // off an icon carried over the edge.
    EXPECT_EQ(grid.dragHost()->frame(), panel);
    EXPECT_EQ(launcher->grid().rootLayer()->filters().size(), 1u);  // the main grid is blurred
}

// Opening and closing

TEST_F(FolderOverlayTest, GrowsOutOfTheFolderIconAndShrinksBackIntoIt) {
    const Uuid id = makeLayout(10, 4);
    // Left unfinished, so that the first frame of the opening can be examined.
    FolderOverlay* overlay = openFolder(id, false);
    ASSERT_NE(overlay, nullptr);
    const auto& panel = overlay->panel();
    const auto grow = panel->animation(FolderOverlay::panelAnimationKey);
    ASSERT_NE(grow, nullptr);
    EXPECT_NEAR(grow->duration, 0.32 / launcher->animationSpeed(), 1e-9);
    EXPECT_DOUBLE_EQ(overlay->rootLayer()->presentation().opacity, 0);
    // The panel starts on the folder's icon: centred on it, as wide as it.
    const Rect icon = launcher->grid().metrics().iconFrameInCell();
    const auto iconRect =
        launcher->grid().rectInView(ItemID::folder(id), QRectF(icon.minX(), icon.minY(), icon.width(), icon.height()));
    ASSERT_TRUE(iconRect.has_value());
    // The presentation is what shows at this moment of the animation; the layer's own frame
    // already has its final value.
    const QRectF start = panel->presentation().frame();
    EXPECT_NEAR(start.center().x(), iconRect->center().x(), 0.5);
    EXPECT_NEAR(start.center().y(), iconRect->center().y(), 0.5);
    EXPECT_NEAR(start.width(), iconRect->width(), 0.5);

    step(0.1);
    const double fading = overlay->rootLayer()->presentation().opacity;
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);
    step(1);
    EXPECT_DOUBLE_EQ(overlay->rootLayer()->presentation().opacity, 1);
    // Both are checked: the first shows that the animation has run out, the second that no
    // transform was left on the layer itself.
    EXPECT_TRUE(panel->presentation().transform.isIdentity());
    EXPECT_TRUE(panel->transform().isIdentity());

    // Closing: fades, and the panel shrinks into the icon and stays there until it is gone.
    QPointer<FolderOverlay> closing = overlay;
    controller->closeFolder(true);
    // The controller lets go of the folder at once, although its overlay is still fading.
    EXPECT_EQ(controller->openFolder(), nullptr);
    EXPECT_TRUE(closing->isDismissing());
    const auto shrink = panel->animation(FolderOverlay::panelAnimationKey);
    ASSERT_NE(shrink, nullptr);
    EXPECT_NEAR(shrink->duration, 0.22 / launcher->animationSpeed(), 1e-9);
    step(0.1);
    ASSERT_TRUE(closing);
    // The shrinking is done by a transform in the presentation; the panel's own frame keeps its
    // full size to compare with.
    EXPECT_LT(panel->presentation().frame().width(), panel->frame().width());
    // With the step before, this goes past the end of the closing, and settle() within step()
    // deletes the overlay.
    step(0.2);
    EXPECT_FALSE(closing);
}

TEST_F(FolderOverlayTest, WithReducedMotionOpeningAndClosingOnlyFade) {
    // Set before the folder opens, with the launcher already built and shown.
    reduceMotion = true;
    const Uuid id = makeLayout(10, 4);
    FolderOverlay* overlay = openFolder(id, false);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->panel()->animation(FolderOverlay::panelAnimationKey), nullptr);
    EXPECT_NE(overlay->rootLayer()->animation(FolderOverlay::fadeAnimationKey), nullptr);
    step(1);
    // A rect to shrink into is given here, and still only the fade may run.
    overlay->dismiss(true, QRectF(10, 10, 50, 50));
    EXPECT_EQ(overlay->panel()->animation(FolderOverlay::panelAnimationKey), nullptr);
    EXPECT_NE(overlay->rootLayer()->animation(FolderOverlay::fadeAnimationKey), nullptr);
}

TEST_F(FolderOverlayTest, DismissalCompletesExactlyOnceAnimatedOrNot) {
    const Uuid id = makeLayout(10, 4);
    // Builds the overlay without the controller, so the completions counted below are the test's
    // own. No icon rect is given to present().
    const auto fresh = [&] {
        auto* overlay = new FolderOverlay(id, QStringLiteral("Folder"), launcher->gridServices(),
                                          launcher->grid().metrics(), 4, launcher->window().contentLayer()->bounds());
        overlay->attach(launcher->window(), launcher->window().contentLayer());
        overlay->present(std::nullopt);
        return QPointer<FolderOverlay>(overlay);
    };
    int done = 0;
    const auto count = [&done] { ++done; };

    // At once.
    QPointer<FolderOverlay> overlay = fresh();
    overlay->dismiss(false, std::nullopt, count);
    // Without animation the completion runs inside dismiss(), before anything is stepped.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(overlay->isRemoved());
    // The overlay is removed but not yet deleted, so calling it is still valid; it must simply do
    // nothing more.
    overlay->dismiss(false, std::nullopt);
    EXPECT_EQ(done, 1);
    settle();
    EXPECT_FALSE(overlay);

    // Animated: once the fade is over, also when dismissed again meanwhile.
    done = 0;
    overlay = fresh();
    overlay->dismiss(true, std::nullopt, count);
    // The second call adds its completion to the one already waiting and does not replace it, so
    // the single fade ends with a count of 2.
    overlay->dismiss(true, std::nullopt, count);
    EXPECT_EQ(done, 0);
    step(0.1);
    EXPECT_EQ(done, 0);
    step(1);
    Animator::update();
    EXPECT_EQ(done, 2);
    settle();
    EXPECT_FALSE(overlay);

    // Animated, then at once before the fade is over; then destroyed mid-fade.
    done = 0;
    overlay = fresh();
    overlay->dismiss(true, std::nullopt, count);
    // Cuts the fade short: the waiting completion and the new one both run here, and the steps
    // after it must add nothing.
    overlay->dismiss(false, std::nullopt, count);
    EXPECT_EQ(done, 2);
    step(1);
    Animator::update();
    EXPECT_EQ(done, 2);
    settle();

    done = 0;
    overlay = fresh();
    overlay->dismiss(true, std::nullopt, count);
    // Destruction also runs a waiting completion, so a caller relying on it is not left hanging.
    // The later step shows that the abandoned fade does not report a second time.
    delete overlay.data();
    EXPECT_EQ(done, 1);
    step(1);
    Animator::update();
    EXPECT_EQ(done, 1);
}

// Clicks

TEST_F(FolderOverlayTest, AClickOnTheDimClosesTheFolderAndOneOnThePanelsMarginDoesNot) {
    const Uuid id = makeLayout(10, 4);
    QPointer<FolderOverlay> overlay = openFolder(id);
    ASSERT_TRUE(overlay);
    const QRectF panel = overlay->panelFrame();
    // The panel's margin, beside the grid's icons: its grid takes it, and nothing happens.
    click(QPointF(panel.left() + 6, panel.bottom() - 6));
    EXPECT_NE(controller->openFolder(), nullptr);
    EXPECT_EQ(launcher->phase(), LauncherController::Phase::open);
    // The dim: the overlay takes it, never the grid beneath (which would close the launcher).
    EXPECT_EQ(launcher->window().eventTarget(QPointF(20, 20)), overlay.data());
    click(QPointF(20, 20));
    EXPECT_EQ(controller->openFolder(), nullptr);
    EXPECT_EQ(launcher->phase(), LauncherController::Phase::open);
    // Fading out, it lets clicks through.
    EXPECT_EQ(launcher->window().eventTarget(QPointF(20, 20)), &launcher->grid());
    step(1);
    Animator::update();
    settle();
    EXPECT_FALSE(overlay);
}

// Renaming the folder

TEST_F(FolderOverlayTest, AClickOnTheTitleRenamesOnceAndTwiceOpensOneField) {
    const Uuid id = makeLayout(10, 4);
    FolderOverlay* overlay = openFolder(id);
    ASSERT_NE(overlay, nullptr);
    const auto& title = overlay->grid().titleLayer();
    // The title's frame is in its parent layer's coordinates, so the conversion to the window
    // starts from that parent.
    const QPointF onTitle = title->superlayer()->convertPointTo(title->frame().center(), nullptr);
    click(onTitle);
    ASSERT_TRUE(overlay->isRenaming());
    RenameField* field = overlay->nameField();
    EXPECT_TRUE(title->isHidden());
    EXPECT_EQ(field->field().text(), QStringLiteral("Folder"));
    // The whole name is selected, so typing replaces it.
    EXPECT_EQ(field->field().selectedText(), QStringLiteral("Folder"));
    EXPECT_EQ(field->surface(), RenameField::Surface::flat);
    EXPECT_EQ(field->pill()->superlayer(), overlay->grid().rootLayer().get());
    EXPECT_LE(std::abs(field->center().x() - title->frame().center().x()), 0.5);
    // The field leaves 120 points of the grid's width free but may be at least 200 wide, even in a
    // narrow folder.
    EXPECT_EQ(field->maxWidth(), std::max(overlay->grid().metrics().input.size.width - 120, 200.0));
    // Renaming is already under way, so this must keep the open field instead of stacking another
    // on it.
    overlay->beginRenaming();
    EXPECT_EQ(overlay->nameField(), field);
    EXPECT_EQ(launcher->window().findChildren<RenameField*>().size(), 1);
}

TEST_F(FolderOverlayTest, ReturnCommitsTheNameOnce) {
    const Uuid id = makeLayout(10, 4);
    FolderOverlay* overlay = openFolder(id);
    ASSERT_NE(overlay, nullptr);
    countRenames(*overlay);
    overlay->beginRenaming();
    // Replaces the selected old name; without the selection the result would hold both names.
    QTest::keyClicks(&nameField(*overlay), QStringLiteral("Games"));
    QTest::keyClick(&nameField(*overlay), Qt::Key_Return);
    EXPECT_EQ(renames, (std::vector<QString>{QStringLiteral("Games")}));
    EXPECT_EQ(folderName(id), "Games");
    EXPECT_FALSE(overlay->isRenaming());
    EXPECT_FALSE(overlay->grid().titleLayer()->isHidden());
    EXPECT_EQ(overlay->grid().title(), QStringLiteral("Games"));
    // The launcher's keys take over again; the folder stays open.
    EXPECT_NE(controller->openFolder(), nullptr);
    // Gives anything still queued the chance to commit again, which the count below would reveal.
    step(1);
    EXPECT_EQ(renames.size(), 1u);
}

TEST_F(FolderOverlayTest, AClickElsewhereCommitsTheNameOnce) {
    const Uuid id = makeLayout(10, 4);
    FolderOverlay* overlay = openFolder(id);
    ASSERT_NE(overlay, nullptr);
    countRenames(*overlay);

    // On the folder's grid, away from the field: the folder stays open.
    overlay->beginRenaming();
    QTest::keyClicks(&nameField(*overlay), QStringLiteral("Work"));
    const QRectF panel = overlay->panelFrame();
    // The press lands on the folder's own grid, so it ends the edit but is no reason to close the
    // folder.
    click(QPointF(panel.left() + 6, panel.bottom() - 6));
    EXPECT_EQ(renames, (std::vector<QString>{QStringLiteral("Work")}));
    EXPECT_EQ(folderName(id), "Work");
    EXPECT_NE(controller->openFolder(), nullptr);

    // On the dim: the name is committed once, then the folder closes.
    overlay->beginRenaming();
    QTest::keyClicks(&nameField(*overlay), QStringLiteral("Play"));
    // One click does two things, and their order matters: the name has to reach the controller
    // while the folder is still open.
    click(QPointF(20, 20));
    // The list is not cleared between the two edits, so a double commit of either name would show
    // here.
    EXPECT_EQ(renames, (std::vector<QString>{QStringLiteral("Work"), QStringLiteral("Play")}));
    EXPECT_EQ(folderName(id), "Play");
    EXPECT_EQ(controller->openFolder(), nullptr);
    step(1);
    Animator::update();
    settle();
    EXPECT_EQ(renames.size(), 2u);
}

TEST_F(FolderOverlayTest, EscapeLeavesTheNameAndTheLauncherAsTheyWere) {
    const Uuid id = makeLayout(10, 4);
    FolderOverlay* overlay = openFolder(id);
    ASSERT_NE(overlay, nullptr);
    countRenames(*overlay);
    overlay->beginRenaming();
    QTest::keyClicks(&nameField(*overlay), QStringLiteral("Lost"));
    // Returning false tells the caller that no step back was taken; the folder must not close
    // under an open field.
    EXPECT_FALSE(controller->stepBack());  // Escape is the field's while it edits
    QTest::keyClick(&nameField(*overlay), Qt::Key_Escape);
    // Cancelling does not call the callback at all, unlike a blank name, which is passed on and
    // turned down later.
    EXPECT_TRUE(renames.empty());
    EXPECT_EQ(folderName(id), "Folder");
    EXPECT_FALSE(overlay->isRenaming());
    EXPECT_FALSE(overlay->grid().titleLayer()->isHidden());
    EXPECT_NE(controller->openFolder(), nullptr);
    EXPECT_EQ(launcher->phase(), LauncherController::Phase::open);
}

TEST_F(FolderOverlayTest, ABlankNameKeepsTheOldOneAndWritesNothing) {
    const Uuid id = makeLayout(10, 4);
    FolderOverlay* overlay = openFolder(id);
    ASSERT_NE(overlay, nullptr);
    // Without this wait the write of the new layout could still be due and would change the file's
    // time during the test.
    step(2);  // the layout is written
    const auto written = std::filesystem::last_write_time(store->fileURL());
    countRenames(*overlay);
    overlay->beginRenaming();

    nameField(*overlay).setText(QStringLiteral("  \t \n "));
    QTest::keyClick(&nameField(*overlay), Qt::Key_Return);
    // The overlay does report the blank name; it is the controller that keeps the old one and
    // marks nothing as changed.
    EXPECT_EQ(renames.size(), 1u);
    EXPECT_EQ(folderName(id), "Folder");
    EXPECT_FALSE(controller->hasUnsavedChanges());
    // As long as the wait that wrote the layout before, so a needless write would have happened by
    // now.
    step(2);
    EXPECT_EQ(std::filesystem::last_write_time(store->fileURL()), written);
}

TEST_F(FolderOverlayTest, AHugePastedNameWithLineBreaksIsTrimmedAndKept) {
    const Uuid id = makeLayout(10, 4);
    FolderOverlay* overlay = openFolder(id);
    ASSERT_NE(overlay, nullptr);
    overlay->beginRenaming();
    QString name = QStringLiteral("\n  ");
    while (name.size() < 100000) name += QStringLiteral("Name\nmore ");
    // The name ends up 100003 characters long. Trimming takes three from the front and one from
    // the back, and the line breaks inside stay.
    nameField(*overlay).setText(name);
    QTest::keyClick(&nameField(*overlay), Qt::Key_Return);
    const auto stored = folderName(id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(QString::fromStdString(*stored), name.trimmed());
    EXPECT_FALSE(overlay->grid().titleLayer()->isHidden());
    // Even a name far too long to fit must leave the title with a picture to show.
    EXPECT_FALSE(overlay->grid().titleLayer()->contents().isNull());
}

TEST_F(FolderOverlayTest, InputMethodTextComposesInTheNameField) {
    const Uuid id = makeLayout(10, 4);
    FolderOverlay* overlay = openFolder(id);
    ASSERT_NE(overlay, nullptr);
    overlay->beginRenaming();
    QLineEdit& field = nameField(*overlay);
    // Clears the selection and puts the cursor at the end, so the composed text is added to the
    // name instead of replacing it.
    field.end(false);
    QInputMethodEvent composing(QStringLiteral("げーむ"), {});
    QApplication::sendEvent(&field, &composing);
    // Text still being composed is not part of the field's text yet; only the commit string below
    // becomes so.
    EXPECT_EQ(field.text(), QStringLiteral("Folder"));
    QInputMethodEvent done;
    done.setCommitString(QStringLiteral("ゲーム"));
    QApplication::sendEvent(&field, &done);
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(folderName(id), "Folderゲーム");
}

// Every way the folder goes while its name is edited commits the typed name first, once.
TEST_F(FolderOverlayTest, ClosingHidingOrDraggingOutCommitsAnOpenRenameFirst) {
    // One layout serves all the cases, so each starts with the name the one before it left.
    const Uuid id = makeLayout(12, 4);
    struct Case {
        const char* name;
        std::function<void(FolderOverlay&)> end;
    };
    const Case cases[] = {
        {"the folder closes", [this](FolderOverlay&) { controller->closeFolder(true); }},
        {"the folder closes at once", [this](FolderOverlay&) { controller->closeFolder(false); }},
        {"the launcher hides", [this](FolderOverlay&) { launcher->hide(false); }},
        {"an app is dragged out", [](FolderOverlay& overlay) { overlay.hideForDragOut(std::nullopt); }},
        {"the overlay is removed", [](FolderOverlay& overlay) { overlay.remove(); }},
    };
    // Numbers the typed names, so that a name left over from an earlier case cannot pass for this
    // one's.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that hides the launcher leaves it hidden for the next.
        showAgain();
        QPointer<FolderOverlay> overlay = openFolder(id);
        ASSERT_TRUE(overlay);
        renames.clear();
        countRenames(*overlay);
        overlay->beginRenaming();
        const QString typed = QStringLiteral("Name %1").arg(++n);
        nameField(*overlay).setText(typed);
        c.end(*overlay);
        // Checked with nothing stepped in between: the commit has to happen during the call that
        // ends the folder, not after its fade.
        EXPECT_EQ(renames, std::vector<QString>{typed});
        EXPECT_EQ(folderName(id), typed.toStdString());
        // A finished field may still be waiting for its deferred deletion, so either none is left
        // or the first one is finished.
        EXPECT_TRUE(launcher->window().findChildren<RenameField*>().empty() ||
                    launcher->window().findChildren<RenameField*>().front()->isFinished());
        clearAway(overlay);
        // Finishing the fade and removing the overlay must not commit the same name again.
        EXPECT_EQ(renames.size(), 1u);
        EXPECT_FALSE(overlay);
    }
}

// An app being renamed in the folder's grid is ended with it, not left editing over a folder
// that is gone; one elsewhere in the launcher edits on.
TEST_F(FolderOverlayTest, ClosingOrDraggingOutCommitsAnAppBeingRenamedInTheFolder) {
    // The layout leaves apps loose on the main grid too, and both grids belong to the same window.
    const Uuid id = makeLayout(12, 4);
    struct Case {
        const char* name;
        std::function<void(FolderOverlay&)> end;
    };
    const Case cases[] = {
        {"the folder closes", [](FolderOverlay& overlay) { overlay.dismiss(true, std::nullopt); }},
        {"an app is dragged out", [](FolderOverlay& overlay) { overlay.hideForDragOut(std::nullopt); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<FolderOverlay> overlay = openFolder(id);
        ASSERT_TRUE(overlay);
        std::vector<QString> commits;
        // Starts a rename field on the given layer, with its commits going to the local list. The
        // two fields differ in nothing but their text and the layer they are attached to.
        const auto edit = [&](const std::shared_ptr<Layer>& on, const QString& text) {
            auto* field =
                new RenameField(QStringLiteral("App"), 12, QRectF(40, 120, 80, 16), 240, RenameField::Surface::flat);
            field->onCommit = [&commits](const QString& name) { commits.push_back(name); };
            field->attach(launcher->window(), on);
            field->begin(nullptr);
            field->field().setText(text);
            return QPointer<RenameField>(field);
        };
        const QPointer<RenameField> inFolder = edit(overlay->grid().rootLayer(), QStringLiteral("In the folder"));
        const QPointer<RenameField> outside = edit(launcher->grid().rootLayer(), QStringLiteral("Outside"));
        c.end(*overlay);
        // Just the field on the folder's own layers is ended, and what was typed in it is kept.
        EXPECT_EQ(commits, std::vector<QString>{QStringLiteral("In the folder")});
        ASSERT_TRUE(outside);
        EXPECT_FALSE(outside->isFinished());
        // Ended by hand, because its callback refers to a list that goes away with this round of
        // the loop.
        outside->commit();
        clearAway(overlay);
        EXPECT_FALSE(inFolder);
        EXPECT_EQ(commits.size(), 2u);
    }
}

// Dragging out

TEST_F(FolderOverlayTest, AnAppDraggedOutLandsOnTheMainGridAndTheOverlayGoes) {
    const Uuid id = makeLayout(26, 20);
    QPointer<FolderOverlay> overlay = openFolder(id);
    ASSERT_TRUE(overlay);
    const AppIdentity moved = test::fixtureApp(3).identity;
    // The folder keeps the order its apps were put in, so app 3 is the fourth item.
    ASSERT_EQ(overlay->grid().pages()[0][3].id(), ItemID::app(moved));

    const QPointF grab = iconCentre(overlay->grid(), ItemID::app(moved));
    press(grab);
    // A first move of 12 points while still inside the panel starts the drag in the folder's own
    // grid.
    drag(grab + QPointF(12, 0));
    ASSERT_TRUE(overlay->grid().isDragging());
    // Out of the panel, over an empty cell of the main grid's first page.
    const QPointF target = cellCentre(launcher->grid(), 27);
    // Straight up to y = 20, outside the panel. This one move hands the drag from the folder's
    // grid to the main one, with the button still held.
    drag(QPointF(grab.x(), 20));
    EXPECT_FALSE(overlay->grid().isDragging());
    EXPECT_TRUE(launcher->grid().isDragging());
    EXPECT_EQ(controller->openFolder(), nullptr);
    // The overlay is invisible but not deleted: the press began in its grid, which goes on
    // receiving the moves and the release.
    EXPECT_DOUBLE_EQ(overlay->rootLayer()->opacity(), 0);
    // Invisible, it lets clicks through; the dragged icon rides above it.
    EXPECT_EQ(launcher->window().eventTarget(QPointF(20, 20)), &launcher->grid());
    // For the length of the drag the main grid's icons are lifted out of its own layer into the
    // window's content, above the overlay.
    EXPECT_EQ(launcher->window().contentLayer()->sublayers().back(), launcher->grid().dragHost());
    drag(target);
    release(target);

    EXPECT_FALSE(launcher->grid().isDragging());
    const auto& page = controller->document().pages.at(0).items;
    ASSERT_FALSE(page.empty());
    // Pages have no gaps, so a drop on an empty cell far down adds the app at the end of the page.
    EXPECT_EQ(page.back(), LayoutItem::app(moved));
    const auto folder = LayoutEngine::folder(id, controller->document());
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->apps().size(), 19u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("(out of a folder)") != std::string::npos;
    }));
    // The drag's icons are back in the main grid, and the overlay is gone.
    EXPECT_EQ(launcher->grid().dragHost()->superlayer(), launcher->grid().rootLayer().get());
    settle();
    EXPECT_FALSE(overlay);
}

TEST_F(FolderOverlayTest, DraggingOneAppOutOfAFolderOfTwoLeavesTheOtherInItsPlace) {
    const Uuid id = makeLayout(6, 2);
    // Notes where the folder stands before the drag; -1 means it was not found and fails the
    // assertion below.
    const auto folderSlot = [&] {
        const auto& items = controller->document().pages.at(0).items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].asFolder() && items[i].asFolder()->id == id) return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GE(folderSlot, 0);
    QPointer<FolderOverlay> overlay = openFolder(id);
    ASSERT_TRUE(overlay);
    const AppIdentity moved = test::fixtureApp(1).identity;
    const AppIdentity stays = test::fixtureApp(0).identity;

    const QPointF grab = iconCentre(overlay->grid(), ItemID::app(moved));
    press(grab);
    drag(grab + QPointF(12, 0));
    // Leaves the panel, which passes the drag on to the main grid.
    drag(QPointF(grab.x(), 20));
    const QPointF target = cellCentre(launcher->grid(), 20);
    drag(target);
    release(target);

    // A folder left with one app is dissolved, so its ID no longer leads anywhere.
    EXPECT_FALSE(LayoutEngine::folder(id, controller->document()).has_value());
    const auto& items = controller->document().pages.at(0).items;
    // Guards the index below, as a page that came out too short would be read past its end.
    ASSERT_GT(items.size(), static_cast<std::size_t>(folderSlot));
    // The app left behind takes the folder's own place, so the items around it do not shift; the
    // moved one goes to the end.
    EXPECT_EQ(items[static_cast<std::size_t>(folderSlot)], LayoutItem::app(stays));
    EXPECT_EQ(items.back(), LayoutItem::app(moved));
    settle();
    EXPECT_FALSE(overlay);
    EXPECT_EQ(controller->openFolder(), nullptr);
}

// A drag that left the folder is cancelled, not dropped where the pointer last was, whenever it
// is abandoned: the folder's grid that forwards it ends it with a release of its own.
TEST_F(FolderOverlayTest, ADragOutThatIsAbandonedIsCancelledNotDropped) {
    const Uuid id = makeLayout(10, 4);
    // The document each abandoned drag has to leave behind, so one copy serves all the cases.
    const LayoutDocument before = controller->document();
    struct Case {
        const char* name;
        std::function<void()> abandon;
    };
    const Case cases[] = {
        {"the window loses the keyboard",
         [this] {
             // Sent directly, since no real window manager takes the focus away here.
             QEvent deactivate(QEvent::WindowDeactivate);
             QApplication::sendEvent(&launcher->window(), &deactivate);
         }},
        {"the release went elsewhere",
         [this] { send(QEvent::MouseMove, QPointF(300, 300), Qt::NoButton, Qt::NoButton); }},
        {"the launcher hides",
         [this] {
             // Hides at once, and the step lets the work that follows from it finish before the
             // checks.
             launcher->hide(false);
             step(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showAgain();
        QPointer<FolderOverlay> overlay = openFolder(id);
        ASSERT_TRUE(overlay);
        const QPointF grab = iconCentre(overlay->grid(), ItemID::app(test::fixtureApp(2).identity));
        press(grab);
        drag(grab + QPointF(12, 0));
        drag(QPointF(grab.x(), 20));
        // Over a cell where a drop would be accepted and would change the document, so an
        // unchanged one proves the cancel.
        drag(cellCentre(launcher->grid(), 20));
        ASSERT_TRUE(launcher->grid().isDragging());

        c.abandon();
        EXPECT_FALSE(launcher->grid().isDragging());
        EXPECT_EQ(controller->document(), before);
        // Cancelling has to put the icons' layer back as a drop does, or it would stay above the
        // window's content.
        EXPECT_EQ(launcher->grid().dragHost()->superlayer(), launcher->grid().rootLayer().get());
        // Carries out the overlay's deferred deletion; it was kept until now to forward the drag.
        settle();
        EXPECT_FALSE(overlay);
    }
}
