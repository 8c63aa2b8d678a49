/*
 * Checks PinchRecognizer frame by frame: which events a frame yields and which state follows. Most
 * tests list Steps and pass them to run(), which feeds them in order to one recogniser and
 * compares events and, where given, the trace description. A recogniser goes from idle to tracking
 * with a baseline, then to engaged, and after an end or a refusal it waits until at most one
 * finger touches. square() and cross() build hands whose spread is known in millimetres, so the
 * expected amounts can be worked out by hand. The last part feeds it bad numbers, odd times and
 * random frames.
 */
#include "gesture/PinchRecognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace kestrane;
using Event = PinchRecognizer::Event;
using Kind = PinchRecognizer::Kind;
using Phase = TouchContact::Phase;
using Configuration = PinchRecognizer::Configuration;

namespace {

// Expected amounts are worked out by another route than the recogniser's, so the last bits may
// differ.
constexpr double tolerance = 1e-9;
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The worked example's trackpad: 100 x 100 mm, the standard thresholds.
Configuration square100() { return Configuration::standard(100, 100); }
// A 64 x 64 mm trackpad, whose coordinates in 64ths are exact in millimetres.
Configuration square64() { return Configuration::standard(64, 64); }

// Four fingers at the corners of a square of half-side r around (0.5, 0.5).
TouchFrame square(double t, double r, std::vector<std::int64_t> ids = {0, 1, 2, 3}) {
    // Each finger is r * sqrt(2) from the centre. On the 100 mm pad r = 0.10 is a spread of 14.1
    // mm.
    const double dx[] = {-r, r, r, -r};
    const double dy[] = {-r, -r, r, r};
    TouchFrame frame{t, {}, 0};
    for (std::size_t i = 0; i < ids.size() && i < 4; ++i) {
        frame.contacts.push_back({ids[i], Phase::touching, 0.5 + dx[i], 0.5 + dy[i]});
    }
    return frame;
}

// Four fingers on the axes through the centre of a 64 mm pad, `a` mm from it: the spread is
// exactly `a`. `shift` moves them all sideways by that many mm.
TouchFrame cross(double t, double a, double shift = 0, std::vector<std::int64_t> ids = {0, 1, 2, 3}) {
    const double cx = (32 + shift) / 64;
    const double cy = 32.0 / 64;
    // Dividing by 64 loses no bits, so a hand that is 12 mm wide gives exactly 12 and tests can
    // probe a threshold from both sides.
    const double d = a / 64;
    const double xs[] = {cx - d, cx + d, cx, cx};
    const double ys[] = {cy, cy, cy - d, cy + d};
    TouchFrame frame{t, {}, 0};
    // A shorter list of ids leaves out the last fingers, which is how tests lift one: {0, 1, 2} is
    // a hand without its lower finger.
    for (std::size_t i = 0; i < ids.size() && i < 4; ++i)
        frame.contacts.push_back({ids[i], Phase::touching, xs[i], ys[i]});
    return frame;
}

TouchFrame with(TouchFrame frame, TouchContact extra) {
    frame.contacts.push_back(extra);
    return frame;
}

std::string describe(const PinchRecognizer::Events& events) {
    std::string text = "[";
    for (const Event& e : events) text += e.description() + " ";
    return text + "]";
}

void expectEvents(const PinchRecognizer::Events& actual, const PinchRecognizer::Events& expected) {
    // Leaves this helper before the loop could index past the shorter list. The calling test
    // carries on.
    ASSERT_EQ(actual.size(), expected.size()) << describe(actual) << " vs " << describe(expected);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].type, expected[i].type) << describe(actual);
        // The kind has a meaning for a beginning alone, so it is not compared for the other types.
        if (actual[i].type == Event::Type::began) {
            EXPECT_EQ(actual[i].kind, expected[i].kind) << describe(actual);
        }
        EXPECT_NEAR(actual[i].amount, expected[i].amount, tolerance) << describe(actual);
        EXPECT_NEAR(actual[i].velocity, expected[i].velocity, tolerance) << describe(actual);
    }
}

// The least-squares slope, as a reference.
double slope(const std::vector<std::pair<double, double>>& samples) {
    if (samples.size() < 2) return 0;
    double st = 0, sa = 0;
    for (auto [t, a] : samples) st += t, sa += a;
    const double mt = st / static_cast<double>(samples.size()), ma = sa / static_cast<double>(samples.size());
    double num = 0, den = 0;
    for (auto [t, a] : samples) num += (a - ma) * (t - mt), den += (t - mt) * (t - mt);
    return den > 0 ? num / den : 0;
}

struct Step {
    TouchFrame frame;
    PinchRecognizer::Events events;
    std::string state;  // the trace description after the frame; empty: not checked
};

// The recogniser belongs to the caller and keeps its state, so a test can call run() again to go
// on with the same gesture.
void run(PinchRecognizer& recognizer, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        expectEvents(recognizer.process(steps[i].frame), steps[i].events);
        if (!steps[i].state.empty()) {
            EXPECT_EQ(recognizer.traceDescription(), steps[i].state);
        }
    }
}

}  // namespace

TEST(PinchRecognizer, WorkedExamplePinch) {
    const double root2 = std::sqrt(2.0);
    // The change of spread less the start distance of 2 mm, over a travel of 6 mm. For r = 0.08
    // the spread shrinks by 2.83 mm, which gives 0.83 / 6 = 0.138.
    const auto amount = [&](double r) { return (100 * root2 * (0.1 - r) - 2) / 6; };
    PinchRecognizer recognizer(square100());
    EXPECT_EQ(recognizer.traceDescription(), "idle");
    run(recognizer, {
                        {square(0.00, 0.10), {}, "tracking (baseline spread 14.1 mm)"},
                        {square(0.01, 0.08), {Event::began(Kind::pinch), Event::changed(amount(0.08))}, ""},
                        {square(0.02, 0.07), {Event::changed(amount(0.07))}, ""},
                        {square(0.03, 0.06), {Event::changed(amount(0.06))}, ""},
                        {square(0.04, 0.05), {Event::changed(amount(0.05))}, "engaged pinch at 0.85"},
                    });
    // Pins the formula above to known numbers, so a slip in it cannot go unnoticed by matching
    // itself.
    EXPECT_NEAR(amount(0.08), 0.1381, 1e-4);
    EXPECT_NEAR(amount(0.05), 0.8452, 1e-4);
    EXPECT_TRUE(recognizer.isEngaged());

    // One contact left, lifting: the end, with the slope over the four samples.
    TouchFrame lift{0.05, {{0, Phase::lifting, 0.45, 0.45}}, 0};
    const double velocity =
        slope({{0.01, amount(0.08)}, {0.02, amount(0.07)}, {0.03, amount(0.06)}, {0.04, amount(0.05)}});
    // The amount grows by 0.2357 per 0.01 s, that is 23.57 per second. The frame with the lift
    // adds no sample.
    EXPECT_NEAR(velocity, 23.57, 0.01);
    run(recognizer, {
                        {lift, {Event::ended(amount(0.05), velocity)}, "waiting for lift"},
                        {TouchFrame{0.06, {}, 0}, {}, "idle"},
                    });
}

TEST(PinchRecognizer, SpreadWithTravelAboveItsMinimum) {
    // Baseline spread 40 mm: the travel is 0.5 x 40 - 2 = 18, above the minimum of 6.
    PinchRecognizer recognizer(square64());
    // At 51 mm the amount is (11 - 2) / 18 = 0.5. At 62 mm it would be 20 / 18, about 1.11, and is
    // held at 1.
    run(recognizer, {
                        {cross(0, 40), {}, "tracking (baseline spread 40.0 mm)"},
                        {cross(0.01, 51), {Event::began(Kind::spread), Event::changed((11.0 - 2) / 18)}, ""},
                        {cross(0.02, 62), {Event::changed((22.0 - 2) / 18 > 1 ? 1.0 : 0)}, "engaged spread at 1.0"},
                    });
}

TEST(PinchRecognizer, StartDistanceMetExactlyBegins) {
    // Baseline spread 10 mm, the travel raised to 6: 0.5 x 10 - 2 = 3.
    PinchRecognizer below(square64());
    // The changes are 1.984375 mm each way, one 64th short of the start distance, so neither
    // direction may begin.
    run(below, {
                   {cross(0, 10), {}, ""},
                   {cross(0.01, 11.984375), {}, "tracking (baseline spread 10.0 mm)"},
                   {cross(0.02, 8.015625), {}, "tracking (baseline spread 10.0 mm)"},
               });
    PinchRecognizer exact(square64());
    // A change of exactly 2 mm is enough, with an amount of 0. At 15 mm the amount is (5 - 2) / 6
    // = 0.5.
    run(exact, {
                   {cross(0, 10), {}, ""},
                   {cross(0.01, 12), {Event::began(Kind::spread), Event::changed(0)}, "engaged spread at 0.0"},
                   {cross(0.02, 15), {Event::changed(0.5)}, ""},
               });
    PinchRecognizer pinch(square64());
    run(pinch, {{cross(0, 10), {}, ""}, {cross(0.01, 8), {Event::began(Kind::pinch), Event::changed(0)}, ""}});
}

// With a start distance of 0 a change of 0 reaches the threshold in both directions, and the
// spread wins the tie.
TEST(PinchRecognizer, ZeroChangeBeginsASpreadOnlyWithStartDistanceZero) {
    Configuration c = square64();
    c.startDistance = 0;
    PinchRecognizer recognizer(c);
    run(recognizer, {{cross(0, 10), {}, ""}, {cross(0.01, 10), {Event::began(Kind::spread), Event::changed(0)}, ""}});
}

TEST(PinchRecognizer, TheFirstFrameOnlySetsTheBaselineAndThreeFingersNeverLeaveIdle) {
    PinchRecognizer recognizer(square64());
    run(recognizer, {{cross(0, 40), {}, "tracking (baseline spread 40.0 mm)"}});
    PinchRecognizer three(square64());
    // The spread goes from 10 to 30 mm, far past the threshold, so it is the missing fourth finger
    // that keeps the state idle.
    run(three, {{cross(0, 10, 0, {0, 1, 2}), {}, "idle"}, {cross(0.01, 30, 0, {0, 1, 2}), {}, "idle"}});
}

TEST(PinchRecognizer, VelocityWindowKeepsSamplesExactlyAtItsEdge) {
    Configuration c = square64();
    // The window and the frame times are multiples of 1/16 s, exact in binary, so a sample can lie
    // precisely on the edge.
    c.velocityWindow = 0.125;
    // Raw amounts (spread - 10 - 2) / 6: 12 -> 0, 15 -> 0.5.
    PinchRecognizer kept(c);
    run(kept,
        {
            {cross(-0.0625, 10), {}, ""},
            {cross(0, 12), {Event::began(Kind::spread), Event::changed(0)}, ""},
            {cross(0.0625, 15), {Event::changed(0.5)}, ""},
            {cross(0.125, 15), {Event::changed(0.5)}, ""},  // 0.125 - 0.125 = 0: the first stays
            {cross(0.1875, 15, 0, {0, 1, 2}), {Event::ended(0.5, slope({{0, 0}, {0.0625, 0.5}, {0.125, 0.5}}))}, ""},
        });
    // The frame that ends the gesture at 0.1875 does not trim the window, or the sample at 0 would
    // be gone and the slope would be 0 and not 4.
    EXPECT_NEAR(slope({{0, 0}, {0.0625, 0.5}, {0.125, 0.5}}), 4.0, 1e-12);
    PinchRecognizer dropped(c);
    // One more resting frame pushes the sample at 0 out. The three that remain are all 0.5, so the
    // end speed is 0.
    run(dropped, {
                     {cross(-0.0625, 10), {}, ""},
                     {cross(0, 12), {Event::began(Kind::spread), Event::changed(0)}, ""},
                     {cross(0.0625, 15), {Event::changed(0.5)}, ""},
                     {cross(0.125, 15), {Event::changed(0.5)}, ""},
                     {cross(0.1875, 15), {Event::changed(0.5)}, ""},  // the first is now older: gone
                     {cross(0.25, 15, 0, {0, 1, 3}), {Event::ended(0.5, 0)}, "waiting for lift"},
                 });
}

// A slope needs two samples, and this gesture has just the one from its beginning. Two fingers
// still down keep the recogniser waiting, and it goes idle when one is left.
TEST(PinchRecognizer, OneSampleEndsWithVelocityZero) {
    PinchRecognizer recognizer(square64());
    run(recognizer, {
                        {cross(0, 10), {}, ""},
                        {cross(0.01, 15), {Event::began(Kind::spread), Event::changed(0.5)}, ""},
                        {cross(0.02, 15, 0, {0, 1}), {Event::ended(0.5, 0)}, "waiting for lift"},
                        {cross(0.03, 15, 0, {0, 1}), {}, "waiting for lift"},
                        {cross(0.04, 15, 0, {0}), {}, "idle"},
                    });
}

TEST(PinchRecognizer, FifthAndSixthFingers) {
    const TouchContact fifth{4, Phase::touching, 0.1, 0.1};
    const TouchContact sixth{5, Phase::touching, 0.9, 0.9};
    // Tracking: a fifth finger takes a new baseline (which then includes it).
    PinchRecognizer tracking(square64());
    // The hand grows from 10 to 14 mm as the fifth finger lands. Measured against the old baseline
    // that would begin a spread.
    run(tracking, {
                      {cross(0, 10), {}, "tracking (baseline spread 10.0 mm)"},
                      {with(cross(0.01, 14), fifth), {}, ""},
                      {with(cross(0.02, 14), fifth), {}, ""},
                  });
    EXPECT_FALSE(tracking.isEngaged());
    // Engaged: a fifth finger is ignored, a sixth ends the gesture.
    PinchRecognizer engaged(square64());
    // At 16.5 mm the amount is (6.5 - 2) / 6 = 0.75, measured on the first four fingers. The sixth
    // finger ends the gesture at that amount, as the 18 mm of its own frame are not used. The
    // speed is (0.75 - 0.5) / 0.01 = 25.
    run(engaged, {
                     {cross(0, 10), {}, ""},
                     {cross(0.01, 15), {Event::began(Kind::spread), Event::changed(0.5)}, ""},
                     {with(cross(0.02, 16.5), fifth), {Event::changed(0.75)}, ""},
                     {with(with(cross(0.03, 18), fifth), sixth), {Event::ended(0.75, 25)}, "waiting for lift"},
                 });
    // Six fingers while tracking: wait until at most one touches.
    PinchRecognizer six(square64());
    // Going back to four fingers does not start a new baseline: the hand has to leave the pad
    // first.
    run(six, {
                 {cross(0, 10), {}, ""},
                 {with(with(cross(0.01, 10), fifth), sixth), {}, "waiting for lift"},
                 {cross(0.02, 10), {}, "waiting for lift"},
                 {cross(0.03, 10, 0, {0}), {}, "idle"},
             });
}

TEST(PinchRecognizer, AReplacedFinger) {
    // Tracking: another identity under four touching fingers takes a new baseline.
    PinchRecognizer tracking(square64());
    // The spread doubles from 10 to 20 mm in the frame that swaps id 3 for 9, which must not be
    // taken for a spread.
    run(tracking, {
                      {cross(0, 10), {}, ""},
                      {cross(0.01, 20, 0, {0, 1, 2, 9}), {}, "tracking (baseline spread 20.0 mm)"},
                      {cross(0.02, 20, 0, {0, 1, 2, 9}), {}, ""},
                  });
    // Engaged: the gesture is over when one of its fingers is replaced.
    PinchRecognizer engaged(square64());
    run(engaged, {
                     {cross(0, 10), {}, ""},
                     {cross(0.01, 15), {Event::began(Kind::spread), Event::changed(0.5)}, ""},
                     {cross(0.02, 15, 0, {0, 1, 2, 9}), {Event::ended(0.5, 0)}, "waiting for lift"},
                 });
}

TEST(PinchRecognizer, SidewaysMovementIsASwipe) {
    // 10 mm sideways while closing by 3 mm: 3 < 0.35 x 10.
    PinchRecognizer recognizer(square64());
    // The refusal lasts for the rest of the touch, since the state is now waiting for lift and not
    // tracking.
    run(recognizer, {{cross(0, 13), {}, ""}, {cross(0.01, 10, 10), {}, "waiting for lift"}});
    // Closing by 3 mm while moving 8 mm: 3 >= 0.35 x 8 = 2.8, a pinch.
    PinchRecognizer pinch(square64());
    run(pinch,
        {{cross(0, 13), {}, ""}, {cross(0.01, 10, 8), {Event::began(Kind::pinch), Event::changed(1.0 / 6)}, ""}});
}

// The travel is fixed when a gesture begins, whereas the start distance is read anew for each
// frame. With the fingers still, the amount therefore moves from 3 / 6 to 4 / 6.
TEST(PinchRecognizer, ConfigurationChangedMidGestureKeepsTheTravel) {
    PinchRecognizer recognizer(square64());
    run(recognizer, {{cross(0, 10), {}, ""}, {cross(0.01, 15), {Event::began(Kind::spread), Event::changed(0.5)}, ""}});
    Configuration c = recognizer.configuration();
    c.startDistance = 1;
    c.minimumTravel = 12;  // would give another travel to a new gesture
    EXPECT_TRUE(recognizer.setConfiguration(c));
    EXPECT_TRUE(recognizer.isEngaged());
    // (5 - 1) / 6: the new start distance, the old travel.
    run(recognizer, {{cross(0.02, 15), {Event::changed(4.0 / 6)}, ""}});
}

TEST(PinchRecognizer, ResetDropsTheGestureWithoutEvents) {
    PinchRecognizer recognizer(square64());
    run(recognizer, {{cross(0, 10), {}, ""}, {cross(0.01, 15), {Event::began(Kind::spread), Event::changed(0.5)}, ""}});
    recognizer.reset();
    EXPECT_EQ(recognizer.traceDescription(), "idle");
    // While engaged, a frame with two fingers would yield an end. After the reset it yields
    // nothing.
    run(recognizer, {{cross(0.02, 10, 0, {0, 1}), {}, "idle"}});
}

// 14.25 is exact in binary, so this is a true half. Rounding halves to even, as printf commonly
// does, would print 14.2.
TEST(PinchRecognizer, TraceRoundsHalvesAwayFromZero) {
    PinchRecognizer recognizer(square64());
    run(recognizer, {{cross(0, 14.25), {}, "tracking (baseline spread 14.3 mm)"}});
}

TEST(PinchRecognizer, EventsDescribeThemselvesWithTheirTypePath) {
    EXPECT_EQ(Event::began(Kind::pinch).description(),
              "ZezavorEda.PinchRecognizer.Event.began(ZezavorEda.PinchRecognizer.Kind.pinch)");
    EXPECT_EQ(Event::began(Kind::spread).description(),
              "ZezavorEda.PinchRecognizer.Event.began(ZezavorEda.PinchRecognizer.Kind.spread)");
    EXPECT_EQ(Event::changed(0.25).description(), "ZezavorEda.PinchRecognizer.Event.changed(0.25)");
    EXPECT_EQ(Event::ended(1, 2.5).description(), "ZezavorEda.PinchRecognizer.Event.ended(amount: 1.0, velocity: 2.5)");
    EXPECT_EQ(Event::changed(0.5), Event::changed(0.5));
    // Both carry an amount of 0.5 and no speed, so the type has to take part in the comparison.
    EXPECT_NE(Event::changed(0.5), Event::ended(0.5, 0));
    EXPECT_NE(Event::began(Kind::pinch), Event::began(Kind::spread));
}

// Faults

TEST(PinchRecognizer, RefusesAConfigurationWithNonFiniteFields) {
    PinchRecognizer recognizer(square64());
    const Configuration before = recognizer.configuration();
    // Pointers to members let one loop try each field with each of the three bad values, 24 cases
    // in all. A new field of type double has to be added here by hand.
    double Configuration::*fields[] = {&Configuration::surfaceWidth,          &Configuration::surfaceHeight,
                                       &Configuration::startDistance,         &Configuration::pinchCompletionRatio,
                                       &Configuration::spreadCompletionRatio, &Configuration::minimumTravel,
                                       &Configuration::radialDominance,       &Configuration::velocityWindow};
    for (auto field : fields) {
        for (double bad : {notANumber, inf, -inf}) {
            Configuration c = before;
            c.*field = bad;
            EXPECT_FALSE(recognizer.setConfiguration(c));
            // The configuration is refused as a whole, and the one in use stays.
            EXPECT_EQ(recognizer.configuration(), before);
            // Made with it, the field takes its standard value.
            PinchRecognizer made(c);
            EXPECT_TRUE(made.configuration().isFinite());
        }
    }
    Configuration noStart = before;
    noStart.startDistance = notANumber;
    EXPECT_EQ(PinchRecognizer(noStart).configuration().startDistance, 2.0);
    Configuration noSize = before;
    // The constructor cannot refuse, so it replaces the bad field. The value it puts in is the
    // general default of 124.8 mm, not the 64 mm of this recogniser.
    noSize.surfaceWidth = notANumber;
    EXPECT_EQ(PinchRecognizer(noSize).configuration().surfaceWidth, 124.8);
}

TEST(PinchRecognizer, NaNStartDistanceDoesNotBeginAGesture) {
    PinchRecognizer recognizer(square64());
    Configuration c = recognizer.configuration();
    c.startDistance = notANumber;
    // This call is refused, so the start distance stays at 2 mm and the frames below are judged by
    // that.
    recognizer.setConfiguration(c);
    // Fingers resting still: with a NaN threshold both "stay" tests would fail.
    run(recognizer, {{cross(0, 10), {}, ""}, {cross(0.01, 10), {}, "tracking (baseline spread 10.0 mm)"}});
}

TEST(PinchRecognizer, NonFiniteCoordinatesStay) {
    // 1e300 is finite, but its square is beyond the range of a double, so checking the input for
    // infinity alone would not catch it.
    for (double bad : {notANumber, inf, 1e300}) {
        SCOPED_TRACE(bad);
        PinchRecognizer recognizer(square64());
        TouchFrame odd = cross(0.01, 10);
        odd.contacts[1].x = bad;
        run(recognizer, {{cross(0, 10), {}, ""}, {odd, {}, "tracking (baseline spread 10.0 mm)"}});
        // And while engaged: the last amount again, no sample.
        PinchRecognizer engaged(square64());
        run(engaged,
            {{cross(0, 10), {}, ""}, {cross(0.01, 15), {Event::began(Kind::spread), Event::changed(0.5)}, ""}});
        // A spread of 18 mm would give (8 - 2) / 6 = 1. Since one coordinate is bad, the frame
        // repeats the last amount, 0.5.
        TouchFrame later = cross(0.02, 18);
        later.contacts[0].y = bad;
        run(engaged, {{later, {Event::changed(0.5)}, ""}, {cross(0.03, 15, 0, {0}), {Event::ended(0.5, 0)}, ""}});
    }
}

// With both ratios at 1 and no minimum the travel is 0, and the amount is a quotient with the
// travel below the line. Changes of 2 mm either way must leave the recogniser tracking.
TEST(PinchRecognizer, ATravelOfZeroBeginsNothing) {
    Configuration c = square64();
    c.spreadCompletionRatio = 1.0;
    c.pinchCompletionRatio = 1.0;
    c.startDistance = 0;
    c.minimumTravel = 0;
    PinchRecognizer recognizer(c);
    run(recognizer, {
                        {cross(0, 10), {}, ""},
                        {cross(0.01, 12), {}, "tracking (baseline spread 10.0 mm)"},
                        {cross(0.02, 8), {}, "tracking (baseline spread 10.0 mm)"},
                    });
}

TEST(PinchRecognizer, SamplesAreBoundedWhenTimeDoesNotAdvance) {
    // Time running backwards removes nothing from the window; only the 64 newest samples may
    // decide the end speed. The first 36 frames grow, the last 64 rest: a speed of 0.
    PinchRecognizer recognizer(square64());
    // The baseline is set at the latest time of the test, and each frame after it is stamped
    // earlier.
    recognizer.process(cross(100, 10));
    double t = 99.99;
    auto events = recognizer.process(cross(t, 12));
    ASSERT_EQ(events.size(), 2u);
    // Together with the frame that began the gesture these make 36 growing samples, with a spread
    // from 12 to 15.5 mm.
    for (int i = 1; i < 36; ++i) recognizer.process(cross(t -= 0.01, 12 + 0.1 * i));
    // 64 samples at one amount push out all the growing ones. Had a single one stayed, the slope
    // would not be 0.
    for (int i = 0; i < 64; ++i) recognizer.process(cross(t -= 0.01, 15));
    events = recognizer.process(cross(t -= 0.01, 15, 0, {0}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Event::Type::ended);
    EXPECT_NEAR(events[0].velocity, 0, tolerance);
}

TEST(PinchRecognizer, RepeatedIdentifiersKeepTheirFirstContact) {
    // Ids 0 1 2 3 3: four fingers; the repeat moving away must not look like a spread.
    PinchRecognizer recognizer(square64());
    // The repeated id comes after the real finger 3 in the frame, so keeping the first one means
    // ignoring this contact.
    const auto frame = [](double t, double far) {
        return with(cross(t, 10), TouchContact{3, Phase::touching, far, far});
    };
    run(recognizer, {
                        {frame(0, 0.5), {}, "tracking (baseline spread 10.0 mm)"},
                        {frame(0.01, 0.9), {}, "tracking (baseline spread 10.0 mm)"},
                        {frame(0.02, 0.1), {}, "tracking (baseline spread 10.0 mm)"},
                    });
}

// Checks no exact amounts, just what must hold for any input: amounts from 0 to 1, no NaN, and
// beginnings and ends that alternate. The fixed seed gives the same frames on each run with a
// given standard library.
TEST(PinchRecognizer, RandomFramesKeepTheInvariants) {
    std::mt19937_64 random(20261217);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    PinchRecognizer recognizer(Configuration::standard(100, 70));
    double t = 0;
    std::vector<TouchContact> fingers;
    for (int i = 0; i < 200000; ++i) {
        // Mostly small moves of a few fingers, now and then a jump, a new hand or nonsense.
        if (fingers.empty() || chance(0.02)) {
            fingers.clear();
            const int count = std::uniform_int_distribution<int>(0, 7)(random);
            for (int k = 0; k < count; ++k) {
                // Up to seven contacts draw from nine ids, so repeated ids and hands with too many
                // fingers both occur.
                fingers.push_back({std::uniform_int_distribution<std::int64_t>(0, 8)(random),
                                   chance(0.85) ? Phase::touching : (chance(0.5) ? Phase::lifting : Phase::hovering),
                                   uniform(0, 1), uniform(0, 1)});
            }
        }
        for (auto& f : fingers) {
            // Scaling around the centre by up to 4 percent a frame changes the spread often enough
            // for gestures to begin.
            const double s = uniform(0.96, 1.04);
            f.x = 0.5 + (f.x - 0.5) * s + uniform(-0.005, 0.005);
            f.y = 0.5 + (f.y - 0.5) * s + uniform(-0.005, 0.005);
            // A bad value stays with the finger, as scaling and shifting do not bring it back into
            // range, until a new hand is drawn.
            if (chance(0.001)) f.x = chance(0.5) ? notANumber : (chance(0.5) ? inf : 1e300);
        }
        // One frame in twenty jumps by up to 0.1 s and may go backwards, which also tries the
        // sample window with times out of order.
        t += chance(0.05) ? uniform(-0.1, 0.1) : 0.007;
        // The NaN goes into the stamp alone. Written to t, it would spoil the time of all later
        // frames.
        const double stamp = chance(0.001) ? notANumber : t;
        if (chance(0.001)) {
            Configuration c = recognizer.configuration();
            // In about half of these changes the NaN makes the recogniser refuse the whole
            // configuration. Otherwise the thresholds change, possibly in the middle of a gesture.
            c.startDistance = chance(0.5) ? notANumber : uniform(0, 4);
            c.minimumTravel = uniform(0, 8);
            c.spreadCompletionRatio = uniform(1, 2);
            recognizer.setConfiguration(c);
        }
        const bool wasEngaged = recognizer.isEngaged();
        const auto events = recognizer.process(TouchFrame{stamp, fingers, 0});
        // Follows the state from the events alone, so that it can be compared with what the
        // recogniser says of itself after the frame.
        bool engaged = wasEngaged;
        for (const Event& e : events) {
            EXPECT_FALSE(std::isnan(e.amount));
            EXPECT_FALSE(std::isnan(e.velocity));
            EXPECT_GE(e.amount, 0);
            EXPECT_LE(e.amount, 1);
            switch (e.type) {
            case Event::Type::began:
                EXPECT_FALSE(engaged);
                engaged = true;
                break;
            case Event::Type::changed:
                EXPECT_TRUE(engaged);
                break;
            case Event::Type::ended:
                // Looks at the state before the frame: a gesture cannot begin and end within one
                // frame, and an end comes without any other event.
                EXPECT_TRUE(wasEngaged);
                EXPECT_EQ(events.size(), 1u);
                engaged = false;
                break;
            }
        }
        EXPECT_EQ(recognizer.isEngaged(), engaged);
        // Stops at the first bad frame and names it. With 200000 frames one fault could otherwise
        // flood the output.
        if (::testing::Test::HasFailure()) FAIL() << "frame " << i;
    }
}
