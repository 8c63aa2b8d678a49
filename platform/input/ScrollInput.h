#pragma once

#include "foundation/Executor.h"
#include "input/ScrollEvent.h"

#include <chrono>
#include <functional>
#include <memory>

class QWheelEvent;

namespace kestrane {

// Turns Qt's wheel events into `ScrollEvent`s, giving a touchpad's scrolling the phases that
// X11 does not report.
//
// Mapping of a wheel event:
// - With a phase from the platform (Wayland, macOS): began, changed and ended as given, Qt's
//   momentum as the momentum phase; deltas in points from the pixel delta.
// - Without one, from a touchpad: the deltas are the exact ones of `PreciseScrollSource`
//   (XInput 2's valuators), else Qt's pixel delta. A gesture begins with the first such event
//   after a quiet spell and ends `idleGap` after the last one: the fingers have lifted (or
//   rest). Then an `ended` event without deltas is delivered, stamped with the last event's
//   time, so the release speed is the fingers' speed when they last moved. No momentum
//   follows: X11 has none.
// - Otherwise a mouse wheel: angle deltas of 120 per notch become one line per notch, without
//   phases.
//
// Events are delivered synchronously from `handle`, the end of a gesture from the scheduler.
// Main thread only.
class ScrollInput {
public:
    // Touchpads report every 7 to 12.5 ms while the fingers move (80 to 140 Hz); 100 ms is eight
    // to fourteen silent reports, which a moving finger never leaves, and the content starts to
    // settle within a tenth of a second of the lift.
    static constexpr std::chrono::milliseconds idleGap{100};

    using Deliver = std::function<void(const ScrollEvent&)>;

    ScrollInput(Executor& scheduler, Deliver deliver);
    ~ScrollInput();
    ScrollInput(const ScrollInput&) = delete;
    ScrollInput& operator=(const ScrollInput&) = delete;

    void setScheduler(Executor& scheduler) { scheduler_ = &scheduler; }
    void handle(const QWheelEvent& event);
    // A touchpad event without phase: the deltas in points and its time in seconds.
    void handleUnphased(double deltaX, double deltaY, double timestamp);
    // Whether a gesture whose end this object will report is running.
    bool inGesture() const { return inGesture_; }
    // Ends a running gesture now, as if the gap had passed.
    void endGesture();

private:
    void armEnd();

    Executor* scheduler_;
    Deliver deliver_;
    bool inGesture_ = false;
    double lastTime_ = 0;
    std::shared_ptr<Cancellable> pendingEnd_;
};

}  // namespace kestrane
