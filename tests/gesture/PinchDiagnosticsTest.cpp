/*
 * Checks the log lines that PinchDiagnostics builds from touch frames: a trace line when something
 * changes, and a summary when a touch of four fingers ends without a gesture. Diagnosed runs a
 * real recogniser on made-up frames and passes its state and events to both. Other tests call the
 * functions directly with fixed states. Expected strings are compared in full, so a change of
 * wording, rounding or separators fails here.
 */
#include "gesture/PinchDiagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrane;
using Phase = TouchContact::Phase;
using Event = PinchRecognizer::Event;

namespace {

// Runs frames through a recogniser and both diagnostics, as the pinch trigger does; collects
// the lines they would log.
struct Diagnosed {
    PinchRecognizer recognizer{PinchRecognizer::Configuration::standard(64, 64)};
    // lastKey and touches carry over from frame to frame. Without them each frame would look like
    // a change, and a touch could not be followed to its end.
    std::string lastKey;
    PinchDiagnostics::Summaries touches;
    std::vector<std::string> traces;
    std::vector<std::string> summaries;

    void feed(const TouchFrame& frame) {
        // The frame is processed first, because the state read next has to be the one after this
        // frame.
        const auto events = recognizer.process(frame);
        const std::string state = recognizer.traceDescription();
        if (PinchDiagnostics::traceDue(lastKey, PinchDiagnostics::traceKey(frame, state), !events.empty())) {
            traces.push_back(PinchDiagnostics::traceLine(frame, state, events));
        }
        // Holds a value only on the frame that ends a touch worth reporting, so most calls add no
        // line.
        if (auto ended = PinchDiagnostics::summarise(touches, frame, state, events)) {
            summaries.push_back(PinchDiagnostics::summaryLine(*ended, frame.timestamp));
        }
    }
};

// `count` fingers on the axes through the centre of a 64 mm pad, `a` mm from it.
TouchFrame fingers(double t, int count, double a = 10, double shift = 0, Phase phase = Phase::touching) {
    const double cx = (32 + shift) / 64, cy = 0.5, d = a / 64;
    // The order is left, right, above, below, centre. The arrays hold five entries, so count must
    // not exceed 5.
    const double xs[] = {cx - d, cx + d, cx, cx, cx};
    const double ys[] = {cy, cy, cy - d, cy + d, cy};
    TouchFrame frame{t, {}, 0};
    for (int i = 0; i < count; ++i) frame.contacts.push_back({i, phase, xs[i], ys[i]});
    return frame;
}

}  // namespace

// The trace key keeps just this word of the state, so a changing number such as "spread 1.0 mm"
// does not count as a change.
TEST(PinchDiagnostics, FirstWords) {
    EXPECT_EQ(PinchDiagnostics::firstWord("waiting for lift"), "waiting");
    EXPECT_EQ(PinchDiagnostics::firstWord("  tracking (baseline spread 1.0 mm)"), "tracking");
    EXPECT_EQ(PinchDiagnostics::firstWord("no recognizer"), "no");
    EXPECT_EQ(PinchDiagnostics::firstWord("idle"), "idle");
    EXPECT_EQ(PinchDiagnostics::firstWord("   "), "");
    EXPECT_EQ(PinchDiagnostics::firstWord(""), "");
}

TEST(PinchDiagnostics, TraceLines) {
    const TouchFrame frame{
        1, {{3, Phase::touching, 0.5, 0.5}, {4, Phase::hovering, 0.1, 0.1}, {5, Phase::touching, 0, 1}}, 0};
    EXPECT_EQ(PinchDiagnostics::traceKey(frame, "tracking (baseline spread 1.0 mm)"),
              "3 contacts, 2 touching → tracking");
    // The hovering contact #4 is counted but not listed. Positions are printed in whole
    // millimetres on a surface 124.8 mm wide, so x = 0.5 gives 62.4 and prints as 62.
    EXPECT_EQ(PinchDiagnostics::traceLine(frame, "idle", {}),
              "pinch trace: 3 contacts, 2 touching [#3(62,38) #5(0,77)] → idle");
    EXPECT_EQ(PinchDiagnostics::traceLine(frame, "engaged pinch at 0.25",
                                          {Event::began(PinchRecognizer::Kind::pinch), Event::changed(0.25)}),
              "pinch trace: 3 contacts, 2 touching [#3(62,38) #5(0,77)] → engaged pinch at 0.25 events "
              "[ZezavorEda.PinchRecognizer.Event.began(ZezavorEda.PinchRecognizer.Kind.pinch), "
              "ZezavorEda.PinchRecognizer.Event.changed(0.25)]");
    EXPECT_EQ(PinchDiagnostics::traceLine(TouchFrame{}, "no recognizer", {Event::ended(1, 2.5)}),
              "pinch trace: 0 contacts, 0 touching [] → no recognizer events "
              "[ZezavorEda.PinchRecognizer.Event.ended(amount: 1.0, velocity: 2.5)]");
}

TEST(PinchDiagnostics, RestingFingersAreTracedOnce) {
    Diagnosed d;
    d.feed(fingers(0, 4));
    d.feed(fingers(0.01, 4));
    d.feed(fingers(0.02, 4));
    ASSERT_EQ(d.traces.size(), 1u);
    // The printed positions do not follow the 64 mm pad of the recogniser: the left finger is at
    // 0.34375, which prints as 43 and not 22.
    EXPECT_EQ(d.traces[0],
              "pinch trace: 4 contacts, 4 touching [#0(43,38) #1(82,38) #2(62,26) #3(62,50)] → "
              "tracking (baseline spread 10.0 mm)");
    // A change of count or state is traced again, and every frame with events.
    d.feed(fingers(0.03, 3));
    d.feed(fingers(0.04, 4));
    d.feed(fingers(0.05, 4, 15));
    d.feed(fingers(0.06, 4, 16));
    d.feed(fingers(0.07, 4, 17));
    // One line for the first frame, two for the changes to three fingers and back to four, and
    // three for the frames with events.
    EXPECT_EQ(d.traces.size(), 6u);
}

TEST(PinchDiagnostics, SummaryOfRestingFingers) {
    Diagnosed d;
    for (int n = 1; n <= 4; ++n) d.feed(fingers(0.01 * n, n));
    for (int i = 0; i < 10; ++i) d.feed(fingers(0.05 + 0.01 * i, 4));
    // n counts down, so the times still rise: 0.17, 0.18, 0.19. The touch lasts from 0.01 to 0.2,
    // the 0.19 s in the summary.
    for (int n = 3; n >= 1; --n) d.feed(fingers(0.2 - 0.01 * n, n));
    d.feed(fingers(0.2, 1, 10, 0, Phase::lifting));
    ASSERT_EQ(d.summaries.size(), 1u);
    EXPECT_EQ(d.summaries[0],
              "pinch: a touch of up to 4 fingers (4 contacts) ended with no gesture after 0.19 s; recogniser idle → "
              "tracking → idle");
}

TEST(PinchDiagnostics, SummaryOfASwipe) {
    Diagnosed d;
    // Closing by 3 mm while moving 20 mm sideways.
    d.feed(fingers(0, 4, 10));
    // The spread changes by 3 mm while the centre moves 20 mm, too little against the sideways
    // movement to begin a gesture, so the recogniser waits for the lift.
    d.feed(fingers(0.01, 4, 13, 20));
    d.feed(fingers(0.02, 4, 13, 25));
    TouchFrame lift = fingers(0.03, 4, 13, 25, Phase::lifting);
    // A contact that merely hovers raises the number of contacts to 5 but leaves the number of
    // fingers at 4.
    lift.contacts.push_back({9, Phase::hovering, 0.1, 0.1});
    d.feed(lift);
    ASSERT_EQ(d.summaries.size(), 1u);
    EXPECT_EQ(
        d.summaries[0],
        "pinch: a touch of up to 4 fingers (5 contacts) ended with no gesture after 0.03 s; recogniser tracking → "
        "waiting → idle");
}

TEST(PinchDiagnostics, NoSummaryForAPinchFewFingersOrAGap) {
    Diagnosed pinch;
    pinch.feed(fingers(0, 4, 10));
    pinch.feed(fingers(0.01, 4, 15));
    pinch.feed(fingers(0.02, 4, 15, 0, Phase::lifting));
    // The hovering frame that follows a last lift must not open a new touch or log a line.
    pinch.feed(fingers(0.02, 4, 15, 0, Phase::hovering));
    EXPECT_TRUE(pinch.summaries.empty());

    // Three fingers are one too few for a summary, however they move.
    Diagnosed three;
    for (int i = 0; i < 5; ++i) three.feed(fingers(0.01 * i, 3, 10 + i));
    three.feed(fingers(0.05, 3, 10, 0, Phase::lifting));
    EXPECT_TRUE(three.summaries.empty());

    Diagnosed gap;
    gap.feed(fingers(0, 4));
    gap.feed(fingers(0.01, 4));
    gap.feed(fingers(0.5, 4, 10, 0, Phase::lifting));  // more than 0.3 s later: dropped silently
    EXPECT_TRUE(gap.summaries.empty());
    // The stale touch is also removed, so it cannot be mixed up with the next one.
    EXPECT_TRUE(gap.touches.empty());
}

// Both pads feed the same Summaries, told apart by the frame's source. Pad 1 ends first, by
// sending no contacts, and stays silent as it had two fingers. The touch on pad 0 must come
// through that unharmed and still list its own states.
TEST(PinchDiagnostics, TouchesOfTwoTrackpadsAreFollowedApart) {
    PinchDiagnostics::Summaries touches;
    TouchFrame a = fingers(0, 4);
    TouchFrame b = fingers(0, 2);
    b.source = 1;
    EXPECT_FALSE(PinchDiagnostics::summarise(touches, a, "tracking", {}));
    EXPECT_FALSE(PinchDiagnostics::summarise(touches, b, "idle", {}));
    b.contacts.clear();
    b.timestamp = 0.1;
    EXPECT_FALSE(PinchDiagnostics::summarise(touches, b, "idle", {}));
    a.timestamp = 0.1;
    for (auto& c : a.contacts) c.phase = Phase::lifting;
    const auto ended = PinchDiagnostics::summarise(touches, a, "idle", {});
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->states, (std::vector<std::string>{"tracking", "idle"}));
}
