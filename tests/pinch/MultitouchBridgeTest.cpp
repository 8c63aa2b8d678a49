/*
 * Runs the bridge and the touchpad search without real hardware. In the bridge tests PipeDevices
 * stands in for the touchpads: a test adds its pads, opens the bridge on them, starts it with two
 * callbacks and then writes event streams built with Events. The callbacks arrive on the bridge's
 * reader thread, so a test polls with waitUntil before it looks at what came. The discovery tests
 * build a small sysfs and udev tree in a temporary folder and check which entries are taken for
 * touchpads.
 */
#include "TouchpadStreams.h"
#include "support/TemporaryDirectory.h"
#include "support/Wait.h"

#include "MultitouchBridge/MultitouchBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace kestrane;
using namespace kestrane::test;
using Phase = TouchContact::Phase;

namespace {

// What the bridge's callbacks received, from its reader thread.
struct Received {
    // Guards both vectors: the callbacks append on the reader thread while the test thread polls
    // the count and copies the frames.
    std::mutex mutex;
    std::vector<TouchFrame> frames;
    std::vector<MultitouchBridge::Failure> failures;

    MultitouchBridge::FrameCallback onFrame() {
        return [this](const TouchFrame& frame) {
            std::lock_guard lock(mutex);
            frames.push_back(frame);
        };
    }
    MultitouchBridge::FailureCallback onFailure() {
        return [this](const MultitouchBridge::Failure& failure) {
            std::lock_guard lock(mutex);
            failures.push_back(failure);
        };
    }
    std::size_t frameCount() {
        std::lock_guard lock(mutex);
        return frames.size();
    }
    // Returns a snapshot, so a test can check frames one by one without holding the lock against
    // the reader.
    std::vector<TouchFrame> copy() {
        std::lock_guard lock(mutex);
        return frames;
    }
};

// Turns a failed open into a null pointer, which a test can check with one ASSERT. The reason for
// the failure is lost on the way, so OpenFailures calls open directly.
std::unique_ptr<MultitouchBridge> openBridge(const std::shared_ptr<PipeDevices>& devices) {
    auto opened = MultitouchBridge::open(devices);
    if (!opened) return nullptr;
    return std::move(*opened);
}

}  // namespace

TEST(MultitouchBridge, TwoTouchpadsGiveTheirOwnSources) {
    auto devices = std::make_shared<PipeDevices>();
    devices->add(true);
    // The y axis has resolution 0, so its height cannot be computed and the fallback of 76.8 mm is
    // expected below. The width is 2400 / 20 = 120 mm.
    devices->add(false, {{0, 2400, 20}, {0, 1500, 0}, 10});
    auto bridge = openBridge(devices);
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->devices(),
              (std::vector<MultitouchBridge::Device>{{0, true, 100.0, 62.5}, {1, false, 120.0, 76.8}}));
    Received received;
    bridge->start(received.onFrame(), received.onFailure());
    Events a, b;
    devices->write(0, a.square(200, true).take());
    // The first pad's frame must have arrived before the second pad is written to. Otherwise the
    // order of the two frames, which the indices below depend on, would be open.
    ASSERT_TRUE(waitUntil([&] { return received.frameCount() == 1; }));
    devices->write(1, b.slot(0).id(7).at(1200, 750).report().take());
    ASSERT_TRUE(waitUntil([&] { return received.frameCount() == 2; }));
    const auto frames = received.copy();
    EXPECT_EQ(frames[0].source, 0);
    EXPECT_EQ(frames[0].contacts.size(), 4u);
    EXPECT_EQ(frames[1].source, 1);
    // Positions are fractions of the pad's own axes: 1200 of 2400 and 750 of 1500 both give 0.5.
    // Scaled with the first pad's axes they would come out differently.
    EXPECT_EQ(frames[1].contacts, (std::vector<TouchContact>{{0, Phase::touching, 0.5, 0.5}}));
    EXPECT_DOUBLE_EQ(frames[0].timestamp, 100.0);
    bridge->stop();
}

TEST(MultitouchBridge, AReadEndingInsideAnEventWaitsForTheRest) {
    auto devices = std::make_shared<PipeDevices>();
    devices->add();
    auto bridge = openBridge(devices);
    ASSERT_TRUE(bridge);
    Received received;
    bridge->start(received.onFrame(), received.onFailure());
    Events e;
    // The last argument cuts the stream inside an event, and writeHeld sends what was kept back.
    // The reader has to join both parts: dropping the incomplete event or starting afresh at the
    // second part would garble the frame, and four contacts would not come out.
    devices->write(0, e.square(200, true).take(), 10);
    devices->writeHeld(0);
    ASSERT_TRUE(waitUntil([&] { return received.frameCount() == 1; }));
    EXPECT_EQ(received.copy()[0].contacts.size(), 4u);
}

TEST(MultitouchBridge, AnUnpluggedTouchpadEndsItsContacts) {
    auto devices = std::make_shared<PipeDevices>();
    devices->add();
    devices->add();
    auto bridge = openBridge(devices);
    ASSERT_TRUE(bridge);
    Received received;
    bridge->start(received.onFrame(), received.onFailure());
    Events e;
    devices->write(0, e.square(200, true).take());
    ASSERT_TRUE(waitUntil([&] { return received.frameCount() == 1; }));
    // The pad vanishes with four fingers still down. The bridge has to make up the end of the
    // touch itself, as no further events come from the device: one frame with the contacts
    // lifting, then one with them hovering, which makes three frames with the first.
    devices->unplug(0);
    // The lift, then the fingers gone.
    ASSERT_TRUE(waitUntil([&] { return received.frameCount() == 3; }));
    const auto frames = received.copy();
    for (const auto& c : frames[1].contacts) EXPECT_EQ(c.phase, Phase::lifting);
    for (const auto& c : frames[2].contacts) EXPECT_EQ(c.phase, Phase::hovering);
    // The loops above would also pass on a frame without contacts, so the size shows that all four
    // fingers were lifted.
    EXPECT_EQ(frames[1].contacts.size(), 4u);
    // The other touchpad goes on; no failure was reported.
    Events other;
    // A lost pad ends only its own stream. The reader must still serve source 1 and must not treat
    // the loss as a failure of the whole bridge.
    devices->write(1, other.square(100, true).take());
    ASSERT_TRUE(waitUntil([&] { return received.frameCount() == 4; }));
    EXPECT_EQ(received.copy()[3].source, 1);
    EXPECT_TRUE(received.failures.empty());
}

TEST(MultitouchBridge, TenBadFramesInARowReportLayoutChangedOnce) {
    auto devices = std::make_shared<PipeDevices>();
    devices->add();
    auto bridge = openBridge(devices);
    ASSERT_TRUE(bridge);
    Received received;
    bridge->start(received.onFrame(), received.onFailure());
    Events e;
    // Nine frames far beyond the axis, then a good one: no failure.
    e.slot(0).id(1).at(3600, 300).report();
    // Eight more after the one above make nine bad frames in a row, one short of the limit. The
    // good frame that follows sets the count back to zero; without that reset, the first bad frame
    // of the next batch would already be the tenth.
    for (int i = 0; i < 8; ++i) e.slot(0).at(3600 + i, 300).report();
    e.slot(0).at(600, 300).report();
    devices->write(0, e.take());
    // One frame, not ten: a bad frame is dropped and never reaches the frame callback.
    ASSERT_TRUE(waitUntil([&] { return received.frameCount() == 1; }));
    // Then ten in a row: once, and nothing more after it, good or bad.
    for (int i = 0; i < 25; ++i) e.slot(0).at(3600 + i, 300).report();
    e.slot(0).at(600, 300).report();
    devices->write(0, e.take());
    // The failure is set on the reader thread, so the condition takes the same lock as the
    // callback.
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard lock(received.mutex);
        return !received.failures.empty();
    }));
    // Once stop has returned no callback runs, so the failures can be read below without the lock.
    // The 25 bad frames hold two full runs of ten, so a count that merely started over after
    // reporting would have given a second failure.
    bridge->stop();
    EXPECT_EQ(received.failures, (std::vector<MultitouchBridge::Failure>{MultitouchBridge::Failure::layoutChanged()}));
    EXPECT_EQ(received.frameCount(), 1u);
}

TEST(MultitouchBridge, NoCallbackAfterStop) {
    auto devices = std::make_shared<PipeDevices>();
    devices->add();
    auto bridge = openBridge(devices);
    ASSERT_TRUE(bridge);
    // Atomic because the callback runs on the reader thread while the test thread reads and sets
    // these.
    std::atomic<int> calls = 0;
    std::atomic<bool> stopped = false;
    std::atomic<bool> lateCall = false;
    bridge->start(
        [&](const TouchFrame&) {
            if (stopped) lateCall = true;
            ++calls;
        },
        [](const MultitouchBridge::Failure&) {});
    Events e;
    e.square(200, true);
    // Queues many frames at once, with sizes from 200 down to 151 over and over, so that stop is
    // likely to come while the reader still has work.
    for (int i = 0; i < 200; ++i) e.square(200 - i % 50);
    devices->write(0, e.take());
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    bridge->stop();
    // Set only after stop has returned. A callback that starts later sees it and records itself in
    // lateCall, even if the counter comparison at the end would miss it.
    stopped = true;
    const int after = calls;
    // New input, a lost pad, a second stop and the destructor are each a chance for a late
    // callback. None may cause one, and stopping twice must be harmless.
    devices->write(0, e.square(100).take());
    devices->unplug(0);
    bridge->stop();  // again: nothing
    bridge.reset();
    EXPECT_EQ(calls, after);
    EXPECT_FALSE(lateCall);
}

TEST(MultitouchBridge, TheDestructorStopsTheReader) {
    auto devices = std::make_shared<PipeDevices>();
    devices->add();
    // Declared outside the inner scope, as the callback holds a reference to it and the bridge
    // must be gone first.
    std::atomic<int> calls = 0;
    {
        auto bridge = openBridge(devices);
        ASSERT_TRUE(bridge);
        bridge->start([&](const TouchFrame&) { ++calls; }, [](const MultitouchBridge::Failure&) {});
    }
    Events e;
    // Written after the bridge is destroyed without an explicit stop. A reader still running would
    // take this frame and count it.
    devices->write(0, e.square(200, true).take());
    EXPECT_EQ(calls, 0);
}

TEST(MultitouchBridge, OpenFailures) {
    // No devices at all is a failure of its own kind, distinct from devices that exist but cannot
    // be read.
    auto none = std::make_shared<PipeDevices>();
    auto result = MultitouchBridge::open(none);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), MultitouchBridge::Failure::noDevice());

    auto denied = std::make_shared<PipeDevices>();
    denied->add(true, standardPad, EACCES);
    // Two refused devices still give a single failure, and it names one path.
    denied->add(true, standardPad, EACCES);
    result = MultitouchBridge::open(denied);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), MultitouchBridge::Failure::permissionDenied("/dev/input/event3"));

    // One readable is enough; an unusable one is passed over.
    auto mixed = std::make_shared<PipeDevices>();
    mixed->add(true, standardPad, EACCES);
    mixed->add(true, standardPad, ENOTSUP);
    mixed->add(false);
    result = MultitouchBridge::open(mixed);
    ASSERT_TRUE(result);
    // The only usable pad was added third but gets the number 0: sources number the pads that were
    // opened, not the places in the list of devices.
    EXPECT_EQ((*result)->devices(), (std::vector<MultitouchBridge::Device>{{0, false, 100.0, 62.5}}));
}

TEST(MultitouchBridge, SizesFromTheAxes) {
    using Axes = EvdevFrameAssembler::Axes;
    // Size is (maximum - minimum) / resolution: 1200 / 12 = 100 mm and 750 / 12 = 62.5 mm.
    EXPECT_EQ(MultitouchBridge::device(2, true, Axes{{0, 1200, 12}, {0, 750, 12}, 5}),
              (MultitouchBridge::Device{2, true, 100.0, 62.5}));
    // A resolution of 0 gives the fallback width of 124.8 mm. The minimum counts too: (8900 + 100)
    // / 100 = 90 mm.
    EXPECT_EQ(MultitouchBridge::device(0, false, Axes{{0, 1200, 0}, {-100, 8900, 100}, 5}),
              (MultitouchBridge::Device{0, false, 124.8, 90.0}));
    // A negative resolution is treated like a missing one, and each axis falls back by itself.
    EXPECT_EQ(MultitouchBridge::device(0, false, Axes{{0, 1200, -3}, {0, 750, 0}, 5}),
              (MultitouchBridge::Device{0, false, 124.8, 76.8}));
}

// Finding touchpads

TEST(TouchpadDiscovery, ClassifiesAFixtureSysfsTree) {
    TemporaryDirectory root;
    const TouchpadDiscovery::Roots roots{root.path() / "sys", root.path() / "udev", root.path() / "dev"};
    writeSysfsTouchpad(roots.sysfs, "event5");
    // A touchscreen: the same axes, but it points directly.
    writeSysfsDevice(roots.sysfs, "event2", "b", "660800001000003", "e520 10000 0 0 0 0", "2", "0018", "13:66");
    // A keyboard: keys and LEDs, no absolute axes.
    writeSysfsDevice(roots.sysfs, "event0", "120013", "0",
                     "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe", "0", "0011", "13:64");
    // A semi-multitouch pad: a bounding box, not fingers.
    writeSysfsDevice(roots.sysfs, "event6", "b", "660800001000003", "e520 10000 0 0 0 0", "9", "0011", "13:70");
    // A tablet pen.
    writeSysfsDevice(roots.sysfs, "event7", "b", "660800001000003", "e521 10000 0 0 0 0", "0", "0003", "13:71");
    // An external touchpad (USB), listed after the built-in one.
    writeSysfsTouchpad(roots.sysfs, "event12", "0003");
    // An entry that is not an event node is skipped, though it lies in the same folder.
    std::filesystem::create_directories(roots.sysfs / "class/input/mouse0");

    // The udev folder does not exist yet, so this result rests on sysfs alone. The order is not
    // that of a plain string sort, which would put event12 before event5.
    EXPECT_EQ(TouchpadDiscovery::touchpads(roots),
              (std::vector<TouchpadDiscovery::Touchpad>{{"event5", roots.devices / "event5", 5, true},
                                                        {"event12", roots.devices / "event12", 12, false}}));
    // udev's word wins over the bus; a node udev does not call a touchpad is left out.
    std::filesystem::create_directories(roots.udevData);
    // udev's files are named after the device number, not the node. Each temporary stream is
    // closed at the end of its statement, so the text is on disk before the next search reads it.
    std::ofstream(roots.udevData / "c13:5")
        << "E:ID_INPUT=1\nE:ID_INPUT_TOUCHPAD=1\nE:ID_INPUT_TOUCHPAD_INTEGRATION=external\n";
    std::ofstream(roots.udevData / "c13:12") << "E:ID_INPUT=1\nE:ID_INPUT_MOUSE=1\n";
    EXPECT_EQ(TouchpadDiscovery::touchpads(roots),
              (std::vector<TouchpadDiscovery::Touchpad>{{"event5", roots.devices / "event5", 5, false}}));
    EXPECT_FALSE(TouchpadDiscovery::classify(roots, "event99"));
    EXPECT_FALSE(TouchpadDiscovery::known(roots, "event99"));
    // A keyboard is known as well: this asks whether sysfs has an entry for the name, not whether
    // it is a touchpad.
    EXPECT_TRUE(TouchpadDiscovery::known(roots, "event0"));
    // No sysfs at all: nothing.
    EXPECT_TRUE(
        TouchpadDiscovery::touchpads({root.path() / "none", root.path() / "none", root.path() / "none"}).empty());
}

TEST(TouchpadDiscovery, BitmapsAreReadFromTheRight) {
    // b is binary 1011, so bit 3 is set and bit 2 is not.
    EXPECT_TRUE(TouchpadDiscovery::bit("b", 3));
    EXPECT_FALSE(TouchpadDiscovery::bit("b", 2));
    // Words hold 64 bits and the rightmost is word 0. 0x110 is 272 = 4 × 64 + 16, so it is bit 16
    // of the fifth word from the right, 10000. 0x145 and 0x14a are bits 5 and 10 of the sixth,
    // e520.
    EXPECT_TRUE(TouchpadDiscovery::bit("e520 10000 0 0 0 0", 0x110));
    EXPECT_TRUE(TouchpadDiscovery::bit("e520 10000 0 0 0 0", 0x145));
    EXPECT_TRUE(TouchpadDiscovery::bit("e520 10000 0 0 0 0", 0x14a));
    EXPECT_FALSE(TouchpadDiscovery::bit("e520 10000 0 0 0 0", 0x140));
    EXPECT_FALSE(TouchpadDiscovery::bit("e520 10000 0 0 0 0", 5));
    // Empty text, text that is not hexadecimal and a bit beyond the last word all read as not set.
    EXPECT_FALSE(TouchpadDiscovery::bit("", 0));
    EXPECT_FALSE(TouchpadDiscovery::bit("zz", 0));
    EXPECT_FALSE(TouchpadDiscovery::bit("1", 1000));
    // The highest bit of a word: 127 = 64 + 63.
    EXPECT_TRUE(TouchpadDiscovery::bit("8000000000000000 0", 127));
    EXPECT_FALSE(TouchpadDiscovery::bit("10000000000000000 0", 64));  // a word too long for a long
}
