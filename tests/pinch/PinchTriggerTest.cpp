/*
 * Drives PinchTrigger from touch frames to launcher calls. Most tests use the fixture: fake
 * services hand the trigger a FakeBridge, feed() plays the reader thread by calling its frame
 * callback, and draining the manual main queue then carries the resulting work to FakeLauncher,
 * which writes it down. Time moves only when a test advances the manual clock, so the one-second
 * delay before a reopen can be checked to the millisecond. Three tests put real parts in place of
 * fakes: the bridge over pipes or the device watcher.
 */
#include "TouchpadStreams.h"
#include "support/Application.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/TemporaryDirectory.h"
#include "support/Wait.h"

#include "Kestrane/triggers/PinchTrigger.h"
#include "MultitouchBridge/MultitouchDeviceWatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <thread>

using namespace kestrane;
using namespace kestrane::test;
using namespace std::chrono_literals;
using LauncherPhase = LauncherController::Phase;
using Status = PinchTrigger::Status;
using Failure = MultitouchBridge::Failure;

namespace {

// The launcher as far as the trigger drives it, with every call written down.
struct FakeLauncher final : PinchTrigger::Launcher {
    LauncherPhase currentPhase = LauncherPhase::hidden;
    double progress = 0;
    std::vector<std::string> calls;

    LauncherPhase phase() const override { return currentPhase; }
    double presentationProgress() const override { return progress; }
    void beginInteractive(bool takingKeyboard) override {
        // Written as text so that a test can compare the whole sequence of calls, with their
        // values, in one expectation.
        calls.push_back(std::string("begin ") + (takingKeyboard ? "keyboard" : "no keyboard"));
        currentPhase = LauncherPhase::interactive;
    }
    void updateInteractive(double p) override {
        calls.push_back("update " + std::to_string(p));
        progress = p;
    }
    void endInteractive(double velocity) override {
        calls.push_back("end " + std::to_string(velocity));
        lastVelocity = velocity;
        // The direction of the release decides; only at rest does the position count. Velocity 3.0
        // opens, velocity 0 at progress 0.5 opens, and velocity 0 at 0.3125 closes.
        currentPhase =
            (velocity > 0 || (velocity == 0 && progress >= 0.5)) ? LauncherPhase::opening : LauncherPhase::closing;
    }
    double lastVelocity = 0;
};

// Delivers nothing by itself: it keeps the callbacks, and a test calls them in the place of the
// reader thread.
struct FakeBridge final : PinchTrigger::Bridge {
    std::vector<MultitouchBridge::Device> list;
    MultitouchBridge::FrameCallback onFrame;
    MultitouchBridge::FailureCallback onFailure;
    int* stops = nullptr;  // the test's count; the trigger drops a bridge once stopped

    const std::vector<MultitouchBridge::Device>& devices() const override { return list; }
    void start(MultitouchBridge::FrameCallback frame, MultitouchBridge::FailureCallback failure) override {
        onFrame = std::move(frame);
        onFailure = std::move(failure);
    }
    void stop() override { ++*stops; }
};

// Reports its own lifetime through the flag, so a test can see whether the trigger still holds the
// observer.
struct FakeObserver final : PinchTrigger::Observer {
    explicit FakeObserver(bool* alive) : alive_(alive) { *alive_ = true; }
    ~FakeObserver() override { *alive_ = false; }
    bool* alive_;
};

// Frames of four fingers on the axes through the centre of a 64 mm pad, `a` mm from it.
TouchFrame cross(double t, double a, std::int64_t source = 0, int fingers = 4) {
    // Positions are fractions of the pad, so a distance in millimetres is divided by 64. That
    // division is exact in binary, which keeps the expected amounts exact as well. With a = 10 the
    // left finger is at 0.5 - 0.15625 = 0.34375.
    const double cx = 0.5, cy = 0.5, d = a / 64;
    const double xs[] = {cx - d, cx + d, cx, cx};
    const double ys[] = {cy, cy, cy - d, cy + d};
    TouchFrame frame{t, {}, source};
    // With fewer fingers the first ones stay; with none the frame is empty, which means that all
    // have left.
    for (int i = 0; i < fingers; ++i) frame.contacts.push_back({i, TouchContact::Phase::touching, xs[i], ys[i]});
    return frame;
}

// A pinch that ends at amount 0.5 with speed 3.0: samples (0, 0.3125) and (0.0625, 0.5).
std::vector<TouchFrame> pinch(std::int64_t source = 0) {
    // The first frame sets the baseline of 10 mm. The expected amounts follow from a start
    // distance of 2 mm and a travel of 6 mm: (3.875 - 2) / 6 = 0.3125 and (5 - 2) / 6 = 0.5. The
    // speed is 0.1875 / 0.0625 = 3.0. The last frame has only three fingers, which ends the
    // gesture.
    return {cross(-0.0625, 10, source), cross(0, 6.125, source), cross(0.0625, 5, source), cross(0.125, 5, source, 3)};
}
// The same as a spread.
std::vector<TouchFrame> spread(std::int64_t source = 0) {
    // Moves outwards by the same 3.875 and 5 mm, so the amounts and the speed equal those of the
    // pinch.
    return {cross(-0.0625, 10, source), cross(0, 13.875, source), cross(0.0625, 15, source),
            cross(0.125, 15, source, 3)};
}

// The real bridge over a test's pipes.
PinchTrigger::OpenResult openOver(const std::shared_ptr<PipeDevices>& devices) {
    auto opened = MultitouchBridge::open(devices);
    if (!opened) return Unexpected{opened.error()};
    // Adapts the real bridge to the interface the trigger expects. It owns the bridge and passes
    // each call on.
    struct Driver final : PinchTrigger::Bridge {
        std::unique_ptr<MultitouchBridge> bridge;
        const std::vector<MultitouchBridge::Device>& devices() const override { return bridge->devices(); }
        void start(MultitouchBridge::FrameCallback f, MultitouchBridge::FailureCallback e) override {
            bridge->start(std::move(f), std::move(e));
        }
        void stop() override { bridge->stop(); }
    };
    auto driver = std::make_unique<Driver>();
    driver->bridge = std::move(*opened);
    return std::unique_ptr<PinchTrigger::Bridge>(std::move(driver));
}

class PinchTriggerTest : public ::testing::Test {
protected:
    // The executor takes the clock, so the clock is declared first and therefore built first.
    PinchTriggerTest() : timers(clock) {}

    PinchTrigger::Services services() {
        PinchTrigger::Services s;
        s.openBridge = [this]() -> PinchTrigger::OpenResult {
            // Counted before the failure is looked at, so failed attempts are included.
            // nextFailure stays in force until a test resets it.
            ++opens;
            if (nextFailure) return Unexpected{*nextFailure};
            auto bridge = std::make_unique<FakeBridge>();
            bridge->list = devices;
            bridge->stops = &stops;
            // Kept so that feed() can reach the callbacks. The trigger owns the bridge and drops
            // it when it stops or reopens, so the pointer is good only until then.
            bridge_ = bridge.get();
            return std::unique_ptr<PinchTrigger::Bridge>(std::move(bridge));
        };
        s.watchDevices = [this](std::function<void()> onChange) -> std::unique_ptr<PinchTrigger::Observer> {
            deviceChanged = std::move(onChange);
            return std::make_unique<FakeObserver>(&watching);
        };
        s.observeWake = [this](std::function<void()> onWake) -> std::unique_ptr<PinchTrigger::Observer> {
            // A null observer is how the service says that waking cannot be noticed.
            if (!systemBus) return nullptr;
            woke = std::move(onWake);
            return std::make_unique<FakeObserver>(&observingWake);
        };
        s.mainQueue = &mainQueue;
        s.timers = &timers;
        s.traceEnabled = [this] { return tracing; };
        s.log = [this](PinchTrigger::LogLevel level, const std::string& line) {
            // Tests with the real bridge have a reader thread as well, so the lines are guarded.
            std::lock_guard lock(logMutex);
            lines.push_back(std::string(level == PinchTrigger::LogLevel::error  ? "E "
                                        : level == PinchTrigger::LogLevel::info ? "I "
                                                                                : "N ") +
                            line);
        };
        return s;
    }

    // Built at first use, so a test can set up devices, failures and the launcher beforehand.
    PinchTrigger& trigger() {
        if (!trigger_) {
            trigger_ = std::make_unique<PinchTrigger>(launcher, services());
            trigger_->onStatusChange = [this] { ++statusChanges; };
        }
        return *trigger_;
    }

    void feed(const std::vector<TouchFrame>& frames) {
        // All frames go in before the queue is drained, as when the reader runs ahead of the main
        // thread. Needs a started trigger, as there is no bridge to feed before that.
        for (const auto& frame : frames) bridge_->onFrame(frame);
        mainQueue.drain();
    }

    std::vector<std::string> logged() {
        std::lock_guard lock(logMutex);
        return lines;
    }
    bool loggedLine(const std::string& line) {
        const auto all = logged();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    ManualClock clock;
    ManualExecutor timers;
    ManualMainQueue mainQueue;
    FakeLauncher launcher;
    std::vector<MultitouchBridge::Device> devices{{0, true, 64, 64}};
    std::optional<Failure> nextFailure;
    FakeBridge* bridge_ = nullptr;
    std::function<void()> deviceChanged;
    std::function<void()> woke;
    bool watching = false;
    bool observingWake = false;
    bool systemBus = true;
    bool tracing = false;
    int opens = 0;
    int stops = 0;
    int statusChanges = 0;
    std::mutex logMutex;
    std::vector<std::string> lines;
    // Declared last and so destroyed first, while the launcher, the timers, the queue and the
    // flags it refers to still exist.
    std::unique_ptr<PinchTrigger> trigger_;
};

}  // namespace

TEST_F(PinchTriggerTest, StatusAndItsCallbacks) {
    EXPECT_EQ(trigger().status(), Status::off());
    // Stopping a trigger that never started leaves the status as it was, so there is no callback.
    trigger().stop();
    EXPECT_EQ(statusChanges, 0);
    trigger().start();
    EXPECT_TRUE(trigger().isEnabled());
    EXPECT_EQ(trigger().status(), Status::running(1));
    EXPECT_EQ(statusChanges, 1);
    EXPECT_TRUE(watching);
    // Already running: a second start must not open a second bridge.
    trigger().start();
    EXPECT_EQ(opens, 1);
    // A reopen that finds as many devices: no call; one more device: a call.
    deviceChanged();
    timers.advance(1s);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(statusChanges, 1);
    devices.push_back({1, false, 100, 70});
    deviceChanged();
    timers.advance(1s);
    EXPECT_EQ(trigger().status(), Status::running(2));
    EXPECT_EQ(statusChanges, 2);
    trigger().stop();
    EXPECT_EQ(trigger().status(), Status::off());
    EXPECT_FALSE(watching);
    EXPECT_FALSE(observingWake);
    // Two reopens and the final stop: three bridges were opened and three stopped, so none was
    // left running.
    EXPECT_EQ(stops, opens);
    EXPECT_EQ(statusChanges, 3);
    EXPECT_EQ(logged()[0], "N pinch: listening to 1 trackpad(s): built-in 64.0×64.0 mm");
    EXPECT_TRUE(loggedLine("N pinch: listening to 2 trackpad(s): built-in 64.0×64.0 mm, external 100.0×70.0 mm"));
}

TEST_F(PinchTriggerTest, ReasonTexts) {
    EXPECT_EQ(PinchTrigger::describe(Failure::noDevice()), "no trackpad found");
    EXPECT_EQ(PinchTrigger::describe(Failure::layoutChanged()), "trackpad data no longer has the expected layout");
    // Where a failure carries a detail, such as a library error, a symbol or a path, it becomes
    // part of the text.
    EXPECT_EQ(PinchTrigger::describe({Failure::Kind::frameworkMissing, "gone"}),
              "MultitouchSupport could not be loaded (gone)");
    EXPECT_EQ(PinchTrigger::describe({Failure::Kind::symbolMissing, "MTDeviceStart"}),
              "MultitouchSupport no longer has MTDeviceStart");
    EXPECT_EQ(PinchTrigger::describe(Failure::permissionDenied("/dev/input/event5")),
              "no permission to read the trackpad (/dev/input/event5); add the user to the group \"input\" (which can "
              "read every keyboard too), or install Kestrane's touchpad rule (70-kestrane-touchpad.rules), then log in "
              "again");
}

TEST_F(PinchTriggerTest, PermissionDeniedUntilAccessIsGranted) {
    nextFailure = Failure::permissionDenied("/dev/input/event5");
    trigger().start();
    EXPECT_EQ(trigger().status(), Status::unavailable(PinchTrigger::describe(*nextFailure)));
    EXPECT_EQ(logged().back(), "E pinch: unavailable — " + PinchTrigger::describe(*nextFailure));
    // udev's ACL arrives: an attribute change of the node, then the reopen a second later.
    nextFailure.reset();
    deviceChanged();
    // One millisecond short of the second nothing may have happened yet. The next advance reaches
    // it exactly.
    timers.advance(999ms);
    EXPECT_EQ(opens, 1);
    timers.advance(1ms);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(trigger().status(), Status::running(1));
}

TEST_F(PinchTriggerTest, ThreeChangesWithinASecondReopenOnceASecondAfterTheLast) {
    trigger().start();
    // The changes come at 0, 400 and 800 ms and each restarts the wait, so the reopen is due at
    // 1800 ms. Had the first change fixed the time, it would have come at 1000 ms.
    deviceChanged();
    timers.advance(400ms);
    deviceChanged();
    timers.advance(400ms);
    deviceChanged();
    timers.advance(999ms);
    EXPECT_EQ(opens, 1);
    timers.advance(1ms);
    EXPECT_EQ(opens, 2);
    timers.advance(5s);
    EXPECT_EQ(opens, 2);
    // Each change is logged at once, though the three share a single reopen.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "N pinch: a multitouch device was added or removed"), 3);
}

TEST_F(PinchTriggerTest, WakingReopensUnlessTheFrameworkIsMissing) {
    trigger().start();
    ASSERT_TRUE(woke);
    woke();
    EXPECT_TRUE(loggedLine("N pinch: the Mac woke; listening again in a second"));
    timers.advance(1s);
    EXPECT_EQ(opens, 2);
    // A missing framework will not appear through waking. The attempt after this wake meets the
    // failure, and the next wake must not lead to another.
    nextFailure = Failure{Failure::Kind::frameworkMissing, "x"};
    woke();
    timers.advance(1s);
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(trigger().status().kind, Status::Kind::unavailable);
    woke();
    timers.advance(1s);
    EXPECT_EQ(opens, 3);
    // No trackpad found is not final: a plug reopens.
    nextFailure = Failure::noDevice();
    // An explicit stop and start tries again even after a final failure. This time it ends with no
    // device, from which a plug recovers.
    trigger().stop();
    trigger().start();
    nextFailure.reset();
    deviceChanged();
    timers.advance(1s);
    EXPECT_EQ(trigger().status(), Status::running(1));
}

TEST_F(PinchTriggerTest, WithoutASystemBusOneLineSaysSo) {
    systemBus = false;
    trigger().start();
    trigger().stop();
    trigger().start();
    // Two starts, one line: the notice is not repeated each time the trigger is turned on.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "N pinch: no system bus, so waking from sleep is not noticed"), 1);
}

TEST_F(PinchTriggerTest, APinchOpensAndASpreadCloses) {
    trigger().start();
    feed(pinch());
    EXPECT_EQ(launcher.calls,
              (std::vector<std::string>{"begin no keyboard", "update 0.312500", "update 0.500000", "end 3.000000"}));
    EXPECT_EQ(launcher.currentPhase, LauncherPhase::opening);
    const auto all = logged();
    EXPECT_EQ(all, (std::vector<std::string>{"N pinch: listening to 1 trackpad(s): built-in 64.0×64.0 mm",
                                             "N pinch: receiving touches", "N pinch: open began at 0.00",
                                             "N pinch: released at 0.50, 3.00/s"}));
    // Puts the launcher in the open state, from which only a spread does something.
    launcher.calls.clear();
    launcher.currentPhase = LauncherPhase::open;
    launcher.progress = 1;
    // The pinch ended with three fingers still down; they have to leave before a new gesture
    // starts.
    feed({cross(0.2, 5, 0, 0)});  // the fingers gone
    feed(spread());
    // Closing runs backwards from 1: 1 - 0.3125 = 0.6875 and 1 - 0.5 = 0.5, and the speed becomes
    // negative.
    EXPECT_EQ(launcher.calls,
              (std::vector<std::string>{"begin no keyboard", "update 0.687500", "update 0.500000", "end -3.000000"}));
}

TEST_F(PinchTriggerTest, TakingOverATransitionInFlight) {
    // The gesture takes over at the current progress and covers the way that is left. From 0.4,
    // opening has 0.6 to go: 0.4 + 0.3125 × 0.6 = 0.5875. Closing has 0.4 to go: 0.4 × (1 -
    // 0.3125) = 0.275. The rows without calls are gestures that do not fit the phase, such as a
    // pinch when the launcher is already open.
    const struct {
        LauncherPhase phase;
        bool isPinch;
        std::vector<std::string> calls;
        const char* began;
        const char* released;
    } cases[] = {
        // Base 0.4 opening: 0.5 gives 0.7, speed 3.0 gives 1.8.
        {LauncherPhase::closing,
         true,
         {"begin no keyboard", "update 0.587500", "update 0.700000", "end 1.800000"},
         "N pinch: open began at 0.40",
         "N pinch: released at 0.70, 1.80/s"},
        // Base 0.4 closing: 0.5 gives 0.2, speed 3.0 gives -1.2.
        {LauncherPhase::opening,
         false,
         {"begin no keyboard", "update 0.275000", "update 0.200000", "end -1.200000"},
         "N pinch: close began at 0.40",
         "N pinch: released at 0.20, -1.20/s"},
        {LauncherPhase::open, true, {}, nullptr, nullptr},
        {LauncherPhase::opening, true, {}, nullptr, nullptr},
        {LauncherPhase::interactive, true, {}, nullptr, nullptr},
        {LauncherPhase::hidden, false, {}, nullptr, nullptr},
        {LauncherPhase::closing, false, {}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Labels a failure with its row: the phase times ten, plus one for a pinch.
        SCOPED_TRACE(static_cast<int>(c.phase) * 10 + c.isPinch);
        // The old trigger goes before the launcher is replaced, so nothing it does on its way out
        // lands in the new record. The next use of trigger() builds one with fresh state.
        trigger_.reset();
        lines.clear();
        launcher = FakeLauncher{};
        launcher.currentPhase = c.phase;
        launcher.progress = 0.4;
        trigger().start();
        feed(c.isPinch ? pinch() : spread());
        EXPECT_EQ(launcher.calls, c.calls);
        if (c.began) {
            EXPECT_TRUE(loggedLine(c.began));
            EXPECT_TRUE(loggedLine(c.released));
        }
    }
}

TEST_F(PinchTriggerTest, ANonFiniteProgressNeverReachesTheLauncher) {
    launcher.currentPhase = LauncherPhase::closing;
    // Progress that is not a number would spread through the whole calculation, as any sum or
    // product with it is NaN too. It has to be taken as 0, which gives the same values as a pinch
    // from hidden.
    launcher.progress = std::numeric_limits<double>::quiet_NaN();
    trigger().start();
    feed(pinch());
    ASSERT_EQ(launcher.calls.size(), 4u);
    EXPECT_TRUE(std::isfinite(launcher.lastVelocity));
    EXPECT_EQ(launcher.calls[1], "update 0.312500");
    EXPECT_TRUE(loggedLine("N pinch: open began at 0.00"));
}

TEST_F(PinchTriggerTest, ASecondTrackpadChangesNothingWhileOneIsActive) {
    devices.push_back({1, false, 64, 64});
    trigger().start();
    const auto first = pinch(0);
    const auto second = pinch(1);
    // Without its last frame the first pad's pinch stays active, and it owns the launcher from
    // here on.
    feed({first[0], first[1], first[2]});
    feed(second);  // begins, changes and ends on the other trackpad: all ignored
    EXPECT_EQ(launcher.calls, (std::vector<std::string>{"begin no keyboard", "update 0.312500", "update 0.500000"}));
    EXPECT_EQ(launcher.currentPhase, LauncherPhase::interactive);
    // The gesture on the first pad is untouched by the other one and ends with its own speed.
    feed({first[3]});
    EXPECT_EQ(launcher.calls.back(), "end 3.000000");
    // Frames of a source with no recogniser: nothing.
    feed({cross(1, 10, 7), cross(1.01, 5, 7)});
    EXPECT_EQ(launcher.calls.size(), 4u);
}

TEST_F(PinchTriggerTest, TurningOffMidGestureEndsItWithVelocityZero) {
    trigger().start();
    const auto frames = pinch();
    feed({frames[0], frames[1], frames[2]});
    // No release will come once the trigger is off. It has to end the gesture itself, or the
    // launcher would stay in its interactive phase.
    trigger().stop();
    EXPECT_EQ(launcher.calls.back(), "end 0.000000");
    EXPECT_EQ(launcher.currentPhase, LauncherPhase::opening);  // progress 0.5: it settles open
}

TEST_F(PinchTriggerTest, WorkOfAClosedBridgeIsDropped) {
    trigger().start();
    // The callbacks of the first bridge, as its reader thread still holds them.
    const auto oldFrame = bridge_->onFrame;
    const auto oldFailure = bridge_->onFailure;
    const auto frames = pinch();
    // A frame in flight: its began is queued for the main thread when the bridge is reopened.
    oldFrame(frames[0]);
    // A change of 3.875 mm is past the start distance of 2 mm, so this frame does begin a gesture.
    // The queue is deliberately not drained before the reopen.
    oldFrame(frames[1]);
    deviceChanged();
    timers.advance(1s);
    ASSERT_EQ(opens, 2);
    // The queued work runs now but belongs to a bridge that has been replaced, so it must not
    // touch the launcher.
    mainQueue.drain();
    EXPECT_TRUE(launcher.calls.empty());
    // A late failure of the old bridge does not close the new one.
    oldFailure(Failure::layoutChanged());
    mainQueue.drain();
    EXPECT_EQ(trigger().status(), Status::running(1));
    // Only the reopen has stopped a bridge so far. The late failure stopped nothing.
    EXPECT_EQ(stops, 1);
    // The new bridge's own failure does.
    bridge_->onFailure(Failure::layoutChanged());
    mainQueue.drain();
    EXPECT_EQ(trigger().status(), Status::unavailable("trackpad data no longer has the expected layout"));
    EXPECT_EQ(logged().back(), "E pinch: turned off — trackpad data no longer has the expected layout");
    EXPECT_EQ(stops, 2);
}

TEST_F(PinchTriggerTest, LayoutChangedMidGestureSettlesTheLauncher) {
    trigger().start();
    const auto frames = pinch();
    feed({frames[0], frames[1]});
    bridge_->onFailure(Failure::layoutChanged());
    mainQueue.drain();
    // The failure ends the gesture at 0.3125 with no speed, which is below one half, so the
    // launcher closes.
    EXPECT_EQ(launcher.calls.back(), "end 0.000000");
    EXPECT_EQ(launcher.currentPhase, LauncherPhase::closing);
}

TEST_F(PinchTriggerTest, SensitivityChangesMidGestureWithoutEndingIt) {
    trigger().apply({2.0, 0.7, 1.5});
    trigger().start();
    const auto frames = pinch();
    feed({frames[0], frames[1]});
    // Start distance 1: (5 - 1) / 6 with the travel the gesture began with.
    trigger().apply({1.0, 0.8, 1.4});
    feed({frames[2]});
    EXPECT_EQ(launcher.calls.back(), "update " + std::to_string(4.0 / 6));
    // A threshold that is no number is refused: resting fingers begin nothing.
    feed({frames[3]});
    // Comparisons with NaN are false, so once accepted it could disable the check that holds a
    // gesture back until the fingers have moved far enough.
    trigger().apply({std::numeric_limits<double>::quiet_NaN(), 0.7, 1.5});
    launcher.calls.clear();
    launcher.currentPhase = LauncherPhase::hidden;
    // One finger, then four that do not move at all: the distance stays 10 mm throughout.
    feed({cross(1, 10, 0, 1), cross(2, 10), cross(2.01, 10), cross(2.02, 10)});
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(PinchTriggerTest, SettingsAppliedBeforeTheOpenConfigureItsRecognisers) {
    // The recognisers are made when the bridge opens, so the settings must be remembered until
    // then.
    trigger().apply({4.0, 0.4, 2.0});
    trigger().start();
    // A change of 3.875 mm is below the start distance of 4.
    const auto frames = pinch();
    feed({frames[0], frames[1]});
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(PinchTriggerTest, TheTraceFollowsTheFlagAtTheOpenAndTheSummaryAlwaysRuns) {
    trigger().start();
    feed({cross(0, 10), cross(0.01, 10), cross(0.02, 10, 0, 0)});
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("I pinch trace:", 0) == 0; }),
              0);
    tracing = true;
    // The flag is read when the bridge is opened, so setting it has no effect on the running one.
    // The restart makes it count.
    trigger().stop();
    trigger().start();
    TouchFrame lift = cross(0.52, 10);
    // The contacts are still listed but none is touching any more, and that ends the touch.
    for (auto& c : lift.contacts) c.phase = TouchContact::Phase::lifting;
    feed({cross(0.5, 10), cross(0.51, 10), lift});
    const auto all = logged();
    // Three frames but two lines, so not every frame writes one.
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("I pinch trace:", 0) == 0; }),
        2);
    EXPECT_TRUE(
        loggedLine("I pinch trace: 4 contacts, 4 touching [#0(43,38) #1(82,38) #2(62,26) #3(62,50)] → tracking "
                   "(baseline spread 10.0 mm)"));
    EXPECT_TRUE(
        loggedLine("N pinch: a touch of up to 4 fingers (4 contacts) ended with no gesture after 0.02 s; "
                   "recogniser tracking → idle"));
}

// The coordinator applies the settings and turns the pinch on at launch, on the main thread,
// while frames may already arrive on the reader's: that must return (it deadlocked when both
// the caller and `apply` took the recognisers' lock).
TEST(PinchTriggerLaunch, ApplyAndStartReturnWhileFramesArrive) {
    // Runs on another thread so that this one can give up waiting if the calls below lock up.
    auto done = std::async(std::launch::async, [] {
        auto devices = std::make_shared<PipeDevices>();
        devices->add();
        ManualClock clock;
        ManualExecutor timers(clock);
        ManualMainQueue mainQueue;
        FakeLauncher launcher;
        // The services for watching devices, waking and tracing stay unset; the trigger has to
        // start without them.
        PinchTrigger::Services services;
        services.openBridge = [devices] { return openOver(devices); };
        services.mainQueue = &mainQueue;
        services.timers = &timers;
        services.log = [](PinchTrigger::LogLevel, const std::string&) {};
        PinchTrigger trigger(launcher, services);
        trigger.apply({2.0, 0.7, 1.5});
        trigger.start();
        Events events;
        events.square(300, true);
        for (int i = 0; i < 300; ++i) events.square(300 - (i % 100));
        // Writes from a thread of its own, as a full pipe blocks the writer until the reader has
        // taken something. That also lets frames arrive while the settings are applied.
        std::thread writer([&] { devices->write(0, events.take()); });
        for (int i = 0; i < 2000; ++i) {
            // Alternates between two values, so each call brings a real change.
            trigger.apply({i % 2 ? 1.5 : 2.0, 0.7, 1.5});
            mainQueue.drain();
        }
        // Before the stop, because the reader has to keep emptying the pipe for the writer to
        // finish.
        writer.join();
        trigger.stop();
        mainQueue.drain();
        return trigger.status() == Status::off();
    });
    if (done.wait_for(5s) != std::future_status::ready) {
        ADD_FAILURE() << "applying the settings and starting the pinch did not return within 5 s";
        // Leaves the process at once. Returning would destroy the future, whose destructor waits
        // for the task and so would hang as well.
        std::_Exit(1);
    }
    EXPECT_TRUE(done.get());
}

TEST_F(PinchTriggerTest, TheListeningLineWritesSizesWithAPoint) {
    // One whole and one fractional size: both are written with exactly one decimal.
    devices = {{0, true, 100, 62.5}};
    trigger().start();
    EXPECT_EQ(logged()[0], "N pinch: listening to 1 trackpad(s): built-in 100.0×62.5 mm");
}

// A touchpad unplugged in mid-pinch: the bridge ends its contacts, the gesture ends and the
// launcher settles instead of staying half open.
TEST_F(PinchTriggerTest, AnUnpluggedTouchpadEndsTheGesture) {
    auto pads = std::make_shared<PipeDevices>();
    pads->add();
    // Everything but the bridge stays fake. As no FakeBridge is opened, feed() cannot be used
    // here.
    PinchTrigger::Services s = services();
    s.openBridge = [pads] { return openOver(pads); };
    PinchTrigger trigger(launcher, s);
    trigger.start();
    ASSERT_EQ(trigger.status(), Status::running(1));
    Events events;
    events.square(300, true).square(250).square(220);
    pads->write(0, events.take());
    // The reader thread only queues work, so the queue is drained on this thread before each look.
    // The launcher is thus touched by one thread alone and needs no lock.
    const auto waitFor = [&](const std::function<bool()>& condition) {
        return waitUntil([&] {
            mainQueue.drain();
            return condition();
        });
    };
    // The begin and two updates: the gesture is well under way when the pad is pulled.
    ASSERT_TRUE(waitFor([&] { return launcher.calls.size() >= 3; }));
    EXPECT_EQ(launcher.calls[0], "begin no keyboard");
    EXPECT_EQ(launcher.currentPhase, LauncherPhase::interactive);
    pads->unplug(0);
    ASSERT_TRUE(waitFor([&] { return launcher.currentPhase != LauncherPhase::interactive; }));
    // The call starts with "end "; the speed depends on the stream and is left open.
    EXPECT_EQ(launcher.calls.back().rfind("end ", 0), 0u);
    trigger.stop();
}

// The whole road of a permission granted: the node's attributes change (udev's access list),
// the watcher on /dev/input tells the trigger, and a second later it runs.
TEST_F(PinchTriggerTest, AccessGrantedToTheNodeBringsRunning) {
    // The watcher is real here and reports through the Qt event loop, while the bridge behind the
    // trigger remains the fake one.
    ensureApplication<QCoreApplication>();
    TemporaryDirectory folder;
    const TouchpadDiscovery::Roots roots{folder.path() / "sys", folder.path() / "udev", folder.path() / "dev"};
    std::filesystem::create_directories(roots.devices);
    // The entry and its node exist before the watcher does, so their creation is not reported and
    // the change of mode is what brings the notice.
    writeSysfsTouchpad(roots.sysfs, "event5");
    { std::ofstream node(roots.devices / "event5"); }
    PinchTrigger::Services s = services();
    s.watchDevices = [roots](std::function<void()> onChange) -> std::unique_ptr<PinchTrigger::Observer> {
        // Ties the watcher's lifetime to the observer: when the trigger drops the observer, the
        // watching ends.
        struct Watching final : PinchTrigger::Observer {
            std::unique_ptr<MultitouchDeviceWatcher> watcher;
        };
        auto watching = std::make_unique<Watching>();
        watching->watcher = MultitouchDeviceWatcher::create(std::move(onChange), roots);
        return watching;
    };
    nextFailure = Failure::permissionDenied((roots.devices / "event5").string());
    PinchTrigger trigger(launcher, s);
    trigger.start();
    EXPECT_EQ(trigger.status().kind, Status::Kind::unavailable);
    EXPECT_NE(trigger.status().reason.find("no permission to read the trackpad"), std::string::npos);
    // Lifted before the mode changes, so that the reopen finds a device it may read.
    nextFailure.reset();
    ASSERT_EQ(chmod((roots.devices / "event5").c_str(), 0660), 0);
    QElapsedTimer waited;
    waited.start();
    // Only the notice needs real time. The second of delay after it runs on the manual clock.
    while (!loggedLine("N pinch: a multitouch device was added or removed") && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    timers.advance(1s);
    EXPECT_EQ(trigger.status(), Status::running(1));
}
