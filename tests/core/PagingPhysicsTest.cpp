/*
 * Pins the arithmetic that turns a raw scroll offset into a clamped one, a damped one drawn past
 * the ends, and the page to settle on. Most cases use five pages of width 1000, so valid offsets
 * run from 0 to 4000 and pages from 0 to 4.
 */
#include "KestraneCore/geometry/PagingPhysics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrane;

TEST(PagingPhysics, OffsetsStayWithinThePages) {
    const PagingPhysics p(1000, 5);
    EXPECT_EQ(p.maxOffset(), 4000);
    EXPECT_EQ(p.offset(7), 4000);
    EXPECT_EQ(p.offset(-2), 0);
    EXPECT_EQ(p, PagingPhysics(1000, 5));
}

TEST(PagingPhysics, NoOrOnePage) {
    for (int count : {0, 1}) {
        const PagingPhysics p(1000, count);
        EXPECT_EQ(p.maxOffset(), 0);
        EXPECT_EQ(p.clampedPage(3), 0);
        EXPECT_EQ(p.clampedPage(-3), 0);
        EXPECT_EQ(p.targetPage(0, 900, 1000), 0);
        EXPECT_EQ(p.targetPage(2, -900, -1000), 0);
        EXPECT_LT(p.displayOffset(-100), 0);
        EXPECT_GT(p.displayOffset(100), 0);
    }
}

TEST(PagingPhysics, RubberBand) {
    const PagingPhysics p(1000, 5);
    EXPECT_NEAR(p.displayOffset(-100), -52.13, 0.005);
    EXPECT_NEAR(p.displayOffset(4300) - 4000, 141.63, 0.005);
    EXPECT_NEAR(p.displayOffset(5000) - 4000, 354.84, 0.005);
    EXPECT_EQ(p.displayOffset(2345), 2345);
    EXPECT_EQ(p.displayOffset(0), 0);
    EXPECT_EQ(p.displayOffset(4000), 4000);

    const PagingPhysics flat(0, 5);
    EXPECT_EQ(flat.displayOffset(-100), 0);
    // EXPECT_EQ treats -0.0 and 0 as equal, so only signbit shows that a backward pull at zero
    // width keeps its sign.
    EXPECT_TRUE(std::signbit(flat.displayOffset(-100)));
    EXPECT_EQ(flat.displayOffset(100), 0);
}

TEST(PagingPhysics, NearestPage) {
    const PagingPhysics p(1000, 5);
    EXPECT_EQ(p.nearestPage(1499), 1);
    EXPECT_EQ(p.nearestPage(1500), 2);
    EXPECT_EQ(p.nearestPage(-400), 0);
    EXPECT_EQ(p.nearestPage(9000), 4);
    EXPECT_EQ(p.nearestPage(1e300), 4);
    EXPECT_EQ(PagingPhysics(0, 5).nearestPage(1500), 0);
    EXPECT_EQ(PagingPhysics(-5, 5).nearestPage(1500), 0);
}

TEST(PagingPhysics, TargetPage) {
    const PagingPhysics p(1000, 5);
    struct Case {
        int start;
        double offset, velocity;
        int want;
    };
    // A speed of 300 turns the page, 299 does not, and the flick must agree with the side of the
    // start page: 2100 at -350 stays on 2. Half a page turns in either direction, so 1500 from
    // page 2 gives 1 although nearestPage gives 2. A drag moves one page at most, and start 9 is
    // first clamped to 4.
    const Case cases[] = {
        {2, 2400, 0, 2},    {2, 2500, 0, 3},   {2, 2100, 350, 3},  {2, 2100, -350, 2}, {2, 2000, 350, 2},
        {2, 1600, -299, 2}, {4, 4600, 400, 4}, {2, 1500, 0, 1},    {2, 1900, -300, 1}, {2, 1000, 0, 1},
        {2, 3900, 0, 3},    {9, 4600, 0, 4},   {0, -800, -900, 0}, {2, 2900, -500, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.targetPage(c.start, c.offset, c.velocity), c.want)
            << c.start << " " << c.offset << " " << c.velocity;
}
