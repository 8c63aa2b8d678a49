/*
 * Checks when a watcher on a device folder reports a change, using a temporary tree in place of
 * /dev/input and sysfs. A test makes, alters or removes nodes and then runs the Qt event loop,
 * which delivers the watcher's callback on the test's own thread. The callback only adds to a
 * counter, and the tests compare its total.
 */
#include "TouchpadStreams.h"
#include "support/Application.h"
#include "support/TemporaryDirectory.h"

#include "MultitouchBridge/MultitouchDeviceWatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

using namespace kestrane;
using namespace kestrane::test;

namespace {

void touch(const std::filesystem::path& path) { std::ofstream file(path); }

class MultitouchDeviceWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The watcher is driven by the Qt event loop, so the application object has to exist
        // before one is made. The device folder must exist too, as no watcher is created without
        // it.
        ensureApplication<QCoreApplication>();
        roots = {directory.path() / "sys", directory.path() / "udev", directory.path() / "dev/input"};
        std::filesystem::create_directories(roots.devices);
        std::filesystem::create_directories(roots.sysfs / "class/input");
    }

    // The callback refers to the fixture. It runs inside processEvents on this thread, so a plain
    // int is enough for the count.
    std::unique_ptr<MultitouchDeviceWatcher> watch() {
        return MultitouchDeviceWatcher::create([this] { ++changes; }, roots);
    }
    // A touchpad as the kernel adds one: its sysfs entry first, then its node.
    void plug(const std::string& name) {
        writeSysfsTouchpad(roots.sysfs, name);
        touch(roots.devices / name);
    }
    // Runs the event loop until `count` changes came, for at most `limit`; returns the count.
    int settle(int count, int limitMs = 5000) {
        // The count is the total since the test began, not what this call added, hence settle(1)
        // and later settle(2). The loop ends as soon as the total is reached, so a surplus change
        // may show only in a later quiet().
        QElapsedTimer timer;
        timer.start();
        while (changes < count && timer.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return changes;
    }
    // Nothing is to come: the loop runs for a short bounded while.
    int quiet() { return settle(1000, 300); }

    TemporaryDirectory directory;
    TouchpadDiscovery::Roots roots;
    int changes = 0;
};

}  // namespace

TEST_F(MultitouchDeviceWatcherTest, APluggedTouchpadCountsOnceAndPresentOnesNot) {
    plug("event5");
    auto watcher = watch();
    ASSERT_TRUE(watcher);
    EXPECT_EQ(quiet(), 0);
    plug("event7");
    // Lands in the folder next to a real touchpad and must not add a second change.
    touch(roots.devices / "mouse3");
    EXPECT_EQ(settle(1), 1);
    EXPECT_EQ(quiet(), 1);
}

TEST_F(MultitouchDeviceWatcherTest, TwoTouchpadsInOneBatchCountOnce) {
    auto watcher = watch();
    ASSERT_TRUE(watcher);
    // Both nodes appear before the event loop runs, so the watcher sees them together and must
    // report once, not once per node.
    plug("event7");
    plug("event8");
    EXPECT_EQ(settle(1), 1);
    EXPECT_EQ(quiet(), 1);
}

TEST_F(MultitouchDeviceWatcherTest, KeyboardsAndOtherNodesDoNotCount) {
    auto watcher = watch();
    ASSERT_TRUE(watcher);
    // The node has a sysfs entry that says keyboard, so it can be ruled out. js0 has no entry but
    // is no event node, unlike event9 further down.
    writeSysfsDevice(roots.sysfs, "event0", "120013", "0",
                     "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe", "0", "0011", "13:64");
    touch(roots.devices / "event0");
    std::filesystem::create_directories(roots.devices / "by-id");
    touch(roots.devices / "js0");
    EXPECT_EQ(quiet(), 0);
}

TEST_F(MultitouchDeviceWatcherTest, RemovalAndPermissionsOfAKnownTouchpadCount) {
    plug("event5");
    plug("event6");
    auto watcher = watch();
    ASSERT_TRUE(watcher);
    // udev grants access after the node exists: an attribute change.
    ASSERT_EQ(chmod((roots.devices / "event5").c_str(), 0640), 0);
    // Waits for the first change before the removal; made together, the two could be merged into
    // one report.
    EXPECT_EQ(settle(1), 1);
    std::filesystem::remove(roots.devices / "event6");
    EXPECT_EQ(settle(2), 2);
    EXPECT_EQ(quiet(), 2);
}

TEST_F(MultitouchDeviceWatcherTest, ANodeWhoseSysfsEntryIsGoneCounts) {
    auto watcher = watch();
    ASSERT_TRUE(watcher);
    // Without a sysfs entry the node cannot be classified. It is reported rather than ignored, so
    // that a touchpad is not missed.
    touch(roots.devices / "event9");
    EXPECT_EQ(settle(1), 1);
}

TEST_F(MultitouchDeviceWatcherTest, NothingAfterTeardownAndNoWatcherWithoutTheFolder) {
    auto watcher = watch();
    ASSERT_TRUE(watcher);
    plug("event7");
    // The node was made but the event loop has not run yet, so a notice may be pending. Destroying
    // the watcher must discard it.
    watcher.reset();
    EXPECT_EQ(quiet(), 0);
    roots.devices = directory.path() / "missing";
    EXPECT_FALSE(watch());
}
