/*
 * Drives a LauncherController through showing, hiding, gestures, focus changes, renames, alerts,
 * screen changes and first-frame waits, and checks its phase, its layers and what it asked of the
 * window system. A fake window system, a hand-moved clock and a hand-drained main queue stand in
 * for the real ones, so the order in which answers, time and finished work arrive is the test's
 * choice. step() lets the fake window manager answer before and after time passes, while animate()
 * leaves its answers outstanding. Work posted to the main queue, such as a rendered wallpaper,
 * arrives when a test drains it, and Qt's own events when a test processes them. Many tests rest
 * on earlier durations: at normal speed an opening takes 0.35 s and a full close 0.28 s.
 */
#include "Kestrane/grid/GridView_p.h"
#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/launcher/LauncherGeometry.h"

#include "Kestrane/launcher/RenameField.h"

#include "LauncherTestApplication.h"
#include "animation/Animator.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "support/FakeWindowSystem.h"
#include "support/LauncherFixture.h"
#include "support/ManualExecutor.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>

using namespace kestrane;
using Phase = LauncherController::Phase;

namespace {

using test::FakeWindowSystem;

// These two go into gestures and settings as hostile numbers. Every ordered comparison with NaN is
// false, so a range check made of comparisons alone does not catch it, and both have to be tried.
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

void ensureApplication() { test::ensureLauncherApplication(); }

// Gives every test a hidden launcher with twelve apps on one page, its wallpaper already rendered,
// and the pointer on the primary screen. Nothing moves on its own: a test that forgets to step,
// drain or process events sees the state as it was right after its last call.
class LauncherControllerTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp, which already needs an application object for the cursor
    // and the primary screen.
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override {
        // The pointer's position outlives a test, and a launcher may open on the screen under it.
        // Putting it back here keeps a test that moved it from deciding where the next one opens.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
        // The jump comes before the launcher exists, so none of its animations can have started
        // before it.
        clock.advance(std::chrono::seconds(100));
        picture = std::filesystem::path(pictures.path().toStdString()) / "desktop.png";
        // The picture must be on disk before the controller is built, because construction already
        // asks for a rendering of it.
        test::fixtureWallpaper(QSize(640, 400), false).save(QString::fromStdString(picture.string()));
        fixture = std::make_unique<test::LauncherFixture>(windows, picture);
        // The lambda reads the member when it is called, not now, so a test can set reduceMotion
        // after SetUp and the launcher still sees it.
        launcher = std::make_unique<LauncherController>(fixture->services([this] { return reduceMotion; }));
        // Twelve apps with room for 35 on a page: all of them land on page 0, at indices 0 to 11.
        // Tests that need a second page set their own.
        launcher->grid().setPages(test::fixturePages(12, 35));
        // Delivers the wallpaper rendered during construction. Without it the backdrop would have
        // no picture yet, and the first refresh in a test would be mixed up with this one.
        fixture->mainQueue.drain();
        launcher->onHidden = [this] { ++hiddenCount; };
    }

    void TearDown() override {
        // The launcher goes first, while the services, the fake window system and the clock it was
        // given are still alive. The update after it lets the animator run once with the launcher
        // gone, still on this test's clock.
        launcher.reset();
        Animator::update();
    }

    // Time passes; the window manager does what it was asked meanwhile.
    void step(double seconds) {
        // The first run answers what the test asked just before the call, such as the keyboard
        // request of a show. The second answers what the end of an animation asked for, such as
        // handing the keyboard back.
        windows.runWindowManager();
        animate(seconds);
        windows.runWindowManager();
    }
    // Time passes while the window manager has not yet got round to anything.
    void animate(double seconds) {
        // The clock moves first so that the update sees the new time. Phase changes at the end of
        // an animation happen inside the update; with the clock alone the launcher would stay in
        // opening or closing.
        clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
        Animator::update();
    }
    // Shows and lets the opening finish.
    void open() {
        // One second is well past the 0.35 s opening, and step() also has the keyboard request
        // answered, so callers start with a launcher that holds the keyboard.
        launcher->show();
        fixture->mainQueue.drain();
        step(1);
        // A failed ASSERT leaves this helper but not the test that called it, so the failures
        // after it in the calling test are often just a consequence of this one.
        ASSERT_EQ(launcher->phase(), Phase::open);
    }
    // The presentation value is what is on screen at this moment of an animation; the layer's
    // plain opacity() is the value it was set to.
    double contentOpacity() const { return launcher->grid().contentLayer()->presentation().opacity; }
    // Null when no opacity animation is attached. Callers cast the result to learn which kind is
    // running: a BasicAnimation with a fixed duration for show and hide, a SpringAnimation after a
    // gesture is released.
    std::shared_ptr<const Animation> opacityAnimation() const {
        return launcher->grid().contentLayer()->animation(TransitionController::opacityKey);
    }
    // The launcher's native window id in the fake's own type, to be compared with the window the
    // fake holds as active.
    WindowSystem::WindowID launcherID() const {
        return static_cast<WindowSystem::WindowID>(launcher->window().winId());
    }

    // The order of these members matters, since they are destroyed in reverse: the media clock
    // refers to this clock, and the fixture and the launcher use the picture and the fake windows
    // declared before them.
    ManualClock clock;
    // Makes the hand-moved clock the time that animations are measured by for as long as the
    // fixture lives.
    ScopedMediaClock media{clock};
    QTemporaryDir pictures;
    std::filesystem::path picture;
    // Both the answering side and the record: tests set who is active, which windows are alive and
    // whether there is a compositor, then read the requests, states and activations the launcher
    // left here.
    FakeWindowSystem windows;
    bool reduceMotion = false;
    std::unique_ptr<test::LauncherFixture> fixture;
    std::unique_ptr<LauncherController> launcher;
    // Counts calls of onHidden. A test that installs its own onHidden replaces the counting one,
    // so this then stays at 0.
    int hiddenCount = 0;
};

}  // namespace

// Showing

TEST_F(LauncherControllerTest, StartsHiddenWithEverythingInvisible) {
    // The values are compared exactly, without a tolerance: at this point no transition has run
    // and they are plain zeros.
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    EXPECT_FALSE(launcher->window().isVisible());
    EXPECT_EQ(launcher->presentationProgress(), 0);
    EXPECT_EQ(launcher->backdrop().layer()->opacity(), 0);
    EXPECT_EQ(launcher->grid().contentLayer()->opacity(), 0);
    // 0 means that no app is remembered; the launcher returns to it once a hide has finished.
    EXPECT_EQ(launcher->previousApp(), 0u);
    // The picture rendered at construction is already on the backdrop.
    EXPECT_TRUE(launcher->backdrop().showsWallpaper());
}

TEST_F(LauncherControllerTest, ShowFromHiddenPreparesTakesTheKeyboardAndOpens) {
    launcher->show();
    EXPECT_EQ(launcher->phase(), Phase::opening);
    EXPECT_TRUE(launcher->window().isVisible());
    // The window that was active just before the show, remembered so that a later hide can give
    // the keyboard back to it.
    EXPECT_EQ(launcher->previousApp(), FakeWindowSystem::otherApp);
    EXPECT_EQ(windows.keyboardRequests, 1);
    // Has to be an ASSERT: calling back() on an empty vector is undefined, so the test must stop
    // here if nothing was recorded.
    ASSERT_FALSE(windows.states.empty());
    EXPECT_EQ(windows.states.back(), (WindowSystem::LauncherStates{.above = true, .fullScreen = true}));
    // Laid out for the screen it opens on.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(launcher->window().frame(), screen);
    EXPECT_EQ(launcher->grid().metrics().input.size.width, screen.width());
    const auto animation = std::dynamic_pointer_cast<const BasicAnimation>(opacityAnimation());
    ASSERT_NE(animation, nullptr);
    // 0.35 s is the opening at animation speed 1 from nothing shown. A close is shorter, 0.28 s
    // from fully shown.
    EXPECT_DOUBLE_EQ(animation->duration, 0.35);

    // 0.2 s is short of the 0.35 s opening, 0.4 s is past it, so the change to open has to fall
    // within the second step.
    step(0.2);
    EXPECT_EQ(launcher->phase(), Phase::opening);
    step(0.2);
    EXPECT_EQ(launcher->phase(), Phase::open);
    EXPECT_EQ(contentOpacity(), 1);
}

// The second show has to leave the running animation alone. The comparison is by pointer, and
// holding the first animation in a shared_ptr keeps its address from being used again for a new
// one, so equal pointers do mean the same animation.
TEST_F(LauncherControllerTest, ShowTwiceRunsOneOpening) {
    launcher->show();
    const auto first = opacityAnimation();
    step(0.1);
    launcher->show();
    EXPECT_EQ(opacityAnimation(), first);
    EXPECT_EQ(windows.keyboardRequests, 1);
}

TEST_F(LauncherControllerTest, ShowDuringClosingReversesAndTakesTheKeyboardBack) {
    open();
    // Each preparation of the window records its states, so an unchanged count later proves that
    // the reversal did not set the window up a second time.
    const int statesBefore = static_cast<int>(windows.states.size());
    launcher->hide(false);
    // Half of the 0.28 s close. The bounds below make sure that the launcher really is caught in
    // between; near 0 or 1 a jump in progress could go unnoticed.
    step(0.14);
    const double shown = launcher->presentationProgress();
    ASSERT_GT(shown, 0.1);
    ASSERT_LT(shown, 0.9);
    // The close came from a launch: the launched app's window is active now.
    windows.active = FakeWindowSystem::thirdApp;
    const int requests = windows.keyboardRequests;

    launcher->show();
    EXPECT_EQ(launcher->phase(), Phase::opening);
    EXPECT_NEAR(launcher->presentationProgress(), shown, 1e-6);        // from what is on screen
    EXPECT_EQ(static_cast<int>(windows.states.size()), statesBefore);  // no new preparation
    // The launched app has the keyboard by now, so a reversal must ask for it again although the
    // window never went away.
    EXPECT_EQ(windows.keyboardRequests, requests + 1);
    // The remembered app follows the change: a later hide must return the keyboard to the app that
    // was launched, not to the one active at the first show.
    EXPECT_EQ(launcher->previousApp(), FakeWindowSystem::thirdApp);
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::open);
    EXPECT_TRUE(launcher->window().isVisible());
    // The interrupted close must not report its end. If its completion still ran, the window would
    // vanish under the reopened launcher.
    EXPECT_EQ(hiddenCount, 0);
}

// Counterpart of the reversal after a launch. The keyboard is handed back when the close ends, and
// 0.1 s is short of 0.28 s, so the launcher itself is still the active window. Taking the active
// window as the previous app here would make the launcher remember itself.
TEST_F(LauncherControllerTest, ShowDuringClosingKeepsThePreviousAppWhileWeAreFrontmost) {
    open();
    launcher->hide(true);
    step(0.1);
    launcher->show();
    EXPECT_EQ(launcher->previousApp(), FakeWindowSystem::otherApp);
}

TEST_F(LauncherControllerTest, OpensOnTheScreenUnderThePointerOrTheMainOne) {
    const auto screens = QGuiApplication::screens();
    // The test application provides two screens. The ASSERT protects the indexing of the second
    // one.
    ASSERT_EQ(screens.size(), 2);
    QCursor::setPos(screens[1]->geometry().center());
    EXPECT_EQ(LauncherGeometry::screenUnderPointer(), screens[1]);
    launcher->display = LauncherDisplay::pointer;
    open();
    EXPECT_EQ(launcher->window().frame(), screens[1]->geometry());
    // The second screen is 1920 wide; the grid has to be laid out for it and not keep the measure
    // of the primary screen.
    EXPECT_EQ(launcher->grid().metrics().input.size.width, 1920);
    launcher->hide(false);
    step(1);

    // The pointer is still on the second screen, so opening on the first shows that this setting
    // disregards the pointer.
    launcher->display = LauncherDisplay::main;
    open();
    EXPECT_EQ(launcher->window().frame(), screens[0]->geometry());
    launcher->hide(false);
    step(1);

    // Off every screen: the main one.
    QCursor::setPos(-5000, -5000);
    EXPECT_EQ(LauncherGeometry::screenUnderPointer(), QGuiApplication::primaryScreen());
    // The pointer goes back to a real screen before the last check, which needs no pointer:
    // without any screen the geometry falls back to a fixed frame.
    QCursor::setPos(screens[0]->geometry().center());
    EXPECT_EQ(LauncherGeometry::frames(nullptr).frame, LauncherGeometry::fallbackFrame);
}

// Hiding

TEST_F(LauncherControllerTest, HideDuringOpeningClosesFromWhatIsShownAndHandsTheKeyboardBack) {
    launcher->show();
    step(0.1);
    // The progress reached so far sets the length of the close, so it has to be read before hide()
    // changes direction.
    const double shown = launcher->presentationProgress();
    launcher->hide(true);
    EXPECT_EQ(launcher->phase(), Phase::closing);
    const auto close = std::dynamic_pointer_cast<const BasicAnimation>(opacityAnimation());
    ASSERT_NE(close, nullptr);
    // A close takes 0.28 s from fully shown and proportionally less from further down, so that its
    // speed looks the same. With half of the launcher shown it takes 0.5 * 0.28 = 0.14 s.
    EXPECT_NEAR(close->duration, shown * 0.28, 1e-6);
    // Together with the 0.1 s before, this passes both the end of the close and the 0.35 s at
    // which the abandoned opening would have finished.
    step(0.5);
    EXPECT_EQ(launcher->phase(), Phase::hidden);  // the opening's completion changed nothing
    EXPECT_FALSE(launcher->window().isVisible());
    EXPECT_EQ(hiddenCount, 1);
    EXPECT_EQ(windows.activated, std::vector<WindowSystem::WindowID>{FakeWindowSystem::otherApp});
    EXPECT_EQ(launcher->previousApp(), 0u);
}

// The keyboard is handed back only while the launcher still has it. Activating the previous app
// here would take the keyboard from the window the user has just chosen.
TEST_F(LauncherControllerTest, HideWithFocusRestoreActivatesNobodyWhenAnotherAppIsFrontmost) {
    open();
    windows.active = FakeWindowSystem::thirdApp;  // the user clicked another app meanwhile
    launcher->hide(true);
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    EXPECT_TRUE(windows.activated.empty());
}

// The remembered id can outlive its window. The launcher has to see that it is gone and leave it,
// while the hide itself still completes.
TEST_F(LauncherControllerTest, HideWithFocusRestoreLeavesAPreviousAppThatIsGone) {
    open();
    windows.alive.erase(FakeWindowSystem::otherApp);
    launcher->hide(true);
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    EXPECT_TRUE(windows.activated.empty());
}

// The first hide decides about the focus. If the second call could change that, a close that
// follows the launch of an app would pull the keyboard back to the app before it.
TEST_F(LauncherControllerTest, HideWithoutFocusRestoreNeverActivates) {
    open();
    launcher->hide(false);
    launcher->hide(true);  // closing already: nothing
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    EXPECT_TRUE(windows.activated.empty());
    EXPECT_EQ(hiddenCount, 1);
}

// Pins the order at the end of a hide: the window goes, the search is cleared, the owner is told,
// and then the previous app is activated. An owner may therefore rely on a clean launcher inside
// onHidden.
TEST_F(LauncherControllerTest, HidingResetsTheInputBeforeTellingTheOwner) {
    std::vector<std::string> calls;
    launcher->onHidden = [&] {
        calls.push_back("hidden");
        EXPECT_FALSE(launcher->window().isVisible());
        // The search is cleared already.
        EXPECT_TRUE(launcher->keyInput()->text().isEmpty());
        EXPECT_FALSE(launcher->grid().searchField()->isFocused());
        EXPECT_TRUE(windows.activated.empty());  // the keyboard goes back afterwards
    };
    open();
    launcher->keyInput()->insertText(QStringLiteral("app"));
    // Without this the check inside the callback would prove nothing, since a search that was
    // never focused is also not focused afterwards.
    ASSERT_TRUE(launcher->grid().searchField()->isFocused());
    launcher->hide(true);
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(windows.activated.size(), 1u);
}

// The grid never takes the keyboard, so a press on it moves no focus: the launcher itself ends
// the rename, as it does when it hides, so none is left editing in a hidden window.
TEST_F(LauncherControllerTest, ARenameOnTheGridEndsOnAPressElsewhereAndWhenTheLauncherHides) {
    // One way for a rename to end. The name shows in the failure trace, and end carries it out on
    // the open launcher.
    struct Case {
        const char* name;
        std::function<void()> end;
        bool stepFirst;  // the end comes only once the launcher has finished hiding
    };
    const Case cases[] = {
        {"a press on an icon",
         [this] {
             // The press has to hit the icon itself, so its place within a cell is taken from the
             // metrics and then mapped to the cell of the sixth app on the first page.
             const Rect icon = launcher->grid().metrics().iconFrameInCell();
             const auto rect = launcher->grid().rectInView(
                 launcher->grid().pages()[0][5].id(), QRectF(icon.minX(), icon.minY(), icon.width(), icon.height()));
             ASSERT_TRUE(rect.has_value());
             // The event goes to the window and not to the grid, so the point is converted out of
             // the grid's layer first.
             const QPointF at = launcher->grid().rootLayer()->convertPointTo(rect->center(), nullptr);
             QWidget& window = launcher->window();
             QMouseEvent press(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
             QApplication::sendEvent(&window, &press);
         },
         false},
        {"the launcher hides", [this] { launcher->hide(false); }, false},
        {"a pinch closes it",
         [this] {
             // Released at 0.2 with no speed, the gesture falls back to hidden, as 0.2 is below
             // one half. The commit is expected once the spring has run out, hence the flag below.
             launcher->beginInteractive(true);
             launcher->updateInteractive(0.2);
             launcher->endInteractive(0);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The press on an icon leaves the launcher open, the other two cases do not, so it is
        // opened again where needed.
        if (launcher->phase() != Phase::open) open();
        std::vector<QString> commits;
        // No one here deletes the field: it has to remove itself after it ends, which the QPointer
        // below observes by turning null.
        auto* field =
            new RenameField(QStringLiteral("App 1"), 12, QRectF(100, 100, 80, 16), 240, RenameField::Surface::glass);
        field->onCommit = [&commits](const QString& text) { commits.push_back(text); };
        field->attach(launcher->window(), launcher->grid().rootLayer());
        field->begin(&launcher->window());
        QPointer<RenameField> editing = field;
        field->field().setText(QStringLiteral("Renamed"));
        c.end();
        if (c.stepFirst) {
            step(10);
            EXPECT_EQ(launcher->phase(), Phase::hidden);
        }
        // Checked before time passes for the cases that end at once, so a commit that came merely
        // with the end of the animation would not be enough.
        EXPECT_EQ(commits, std::vector<QString>{QStringLiteral("Renamed")});
        step(10);
        // Objects given to deleteLater() are normally deleted by the event loop. None runs here,
        // so the deferred deletions are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(editing);
        // The end of the rename and the hide that follows may both try to commit; the new name
        // must reach the owner once.
        EXPECT_EQ(commits.size(), 1u);
    }
}

TEST_F(LauncherControllerTest, TheCloseCommandHidesWithFocusRestore) {
    open();
    // The window does not close itself. It passes the command to the launcher, which runs its
    // ordinary animated hide and then returns the keyboard.
    launcher->window().performClose();
    EXPECT_EQ(launcher->phase(), Phase::closing);
    step(1);
    EXPECT_EQ(windows.activated.size(), 1u);
    // Without an owner the command does nothing, and the window stays.
    LauncherWindow bare(windows);
    bare.show();
    bare.performClose();
    EXPECT_TRUE(bare.isVisible());
    // QWidget's own close() would normally hide the window, so staying visible shows that the
    // window refuses it too.
    bare.close();
    EXPECT_TRUE(bare.isVisible());
}

// Interactive

TEST_F(LauncherControllerTest, BeginInteractiveFromHiddenShowsWithoutTakingTheKeyboard) {
    // With false the gesture leaves the keyboard where it is, since the user may still let go and
    // end up with nothing open. The request is made once a release decides to open.
    launcher->beginInteractive(false);
    EXPECT_EQ(launcher->phase(), Phase::interactive);
    EXPECT_TRUE(launcher->window().isVisible());
    EXPECT_EQ(launcher->presentationProgress(), 0);
    EXPECT_EQ(windows.keyboardRequests, 0);
    // 0.8 with no speed is past one half, so the release opens.
    launcher->updateInteractive(0.8);
    launcher->endInteractive(0);
    EXPECT_EQ(launcher->phase(), Phase::opening);
    EXPECT_EQ(windows.keyboardRequests, 1);  // a release that opens takes it
    step(2);
    EXPECT_EQ(launcher->phase(), Phase::open);
}

TEST_F(LauncherControllerTest, BeginInteractiveCatchesTheTransitionWhereItIs) {
    launcher->show();
    step(0.1);
    const double opening = launcher->presentationProgress();
    launcher->beginInteractive(true);
    EXPECT_EQ(launcher->phase(), Phase::interactive);
    EXPECT_NEAR(launcher->presentationProgress(), opening, 1e-6);
    // Longer than what was left of the opening. Were its completion still attached, the phase
    // would jump to open under the user's fingers.
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::interactive);  // the opening's completion changed nothing

    // A speed of -2 is beyond the threshold of 0.8 per second, so it closes whatever the progress
    // is.
    launcher->endInteractive(-2);
    step(0.05);
    const double closing = launcher->presentationProgress();
    launcher->beginInteractive(true);
    // Far longer than the close could take. Progress must stay exactly where the gesture caught it
    // until the next update.
    step(5);
    // The closing animation was stopped: the window stays, hiding never ran.
    EXPECT_EQ(launcher->phase(), Phase::interactive);
    EXPECT_TRUE(launcher->window().isVisible());
    EXPECT_EQ(hiddenCount, 0);
    EXPECT_NEAR(launcher->presentationProgress(), closing, 1e-6);
}

// The gesture has to take over from fully shown. Starting at 0 would make the open launcher vanish
// at the first touch.
TEST_F(LauncherControllerTest, BeginInteractiveWhenOpenStartsAtOne) {
    open();
    launcher->beginInteractive(true);
    EXPECT_EQ(launcher->phase(), Phase::interactive);
    EXPECT_EQ(launcher->presentationProgress(), 1);
}

TEST_F(LauncherControllerTest, UpdateInteractiveClampsAndIgnoresOtherPhasesAndNonsense) {
    // Still hidden, so there is no gesture to move and the call is dropped.
    launcher->updateInteractive(0.5);
    EXPECT_EQ(launcher->presentationProgress(), 0);
    launcher->beginInteractive(true);
    // Finite values outside 0 to 1 are clamped: 1.3 becomes 1 and -0.2 becomes 0.
    launcher->updateInteractive(1.3);
    EXPECT_EQ(launcher->presentationProgress(), 1);
    launcher->updateInteractive(-0.2);
    EXPECT_EQ(launcher->presentationProgress(), 0);
    launcher->updateInteractive(0.4);
    // Values that are not finite are dropped, not clamped: after infinity the progress is still
    // 0.4 and not 1.
    launcher->updateInteractive(notANumber);
    launcher->updateInteractive(infinity);
    EXPECT_DOUBLE_EQ(launcher->presentationProgress(), 0.4);
}

// How a release is decided: at 0.8 per second or faster the direction of the movement wins, both
// limits included; below that a progress of at least 0.5 opens. So 0.3 at 1.2 opens and 0.7 at
// -0.9 closes, while 0.55 at -0.5 is too slow to count and opens by its progress. A speed that is
// not finite counts as none: 0.3 at infinity closes, 0.7 at minus infinity opens.
TEST_F(LauncherControllerTest, TheReleaseRule) {
    struct Case {
        double progress, velocity;
        Phase result;
    };
    // Threshold 0.8 per second.
    const Case cases[] = {
        {0.3, 1.2, Phase::opening},        {0.7, -0.9, Phase::closing},       {0.55, -0.5, Phase::opening},
        {0.5, 0, Phase::opening},          {0.49, 0, Phase::closing},         {0.3, 0.8, Phase::opening},
        {0.9, -0.8, Phase::closing},       {0.3, infinity, Phase::closing},   {0.7, -infinity, Phase::opening},
        {0.3, notANumber, Phase::closing}, {0.6, notANumber, Phase::opening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " at " << c.velocity);
        // Each case starts where the one before it ended, hidden or open. That does not matter, as
        // the update right after sets the progress outright.
        launcher->beginInteractive(true);
        launcher->updateInteractive(c.progress);
        launcher->endInteractive(c.velocity);
        EXPECT_EQ(launcher->phase(), c.result);
        // A spring, never fed anything but a finite speed.
        const auto spring = std::dynamic_pointer_cast<const SpringAnimation>(opacityAnimation());
        ASSERT_NE(spring, nullptr);
        // A spring started with an infinite or NaN speed would compute positions that are not
        // numbers either, and might never settle.
        EXPECT_TRUE(std::isfinite(spring->initialVelocity));
        // A spring has no fixed duration to wait for, so the step is generous.
        step(10);
        EXPECT_EQ(launcher->phase(), c.result == Phase::opening ? Phase::open : Phase::hidden);
    }
}

// A close by gesture has to treat the keyboard like hide(true) does, although no call here says
// so.
TEST_F(LauncherControllerTest, AReleaseThatClosesHandsTheKeyboardBack) {
    open();
    launcher->beginInteractive(true);
    launcher->updateInteractive(0.2);
    launcher->endInteractive(0);
    step(10);
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    EXPECT_EQ(windows.activated, std::vector<WindowSystem::WindowID>{FakeWindowSystem::otherApp});
}

// A late or doubled release must not start a transition. Speeds of 5 and -5 would decide the
// direction on their own if they were listened to, so each is tried where it would change the
// phase.
TEST_F(LauncherControllerTest, EndInteractiveOutsideInteractiveDoesNothing) {
    launcher->endInteractive(5);
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    open();
    launcher->endInteractive(-5);
    EXPECT_EQ(launcher->phase(), Phase::open);
}

// Losing the keyboard

TEST_F(LauncherControllerTest, LosingTheKeyboardClosesWithoutFocusRestore) {
    open();
    // Someone else has the keyboard already, so this close must not activate the previous app over
    // it.
    launcher->windowDidResignKey();
    EXPECT_EQ(launcher->phase(), Phase::closing);
    step(1);
    EXPECT_TRUE(windows.activated.empty());

    launcher->windowDidResignKey();  // hidden: nothing
    EXPECT_EQ(launcher->phase(), Phase::hidden);

    launcher->beginInteractive(true);
    // The keyboard request of the gesture has to be answered first, because a loss reported while
    // it is still on its way is ignored.
    windows.runWindowManager();
    launcher->windowDidResignKey();
    EXPECT_EQ(launcher->phase(), Phase::closing);
    launcher->updateInteractive(1);  // ignored from now on
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::hidden);
}

TEST_F(LauncherControllerTest, LosingTheKeyboardWhileItIsOnItsWayChangesNothing) {
    // The fake now keeps the answer in heldKeyboard for the test to deliver. Until then the
    // launcher is waiting for the keyboard, and a loss cannot be about a keyboard it does not have
    // yet.
    windows.answersKeyboard = false;
    launcher->show();
    launcher->windowDidResignKey();
    EXPECT_EQ(launcher->phase(), Phase::opening);
    // From here on the launcher holds the keyboard, so the very same notification now closes it.
    windows.heldKeyboard(WindowSystem::KeyboardResult::taken);
    launcher->windowDidResignKey();
    EXPECT_EQ(launcher->phase(), Phase::closing);
}

TEST_F(LauncherControllerTest, ClosingWithdrawsAKeyboardRequestStillWaiting) {
    windows.answersKeyboard = false;
    launcher->show();
    // Counted from here, because earlier calls may have cancelled something as well.
    const int cancels = windows.cancels;
    launcher->hide(true);
    EXPECT_EQ(windows.cancels, cancels + 1);
    // The answer waiting in the fake is gone too, so it cannot arrive late and give the keyboard
    // to a launcher that is closing.
    EXPECT_FALSE(windows.heldKeyboard);
}

// The keyboard, with a window manager that answers late

namespace {

// What an input method sends: a composition, or a commit that ends one.
void compose(QWidget* view, const QString& preedit) {
    // The cursor stands behind the composed text, with a length of 1 so that it is visible.
    QInputMethodEvent event(preedit, {{QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1}});
    QCoreApplication::sendEvent(view, &event);
}
void commit(QWidget* view, const QString& text) {
    // A default event has an empty preedit, so sending it ends the composition in the same moment
    // as it commits the text.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(view, &event);
}

// Commits the composition still shown when the window hides, as Qt's IBus support does.
class CommitsOnHide final : public QObject {
public:
    // Keeps a reference, so the view must outlive the filter. The test installs it on the window,
    // whose Hide event is the one that matters.
    explicit CommitsOnHide(KeyInputView& view) : view_(view) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // An event filter runs before the window handles the event itself, so the commit arrives
        // in the middle of hiding. Without marked text there is nothing to commit.
        if (event->type() == QEvent::Hide && !view_.markedText().isEmpty()) commit(&view_, view_.markedText());
        // The event is watched, not consumed: the window still has to be hidden.
        return false;
    }

private:
    KeyInputView& view_;
};

}  // namespace

TEST_F(LauncherControllerTest, AReopenRightAfterACloseAsksForTheKeyboardWhateverTheStaleStateSays) {
    open();
    // The starting point has to be a launcher that truly has the keyboard; otherwise the stale
    // state below would not be stale.
    ASSERT_EQ(windows.active, launcherID());
    // Qt too has the launcher as its active window.
    launcher->window().windowHandle()->requestActivate();
    QCoreApplication::processEvents();
    ASSERT_TRUE(launcher->window().windowHandle()->isActive());
    launcher->hide(true);
    // animate() rather than step(): the window manager must not run, or it would carry out the
    // close and clear away the stale state this test needs.
    animate(1);
    ASSERT_EQ(launcher->phase(), Phase::hidden);
    // Neither the window manager nor Qt has heard of the close yet: both still say the hidden
    // launcher has the keyboard, which the previous app is about to get.
    ASSERT_TRUE(launcher->window().windowHandle()->isActive());
    ASSERT_EQ(windows.active, launcherID());
    const int requests = windows.keyboardRequests;
    launcher->show();
    // Trusting either stale answer would skip the request, and the launcher would open without the
    // keyboard as soon as the previous app is activated.
    EXPECT_EQ(windows.keyboardRequests, requests + 1);
    step(1);
    EXPECT_EQ(windows.active, launcherID());
    EXPECT_EQ(launcher->phase(), Phase::open);

    // Reversed while closing, the same.
    launcher->hide(true);
    // 0.1 s of a 0.28 s close, so the launcher is still closing and the show reverses it.
    animate(0.1);
    launcher->show();
    EXPECT_EQ(windows.keyboardRequests, requests + 2);
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::open);
}

TEST_F(LauncherControllerTest, AFocusLossOfAnEarlierPresentationIsIgnored) {
    open();
    EXPECT_FALSE(launcher->focusLossIsStale());
    launcher->hide(true);
    // Time passes without the window manager, so the news of the lost keyboard is still
    // outstanding when the launcher opens again.
    animate(1);
    ASSERT_EQ(launcher->phase(), Phase::hidden);
    launcher->show();
    // The close's loss of the keyboard arrives after the new show, before the window manager
    // answers: it belongs to the presentation before.
    EXPECT_TRUE(launcher->focusLossIsStale());
    launcher->windowDidResignKey();
    EXPECT_EQ(launcher->phase(), Phase::opening);
    // The window manager answers at the start of this step. 0.1 s is too short to finish the
    // opening, so the loss that follows is tried in the opening phase.
    step(0.1);
    EXPECT_FALSE(launcher->focusLossIsStale());
    // A loss in this presentation closes it.
    launcher->windowDidResignKey();
    EXPECT_EQ(launcher->phase(), Phase::closing);

    // Reopened while closing: the keyboard has to come anew.
    launcher->show();
    EXPECT_TRUE(launcher->focusLossIsStale());
    launcher->windowDidResignKey();
    EXPECT_EQ(launcher->phase(), Phase::opening);
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::open);
}

// Ending a rename hands the keyboard back to the search, and closing ends the rename. Together
// they could take the keyboard from the window the user has just clicked, unless the launcher
// already counts as closing when the commit arrives.
TEST_F(LauncherControllerTest, AClosingOrHiddenLauncherNeverAsksForTheKeyboard) {
    open();
    // A rename under way; its end gives the key input view the keyboard back, as the owner's
    // commit does.
    auto* field =
        new RenameField(QStringLiteral("App 1"), 12, QRectF(100, 100, 80, 16), 240, RenameField::Surface::glass);
    std::vector<QString> commits;
    field->onCommit = [&](const QString& text) {
        commits.push_back(text);
        launcher->focusKeyInput();
    };
    field->attach(launcher->window(), launcher->grid().rootLayer());
    field->begin(&launcher->window());
    field->field().setText(QStringLiteral("Renamed"));
    // Read after the rename has begun, so the requests of opening and of the field do not count
    // against the close.
    const int requests = windows.keyboardRequests;
    // The user clicks another window.
    windows.active = FakeWindowSystem::thirdApp;
    launcher->windowDidResignKey();
    EXPECT_EQ(launcher->phase(), Phase::closing);
    EXPECT_EQ(commits, std::vector<QString>{QStringLiteral("Renamed")});
    EXPECT_EQ(windows.keyboardRequests, requests);
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    EXPECT_EQ(windows.active, FakeWindowSystem::thirdApp);
    // The same call once more, now fully hidden: it has to be just as silent.
    launcher->focusKeyInput();
    EXPECT_EQ(windows.keyboardRequests, requests);
}

// A rename field is a text field: modifiers pressed on their own, selection, the clipboard and
// undo edit its text; the keys never fall through to the search, and only Return ends it.
TEST_F(LauncherControllerTest, ARenameFieldKeepsEditingThroughModifiersAndEditingKeys) {
    open();
    step(1);
    // The search's own input. It is checked for being empty along the way, to show that no key of
    // the rename leaked into it.
    KeyInputView* keys = launcher->keyInput();
    auto* field =
        new RenameField(QStringLiteral("Tools"), 12, QRectF(100, 100, 80, 16), 240, RenameField::Surface::glass);
    std::vector<QString> commits;
    field->onCommit = [&](const QString& text) { commits.push_back(text); };
    field->attach(launcher->window(), launcher->grid().rootLayer());
    field->begin(&launcher->window());
    // QApplication::focusWidget() returns nothing unless a window of the application is active,
    // and press() sends its keys there.
    QApplication::setActiveWindow(&launcher->window());
    // The field deletes itself after it ends. Through the QPointer a rename that ended too early
    // shows up as null and not as a dangling pointer.
    const QPointer<RenameField> editing(field);
    // Keys as the keyboard sends them: to whatever has the focus, a modifier's own press first.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        // The focus is asked for again, because the press itself may have moved it, as Return does
        // when it ends the rename.
        QApplication::sendEvent(QApplication::focusWidget(), &up);
    };
    // Turns text into key strokes. Qt's key codes for letters are those of the capitals, so "y" is
    // sent as Key_Y with the text "y", while "M" is a press of Shift followed by Key_M with Shift
    // held.
    const auto type = [&](const QString& text) {
        for (const QChar c : text) {
            if (c.isUpper()) {
                press(Qt::Key_Shift, Qt::ShiftModifier);
                press(static_cast<Qt::Key>(c.unicode()), Qt::ShiftModifier, QString(c));
            } else {
                press(static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
            }
        }
    };
    // All of "Tools" is selected: typing replaces it, capitals with Shift held.
    type(QStringLiteral("My Tools"));
    // Stops here if a modifier has ended the rename, before the pointer is used.
    ASSERT_TRUE(editing);
    EXPECT_FALSE(editing->isFinished());
    EXPECT_EQ(editing->field().text(), QStringLiteral("My Tools"));
    // Control alone, then Control-A: everything selected, and typing replaces it.
    press(Qt::Key_Control, Qt::ControlModifier);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Alt, Qt::AltModifier);
    press(Qt::Key_Meta, Qt::MetaModifier);
    // Alt and Meta on their own must keep the selection made by Control-A. Had they dropped it,
    // the new name would have been added to "My Tools" instead of replacing it.
    type(QStringLiteral("Address Book"));
    ASSERT_TRUE(editing);
    EXPECT_EQ(editing->field().text(), QStringLiteral("Address Book"));
    // Home, Shift-End selects the line; Control-X takes it to the clipboard, Control-V brings it
    // back twice, Control-Z undoes the second paste.
    press(Qt::Key_Home);
    press(Qt::Key_Shift, Qt::ShiftModifier);
    press(Qt::Key_End, Qt::ShiftModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editing->field().text(), QString());
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editing->field().text(), QStringLiteral("Address Book"));
    // The arrows move inside the text.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    // Two steps left from the end of "Address Book" put the cursor between "Bo" and "ok", where
    // the dash goes in. Had the arrows moved nothing, the dash would stand at the end.
    type(QStringLiteral("-"));
    EXPECT_EQ(editing->field().text(), QStringLiteral("Address Bo-ok"));
    // Takes the dash out again, so the name committed below is "Address Book".
    press(Qt::Key_Backspace);
    EXPECT_TRUE(commits.empty());
    EXPECT_TRUE(keys->text().isEmpty());
    press(Qt::Key_Return);
    EXPECT_EQ(commits, std::vector<QString>{QStringLiteral("Address Book")});
    EXPECT_TRUE(keys->text().isEmpty());
    // Return belongs to the rename: it neither activates an app nor closes the launcher.
    EXPECT_EQ(launcher->phase(), Phase::open);
}

TEST_F(LauncherControllerTest, ACompositionCutShortByHidingNeverComesBack) {
    KeyInputView* keys = launcher->keyInput();
    // Plays the part of Qt's input method support, which commits the unfinished text while the
    // window hides. That is one of two ways the text could come back; the engine's own late answer
    // is the other.
    CommitsOnHide qtCommits(*keys);
    launcher->window().installEventFilter(&qtCommits);
    // The engine answers the reset with what it had pending, while hidden or once shown again.
    for (const bool whileHidden : {true, false}) {
        SCOPED_TRACE(whileHidden ? "while hidden" : "once shown again");
        open();
        // Each round starts from an empty search, so the text found later can come from this round
        // alone.
        keys->clear();
        compose(keys, QStringLiteral("한"));
        launcher->hide(true);
        step(1);
        ASSERT_EQ(launcher->phase(), Phase::hidden);
        // A commit that reaches a hidden launcher must not wait in the search for the next
        // opening.
        if (whileHidden) commit(keys, QStringLiteral("한"));
        EXPECT_TRUE(keys->text().isEmpty());
        open();
        // The late answer carries exactly the text that was cut short, and it has to be dropped.
        // The composition after it is new and has to go through, so the search ends as that one
        // syllable and not as two.
        if (!whileHidden) commit(keys, QStringLiteral("한"));
        compose(keys, QStringLiteral("어"));
        commit(keys, QStringLiteral("어"));
        EXPECT_EQ(keys->text(), QStringLiteral("어"));
        launcher->hide(true);
        step(1);
    }

    // What an engine commits directly at the next opening is the user's.
    open();
    compose(keys, QStringLiteral("한"));
    launcher->hide(true);
    step(1);
    open();
    // No late answer came this time, and the first commit differs from the composition that was
    // cut short. Swallowing the first commit after an opening regardless would lose a character
    // the user typed.
    commit(keys, QStringLiteral("1"));
    EXPECT_EQ(keys->text(), QStringLiteral("1"));
    launcher->window().removeEventFilter(&qtCommits);
}

// A typist's keys that reach the window while the window manager has yet to answer the
// keyboard request (as late as a busy one does) are kept in order and typed into the search.
TEST_F(LauncherControllerTest, KeysBeforeTheKeyboardRequestIsAnsweredAreTypedIntoTheSearchInOrder) {
    launcher->show();
    ASSERT_EQ(launcher->phase(), Phase::opening);
    // The request is out but unanswered, which is the gap this test types into.
    ASSERT_EQ(windows.keyboardRequests, 1);
    QTest::keyClicks(&launcher->window(), QStringLiteral("man"));
    // step() runs the window manager first, so "man" arrives before its first run, "g" and "o"
    // after it. Kept keys must go in ahead of those that come directly, or the word would be out
    // of order.
    step(0.05);
    QTest::keyClicks(&launcher->window(), QStringLiteral("g"));
    windows.runWindowManager();
    QTest::keyClicks(&launcher->window(), QStringLiteral("o"));
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::open);
    EXPECT_EQ(launcher->keyInput()->text(), QStringLiteral("mango"));
    EXPECT_TRUE(launcher->grid().searchField()->isFocused());
}

// Clicks are handled without moving the focus, so typing after one still searches. The clicks go
// to the grid itself, and the focus is checked after each.
TEST_F(LauncherControllerTest, ClicksAndMenusLeaveTheKeyboardWithTheKeyInputView) {
    auto pages = test::fixturePages(12, 35);
    std::vector<AppRecord> apps{test::fixtureApp(40), test::fixtureApp(41)};
    // The first page holds apps 0 to 11, so the folder added here has index 12, which is used for
    // the click on it.
    pages[0].push_back(GridView::Item::folder(Uuid::random(), apps, QStringLiteral("Games")));
    // A second page is needed for there to be a second page dot to click.
    pages.push_back({GridView::Item::app(test::fixtureApp(50), QStringLiteral("App 51"))});
    launcher->grid().setPages(pages);
    int opened = 0;
    launcher->onActivate = [&](const AppRecord&) { ++opened; };
    launcher->grid().onOpenFolder = [&](const Uuid&) { ++opened; };
    open();
    QApplication::setActiveWindow(&launcher->window());
    KeyInputView* keys = launcher->keyInput();
    ASSERT_EQ(launcher->window().focusWidget(), keys);
    GridView& grid = launcher->grid();
    const GridMetrics& m = grid.metrics();
    // The middle of the cell across, but a third of the way down.
    const auto centre = [&](int index) {
        const Rect cell = m.cellFrame(index);
        return QPoint(static_cast<int>(cell.minX() + cell.width() / 2),
                      static_cast<int>(cell.minY() + cell.height() / 3));
    };
    const Point dot = m.pageDotCenter(1, 2);
    // The page dot comes last, so the three clicks before it all meet the first page.
    const struct {
        const char* what;
        Qt::MouseButton button;
        QPoint at;
    } clicks[] = {
        {"an icon", Qt::LeftButton, centre(0)},
        {"an icon, right button", Qt::RightButton, centre(1)},
        {"a folder", Qt::LeftButton, centre(12)},
        {"a page dot", Qt::LeftButton, QPoint(static_cast<int>(dot.x), static_cast<int>(dot.y))},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.what);
        QTest::mouseClick(&grid, click.button, Qt::NoModifier, click.at);
        EXPECT_EQ(launcher->window().focusWidget(), keys);
    }
    // One for the icon and one for the folder. The right button and the page dot must open
    // nothing.
    EXPECT_EQ(opened, 2);
    // Keys that reach the window, with no widget focused, still go to the view.
    keys->clearFocus();
    QTest::keyClicks(&launcher->window(), QStringLiteral("ab"));
    EXPECT_EQ(keys->text(), QStringLiteral("ab"));
    EXPECT_EQ(launcher->window().focusWidget(), keys);
}

// Alerts and sheets

TEST_F(LauncherControllerTest, AnAlertWhileOpenIsASheetAndKeepsTheLauncherOpen) {
    open();
    auto* alert =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("Text"), QMessageBox::Ok);
    std::optional<int> answer;
    launcher->present(alert, [&](int result) { answer = result; });
    EXPECT_TRUE(launcher->presentingAlert());
    EXPECT_EQ(alert->parentWidget(), &launcher->window());
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    // A sheet takes the keyboard from the launcher by its nature. Closing on that loss would
    // remove the alert together with the window it belongs to.
    launcher->windowDidResignKey();
    EXPECT_EQ(launcher->phase(), Phase::open);

    // Counted after the sheet is up, so the difference of one is the request made when the last
    // sheet ends.
    const int requests = windows.keyboardRequests;
    alert->done(QMessageBox::Ok);
    EXPECT_EQ(answer, QMessageBox::Ok);
    EXPECT_FALSE(launcher->presentingAlert());
    EXPECT_EQ(windows.keyboardRequests, requests + 1);  // the search has the keyboard again
}

// Sheets are counted and not merely flagged, so ending one of two leaves the launcher protected. A
// hide ends whatever is still up and has each report as cancelled.
TEST_F(LauncherControllerTest, TwoSheetsAreCountedAndAHideEndsThemWithTheirCancel) {
    open();
    auto* first = new QMessageBox(QMessageBox::Warning, QStringLiteral("1"), QStringLiteral("1"),
                                  QMessageBox::Ok | QMessageBox::Cancel);
    QWidget second;
    int secondCancelled = 0;
    std::optional<int> firstAnswer;
    launcher->present(first, [&](int result) { firstAnswer = result; });
    launcher->present(&second, [&] { ++secondCancelled; });
    EXPECT_EQ(launcher->sheetCount(), 2);
    // dismiss() ends a sheet without its cancel. The sheet is shown twice, dismissed once and
    // cancelled once by the hide, so the counter ends at 1; if dismiss() cancelled too, it would
    // be 2.
    launcher->dismiss(&second);
    EXPECT_TRUE(launcher->presentingAlert());  // the first is still up
    launcher->present(&second, [&] { ++secondCancelled; });

    const int requests = windows.keyboardRequests;
    launcher->hide(false);
    EXPECT_EQ(launcher->phase(), Phase::closing);
    EXPECT_EQ(launcher->sheetCount(), 0);
    // Ended by the launcher and not by a button, the alert answers with the dialog's Rejected
    // rather than with the code of its Cancel button.
    EXPECT_EQ(firstAnswer, QDialog::Rejected);
    EXPECT_EQ(secondCancelled, 1);
    EXPECT_FALSE(second.isVisible());
    // Ending the last sheet normally asks for the keyboard again. Here the phase is already
    // closing when the sheets end, so the request must not be made.
    EXPECT_EQ(windows.keyboardRequests, requests);  // a closing launcher takes no keyboard
    step(1);
    EXPECT_EQ(launcher->phase(), Phase::hidden);
}

// A closing launcher cannot carry a sheet, as the sheet would vanish with it. The alert is kept
// back and shown on its own once the window is hidden.
TEST_F(LauncherControllerTest, AnAlertWhileClosingWaitsForTheHiddenLauncher) {
    open();
    launcher->hide(false);
    auto* alert =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("Text"), QMessageBox::Ok);
    // Tells whether the alert is still alive after the hide; the raw pointer alone could not.
    QPointer<QMessageBox> watched = alert;
    launcher->present(alert);
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(launcher->presentingAlert());
    step(1);
    ASSERT_EQ(launcher->phase(), Phase::hidden);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(alert->isVisible());
    // Modal for the whole application and without a parent, because the hidden launcher can no
    // longer serve as the window it blocks.
    EXPECT_EQ(alert->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(alert->parentWidget(), nullptr);

    // While it runs, opening the launcher raises it instead of covering it.
    launcher->show();
    // The launcher would cover the alert, and the alert would block it. So the show is declined
    // for as long as the alert runs, and works again after it is done.
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    alert->done(QMessageBox::Ok);
    launcher->show();
    EXPECT_EQ(launcher->phase(), Phase::opening);
}

// The other way out for an alert kept back: the launcher turns round before it is hidden, so the
// alert appears as its sheet at once and is not left waiting for a hide that no longer comes.
TEST_F(LauncherControllerTest, AnAlertWaitingOnAClosingLauncherBecomesASheetWhenItReopens) {
    open();
    launcher->hide(false);
    auto* alert =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("Text"), QMessageBox::Ok);
    launcher->present(alert);
    launcher->show();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(launcher->sheetCount(), 1);
    alert->done(QMessageBox::Ok);
}

TEST_F(LauncherControllerTest, ASheetWhileHiddenStandsOnItsOwn) {
    QWidget sheet;
    sheet.resize(200, 100);
    launcher->present(&sheet);
    EXPECT_TRUE(sheet.isVisible());
    // Not counted, since there is no open launcher to keep open for it. Counting it would leave
    // the next presentation believing that a sheet is up.
    EXPECT_EQ(launcher->sheetCount(), 0);
    EXPECT_EQ(sheet.parentWidget(), nullptr);
    launcher->dismiss(&sheet);
    EXPECT_FALSE(sheet.isVisible());
}

// Screens, modes and the backdrop

TEST_F(LauncherControllerTest, WindowFrames) {
    // The first rectangle is the whole screen, the second what the panels leave free. Full screen
    // uses the first, a windowed launcher is centred in the second.
    const LauncherGeometry::ScreenFrames laptop{QRect(0, 0, 1512, 982), QRect(0, 38, 1512, 944)};
    // The expected size is 72 % of the free width and 80 % of the free height: 1512 * 0.72 =
    // 1088.64 gives 1089, and 944 * 0.8 = 755.2 gives 755. Centred, that is x = (1512 - 1089) / 2
    // = 211.5 and y = 38 + (944 - 755) / 2 = 132.5.
    EXPECT_EQ(LauncherGeometry::windowFrame(laptop, false), laptop.frame);
    // 211.5 and 132.5 go up: halves away from zero.
    EXPECT_EQ(LauncherGeometry::windowFrame(laptop, true), QRect(212, 133, 1089, 755));
    // A screen that starts neither at zero nor below it. Width 2560 * 0.72 gives 1843, so x = 1512
    // + 358.5 = 1870.5, rounded to 1871; height 1400 * 0.8 = 1120, so y = -200 + 140 = -60.
    const LauncherGeometry::ScreenFrames right{QRect(1512, -200, 2560, 1440), QRect(1512, -200, 2560, 1400)};
    EXPECT_EQ(LauncherGeometry::windowFrame(right, true), QRect(1871, -60, 1843, 1120));
}

TEST_F(LauncherControllerTest, MetricsForTheScreensPanels) {
    struct Case {
        const char* name;
        LauncherGeometry::ScreenFrames screen;
        bool windowed;
        GridMetrics::Input expected;
    };
    // Fills in what all cases share, so that each row states just its size, its top and its
    // insets. The columns, rows and scale match the arguments passed in the loop.
    const auto input = [](double w, double h, double top, GridMetrics::Insets dock) {
        GridMetrics::Input i;
        i.size = {w, h};
        i.safeAreaTop = top;
        i.dockInsets = dock;
        i.columns = 7;
        i.rows = 5;
        i.iconScale = 1.25;
        return i;
    };
    const QRect screen(0, 0, 1920, 1080);
    // The free area is turned into insets by what is missing on each side. With a free area of
    // 1005 from y = 27 on a height of 1080, the top is 27, which goes into the safe area and not
    // into the insets, and the bottom is 1080 - 27 - 1005 = 48. A windowed launcher already lies
    // inside the free area and has none: 1920 * 0.72 and 1005 * 0.8 give 1382 by 804.
    const Case cases[] = {
        {"no panels", {screen, screen}, false, input(1920, 1080, 0, {})},
        {"top and bottom panels",
         {screen, QRect(0, 27, 1920, 1005)},
         false,
         input(1920, 1080, 27, {.top = 0, .left = 0, .bottom = 48, .right = 0})},
        {"panel on the left", {screen, QRect(64, 0, 1856, 1080)}, false, input(1920, 1080, 0, {.left = 64})},
        {"panel on the right", {screen, QRect(0, 0, 1856, 1080)}, false, input(1920, 1080, 0, {.right = 64})},
        {"windowed", {screen, QRect(0, 27, 1920, 1005)}, true, input(1382, 804, 0, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LauncherGeometry::metricsInput(c.screen, c.windowed, {7, 5}, 1.25), c.expected);
    }
}

TEST_F(LauncherControllerTest, SwitchingModesWhileHiddenOnlyRestyles) {
    const QRect before = launcher->window().frame();
    launcher->setWindowed(true);
    EXPECT_TRUE(launcher->window().isRounded());
    // A hidden window keeps its frame, because the next show computes it anew for the screen it
    // opens on. Just the style changes at once.
    EXPECT_EQ(launcher->window().frame(), before);
    EXPECT_EQ(launcher->window().rimLayer()->borderWidth(), LauncherWindow::rimWidth);
    EXPECT_EQ(launcher->window().contentLayer()->cornerRadius(), LauncherWindow::cornerRadius);
    EXPECT_TRUE(launcher->window().contentLayer()->masksToBounds());

    open();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Computed from the screen itself, so the test holds for whatever size the test platform gives
    // it.
    const QRect windowed = LauncherGeometry::windowFrame(LauncherGeometry::frames(screen), true);
    EXPECT_EQ(launcher->window().frame(), windowed);
    // The native window is larger than the visible panel by 48 on every side. frame() is the
    // panel, geometry() the window with its margin.
    EXPECT_EQ(launcher->window().geometry(), windowed.adjusted(-48, -48, 48, 48));  // room for the shadow
    EXPECT_FALSE(launcher->window().shadowLayer()->isHidden());
    EXPECT_EQ(windows.states.back().fullScreen, false);
    // The picture lies where the desktop's lies.
    EXPECT_EQ(launcher->backdrop().wallpaperRect(),
              QRectF(screen->geometry().x() - windowed.x(), screen->geometry().y() - windowed.y(),
                     screen->geometry().width(), screen->geometry().height()));

    // While open the switch re-lays everything at once.
    launcher->setWindowed(false);
    EXPECT_EQ(launcher->window().frame(), screen->geometry());
    EXPECT_EQ(launcher->window().geometry(), screen->geometry());
    // At full screen there is no separate place for the picture, so the optional is empty.
    EXPECT_FALSE(launcher->backdrop().wallpaperRect());
    EXPECT_EQ(launcher->grid().metrics().input.size.width, screen->geometry().width());
    EXPECT_EQ(windows.states.back().fullScreen, true);
    EXPECT_EQ(launcher->window().rimLayer()->borderWidth(), 0);
}

// The margin round the panel has to be see-through, which needs a compositor. Without one the
// window is exactly as large as the panel, and the live blur must not count on translucency
// either.
TEST_F(LauncherControllerTest, WithoutACompositorTheWindowedLauncherHasNoShadowMargin) {
    windows.compositor = false;
    launcher->setWindowed(true);
    open();
    EXPECT_FALSE(launcher->window().hasShadow());
    EXPECT_EQ(launcher->window().geometry(), launcher->window().frame());
    EXPECT_FALSE(launcher->backdrop().liveBlurIsTranslucent());
}

// The rim and the shadow are layers of the window, not of the backdrop. If they did not follow its
// fade, an outline would stand round a panel that is barely visible yet.
TEST_F(LauncherControllerTest, TheRimAndShadowFadeWithTheBackdrop) {
    launcher->setWindowed(true);
    launcher->show();
    step(0.1);
    const double backdrop = launcher->backdrop().layer()->presentation().opacity;
    // 0.1 s into the opening all values must lie strictly in between; at 0 or 1 the layers would
    // agree by chance.
    ASSERT_GT(backdrop, 0);
    ASSERT_LT(backdrop, 1);
    EXPECT_DOUBLE_EQ(launcher->window().rimLayer()->presentation().opacity, backdrop);
    EXPECT_DOUBLE_EQ(launcher->window().shadowLayer()->presentation().opacity, backdrop);
}

TEST_F(LauncherControllerTest, ReducedMotionOnlyFades) {
    reduceMotion = true;
    launcher->show();
    step(0.1);
    // The identity in the middle of the opening means that nothing is scaled or moved, while the
    // opacity below is on its way.
    EXPECT_EQ(launcher->grid().contentLayer()->presentation().transform, QTransform());
    EXPECT_GT(contentOpacity(), 0);
    EXPECT_LT(contentOpacity(), 1);
}

TEST_F(LauncherControllerTest, ValuesThatAreNotFiniteNeverReachTheAnimations) {
    launcher->setBackgroundBlur(infinity);
    EXPECT_EQ(launcher->backgroundBlur(), 1);
    launcher->setBackgroundBlur(notANumber);
    EXPECT_EQ(launcher->backgroundBlur(), 1);
    launcher->setBackgroundBlur(7);
    EXPECT_EQ(launcher->backgroundBlur(), 1);
    launcher->setAnimationSpeed(infinity);
    // Shows that infinity is dropped and not clamped: clamping would have given 4, as it does for
    // 100 below. Zero ends at the lower limit of 0.25, so a transition can never take forever.
    EXPECT_EQ(launcher->animationSpeed(), 1);
    launcher->setAnimationSpeed(100);
    EXPECT_EQ(launcher->animationSpeed(), 4);
    launcher->setAnimationSpeed(0);
    EXPECT_EQ(launcher->animationSpeed(), 0.25);
    launcher->releaseVelocityThreshold = notANumber;
    // At a progress of 0.3 the release opens by its speed or not at all: 1.0 exceeds the default
    // of 0.8. Compared with NaN no speed would ever be enough, and it would close.
    launcher->beginInteractive(true);
    launcher->updateInteractive(0.3);
    launcher->endInteractive(1.0);  // the default threshold stands in
    EXPECT_EQ(launcher->phase(), Phase::opening);
}

TEST_F(LauncherControllerTest, ARefreshWhileHiddenSwapsThePictureWithoutAFade) {
    // A new blur needs a new rendering of the picture, which arrives when the queue is drained.
    // Nobody sees the hidden launcher, so the picture is swapped outright; while open it is faded
    // in.
    launcher->setBackgroundBlur(0.5);
    fixture->mainQueue.drain();
    EXPECT_TRUE(launcher->backdrop().showsWallpaper());
    EXPECT_EQ(launcher->backdrop().wallpaperLayer()->animation(BackdropView::wallpaperFadeKey), nullptr);

    open();
    launcher->setBackgroundBlur(0.8);
    fixture->mainQueue.drain();
    EXPECT_NE(launcher->backdrop().wallpaperLayer()->animation(BackdropView::wallpaperFadeKey), nullptr);
}

TEST_F(LauncherControllerTest, OnlyTheNewestRefreshIsShown) {
    // A renderer of its own whose work waits until the test runs it.
    ManualClock executorClock;
    // Renderings wait in this executor until they are run by hand, so all three requests are
    // outstanding together. The launcher is declared after the fixture and so is destroyed before
    // it.
    auto executor = std::make_shared<test::ManualExecutor>(executorClock);
    test::LauncherFixture slow(windows, picture, executor);
    LauncherController other(slow.services());
    other.setBackgroundBlur(0.2);
    other.setBackgroundBlur(0.9);
    // All renderings finish here, but their results still have to pass through the main queue.
    // That is where the outdated ones have to be told from the newest.
    executor->runUntilIdle();
    slow.mainQueue.drain();
    EXPECT_TRUE(other.backdrop().showsWallpaper());
    // Three refreshes (construction, two settings): one answer reached the backdrop, the last.
    const QImage shown = other.backdrop().wallpaperLayer()->contents();
    // The same picture rendered directly at the last setting, 0.9. The size and one pixel are
    // compared with it, and the pixel is converted to the same format first, since formats may
    // differ in rounding.
    const auto direct = Wallpaper::blurred(picture, 0.9, Wallpaper::pixelSize(0.9, 800));
    ASSERT_TRUE(direct);
    EXPECT_EQ(shown.size(), direct->size());
    EXPECT_EQ(shown.pixel(10, 10), direct->convertToFormat(shown.format()).pixel(10, 10));
}

TEST_F(LauncherControllerTest, WithoutAPictureTheLiveBlurShows) {
    // A path without a file makes the rendering fail. The backdrop must then fall back to its live
    // effect and not stay empty.
    test::LauncherFixture none(windows, std::filesystem::path("/nonexistent/picture.png"));
    LauncherController other(none.services());
    none.mainQueue.drain();
    EXPECT_FALSE(other.backdrop().showsWallpaper());
    EXPECT_FALSE(other.backdrop().effectLayer()->isHidden());
}

TEST_F(LauncherControllerTest, LogTexts) {
    // One decimal, with a point, also for whole numbers: 12.345 becomes 12.3 and 0 becomes 0.0.
    EXPECT_EQ(LauncherController::firstFrameMessage(12.345), "present: first frame committed in 12.3 ms");
    EXPECT_EQ(LauncherController::firstFrameMessage(0), "present: first frame committed in 0.0 ms");
    EXPECT_EQ(LauncherController::sizeText(800, 600), "(800.0, 600.0)");
    EXPECT_EQ(LauncherController::sizeText(1512.5, 982), "(1512.5, 982.0)");
}

TEST_F(LauncherControllerTest, OpensOnTheFirstPageWhenAsked) {
    // Fifty apps at 35 to a page give two pages, so there is a page 1 to be left on.
    launcher->grid().setPages(test::fixturePages(50, 35));
    open();
    launcher->grid().settle(1, 0, false);
    launcher->hide(false);
    step(1);
    launcher->show();
    EXPECT_EQ(launcher->grid().currentPage(), 1);  // kept by default
    launcher->hide(false);
    step(1);
    launcher->opensOnFirstPage = true;
    launcher->show();
    EXPECT_EQ(launcher->grid().currentPage(), 0);
}

TEST_F(LauncherControllerTest, TheFirstFrameIsLoggedOnceItIsPainted) {
    launcher->show();
    // Painted at once where the window system allows, else once it has shown the window.
    for (int i = 0; i < 100 && launcher->firstFramePending(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(launcher->firstFramePending());
    step(1);
    launcher->hide(false);
    step(1);
    // Hidden before its first frame: nothing is left due.
    launcher->show();
    // Hidden at once, before any event is processed, so the frame cannot have been painted. A mark
    // left pending would credit the next presentation's frame to this one.
    launcher->hide(false);
    step(1);
    EXPECT_FALSE(launcher->firstFramePending());
}

TEST_F(LauncherControllerTest, EveryPresentationMapsTheWindowWithoutFocusFirst) {
    const int before = windows.configured;
    open();
    EXPECT_EQ(windows.configured, before + 1);
    launcher->hide(false);
    step(1);
    launcher->beginInteractive(false);
    // A gesture without the keyboard configures the window as well, so the count rises for each
    // presentation, while the keyboard requests stay at the single one of open().
    EXPECT_EQ(windows.configured, before + 2);
    EXPECT_EQ(windows.keyboardRequests, 1);
}

TEST_F(LauncherControllerTest, AllowingWindowsAboveLowersTheLevel) {
    open();
    launcher->setAllowsWindowsAbove(true);
    // The level changes on its own: the launcher still fills the screen while other windows may
    // lie above it.
    EXPECT_EQ(windows.states.back(), (WindowSystem::LauncherStates{.above = false, .fullScreen = true}));
    launcher->setAllowsWindowsAbove(false);
    EXPECT_EQ(windows.states.back(), (WindowSystem::LauncherStates{.above = true, .fullScreen = true}));
}

TEST_F(LauncherControllerTest, AnotherWorkspaceRendersThePictureAgain) {
    const qint64 before = launcher->backdrop().wallpaper().cacheKey();
    // The desktop's picture changed on disk: a new modification time, a new rendering.
    test::fixtureWallpaper(QSize(640, 400), true).save(QString::fromStdString(picture.string()));
    // Two saves in quick succession can end up with the same modification time on a coarse file
    // system. Five seconds make the change certain to be noticed.
    std::filesystem::last_write_time(picture, std::filesystem::last_write_time(picture) + std::chrono::seconds(5));
    // The launcher has installed this handler. Calling an empty std::function would throw, so the
    // test stops here if it is missing.
    ASSERT_TRUE(windows.onWorkspaceChanged);
    windows.onWorkspaceChanged();
    fixture->mainQueue.drain();
    EXPECT_NE(launcher->backdrop().wallpaper().cacheKey(), before);
}

TEST_F(LauncherControllerTest, TheKeyInputViewTakesTheKeyboardOnlyWhileShown) {
    KeyInputView* keys = launcher->keyInput();
    EXPECT_EQ(keys->parentWidget(), &launcher->window());
    // Hidden, so nothing is asked for. Opening then makes the first request and the call after it
    // the second.
    launcher->focusKeyInput();
    EXPECT_EQ(windows.keyboardRequests, 0);
    open();
    EXPECT_EQ(launcher->window().focusWidget(), keys);
    launcher->focusKeyInput();
    EXPECT_EQ(windows.keyboardRequests, 2);
}

TEST_F(LauncherControllerTest, AChangeOfTheScreensReLaysTheOpenLauncher) {
    int changes = 0;
    launcher->onMetricsChanged = [&] { ++changes; };
    QScreen* screen = QGuiApplication::primaryScreen();
    // Hidden: nothing; the next presentation lays everything out anew.
    launcher->gridShape = {6, 4};
    // The screen itself does not change; its signals are emitted by hand to announce a change. The
    // 35 below is the old shape of 7 by 5, still in force because a hidden launcher does not lay
    // itself out.
    emit screen->availableGeometryChanged(screen->availableGeometry());
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher->grid().metrics().capacity(), 35);
    EXPECT_EQ(changes, 0);

    // Put back before opening, so that opening keeps the capacity of 35 and the count of changes
    // still starts at 0.
    launcher->gridShape = {7, 5};
    open();
    launcher->gridShape = {6, 4};
    // Two parts of one change make one re-lay.
    emit screen->geometryChanged(screen->geometry());
    // Both signals come before events are processed, and the launcher collects them into one
    // re-lay. The new shape holds 6 * 4 = 24.
    emit screen->availableGeometryChanged(screen->availableGeometry());
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher->grid().metrics().capacity(), 24);
    EXPECT_EQ(changes, 1);

    // The same shape again: re-laid, but the layout need not be paged anew.
    emit screen->geometryChanged(screen->geometry());
    // The owner is told when the pages no longer fit, which is a matter of the capacity: it is
    // still 24, so there is no call.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
}

// Every cell of the phase table: the phase an operation leaves, from each phase.
TEST_F(LauncherControllerTest, EveryRowOfThePhaseTable) {
    // Brings a hidden launcher into the wanted phase. The steps are short enough to stay in it:
    // 0.1 s of a 0.35 s opening and 0.05 s of a 0.28 s close.
    const auto enter = [this](Phase phase) {
        switch (phase) {
        case Phase::hidden:
            break;
        case Phase::opening:
            launcher->show();
            step(0.1);
            break;
        case Phase::open:
            open();
            break;
        case Phase::closing:
            open();
            launcher->hide(false);
            step(0.05);
            break;
        case Phase::interactive:
            launcher->beginInteractive(true);
            launcher->updateInteractive(0.6);
            // Has the gesture's keyboard request answered. Otherwise the row for a lost keyboard
            // would be ignored from this phase, and not close.
            windows.runWindowManager();
            break;
        }
        ASSERT_EQ(launcher->phase(), phase);
    };
    // Returns to hidden from whatever the operation left. A gesture is ended first with a speed
    // that closes for certain; the hide after it does nothing if the launcher is already closing.
    // Ten seconds also let a spring settle.
    const auto reset = [this] {
        if (launcher->phase() == Phase::interactive) launcher->endInteractive(-5);
        launcher->hide(false);
        step(10);
        ASSERT_EQ(launcher->phase(), Phase::hidden);
    };
    using H = Phase;
    struct Row {
        const char* operation;
        std::function<void()> run;
        // The columns must stay in the order of the phases array below, since both are read with
        // the same index.
        Phase after[5];  // from hidden, opening, open, closing, interactive
    };
    const Row rows[] = {
        {"show", [this] { launcher->show(); }, {H::opening, H::opening, H::open, H::opening, H::interactive}},
        {"hide", [this] { launcher->hide(true); }, {H::hidden, H::closing, H::closing, H::closing, H::closing}},
        {"begin",
         [this] { launcher->beginInteractive(true); },
         {H::interactive, H::interactive, H::interactive, H::interactive, H::interactive}},
        {"update",
         [this] { launcher->updateInteractive(0.2); },
         {H::hidden, H::opening, H::open, H::closing, H::interactive}},
        {"end", [this] { launcher->endInteractive(0); }, {H::hidden, H::opening, H::open, H::closing, H::opening}},
        {"resign",
         [this] { launcher->windowDidResignKey(); },
         {H::hidden, H::closing, H::closing, H::closing, H::closing}},
    };
    const Phase phases[] = {H::hidden, H::opening, H::open, H::closing, H::interactive};
    for (const Row& row : rows) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << row.operation << " from phase " << i);
            enter(phases[i]);
            const double before = launcher->presentationProgress();
            row.run();
            EXPECT_EQ(launcher->phase(), row.after[i]);
            // Compared as a string view, because comparing two char pointers would compare
            // addresses.
            if (std::string_view(row.operation) == "update") {
                // Only a gesture moves the progress at once.
                EXPECT_NEAR(launcher->presentationProgress(), phases[i] == H::interactive ? 0.2 : before, 1e-9);
            }
            reset();
        }
    }
}

// A whole first frame

TEST_F(LauncherControllerTest, AtStartItShowsOnlyOnceTheFirstPageIsWhole) {
    // The launcher asks the owner through a lambda that refers to this variable, so the answer
    // changes as soon as the variable does.
    bool pagesReady = false;
    // Apps the grid has never shown: nothing of theirs is loaded.
    GridView::Pages pages(1);
    for (int i = 100; i < 120; ++i) {
        const AppRecord record = test::fixtureApp(i);
        pages.back().push_back(GridView::Item::app(record, QString::fromStdString(record.displayName)));
    }
    // Set before the wait begins, so the wait already knows which page has to be complete.
    launcher->grid().setPages(pages);
    launcher->showWhenWhole([&] { return pagesReady; });
    // Laid out for the screen while unmapped: the page's icons and titles are on their way.
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    EXPECT_FALSE(launcher->window().isVisible());
    EXPECT_EQ(launcher->grid().metrics().input.size.width, QGuiApplication::primaryScreen()->geometry().width());
    EXPECT_TRUE(launcher->waitsForWholeFrame());
    EXPECT_FALSE(launcher->grid().isCurrentPageWhole());

    // Delivers the loaded icons and titles. The page is whole now, but that is one of two
    // conditions; the owner's answer is the other.
    fixture->mainQueue.drain();
    EXPECT_TRUE(launcher->grid().isCurrentPageWhole());
    launcher->checkWhole();
    EXPECT_EQ(launcher->phase(), Phase::hidden);  // the owner's pages are not there yet

    step(0.1);
    pagesReady = true;
    // Setting the variable does not wake anyone: the launcher asks again when checkWhole() is
    // called.
    launcher->checkWhole();
    EXPECT_EQ(launcher->phase(), Phase::opening);
    EXPECT_TRUE(launcher->window().isVisible());
    EXPECT_FALSE(launcher->waitsForWholeFrame());
    for (const auto& [id, cell] : GridViewTestAccess(launcher->grid()).iconLayers()) {
        // Cells that were never asked to load anything have nothing to wait for and are left out.
        if (cell->contentRequest()) {
            EXPECT_TRUE(cell->isWhole());
        }
    }
}

// Without a compositor the screen beneath is asked for as soon as the launcher starts waiting for
// its first page, so that the window system takes it meanwhile, and that picture is the one the
// launcher shows over; over a compositor nothing is grabbed.
TEST_F(LauncherControllerTest, AtStartTheScreenBeneathIsAskedForWhileThePageLoads) {
    for (const bool composited : {false, true}) {
        SCOPED_TRACE(composited);
        windows.compositor = composited;
        // The records are cleared for each round, as both rounds share one fake window system.
        windows.grabsPrepared.clear();
        windows.grabs.clear();
        bool pagesReady = false;
        launcher->showWhenWhole([&] { return pagesReady; });
        // The grab is asked for in coordinates of the screen, so the screen's origin is taken off
        // the window's frame.
        const QRect area = launcher->window().frame().translated(-launcher->window().screen()->geometry().topLeft());
        EXPECT_EQ(windows.grabsPrepared, composited ? std::vector<QRect>{} : std::vector<QRect>{area});
        // So far it is a request in advance. The picture itself is taken when the launcher shows,
        // and for the same area, or the one prepared would be of no use.
        EXPECT_TRUE(windows.grabs.empty());
        fixture->mainQueue.drain();
        step(0.1);
        pagesReady = true;
        launcher->checkWhole();
        EXPECT_EQ(launcher->phase(), Phase::opening);
        EXPECT_EQ(windows.grabs, composited ? std::vector<QRect>{} : std::vector<QRect>{area});
        launcher->hide(false);
        step(1);
    }
}

// Asked for ahead of the show, while the start goes on, the screen beneath is asked for once:
// the show that waits for its first page takes that picture and asks for no second one. Over a
// compositor nothing is grabbed; a grab asked for an area the show no longer has is asked again.
TEST_F(LauncherControllerTest, TheScreenBeneathAskedForAheadOfTheShowIsTheOneItTakes) {
    for (const bool composited : {false, true}) {
        SCOPED_TRACE(composited);
        windows.compositor = composited;
        windows.grabsPrepared.clear();
        windows.grabs.clear();
        // Lays the launcher out and asks for the grab, but shows nothing and starts no wait.
        launcher->prepareToShow();
        const QRect area = launcher->window().frame().translated(-launcher->presentationScreen()->geometry().topLeft());
        const std::vector<QRect> once = composited ? std::vector<QRect>{} : std::vector<QRect>{area};
        EXPECT_EQ(windows.grabsPrepared, once);
        EXPECT_EQ(launcher->phase(), Phase::hidden);
        EXPECT_FALSE(launcher->window().isVisible());
        // The owner is ready from the start, yet the launcher stays hidden until the page is whole
        // and checkWhole() has been called.
        launcher->showWhenWhole([] { return true; });
        // Still the one request made ahead: the wait finds it pending for the same area and does
        // not repeat it.
        EXPECT_EQ(windows.grabsPrepared, once);
        fixture->mainQueue.drain();
        step(0.1);
        launcher->checkWhole();
        EXPECT_EQ(launcher->phase(), Phase::opening);
        EXPECT_EQ(windows.grabs, once);
        launcher->hide(false);
        step(1);
    }
    // Taken by that show: the next start of a wait asks anew.
    windows.compositor = false;
    windows.grabsPrepared.clear();
    // The picture prepared earlier was used up by a show, and the screen may look different by
    // now, so reusing it would be wrong.
    launcher->showWhenWhole([] { return true; });
    EXPECT_EQ(windows.grabsPrepared.size(), 1u);
}

// At start the first page's icons and titles are all that is asked for until its first frame is
// painted, and the search index waits; then the page beside it loads and the index is built. A start hidden before its first frame, or shown
// another way, lets the pages beside it load too.
TEST_F(LauncherControllerTest, AtStartThePagesBesideTheFirstLoadAfterItsFirstFrame) {
    // Sixty apps spread over three pages of twenty: app 100 starts page 0, app 120 page 1 and app
    // 140 page 2.
    GridView::Pages pages(3);
    for (int i = 100; i < 160; ++i) {
        const AppRecord record = test::fixtureApp(i);
        pages[static_cast<std::size_t>((i - 100) / 20)].push_back(
            GridView::Item::app(record, QString::fromStdString(record.displayName)));
    }
    // A cell with a content request has been asked to load. The first cell of a page is taken as
    // the sign for the whole page.
    auto asked = [&](int page) {
        const auto cell = GridViewTestAccess(launcher->grid())
                              .iconLayer(launcher->grid().pages()[static_cast<std::size_t>(page)][0].id());
        return cell->contentRequest().has_value();
    };
    launcher->grid().settle(0, 0, false);
    // The apps are laid out while the start waits.
    launcher->showWhenWhole([] { return true; });
    // Set after the wait has begun, because from then on the grid holds back the other pages. Set
    // before, they would have been asked for at once.
    launcher->grid().setPages(pages);
    fixture->mainQueue.drain();
    EXPECT_TRUE(asked(0));
    EXPECT_FALSE(asked(1));
    EXPECT_TRUE(launcher->input().indexingHeld());
    step(0.1);
    launcher->checkWhole();
    ASSERT_EQ(launcher->phase(), Phase::opening);
    EXPECT_FALSE(asked(1));  // shown, not yet painted
    // Processing events is what gets the frame painted, and the painting releases the held pages
    // and the index.
    for (int i = 0; i < 100 && launcher->firstFramePending(); ++i) QCoreApplication::processEvents();
    ASSERT_FALSE(launcher->firstFramePending());
    EXPECT_TRUE(asked(1));
    EXPECT_FALSE(launcher->grid().loadsCurrentPageOnly());
    EXPECT_FALSE(launcher->input().indexingHeld());

    // Two ways in which the awaited first frame never comes: a show that is hidden at once, and a
    // gesture that takes over from the wait. In both the restrictions have to be lifted, or the
    // grid would go on loading one page and the search would stay without its index.
    for (const bool hiddenFirst : {true, false}) {
        SCOPED_TRACE(hiddenFirst);
        launcher->hide(false);
        step(1);
        ASSERT_EQ(launcher->phase(), Phase::hidden);
        launcher->showWhenWhole([] { return false; });
        EXPECT_TRUE(launcher->grid().loadsCurrentPageOnly());
        if (hiddenFirst) {
            launcher->show();
            launcher->hide(false);
            step(1);
        } else {
            launcher->beginInteractive(false);
            launcher->checkWhole();
        }
        EXPECT_FALSE(launcher->waitsForWholeFrame());
        EXPECT_FALSE(launcher->grid().loadsCurrentPageOnly());
        EXPECT_FALSE(launcher->input().indexingHeld());
    }
}

TEST_F(LauncherControllerTest, AFirstPageThatNeverBecomesWholeShowsAfterTheLimit) {
    // The owner never agrees, so the limit of 0.5 s alone can end the wait: at 0.4 s it has not
    // passed, at 0.6 s it has. The launcher then opens with what it has.
    launcher->showWhenWhole([] { return false; }, 0.5);
    fixture->mainQueue.drain();
    step(0.4);
    launcher->checkWhole();
    EXPECT_EQ(launcher->phase(), Phase::hidden);
    step(0.2);
    launcher->checkWhole();
    EXPECT_EQ(launcher->phase(), Phase::opening);
}

TEST_F(LauncherControllerTest, AShowWhileWaitingForAWholeFrameTakesOver) {
    // Neither condition nor limit is met, yet an explicit show opens at once. The check after it
    // must find the wait gone and not start a second opening.
    launcher->showWhenWhole([] { return false; });
    launcher->show();
    EXPECT_EQ(launcher->phase(), Phase::opening);
    launcher->checkWhole();
    EXPECT_FALSE(launcher->waitsForWholeFrame());
    EXPECT_EQ(launcher->phase(), Phase::opening);
}

TEST_F(LauncherControllerTest, WithoutACompositorItFadesOverTheScreenAsItWas) {
    windows.compositor = false;
    launcher->show();
    const auto& underlay = launcher->underlay();
    // Whether a picture of the screen can be had depends on the platform plugin, so without one
    // the test is skipped and not failed.
    if (underlay->isHidden()) GTEST_SKIP() << "this platform plugin grabs no picture of the screen";
    EXPECT_FALSE(underlay->contents().isNull());
    // It lies below the backdrop and does not fade: the transition fades what lies over it.
    EXPECT_EQ(underlay->superlayer(), launcher->backdrop().layer()->superlayer());
    step(0.1);
    // The underlay stands in for the screen behind the window. If it faded along, the bare window
    // would show through in the middle of the transition.
    EXPECT_EQ(underlay->presentation().opacity, 1);
    EXPECT_LT(launcher->backdrop().layer()->presentation().opacity, 1);
    step(1);
    launcher->hide(false);
    step(1);
    // Hidden, it lets the picture go: the next opening takes the screen again into its memory.
    EXPECT_TRUE(underlay->contents().isNull());

    // Over a compositor the window is see-through itself.
    windows.compositor = true;
    launcher->show();
    EXPECT_TRUE(underlay->isHidden());
    EXPECT_TRUE(underlay->contents().isNull());
}

// The windowed launcher as its window's layers draw it over a light desktop, in light mode: the
// corners of the panel show its backdrop up to the rounded edge and the desktop beyond it,
// never a dark fringe between them.
TEST_F(LauncherControllerTest, TheWindowedPanelsCornersShowNoDarkPixels) {
    launcher->setWindowed(true);
    open();
    // Without the shadow the window has no margin, and the corners would not lie where they are
    // looked for below.
    ASSERT_TRUE(launcher->window().hasShadow());
    fixture->mainQueue.drain();
    step(1);
    // Rendered at two pixels to the point, so every position and length in points is doubled when
    // the image is read.
    const double scale = 2;
    const QRect geometry = launcher->window().geometry();
    LayerRenderer renderer;
    // Drawn over an almost white ground, so that a dark fringe at the edge stands out from both
    // sides.
    const QImage image = renderer.renderImage(*launcher->window().rootLayer(), geometry.size() * scale, scale,
                                              MediaClock::now(), QColor(250, 250, 250));
    test::saveSnapshot(image, "launcher-windowed-light");
    const QRect frame = launcher->window().frame();
    const int m = LauncherWindow::shadowMargin;
    const int r = static_cast<int>(LauncherWindow::cornerRadius);
    // The darkest the panel's own picture is just inside each corner, less what the rim and
    // the shadow may take off.
    std::vector<std::string> dark;
    // The four squares with the side of the corner radius in which the rounding happens. The panel
    // starts at the margin, so its top left corner is at (m, m), and the right and lower squares
    // start one radius before the far edges.
    for (const QPoint corner : {QPoint(m, m), QPoint(m + frame.width() - r, m), QPoint(m, m + frame.height() - r),
                                QPoint(m + frame.width() - r, m + frame.height() - r)}) {
        const QPoint origin(static_cast<int>(corner.x() * scale), static_cast<int>(corner.y() * scale));
        const int inside = r * static_cast<int>(scale);
        // 255 is the brightest grey there is, so the first pixel already replaces it or equals it.
        int darkest = 255;
        for (int y = 0; y < inside; ++y)
            for (int x = 0; x < inside; ++x) darkest = std::min(darkest, qGray(image.pixel(origin + QPoint(x, y))));
        // The panel's own picture, well inside the corner.
        const QPoint middle = origin + QPoint(corner.x() == m ? inside - 2 : 1, corner.y() == m ? inside - 2 : 1);
        // The reference point lies at the square's end towards the middle of the panel: near its
        // far end for a left or upper corner, at 1 for a right or lower one. With a radius of 20,
        // the square is 40 pixels wide and the point is at 38 or at 1.
        const int panel = qGray(image.pixel(middle));
        // The rim and the shadow may darken a little; below 70 % of the panel's own grey counts as
        // a fringe. For a panel of 200 that is anything under 140.
        if (darkest < panel * 0.7)
            dark.push_back("corner at " + std::to_string(origin.x()) + "," + std::to_string(origin.y()) + ": " +
                           std::to_string(darkest) + " against the panel's " + std::to_string(panel));
    }
    // Reported after all corners have been measured, so one run names every corner that is too
    // dark.
    for (const std::string& line : dark) ADD_FAILURE() << line;
}
