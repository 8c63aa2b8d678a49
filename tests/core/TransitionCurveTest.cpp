/*
 * Checks the mapping from a transition's progress to two opacities and a content scale, and the
 * inverse from opacity back to progress. Both directions clamp to the range 0 to 1 and turn NaN
 * into 0.
 */
#include "KestraneCore/geometry/TransitionCurve.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrane;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double quietNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(TransitionCurve, StateAlongTheProgress) {
    struct Case {
        double progress;
        double opacity;
        double scale;
    };
    // Progress beyond the ends is clamped; NaN would otherwise reach the layers as NaN.
    const Case cases[] = {
        {0, 0, 1.1},   {0.5, 0.5, 1.05}, {1, 1, 1.0},   {0.25, 0.25, 1.075}, {-0.2, 0, 1.1},
        {1.7, 1, 1.0}, {-inf, 0, 1.1},   {inf, 1, 1.0}, {quietNaN, 0, 1.1},  {-0.0, 0, 1.1},
    };
    // Opacity equals the clamped progress, and the scale falls evenly from 1.1 to 1.0: at a
    // quarter it is 1.1 - 0.1 * 0.25 = 1.075.
    const TransitionCurve curve;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        const TransitionState s = curve.state(c.progress);
        // The opacities are compared exactly because they pass through unchanged; the scale is
        // calculated, so its check allows a few units of rounding.
        EXPECT_EQ(s.backdropOpacity, c.opacity);
        EXPECT_EQ(s.contentOpacity, c.opacity);
        EXPECT_DOUBLE_EQ(s.contentScale, c.scale);
    }
    EXPECT_EQ(curve.state(0), (TransitionState{0, 0, 1.1}));
    EXPECT_EQ(curve.state(1), (TransitionState{1, 1, 1.0}));
}

TEST(TransitionCurve, ReducedMotionOnlyFades) {
    for (double p : {0.0, 0.3, 0.5, 1.0, 2.0, -1.0, quietNaN}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(TransitionCurve::reducedMotion.state(p).contentScale, 1.0);
    }
    EXPECT_EQ(TransitionCurve::reducedMotion.state(0.3).backdropOpacity, 0.3);
}

TEST(TransitionCurve, ProgressForContentOpacityInvertsTheCurve) {
    const std::pair<double, double> cases[] = {
        {0, 0}, {0.4, 0.4}, {1, 1}, {-3, 0}, {1.0001, 1}, {inf, 1}, {-inf, 0}, {quietNaN, 0},
    };
    for (const auto& [opacity, progress] : cases) {
        SCOPED_TRACE(opacity);
        EXPECT_EQ(TransitionCurve::progress(opacity), progress);
    }
    const TransitionCurve curve;
    // Exact equality: going to an opacity and back must not add rounding.
    for (double p : {0.0, 0.1, 0.5, 0.93, 1.0}) EXPECT_EQ(TransitionCurve::progress(curve.state(p).contentOpacity), p);
}
