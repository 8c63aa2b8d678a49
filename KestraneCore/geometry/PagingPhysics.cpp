/*
 * Converts between pages and scroll offsets, dampens offsets beyond either end, and picks the page
 * where a swipe settles. Results that are pages pass through clampedPage(), so with no pages they
 * come out as 0.
 */
#include "KestraneCore/geometry/PagingPhysics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrane {

namespace {
// A page number from a double, saturated so absurd offsets cannot overflow the conversion.
int pageFromDouble(double value) {
    // NaN would pass through std::clamp unchanged, and converting it to int is undefined.
    if (std::isnan(value)) return 0;
    const double lo = std::numeric_limits<int>::min();
    const double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lo, hi));
}
}  // namespace

double PagingPhysics::maxOffset() const { return std::max(pageCount - 1, 0) * pageLength; }

int PagingPhysics::clampedPage(int page) const { return std::clamp(page, 0, std::max(pageCount - 1, 0)); }

double PagingPhysics::offset(int page) const { return clampedPage(page) * pageLength; }

int PagingPhysics::nearestPage(double offset) const {
    // The negated test also catches a NaN length, and it keeps the division below away from zero.
    if (!(pageLength > 0)) return 0;
    return clampedPage(pageFromDouble(std::round(offset / pageLength)));
}

double PagingPhysics::displayOffset(double x) const {
    const double L = pageLength;
    const double k = rubberBandCoefficient;
    if (x < 0) {
        if (!(L > 0)) return -0.0;
        const double d = -x;
        // With L = 100 and k = 0.55, x = -100 gives -(1 - 1 / 1.55) * 100, about -35.5. However
        // far the pull goes, the shown offset stays within one page length.
        return -(1 - 1 / (1 + d * k / L)) * L;
    }
    const double top = maxOffset();
    if (x > top) {
        if (!(L > 0)) return top;
        const double d = x - top;
        return top + (1 - 1 / (d * k / L + 1)) * L;
    }
    return x;
}

int PagingPhysics::targetPage(int startPage, double x, double v) const {
    const int start = clampedPage(startPage);
    // Measured from the page the swipe began on: with length 100, start page 1 and x = 160, a slow
    // release has delta 60, past the threshold of 50, and settles on page 2.
    const double delta = x - start * pageLength;
    int target = start;
    if (std::abs(v) >= flickVelocity) {
        // A flick turns at most one page, and only the way the content was dragged.
        if (delta > 0 && v > 0)
            target = start + 1;
        else if (delta < 0 && v < 0)
            target = start - 1;
    } else if (std::abs(delta) >= pageLength * distanceThreshold) {
        target = delta > 0 ? start + 1 : start - 1;
    }
    return clampedPage(target);
}

}  // namespace kestrane
