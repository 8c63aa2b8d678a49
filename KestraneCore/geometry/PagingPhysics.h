#pragma once

namespace kestrane {

// Arithmetic of paging with a swipe: the rubber band beyond the ends and the page to settle on.
// Offsets grow towards later pages; page k begins at k × pageLength.
struct PagingPhysics {
    double pageLength = 0;
    int pageCount = 0;
    double rubberBandCoefficient = 0.55;
    double flickVelocity = 300;
    double distanceThreshold = 0.5;

    PagingPhysics(double pageLength, int pageCount) : pageLength(pageLength), pageCount(pageCount) {}

    double maxOffset() const;
    int clampedPage(int page) const;
    double offset(int forPage) const;
    int nearestPage(double toOffset) const;
    double displayOffset(double forRawOffset) const;
    int targetPage(int startPage, double offset, double velocity) const;

    bool operator==(const PagingPhysics&) const = default;
};

}  // namespace kestrane
