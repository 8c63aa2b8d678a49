/*
 * Feeds hand-made wheel events into a ScrollInput and checks the ScrollEvents it delivers: notch
 * counts for a mouse wheel, phased gestures for a touchpad. Each event carries its own millisecond
 * timestamp, while the idle gap that ends a gesture runs on a manual clock, so a test has to
 * advance that clock in step with the timestamps. Exact touchpad deltas come from the current
 * PreciseScrollSource, a fake the fixture registers; one test replaces it with a real
 * SmoothScrollFilter fed with X input bytes. Delivered events collect in one vector, which the
 * tests read by index.
 */
#include "input/ScrollInput.h"
#include "input/SmoothScrollFilter.h"
#include "support/ManualExecutor.h"
#include "support/XInputEvents.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

using namespace kestrane;
using namespace kestrane::test;
using namespace std::chrono_literals;

namespace {

// Does nothing when an application exists, so every fixture can call it. The application is never
// deleted and serves the tests that follow.
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // QGuiApplication keeps a reference to argc and the argv pointers for as long as it lives, so
    // they are static. The count of 3 leaves out the closing nullptr.
    static int argc = 3;
    static char name[] = "input_tests";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    new QGuiApplication(argc, argv);
}

// Fine deltas per event time, as the X11 filter would give them for one device.
class FakeSource final : public PreciseScrollSource {
public:
    // An empty optional means the device is not this source's; a zero point means it is, but
    // nothing was due. With entries at 1000 and 1010, a take at 1000 returns the first and leaves
    // the second for later.
    std::optional<QPointF> take(int deviceId, std::uint64_t time) override {
        if (deviceId != device) return std::nullopt;
        QPointF sum;
        // The map is ordered by time, so the loop can stop at the first later entry. Erasing
        // yields the next iterator, which is why the header has no increment.
        for (auto it = pending.begin(); it != pending.end() && it->first <= time;) {
            sum += it->second;
            it = pending.erase(it);
        }
        return sum;
    }
    // Equals the system ID given to the touchpad below; with another number its events would find
    // no exact deltas here.
    int device = 11;
    std::map<std::uint64_t, QPointF> pending;
};

class ScrollInputTest : public ::testing::Test {
protected:
    ScrollInputTest() {
        ensureApplication();
        PreciseScrollSource::setCurrent(&source);
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // source still exists.
    ~ScrollInputTest() override { PreciseScrollSource::setCurrent(nullptr); }

    // Takes the angle before the pixels, the reverse of QWheelEvent's own order.
    static std::unique_ptr<QWheelEvent> wheel(
        QPoint angle, QPoint pixels, std::uint64_t ms, Qt::ScrollPhase phase = Qt::NoScrollPhase,
        const QPointingDevice* device = QPointingDevice::primaryPointingDevice()) {
        auto event = std::make_unique<QWheelEvent>(QPointF(10, 10), QPointF(10, 10), pixels, angle, Qt::NoButton,
                                                   Qt::NoModifier, phase, false, Qt::MouseEventNotSynthesized, device);
        // The constructor takes no timestamp. ScrollInput reports this one in seconds, so 1010
        // becomes 1.01.
        event->setTimestamp(ms);
        return event;
    }

    ManualClock clock;
    ManualExecutor timers{clock};
    FakeSource source;
    QPointingDevice touchpad{"Touchpad",
                             11,
                             QInputDevice::DeviceType::TouchPad,
                             QPointingDevice::PointerType::Finger,
                             QInputDevice::Capability::Position | QInputDevice::Capability::Scroll,
                             2,
                             3};
    // Declared before the input whose callback appends to it, so it is destroyed after it.
    std::vector<ScrollEvent> delivered;
    ScrollInput input{timers, [this](const ScrollEvent& e) { delivered.push_back(e); }};
};

}  // namespace

TEST_F(ScrollInputTest, AMouseWheelCountsNotchesWithoutPhases) {
    // Qt counts 120 angle units to a notch, so -120 gives -1 and the -15 below gives -0.125.
    input.handle(*wheel({0, -120}, {}, 1000));
    input.handle(*wheel({-15, 0}, {}, 1010));  // an eighth of a notch from a high-resolution wheel
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0], (ScrollEvent{0, -1, false, ScrollEvent::none, ScrollEvent::none, 1.0}));
    EXPECT_EQ(delivered[1].deltaX, -0.125);
    EXPECT_TRUE(delivered[1].isWheel());
    EXPECT_FALSE(input.inGesture());
    // A wheel opens no gesture, so no end may be waiting on the timers.
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
}

TEST_F(ScrollInputTest, ATouchpadGestureBeginsAfterQuietAndEndsAfterTheIdleGap) {
    // Qt's coarse angles are replaced by the exact scrolling of the device.
    source.pending = {{1000, QPointF(-2.5, 0)}, {1010, QPointF(-4.25, 0.5)}, {1105, QPointF(-1, 0)}};
    input.handle(*wheel({-16, 0}, {}, 1000, Qt::NoScrollPhase, &touchpad));
    // Moves the idle timer's clock by the same 10 ms that separate the two timestamps.
    timers.advance(10ms);
    input.handle(*wheel({-32, 0}, {}, 1010, Qt::NoScrollPhase, &touchpad));
    // 95 ms without an event: still the same gesture.
    timers.advance(95ms);
    input.handle(*wheel({-8, 0}, {}, 1105, Qt::NoScrollPhase, &touchpad));
    // One millisecond short of the 100 ms gap. By now 194 ms have passed since the second event,
    // so the third must have restarted the wait.
    timers.advance(99ms);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0], (ScrollEvent{-2.5, 0, true, ScrollEvent::began, ScrollEvent::none, 1.0}));
    EXPECT_EQ(delivered[1], (ScrollEvent{-4.25, 0.5, true, ScrollEvent::changed, ScrollEvent::none, 1.01}));
    EXPECT_EQ(delivered[2].phase, ScrollEvent::changed);
    EXPECT_TRUE(input.inGesture());
    // The gap passes: the fingers lifted when they last moved.
    timers.advance(1ms);
    ASSERT_EQ(delivered.size(), 4u);
    // The end carries the last event's time, 1.105, although the timer fires 100 ms after it.
    EXPECT_EQ(delivered[3], (ScrollEvent{0, 0, true, ScrollEvent::ended, ScrollEvent::none, 1.105}));
    EXPECT_FALSE(input.inGesture());
    // The next event begins a new gesture.
    input.handle(*wheel({0, 8}, {}, 2000, Qt::NoScrollPhase, &touchpad));
    EXPECT_EQ(delivered.back().phase, ScrollEvent::began);
}

TEST_F(ScrollInputTest, PixelDeltasWithoutPhasesAreATouchpadToo) {
    // The pixel delta of 3 is delivered as it is; the angle of 24 would have been a fifth of a
    // notch.
    input.handle(*wheel({0, 24}, {0, 3}, 500));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], (ScrollEvent{0, 3, true, ScrollEvent::began, ScrollEvent::none, 0.5}));
    // Ends the gesture without waiting for the gap and takes the pending timer with it. A second
    // call finds no gesture and delivers nothing.
    input.endGesture();
    EXPECT_EQ(delivered.back().phase, ScrollEvent::ended);
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
    input.endGesture();
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(ScrollInputTest, ThePlatformsOwnPhasesAreKept) {
    struct Case {
        Qt::ScrollPhase phase;
        std::uint8_t expected;
        std::uint8_t momentum;
    };
    for (const Case& c : {Case{Qt::ScrollBegin, ScrollEvent::began, ScrollEvent::none},
                          Case{Qt::ScrollUpdate, ScrollEvent::changed, ScrollEvent::none},
                          Case{Qt::ScrollEnd, ScrollEvent::ended, ScrollEvent::none},
                          Case{Qt::ScrollMomentum, ScrollEvent::none, ScrollEvent::changed}}) {
        // Cleared for each case, so that index 0 is the event just handled.
        delivered.clear();
        input.handle(*wheel({0, 40}, {0, 5}, 100, c.phase));
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].phase, c.expected);
        EXPECT_EQ(delivered[0].momentumPhase, c.momentum);
        EXPECT_TRUE(delivered[0].hasPreciseDeltas);
        EXPECT_EQ(delivered[0].deltaY, 5);
    }
    // Phases from the platform leave no gesture of the input's own open.
    EXPECT_FALSE(input.inGesture());
}

TEST_F(ScrollInputTest, ARealTouchpadsBytesReachTheGestureThroughTheFilter) {
    SmoothScrollFilter filter(131);
    SmoothScrollFilter::Device device;
    device.horizontal = {3, 15, 0.0};
    device.isTouchpad = true;
    filter.setDevice(11, device);
    // Takes the place of the fixture's fake source. The filter is a local, so it goes before the
    // fixture's destructor runs.
    PreciseScrollSource::setCurrent(&filter);
    // Fingers move left: the horizontal valuator grows by 0.1 per report, which Qt rounds to no
    // wheel event at all, then by 2.
    for (std::uint32_t t = 0; t < 5; ++t) {
        // Valuators carry absolute positions, so the reports read 0.1, 0.2 and so on up to 0.5,
        // not 0.1 each time.
        auto bytes = xiMotion(131, 11, 1000 + t * 8, {{3, 0.1 * (t + 1)}});
        filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), bytes.data(), nullptr);
    }
    auto bytes = xiMotion(131, 11, 1040, {{3, 2.5}});
    filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), bytes.data(), nullptr);
    input.handle(*wheel({-16, 0}, {}, 1040, Qt::NoScrollPhase, &touchpad));
    ASSERT_EQ(delivered.size(), 1u);
    // The position went from 0 to 2.5 in all, and an increment of 15 makes one unit one point,
    // with the sign turned. The tolerance allows for summing differences of inexact tenths.
    EXPECT_NEAR(delivered[0].deltaX, -2.5, 1e-6);
    EXPECT_EQ(delivered[0].phase, ScrollEvent::began);
}

TEST_F(ScrollInputTest, NoEndArrivesOnceTheInputIsGone) {
    int ended = 0;
    {
        // Destroyed at the end of the inner block, while the gesture begun here has not ended.
        ScrollInput shortLived(timers, [&](const ScrollEvent& e) { ended += e.has(ScrollEvent::ended); });
        shortLived.handleUnphased(0, 4, 1);
    }
    // Runs well past the 100 ms gap. The count stays 0 only if destruction neither sends an end
    // itself nor leaves a job that does.
    timers.advance(1s);
    EXPECT_EQ(ended, 0);
}
