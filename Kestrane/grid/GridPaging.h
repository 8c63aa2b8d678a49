#pragma once

#include "KestraneCore/geometry/VelocityTracker.h"
#include "input/ScrollEvent.h"

#include <QPointF>

#include <optional>

namespace kestrane {

class GridView;

// The grid's scrolling gestures: a wheel turns one page per notch (or burst), a touchpad swipe
// drags the pages and settles with the fingers' speed, and in vertical mode both scroll the
// stack, with momentum that stops at its ends. It keeps only the gestures' state; offsets,
// springs and page changes are the grid's, which owns it and is asked through it.
class GridPaging {
public:
    // One touchpad swipe in paged mode.
    struct Swipe {
        int startPage = 0;
        // Where the fingers have dragged the content, before the rubber band.
        double rawOffset = 0;
        // Which delta the swipe follows; absent until 3 points of travel decide it.
        std::optional<bool> isVertical;
        QPointF undecided;  // the x and y deltas gathered meanwhile
        VelocityTracker velocity;
    };

    explicit GridPaging(GridView& grid) : grid_(grid) {}
    GridPaging(const GridPaging&) = delete;
    GridPaging& operator=(const GridPaging&) = delete;

    // Every scroll event the grid does not ignore.
    void scroll(const ScrollEvent& event);
    void handleWheelTick(const ScrollEvent& event);
    void beginSwipe();
    void continueSwipe(const ScrollEvent& event);
    void endSwipe(double at);
    // Ends a swipe or a two-finger drag under way where it is, settled on a page.
    void settleScrolling();
    void scrollContinuously(const ScrollEvent& event);
    const std::optional<Swipe>& swipe() const { return swipe_; }

private:
    GridView& grid_;
    std::optional<Swipe> swipe_;
    double wheelTravel_ = 0;
    double wheelLockedUntil_ = 0;
    std::optional<double> verticalDragOffset_;
    bool momentumStopped_ = false;
};

}  // namespace kestrane
