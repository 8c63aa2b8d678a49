#pragma once

namespace kestrane {

// A cubic Bézier timing curve from (0, 0) to (1, 1) with two control points; maps the elapsed
// fraction of an animation to the fraction of its change.
struct TimingFunction {
    double x1 = 0;
    double y1 = 0;
    double x2 = 1;
    double y2 = 1;

    static TimingFunction linear() { return {0, 0, 1, 1}; }
    // The curve of implicit animations.
    static TimingFunction standard() { return {0.25, 0.1, 0.25, 1}; }
    static TimingFunction cubic(double x1, double y1, double x2, double y2) { return {x1, y1, x2, y2}; }

    bool isLinear() const { return x1 == y1 && x2 == y2; }
    double evaluate(double fraction) const;

    bool operator==(const TimingFunction&) const = default;
};

}  // namespace kestrane
