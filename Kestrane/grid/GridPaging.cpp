#include "Kestrane/grid/GridPaging.h"

#include "Kestrane/grid/GridView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrane {

void GridPaging::scroll(const ScrollEvent& event) {
    if (grid_.scrollsVertically()) {
        scrollContinuously(event);
        return;
    }
    if (event.isWheel()) {
        handleWheelTick(event);
        return;
    }
    // Pages turn only on the fingers' own motion.
    if (event.momentumPhase != ScrollEvent::none) return;
    if (event.has(ScrollEvent::began)) beginSwipe();
    if (event.has(ScrollEvent::began) || event.has(ScrollEvent::changed)) continueSwipe(event);
    if (event.has(ScrollEvent::ended) || event.has(ScrollEvent::cancelled)) endSwipe(event.timestamp);
}

void GridPaging::handleWheelTick(const ScrollEvent& event) {
    // Locked for 0.3 s after a turn. An earlier time than the turn's is no lock: the server's
    // clock wrapped (every 49.7 days), or the events come from another clock.
    if (event.timestamp < wheelLockedUntil_ && event.timestamp >= wheelLockedUntil_ - GridView::wheelLock) return;
    const double d = std::abs(event.deltaY) >= std::abs(event.deltaX) ? event.deltaY : event.deltaX;
    if (!std::isfinite(d)) return;
    wheelTravel_ -= d;
    if (std::abs(wheelTravel_) < 1) return;
    const int step = wheelTravel_ > 0 ? 1 : -1;
    grid_.settle(std::clamp(grid_.currentPage() + step, 0, std::max(grid_.physics().pageCount - 1, 0)), 0, true);
    // One notch, or one burst of them, turns exactly one page.
    wheelTravel_ = 0;
    wheelLockedUntil_ = event.timestamp + GridView::wheelLock;
}

void GridPaging::beginSwipe() {
    // A swipe that starts during a spring catches the content where it is shown.
    const double shown = grid_.presentedOffset();
    grid_.scrollLayer()->removeAnimation(GridView::pageAnimationKey);
    grid_.setOffset(shown);
    swipe_ = Swipe{grid_.currentPage(), shown, std::nullopt, QPointF(), VelocityTracker()};
}

void GridPaging::continueSwipe(const ScrollEvent& event) {
    if (!swipe_) return;
    Swipe& s = *swipe_;
    double delta = 0;
    if (s.isVertical) {
        delta = *s.isVertical ? event.deltaY : event.deltaX;
    } else {
        s.undecided += QPointF(event.deltaX, event.deltaY);
        if (std::abs(s.undecided.x()) + std::abs(s.undecided.y()) < 3) return;
        // Either axis turns the pages; the first 3 points are not lost.
        s.isVertical = std::abs(s.undecided.y()) > std::abs(s.undecided.x());
        delta = *s.isVertical ? s.undecided.y() : s.undecided.x();
    }
    if (!std::isfinite(delta)) return;
    s.rawOffset -= delta;
    s.velocity.add(-delta, event.timestamp);
    grid_.setOffset(grid_.physics().displayOffset(s.rawOffset));
}

void GridPaging::endSwipe(double at) {
    if (!swipe_) return;
    const Swipe s = std::move(*swipe_);
    swipe_.reset();
    double velocity = s.velocity.velocity(at);
    // Two samples at one time give no speed: it must reach neither the page choice nor a spring.
    if (!std::isfinite(velocity)) velocity = 0;
    const int page = grid_.physics().targetPage(s.startPage, grid_.modelOffset(), velocity);
    grid_.settle(page, velocity, true);
}

void GridPaging::scrollContinuously(const ScrollEvent& event) {
    const double dy = event.deltaY;
    if (!std::isfinite(dy)) return;
    if (event.isWheel()) {
        // A notch scrolls one row of cells.
        const double step = event.hasPreciseDeltas ? dy : dy * grid_.metrics().cellSize.height;
        grid_.scrollVertically(grid_.modelOffset() - step, true);
        return;
    }
    if (event.has(ScrollEvent::began)) {
        const double shown = grid_.presentedOffset();
        grid_.scrollLayer()->removeAnimation(GridView::pageAnimationKey);
        grid_.setOffset(shown);
        verticalDragOffset_ = shown;
        momentumStopped_ = false;
    }
    if (verticalDragOffset_ && (event.has(ScrollEvent::began) || event.has(ScrollEvent::changed))) {
        const double raw = *verticalDragOffset_ - dy;
        verticalDragOffset_ = raw;
        grid_.setOffset(grid_.physics().displayOffset(raw));
        grid_.followOffset();
    }
    if (event.has(ScrollEvent::ended) || event.has(ScrollEvent::cancelled)) {
        verticalDragOffset_.reset();
        const double y = grid_.modelOffset();
        // Lifted beyond an end: spring back and drop the momentum. Inside, the content stays.
        if (y < 0 || y > grid_.physics().maxOffset()) {
            momentumStopped_ = true;
            grid_.scrollVertically(y, true);
        }
    }
    if (event.momentumPhase != ScrollEvent::none && !momentumStopped_ && !verticalDragOffset_) {
        const double wanted = grid_.modelOffset() - dy;
        const double y = std::clamp(wanted, 0.0, grid_.physics().maxOffset());
        grid_.setOffset(y);
        grid_.followOffset();
        if (y != wanted) momentumStopped_ = true;
    }
}

void GridPaging::settleScrolling() {
    // The end of a swipe under way would never be heard: scrolling waits while something is
    // dragged, and a half-turned page would stay so for the whole drag.
    if (swipe_) {
        swipe_.reset();
        grid_.settle(grid_.page(grid_.modelOffset()), 0, true);
    }
    if (verticalDragOffset_) {
        verticalDragOffset_.reset();
        momentumStopped_ = true;
        const double y = grid_.modelOffset();
        if (y < 0 || y > grid_.physics().maxOffset()) grid_.scrollVertically(y, true);
    }
}

}  // namespace kestrane
