/*
 * Runs a timer while the animator reports animations and calls the frame callback on every tick.
 * An animator wake-up draws one frame at once and starts the timer if needed; the first tick that
 * finds nothing animating stops it again.
 */
#include "animation/FrameClock.h"

#include "animation/Animator.h"

#include <algorithm>
#include <cmath>

namespace kestrane {

FrameClock::FrameClock(std::function<void()> onFrame, QObject* parent) : QObject(parent), onFrame_(std::move(onFrame)) {
    timer_.setTimerType(Qt::PreciseTimer);
    setRate(60);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    wakeHandler_ = Animator::addWakeHandler([this] { wake(); });
}

FrameClock::~FrameClock() { Animator::removeWakeHandler(wakeHandler_); }

void FrameClock::setRate(double framesPerSecond) {
    // Zero, negative and NaN rates become 60, which gives lround(16.67) = 17 ms.
    const double rate = std::clamp(framesPerSecond > 0 ? framesPerSecond : 60.0, 1.0, 500.0);
    timer_.setInterval(std::max(1, static_cast<int>(std::lround(1000.0 / rate))));
}

void FrameClock::wake() {
    // A change on screen needs one frame; an animation keeps the clock running.
    if (onFrame_) onFrame_();
    if (!timer_.isActive() && Animator::isAnimating()) timer_.start();
}

void FrameClock::tick() {
    Animator::update();
    if (onFrame_) onFrame_();
    if (Animator::isAnimating()) {
        if (!timer_.isActive()) timer_.start();
    } else {
        timer_.stop();
    }
}

}  // namespace kestrane
