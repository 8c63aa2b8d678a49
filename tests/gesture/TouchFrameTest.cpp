/*
 * Plain value checks on touch contacts, touch frames and number text. Contacts are built from raw
 * states and compared field by field, frames add the order of contacts, a timestamp and a source,
 * and numbers go through three ways of writing a double. The tests share no state, so they can run
 * in any order.
 */
#include "gesture/DecimalText.h"
#include "gesture/TouchFrame.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace kestrane;
using Phase = TouchContact::Phase;

// The table walks 0 to 7, then steps just outside and to the int limits: 3 and 4 touch, 5 lifts,
// and every other value listed falls back to hovering.
TEST(TouchContact, RawStatesMapToPhases) {
    const struct {
        std::int64_t raw;
        Phase phase;
    } cases[] = {
        {0, Phase::hovering},  {1, Phase::hovering}, {2, Phase::hovering},       {3, Phase::touching},
        {4, Phase::touching},  {5, Phase::lifting},  {6, Phase::hovering},       {7, Phase::hovering},
        {-1, Phase::hovering}, {8, Phase::hovering}, {INT_MAX, Phase::hovering}, {INT_MIN, Phase::hovering},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TouchContact::phaseFor(c.raw), c.phase) << c.raw;
        // The factory has to agree with phaseFor and pass the id and both coordinates through
        // unchanged.
        const TouchContact contact = TouchContact::withRawState(7, c.raw, 0.25, 0.75);
        EXPECT_EQ(contact, (TouchContact{7, c.phase, 0.25, 0.75})) << c.raw;
    }
}

// A bytewise comparison would fail here twice: 0.0 and -0.0 differ in their sign bit yet must be
// equal, and a NaN has the same bits as itself yet must not be.
TEST(TouchContact, ComparesCoordinatesAsFloatingPoint) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ((TouchContact{1, Phase::touching, 0.0, 0.5}), (TouchContact{1, Phase::touching, -0.0, 0.5}));
    const TouchContact withNaN{1, Phase::touching, nan, 0.5};
    EXPECT_NE(withNaN, withNaN);
    EXPECT_NE((TouchContact{1, Phase::touching, 0.5, 0.5}), (TouchContact{2, Phase::touching, 0.5, 0.5}));
    EXPECT_NE((TouchContact{1, Phase::touching, 0.5, 0.5}), (TouchContact{1, Phase::lifting, 0.5, 0.5}));
    // Infinity equals itself, but a comparison by difference would break on it, since infinity
    // minus infinity is NaN.
    const TouchContact a{1, Phase::touching, std::numeric_limits<double>::infinity(), 0.5};
    EXPECT_EQ(a, a);
}

TEST(TouchFrame, EqualityFollowsOrderSourceAndTimestamp) {
    const TouchContact a{1, Phase::touching, 0.1, 0.2};
    const TouchContact b{2, Phase::touching, 0.3, 0.4};
    const TouchFrame frame{1.5, {a, b}, 0};
    EXPECT_EQ(frame, (TouchFrame{1.5, {a, b}, 0}));
    EXPECT_NE(frame, (TouchFrame{1.5, {b, a}, 0}));
    EXPECT_NE(frame, (TouchFrame{1.5, {a, b}, 1}));
    EXPECT_NE(frame, (TouchFrame{1.5, {a}, 0}));
    // With a NaN timestamp a frame differs even from itself, so equality cannot take a shortcut
    // when both sides are the same object.
    const TouchFrame timeless{std::nan(""), {a}, 0};
    const TouchFrame copy = timeless;  // NOLINT(performance-unnecessary-copy-initialization): the copy is the point
    EXPECT_NE(timeless, timeless);
    EXPECT_NE(timeless, copy);
    EXPECT_NE(copy, timeless);
}

// Whole numbers gain ".0", large ones are written out without an exponent, and nan and inf get no
// point. The sum 0.1 + 0.2 needs 17 digits to read back as the same double.
TEST(DecimalText, ShortestRoundTripWithAPoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {1.0, "1.0"},
        {0.25, "0.25"},
        {12.3, "12.3"},
        {-0.0, "-0.0"},
        {100.0, "100.0"},
        {62.5, "62.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1000000000000000000000.0"},
        {std::nan(""), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalText::shortest(c.value), c.text) << c.text;
}

// 14.25 and 0.125 are exact in binary, so they are true ties. Spare zeros go but one decimal
// stays: 0.0 at two decimals gives "0.0".
TEST(DecimalText, RoundsHalvesAwayFromZeroUnlikePrintf) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {14.25, 1, "14.3"},  {-14.25, 1, "-14.3"}, {14.142135623730951, 1, "14.1"},
        {0.8452, 2, "0.85"}, {0.125, 2, "0.13"},   {0.0, 2, "0.0"},
        {2.0, 1, "2.0"},     {0.04, 1, "0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalText::rounded(c.value, c.decimals), c.text) << c.value;
    // What printf would write: halves to even on the binary value.
    EXPECT_EQ(DecimalText::fixed(14.25, 1), "14.2");
    // Unlike rounded, fixed keeps trailing zeros up to the count asked for, and with no decimals
    // it writes no point.
    EXPECT_EQ(DecimalText::fixed(0.7, 2), "0.70");
    EXPECT_EQ(DecimalText::fixed(62.4, 0), "62");
    EXPECT_EQ(DecimalText::fixed(1.8, 2), "1.80");
    EXPECT_EQ(DecimalText::fixed(-1.2, 2), "-1.20");
}
