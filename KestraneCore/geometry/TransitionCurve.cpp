#include "KestraneCore/geometry/TransitionCurve.h"

namespace kestrane {

namespace {

// Written so that NaN lands on 0: it is neither above 0 nor above 1.
double unit(double value) {
    if (!(value > 0)) return 0;
    if (value > 1) return 1;
    return value;
}

}  // namespace

TransitionState TransitionCurve::state(double progress) const {
    const double p = unit(progress);
    return {p, p, (1 - hiddenScale) * p + hiddenScale};
}

double TransitionCurve::progress(double forContentOpacity) { return unit(forContentOpacity); }

}  // namespace kestrane
