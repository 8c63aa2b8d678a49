/*
 * Feeds synthetic XInput motion events to a SmoothScrollFilter and checks the scroll points it
 * hands out. The filter keeps the last position of each valuator, turns the difference to the next
 * report into points stamped with the report's time, and holds them until take() asks for
 * everything up to a given time. Native events are never consumed, so Qt still sees them. The
 * fixture registers a touchpad, whose deltas are kept, and a mouse, whose position is merely
 * followed.
 */
#include "input/SmoothScrollFilter.h"
#include "support/XInputEvents.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;

namespace {

// The filter and the bytes have to agree on this number; one test adds 1 to it to stand for
// another extension.
constexpr std::uint8_t opcode = 131;
constexpr int touchpadID = 11;
constexpr int mouseID = 12;
constexpr int vertical = 2;
constexpr int horizontal = 3;

class SmoothScrollFilterTest : public ::testing::Test {
protected:
    SmoothScrollFilterTest() {
        SmoothScrollFilter::Device touchpad;
        // Each axis holds its valuator number, its increment and its last known position. Starting
        // at 100, a first report of 104.5 counts as 4.5 units, not 104.5.
        touchpad.vertical = {vertical, 15, 100.0};
        touchpad.horizontal = {horizontal, 15, 0.0};
        touchpad.isTouchpad = true;
        filter.setDevice(touchpadID, touchpad);
        SmoothScrollFilter::Device mouse;
        mouse.vertical = {vertical, 15, 0.0};
        filter.setDevice(mouseID, mouse);
    }

    // Returns what the filter tells Qt: true would stop the event there, false lets it go on.
    bool feed(int device, std::uint32_t time, const std::map<int, double>& valuators) {
        auto bytes = xiMotion(opcode, device, time, valuators);
        return filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), bytes.data(), nullptr);
    }

    SmoothScrollFilter filter{opcode};
};

}  // namespace

TEST_F(SmoothScrollFilterTest, ATouchpadsValuatorsBecomeTimedPointsThatFollowTheContent) {
    // Fingers moving up scroll down: the vertical valuator grows, the content moves up.
    EXPECT_FALSE(feed(touchpadID, 1000, {{vertical, 104.5}}));
    EXPECT_FALSE(feed(touchpadID, 1008, {{vertical, 104.75}, {horizontal, -2}}));
    EXPECT_FALSE(feed(touchpadID, 1016, {{vertical, 110}}));
    // Only what happened up to the wheel event's time is taken, and only once.
    EXPECT_EQ(filter.take(touchpadID, 1000), QPointF(0, -4.5));
    EXPECT_EQ(filter.take(touchpadID, 1000), QPointF(0, 0));
    // A wheel event that Qt dropped (its angle rounded to nothing) leaves its share to the next.
    EXPECT_EQ(filter.take(touchpadID, 1016), QPointF(2, -5.5));
    EXPECT_EQ(filter.device(touchpadID)->vertical.position, 110.0);
    // Scrolling whose wheel events went to another window is not claimed after a quiet spell.
    feed(touchpadID, 2000, {{vertical, 120}});
    // The 10 units reported at 2000 are 150 ms old by now and are dropped, but the position still
    // moved to 120, so this report counts as 1.
    feed(touchpadID, 2150, {{vertical, 121}});
    EXPECT_EQ(filter.take(touchpadID, 2150), QPointF(0, -1));
}

TEST_F(SmoothScrollFilterTest, OtherDevicesAndEventsAreLeftToQt) {
    // A mouse wheel moves its valuator too, but keeps Qt's notches.
    feed(mouseID, 1000, {{vertical, 15}});
    // Empty rather than zero: the filter has no say over this device, and the caller keeps Qt's
    // own delta.
    EXPECT_FALSE(filter.take(mouseID, 1000));
    EXPECT_EQ(filter.device(mouseID)->vertical.position, 15.0);
    EXPECT_FALSE(filter.take(99, 1000));
    // Another extension's event, a core event and a non-motion event pass untouched.
    auto other = xiMotion(opcode + 1, touchpadID, 1000, {{vertical, 200}});
    EXPECT_FALSE(filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), other.data(), nullptr));
    xcb_generic_event_t core{};
    // A core motion event has its own type and is not a generic event, so it carries no extension
    // data to read.
    core.response_type = XCB_MOTION_NOTIFY;
    EXPECT_FALSE(filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &core, nullptr));
    EXPECT_FALSE(filter.nativeEventFilter(QByteArrayLiteral("windows_generic_MSG"), other.data(), nullptr));
    // Had one of the events been read, the move from 100 to 200 would show up here as -100 points.
    EXPECT_EQ(filter.take(touchpadID, 2000), QPointF(0, 0));
}

TEST_F(SmoothScrollFilterTest, IncrementsScaleToFifteenPointsAndSignedOnesFlip) {
    struct Case {
        double increment;
        double move;
        double points;
    };
    // The points are the move times -15 divided by the increment: 8 units at 120 give -1, and 3
    // units at -15 give +3.
    for (const Case& c : {Case{15, 15, -15}, Case{120, 8, -1}, Case{-15, 3, 3}, Case{1, 1, -15}}) {
        // A new filter for each case, so that no position or pending points carry over.
        SmoothScrollFilter f(opcode);
        SmoothScrollFilter::Device device;
        device.vertical = {vertical, c.increment, 0.0};
        device.isTouchpad = true;
        f.setDevice(touchpadID, device);
        auto bytes = xiMotion(opcode, touchpadID, 5, {{vertical, c.move}});
        f.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), bytes.data(), nullptr);
        EXPECT_EQ(f.take(touchpadID, 5), QPointF(0, c.points)) << c.increment;
    }
}

TEST_F(SmoothScrollFilterTest, AnUnknownPositionIsOnlyRecordedAndTimesWrapAround) {
    SmoothScrollFilter::Device device;
    // With no known position there is nothing to subtract the first report from, so 50 becomes the
    // starting point instead of a jump of 50.
    device.vertical = {vertical, 15, std::nullopt};
    device.isTouchpad = true;
    filter.setDevice(touchpadID, device);
    feed(touchpadID, 0xFFFFFFF0u, {{vertical, 50}});
    EXPECT_EQ(filter.take(touchpadID, 0xFFFFFFF0u), QPointF(0, 0));
    // The server's millisecond clock wraps after 49.7 days; a sample just after still counts.
    feed(touchpadID, 0xFFFFFFF8u, {{vertical, 53}});
    feed(touchpadID, 4, {{vertical, 55}});
    // At time 2 the sample from 0xFFFFFFF8 is 10 ms old and the one at 4 is still to come, so the
    // move from 50 to 53 is taken alone. Comparing the raw numbers would put the older sample in
    // the future.
    EXPECT_EQ(filter.take(touchpadID, 2), QPointF(0, -3));
    EXPECT_EQ(filter.take(touchpadID, 4), QPointF(0, -2));
}

TEST_F(SmoothScrollFilterTest, TouchpadsAreKnownByTheirScrollMethodsOrName) {
    struct Case {
        std::string name;
        std::string methods;
        bool synaptics;
        bool touchpad;
    };
    // The explicit length keeps the zero bytes; built from the bare literal, the string would end
    // at the first of them.
    const std::string twoFinger("\1\0\0", 3);
    const std::string edge("\0\1\0", 3);
    const std::string button("\0\0\1", 3);
    // The first or second method byte, the flag or a telling name is enough by itself; the third
    // byte alone is not.
    for (const Case& c :
         {Case{"SynPS/2 Synaptics TouchPad", "", false, true}, Case{"ELAN0501:00 04F3:3060", twoFinger, false, true},
          Case{"ETPS/2 Elantech", edge, false, true}, Case{"TPPS/2 IBM TrackPoint", button, false, false},
          Case{"Logitech USB Receiver", "", false, false}, Case{"bcm5974", "", true, true},
          Case{"Apple Inc. Magic Trackpad", "", false, true}}) {
        EXPECT_EQ(SmoothScrollFilter::looksLikeTouchpad(c.name, c.methods, c.synaptics), c.touchpad) << c.name;
    }
}

TEST_F(SmoothScrollFilterTest, ItIsTheCurrentSourceOnlyWhileInstalled) {
    {
        SmoothScrollFilter installed(opcode);
        PreciseScrollSource::setCurrent(&installed);
        EXPECT_EQ(PreciseScrollSource::current(), &installed);
    }
    // Destroying the filter also withdrew it as the current source, so no dangling pointer is left
    // for the next reader.
    EXPECT_EQ(PreciseScrollSource::current(), nullptr);
}
