/*
 * Feeds timed movements to a velocity tracker and checks the speed, the time window and samples
 * without a span.
 */
#include "KestraneCore/geometry/VelocityTracker.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrane;

TEST(VelocityTracker, WorkedExamples) {
    VelocityTracker t;
    EXPECT_EQ(t.window, 0.1);
    t.add(5, 0.00);
    t.add(10, 0.02);
    t.add(10, 0.04);
    // The oldest movement only starts the span: (10 + 10) / 0.04 = 500, and 20 / 0.05 = 400.
    EXPECT_NEAR(t.velocity(0.04), 500, 1e-9);
    EXPECT_NEAR(t.velocity(0.05), 400, 1e-9);
    // Only the sample at 0.04 is still within 0.1.
    EXPECT_EQ(t.velocity(0.13), 0);
    t.reset();
    EXPECT_TRUE(t.samples.empty());
    EXPECT_EQ(t.velocity(0.04), 0);
}

TEST(VelocityTracker, DropsOldSamples) {
    VelocityTracker t;
    t.add(1, 0.85);
    t.add(2, 0.95);
    t.add(3, 1.0);
    ASSERT_EQ(t.samples.size(), 2u);
    EXPECT_EQ(t.samples[0], (VelocityTracker::Sample{0.95, 2}));
    EXPECT_EQ(t.samples[1], (VelocityTracker::Sample{1.0, 3}));
}

TEST(VelocityTracker, SameTimeGivesNoSpan) {
    VelocityTracker t;
    t.add(4, 0.5);
    t.add(4, 0.5);
    EXPECT_EQ(t.velocity(0.5), 0);
    EXPECT_NEAR(t.velocity(0.54), 100, 1e-9);
}
