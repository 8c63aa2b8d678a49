#include "animation/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {
// One coordinate of the Bézier curve with end points 0 and 1.
double bezier(double s, double p1, double p2) {
    const double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}
double bezierSlope(double s, double p1, double p2) {
    const double u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}
}  // namespace

double TimingFunction::evaluate(double f) const {
    if (f <= 0) return 0;
    if (f >= 1) return 1;
    if (isLinear()) return f;
    // Control x values are kept in 0...1 so that x(s) is monotonic and has one solution.
    const double cx1 = std::clamp(x1, 0.0, 1.0), cx2 = std::clamp(x2, 0.0, 1.0);
    double s = f;
    for (int i = 0; i < 8; ++i) {
        const double err = bezier(s, cx1, cx2) - f;
        if (std::abs(err) < 1e-9) return bezier(s, y1, y2);
        const double slope = bezierSlope(s, cx1, cx2);
        if (std::abs(slope) < 1e-6) break;
        s -= err / slope;
        if (s < 0 || s > 1) break;
    }
    double lo = 0, hi = 1;
    s = f;
    for (int i = 0; i < 60; ++i) {
        const double x = bezier(s, cx1, cx2);
        if (std::abs(x - f) < 1e-10) break;
        (x < f ? lo : hi) = s;
        s = (lo + hi) / 2;
    }
    return bezier(s, y1, y2);
}

}  // namespace kestrane
