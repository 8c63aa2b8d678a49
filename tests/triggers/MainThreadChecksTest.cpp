// The triggers are main-thread objects: their timers' ticks, their queued work, their settings
// calls, the hint's close and the device watcher's teardown end the program when they run on
// another thread, as every controller does, instead of corrupting Qt's state later.
#include "Kestrane/triggers/GestureHintController.h"
#include "Kestrane/triggers/GestureHintView.h"
#include "Kestrane/triggers/HotCornerTrigger.h"
#include "Kestrane/triggers/LaunchpadKeyTrigger.h"
#include "Kestrane/triggers/PinchTrigger.h"
#include "Kestrane/triggers/SystemGestures.h"
#include "MultitouchBridge/MultitouchDeviceWatcher.h"
#include "support/Application.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "triggers/FakeKeyGrabber.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

namespace kestrane {
namespace {

using namespace std::chrono_literals;

// EXPECT_DEATH searches the dying process's error output for this text, so a crash for some other
// reason, with other output, fails the test.
constexpr const char* offTheMainThread = "used off the main thread";

// Joins before returning, so the work may capture the caller's locals by reference: they are still
// alive while it runs, and a scope's objects are destroyed on the main thread afterwards.
void onAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

class MainThreadChecksTest : public ::testing::Test {
protected:
    // Each death test runs again in a new process of its own: forking this one, which has
    // threads, is not safe.
    MainThreadChecksTest() {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        test::ensureApplication<QApplication>();
    }

    // Declared before the executor, which is built on a reference to it.
    ManualClock clock;
    test::ManualExecutor timers{clock};
};

TEST_F(MainThreadChecksTest, TheHotCornersPollAndSettings) {
    // The pointer rests at (500, 500), well inside the 1440 by 900 screen, and no button is down.
    // Nothing here sets off a corner, so what ends the program is the poll running on the wrong
    // thread.
    HotCornerTrigger::Sources sources;
    sources.pointer = [] { return QPoint(500, 500); };
    sources.screens = [] { return std::vector<QRect>{QRect(0, 0, 1440, 900)}; };
    sources.buttonsDown = [] { return std::optional<bool>(false); };
    // The statement runs in the child process, so the trigger is built there and the parent's
    // timers and clock stay untouched for the next case.
    EXPECT_DEATH(
        {
            HotCornerTrigger trigger([] {}, sources, &timers, &clock);
            trigger.configure({HotCornerDetector::Corner::topLeft}, 0.25);
            onAnotherThread([&] { timers.advance(50ms); });
        },
        offTheMainThread);
    // No timer is advanced here: the settings call itself has to notice the thread.
    EXPECT_DEATH(
        {
            HotCornerTrigger trigger([] {}, sources, &timers, &clock);
            onAnotherThread([&] { trigger.configure({HotCornerDetector::Corner::topLeft}, 0.25); });
        },
        offTheMainThread);
}

TEST_F(MainThreadChecksTest, TheLaunchpadKeysSettingsRecordingAndQueuedAction) {
    test::ScopedEnvironment session{"XDG_SESSION_TYPE", "x11"};
    test::FakeKeyGrabber::Shared server;
    test::ManualMainQueue queue;
    // Gives each case a new trigger with nothing configured, while the grabber's state and the
    // queue stay shared through the references.
    auto make = [&] {
        return std::make_unique<LaunchpadKeyTrigger>([] {}, std::make_unique<test::FakeKeyGrabber>(server), &queue);
    };
    EXPECT_DEATH(
        {
            auto trigger = make();
            onAnotherThread([&] { trigger->configure(true, 131); });
        },
        offTheMainThread);
    EXPECT_DEATH(
        {
            auto trigger = make();
            onAnotherThread([&] { trigger->recordNextKey([](std::int64_t) {}); });
        },
        offTheMainThread);
    EXPECT_DEATH(
        {
            auto trigger = make();
            onAnotherThread([&] { trigger->cancelRecording(); });
        },
        offTheMainThread);
    // The key's action is queued by the filter; it runs where the queue is drained.
    EXPECT_DEATH(
        {
            auto trigger = make();
            trigger->configure(true, 131);
            trigger->handle({true, 212, 0, 1});
            onAnotherThread([&] { queue.drain(); });
        },
        offTheMainThread);
    // The filter itself may run anywhere.
    auto trigger = make();
    trigger->configure(true, 131);
    // The queue is not drained afterwards, so the action stays queued and just the filter runs on
    // the other thread. True means that the filter took the key.
    onAnotherThread([&] { EXPECT_TRUE(trigger->handle({true, 212, 0, 1})); });
}

TEST_F(MainThreadChecksTest, TheSystemGestureWatchsTick) {
    using Daemon = SystemGestures::Daemon;
    // The watch is kept in a variable so that it is still going when the clock moves. Advancing
    // the manual executor runs the due tick on the thread that calls it.
    EXPECT_DEATH(
        {
            SystemGestures gestures([] { return std::optional<Daemon>(); }, &timers);
            auto watch = gestures.beginWatching();
            onAnotherThread([&] { timers.advance(1s); });
        },
        offTheMainThread);
}

TEST_F(MainThreadChecksTest, TheGestureHintsClose) {
    using Daemon = SystemGestures::Daemon;
    SystemGestures gestures([] { return std::optional<Daemon>(); }, &timers);
    GestureHintController::Environment environment;
    environment.gestures = &gestures;
    environment.timers = &timers;
    environment.clock = &clock;
    // The same executor serves as timers and as loader, so one runUntilIdle also completes the
    // loading of the names.
    environment.loader = &timers;
    environment.loadNames = [](const std::string&) { return TrackpadSettingsNames{}; };
    environment.openSettings = [](const Daemon&) { return true; };
    environment.reduceMotion = [] { return false; };
    // Showing the hint and finishing its loading happen on the main thread, which leaves the close
    // as the one step made elsewhere.
    EXPECT_DEATH(
        {
            GestureHintController hint(environment);
            hint.show();
            timers.runUntilIdle();
            onAnotherThread([&] { hint.view()->onClose(); });
        },
        offTheMainThread);
}

TEST_F(MainThreadChecksTest, TheDeviceWatchersTeardown) {
    test::TemporaryDirectory folder;
    std::filesystem::create_directories(folder / "dev");
    std::filesystem::create_directories(folder / "sys");
    // The watcher looks for devices below these temporary folders instead of the machine's own, so
    // the result does not depend on the hardware. The udev folder is named but not created.
    TouchpadDiscovery::Roots roots;
    roots.sysfs = folder / "sys";
    roots.udevData = folder / "udev";
    roots.devices = folder / "dev";
    // If no watcher could be made, the ASSERT would return out of the statement, and EXPECT_DEATH
    // counts that as a failure too.
    EXPECT_DEATH(
        {
            auto watcher = PinchTrigger::holdOnMainThread("MultitouchDeviceWatcher",
                                                          MultitouchDeviceWatcher::create([] {}, roots));
            ASSERT_NE(watcher, nullptr);
            onAnotherThread([&] { watcher.reset(); });
        },
        offTheMainThread);
    // On the main thread it goes quietly.
    auto watcher =
        PinchTrigger::holdOnMainThread("MultitouchDeviceWatcher", MultitouchDeviceWatcher::create([] {}, roots));
    ASSERT_NE(watcher, nullptr);
    watcher.reset();
}

}  // namespace
}  // namespace kestrane
