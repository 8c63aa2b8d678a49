/*
 * Sorts Qt's wheel events into three paths: those with a platform phase are passed on directly,
 * phaseless ones with precise deltas become a gesture built here, and the rest are delivered as
 * wheel notches. The built gesture rests on a flag, the last event's time and one pending end
 * task, which each further event cancels and posts anew.
 */
#include "input/ScrollInput.h"

#include "input/SmoothScrollFilter.h"

#include <QPointingDevice>
#include <QWheelEvent>

namespace kestrane {

ScrollInput::ScrollInput(Executor& scheduler, Deliver deliver) : scheduler_(&scheduler), deliver_(std::move(deliver)) {
    SmoothScrollFilter::installOnX11();
}

ScrollInput::~ScrollInput() {
    // The posted task captures `this`, so it must not run once the object is gone.
    if (pendingEnd_) pendingEnd_->cancel();
}

void ScrollInput::handle(const QWheelEvent& event) {
    const double time = static_cast<double>(event.timestamp()) / 1000.0;
    const QPointF pixels = event.pixelDelta();

    if (event.phase() != Qt::NoScrollPhase) {
        ScrollEvent e;
        e.timestamp = time;
        // Only touchpads report phases, in pixels (none at all on a still begin or end).
        e.hasPreciseDeltas = true;
        e.deltaX = pixels.x();
        e.deltaY = pixels.y();
        switch (event.phase()) {
        case Qt::ScrollBegin:
            e.phase = ScrollEvent::began;
            break;
        case Qt::ScrollUpdate:
            e.phase = ScrollEvent::changed;
            break;
        case Qt::ScrollEnd:
            e.phase = ScrollEvent::ended;
            break;
        case Qt::ScrollMomentum:
            e.momentumPhase = ScrollEvent::changed;
            break;
        case Qt::NoScrollPhase:
            break;
        }
        deliver_(e);
        return;
    }

    std::optional<QPointF> precise;
    // A touchpad without queued samples yields a zero point, not an empty optional, so its event
    // stays on the gesture path and is not taken for a wheel notch.
    if (auto* source = PreciseScrollSource::current(); source && event.pointingDevice())
        precise = source->take(static_cast<int>(event.pointingDevice()->systemId()), event.timestamp());
    if (!precise && !pixels.isNull()) precise = pixels;
    if (precise) {
        handleUnphased(precise->x(), precise->y(), time);
        return;
    }

    ScrollEvent wheel;
    // A full notch of 120 becomes 1.0; a finer step of 30 becomes 0.25.
    wheel.deltaX = event.angleDelta().x() / 120.0;
    wheel.deltaY = event.angleDelta().y() / 120.0;
    wheel.timestamp = time;
    deliver_(wheel);
}

void ScrollInput::handleUnphased(double deltaX, double deltaY, double timestamp) {
    ScrollEvent e;
    e.deltaX = deltaX;
    e.deltaY = deltaY;
    e.hasPreciseDeltas = true;
    e.timestamp = timestamp;
    e.phase = inGesture_ ? ScrollEvent::changed : ScrollEvent::began;
    // The state and the timer are set before delivery, so a receiver that calls `endGesture` from
    // the callback ends this very gesture.
    inGesture_ = true;
    lastTime_ = timestamp;
    armEnd();
    deliver_(e);
}

void ScrollInput::armEnd() {
    if (pendingEnd_) pendingEnd_->cancel();
    pendingEnd_ = scheduler_->postAfter(idleGap, [this] {
        // The task is already running: dropping its handle first leaves `endGesture` nothing to
        // cancel.
        pendingEnd_.reset();
        endGesture();
    });
}

void ScrollInput::endGesture() {
    if (pendingEnd_) {
        pendingEnd_->cancel();
        pendingEnd_.reset();
    }
    // Without a running gesture nothing is delivered, so a repeated call sends no second `ended`.
    if (!inGesture_) return;
    inGesture_ = false;
    ScrollEvent end;
    end.hasPreciseDeltas = true;
    end.phase = ScrollEvent::ended;
    end.timestamp = lastTime_;
    deliver_(end);
}

}  // namespace kestrane
