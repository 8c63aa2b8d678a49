/*
 * Feeds hand-written and recorded kernel touch events through EvdevFrameAssembler and checks the
 * frames that come out. Stream builds the event lists, assemble() turns a list into frames, and
 * ids() and phases() reduce a frame to what a test compares. An entry in the result may be an
 * empty optional, which stands for a frame that did not decode. The tests on recordings go one
 * step further: readEvemu supplies axes and events, and recognise() runs the frames through a
 * PinchRecognizer to count gestures. Contact order within a frame is part of what is checked, with
 * touching contacts ahead of lifting ones.
 */
#include "EvemuText.h"

#include "MultitouchBridge/EvdevFrameAssembler.h"
#include "gesture/PinchRecognizer.h"

#include <linux/input.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace kestrane;
using kestrane::testing::readEvemu;
using Phase = TouchContact::Phase;
using Axes = EvdevFrameAssembler::Axes;
using Frames = std::vector<std::optional<TouchFrame>>;

namespace {

// The build has to define KESTRANE_TEST_FIXTURES as a string literal. The trailing slash lets a
// test append a bare file name.
const std::string fixtures = std::string(KESTRANE_TEST_FIXTURES) + "/evemu/";

// 0..1200 x 0..750 at 12 units/mm, five slots.
const Axes pad{{0, 1200, 12}, {0, 750, 12}, 5};

// Events are stored in the order of the chained calls, all stamped with the current time. The
// first report is at 1.0 s and each later one 0.01 s after the one before, so the second frame is
// expected at 1.01.
struct Stream {
    std::vector<InputEvent> events;
    double time = 1.0;
    Stream& slot(int s) { return abs(ABS_MT_SLOT, s); }
    Stream& id(int i) { return abs(ABS_MT_TRACKING_ID, i); }
    // Neither event names a slot: the position goes to whichever slot was selected last, so slot()
    // has to come first in the chain.
    Stream& at(int x, int y) { return abs(ABS_MT_POSITION_X, x).abs(ABS_MT_POSITION_Y, y); }
    Stream& abs(std::uint16_t code, int value) {
        events.push_back({time, EV_ABS, code, value});
        return *this;
    }
    Stream& key(std::uint16_t code, int value) {
        events.push_back({time, EV_KEY, code, value});
        return *this;
    }
    // The time moves on after the report is stored, so a report carries the same time as the
    // events it closes and whatever follows belongs to the next frame.
    Stream& report() {
        events.push_back({time, EV_SYN, SYN_REPORT, 0});
        time += 0.01;
        return *this;
    }
    // The time stays as it is, so the events after the drop share a stamp with the report that
    // closes them.
    Stream& dropped() {
        events.push_back({time, EV_SYN, SYN_DROPPED, 0});
        return *this;
    }
    // Fingers 0..n-1 land in slots 0..n-1 with the given kernel ids.
    Stream& land(std::vector<int> ids) {
        // Finger i starts at x = 100 + 100 * i and y = 300, so four fingers stand at 100, 200, 300
        // and 400 units. The resync test repeats these positions in its snapshot.
        for (std::size_t i = 0; i < ids.size(); ++i)
            slot(static_cast<int>(i)).id(ids[i]).at(100 + 100 * static_cast<int>(i), 300);
        return report();
    }
};

// A normalised position as the records carry it (a float).
double at(double units, double range) { return static_cast<float>(units / range); }

// Keeps the order of the contacts, so a comparison also checks where a lifting contact stands in
// the frame.
std::vector<std::int64_t> ids(const TouchFrame& frame) {
    std::vector<std::int64_t> out;
    out.reserve(frame.contacts.size());
    for (const auto& c : frame.contacts) out.push_back(c.id);
    return out;
}

std::vector<Phase> phases(const TouchFrame& frame) {
    std::vector<Phase> out;
    out.reserve(frame.contacts.size());
    for (const auto& c : frame.contacts) out.push_back(c.phase);
    return out;
}

struct Count {
    std::vector<PinchRecognizer::Kind> began;
    int ended = 0;
};

// Runs the frames through one recogniser, so its state carries over from gesture to gesture. The
// surface size is the axis range divided by units per mm: 1200 / 12 = 100 mm by 750 / 12 = 62.5 mm
// for the pad above. The resolution must not be zero. Frames that did not decode are passed over,
// so a test that cares about them has to check them itself.
Count recognise(const Frames& frames, const Axes& axes) {
    const double width = (axes.x.maximum - axes.x.minimum) / static_cast<double>(axes.x.resolution);
    const double height = (axes.y.maximum - axes.y.minimum) / static_cast<double>(axes.y.resolution);
    PinchRecognizer recognizer(PinchRecognizer::Configuration::standard(width, height));
    Count count;
    for (const auto& frame : frames) {
        if (!frame) continue;
        for (const auto& event : recognizer.process(*frame)) {
            if (event.type == PinchRecognizer::Event::Type::began) count.began.push_back(event.kind);
            if (event.type == PinchRecognizer::Event::Type::ended) ++count.ended;
        }
    }
    return count;
}

// Any word other than "pinch" becomes a spread, so a misspelt name in a recording shows up as a
// wrong kind and not as an error.
std::vector<PinchRecognizer::Kind> kinds(const std::vector<std::string>& names) {
    std::vector<PinchRecognizer::Kind> out;
    out.reserve(names.size());
    for (const auto& n : names)
        out.push_back(n == "pinch" ? PinchRecognizer::Kind::pinch : PinchRecognizer::Kind::spread);
    return out;
}

}  // namespace

// The second report mentions slot 1 alone, yet contact 0 is in the frame with its old position:
// slots keep their state between reports. 600 / 1200 and 375 / 750 are both 0.5, exact in a float,
// so whole frames can be compared. The last argument, 2, comes back as the source.
TEST(EvdevFrameAssembler, FramesFollowSlotsAndNormalisePositions) {
    Stream s;
    s.slot(0).id(40).at(0, 0).slot(1).id(41).at(1200, 750).report();
    s.slot(1).at(600, 375).report();
    const Frames frames = EvdevFrameAssembler::assemble(pad, s.events, {}, 2);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_TRUE(frames[0] && frames[1]);
    EXPECT_EQ(*frames[0], (TouchFrame{1.0, {{0, Phase::touching, 0, 0}, {1, Phase::touching, 1, 1}}, 2}));
    EXPECT_EQ(*frames[1], (TouchFrame{1.01, {{0, Phase::touching, 0, 0}, {1, Phase::touching, 0.5, 0.5}}, 2}));
}

// Two reports give three frames. When no finger is left, the lifting frame is followed by one with
// the same contacts hovering and the same timestamp. The lift sends no position, so the last known
// one is repeated.
TEST(EvdevFrameAssembler, TheLastLiftIsReportedThenTheFingersAreGone) {
    Stream s;
    s.land({7, 8, 9, 10});
    s.slot(0).id(-1).slot(1).id(-1).slot(2).id(-1).slot(3).id(-1).report();
    const Frames frames = EvdevFrameAssembler::assemble(pad, s.events);
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_TRUE(frames[1] && frames[2]);
    EXPECT_EQ(ids(*frames[1]), ids(*frames[0]));
    EXPECT_EQ(phases(*frames[1]), std::vector<Phase>(4, Phase::lifting));
    EXPECT_EQ(phases(*frames[2]), std::vector<Phase>(4, Phase::hovering));
    EXPECT_EQ(frames[1]->contacts[2].x, frames[0]->contacts[2].x);
    EXPECT_EQ(frames[2]->timestamp, frames[1]->timestamp);
}

// Three reports give three frames here, since other fingers are still down and no hovering frame
// is added. The lifted contact moves behind the touching ones, hence the order 0, 2, 3, 1, and is
// missing from the next frame.
TEST(EvdevFrameAssembler, ALiftAmongLiveFingersIsReportedOnce) {
    Stream s;
    s.land({7, 8, 9, 10});
    s.slot(1).id(-1).report();
    s.slot(0).at(150, 300).report();
    const Frames frames = EvdevFrameAssembler::assemble(pad, s.events);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(phases(*frames[1]),
              (std::vector<Phase>{Phase::touching, Phase::touching, Phase::touching, Phase::lifting}));
    EXPECT_EQ(ids(*frames[1]), (std::vector<std::int64_t>{0, 2, 3, 1}));
    EXPECT_EQ(ids(*frames[2]), (std::vector<std::int64_t>{0, 2, 3}));
}

// Kernel ids may wrap from 65535 to 0 within one hand. The ids handed out follow the order in
// which contacts appear, so these four become 0 to 3 whatever the kernel called them.
TEST(EvdevFrameAssembler, KernelIdsBecomeSmallIdsNotReusedRightAway) {
    Stream s;
    s.land({65534, 65535, 0, 1});
    const Frames first = EvdevFrameAssembler::assemble(pad, s.events);
    ASSERT_TRUE(first[0]);
    EXPECT_EQ(ids(*first[0]), (std::vector<std::int64_t>{0, 1, 2, 3}));
    // A finger lifts and another lands in its slot: the new contact gets the next id, not 0.
    s.slot(0).id(-1).report();
    s.slot(0).id(2).at(100, 300).report();
    // The longer stream is assembled again from its start, so the first four contacts get 0 to 3
    // once more and the newcomer in slot 0 gets 4.
    const Frames frames = EvdevFrameAssembler::assemble(pad, s.events);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(ids(*frames[2]), (std::vector<std::int64_t>{4, 1, 2, 3}));
    // Over many contacts the ids rotate through 0 to 64 and skip those in use.
    Stream many;
    // This finger lands first, takes id 0 and never lifts, so 0 must be skipped each time the ids
    // come round.
    many.slot(4).id(1000).at(10, 10).report();
    std::set<std::int64_t> seen;
    // 65 ids less the one held leave 64 for these contacts. 200 landings go round them three times
    // (3 x 64 = 192) with 8 to spare.
    for (int i = 0; i < 200; ++i) many.slot(0).id(2000 + i).at(20, 20).report().slot(0).id(-1).report();
    for (const auto& frame : EvdevFrameAssembler::assemble(pad, many.events)) {
        ASSERT_TRUE(frame);
        for (const auto& c : frame->contacts) {
            EXPECT_GE(c.id, 0);
            EXPECT_LE(c.id, 64);
            // The held finger is told apart by its position, 10 units against 20 for the others,
            // because its id is the thing under test.
            if (c.x == at(10, 1200)) {
                EXPECT_EQ(c.id, 0);
            } else {
                seen.insert(c.id);
            }
        }
    }
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_FALSE(seen.contains(0));
}

// Tracking id 9 turns into 11 with no -1 between them. The old contact, id 2, is still reported as
// lifting, at the end, while the new one takes the slot's place in the order with id 4.
TEST(EvdevFrameAssembler, ANewIdentityInALiveSlotEndsTheOldContact) {
    Stream s;
    s.land({7, 8, 9, 10});
    s.slot(2).id(11).report();
    const Frames frames = EvdevFrameAssembler::assemble(pad, s.events);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(ids(*frames[1]), (std::vector<std::int64_t>{0, 1, 4, 3, 2}));
    EXPECT_EQ(frames[1]->contacts[4].phase, Phase::lifting);
}

TEST(EvdevFrameAssembler, OddStreams) {
    Stream s;
    s.slot(99).id(5).at(10, 10);                                    // beyond the slots: ignored
    s.slot(-1).id(6).at(10, 10);                                    // likewise
    s.slot(3).id(-1);                                               // ends a contact that never began
    s.key(BTN_TOUCH, 1).report();                                   // a frame without contacts is not delivered
    s.slot(0).id(1).at(100, 100).abs(ABS_MT_DISTANCE, 3).report();  // hovering
    // A palm comes out as hovering even though no distance was sent for it, so it does not count
    // as a touching finger.
    s.slot(1).id(2).at(100, 100).abs(ABS_MT_TOOL_TYPE, MT_TOOL_PALM).report();
    const Frames frames = EvdevFrameAssembler::assemble(pad, s.events);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(phases(*frames[0]), (std::vector<Phase>{Phase::hovering}));
    EXPECT_EQ(phases(*frames[1]), (std::vector<Phase>{Phase::hovering, Phase::hovering}));
    // Positions three times beyond the axis: the frame does not decode.
    Stream far;
    far.slot(0).id(1).at(3600, 100).report();
    const Frames rejected = EvdevFrameAssembler::assemble(pad, far.events);
    // The rejected frame keeps its place in the result as an empty optional instead of vanishing.
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_FALSE(rejected[0]);
}

// All 24 slots hold a contact in one report, and the frame is cut to 20 in slot order. Index 19 is
// therefore slot 19, at x = 10 * 19 = 190.
TEST(EvdevFrameAssembler, KeepsTheFirstTwentyContacts) {
    const Axes wide{{0, 1200, 12}, {0, 750, 12}, 24};
    Stream s;
    for (int i = 0; i < 24; ++i) s.slot(i).id(100 + i).at(10 * i, 10);
    s.report();
    const Frames frames = EvdevFrameAssembler::assemble(wide, s.events);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_TRUE(frames[0]);
    ASSERT_EQ(frames[0]->contacts.size(), 20u);
    EXPECT_EQ(frames[0]->contacts[19].x, at(190, 1200));
}

TEST(EvdevFrameAssembler, DroppedEventsAreResyncedFromTheDevice) {
    Stream s;
    s.land({7, 8, 9, 10});
    s.dropped().slot(0).id(-1).slot(1).at(999, 999).report();
    s.slot(1).at(250, 300).report();
    // The device says: slot 0 gone, slot 2 has a new contact, the others as they were.
    EvdevFrameAssembler::Snapshot state{1, {{-1}, {8, 200, 300}, {12, 500, 500}, {10, 400, 300}, {}}};
    const Frames frames = EvdevFrameAssembler::assemble(pad, s.events, [&] { return state; });
    ASSERT_EQ(frames.size(), 3u);
    // The resync: slot 0 and the old contact of slot 2 lift; a new contact takes slot 2.
    EXPECT_EQ(ids(*frames[1]), (std::vector<std::int64_t>{1, 4, 3, 0, 2}));
    EXPECT_EQ(phases(*frames[1]),
              (std::vector<Phase>{Phase::touching, Phase::touching, Phase::touching, Phase::lifting, Phase::lifting}));
    EXPECT_EQ(frames[1]->contacts[1].x, at(500, 1200));
    // The current slot came back from the device too: slot 1 moves.
    EXPECT_EQ(frames[2]->contacts[0].x, at(250, 1200));
    // With no state to read, every contact ends.
    const Frames blind = EvdevFrameAssembler::assemble(pad, s.events);
    ASSERT_GE(blind.size(), 3u);
    EXPECT_EQ(phases(*blind[1]), std::vector<Phase>(4, Phase::lifting));
    EXPECT_EQ(phases(*blind[2]), std::vector<Phase>(4, Phase::hovering));
}

// Drives an assembler directly through feed() and endAll(), as there is no report to close the
// last frame when a device disappears.
TEST(EvdevFrameAssembler, ADeviceGoneEndsItsContacts) {
    EvdevFrameAssembler assembler(pad);
    EvdevFrameAssembler::Output out;
    Stream s;
    s.land({7, 8});
    for (const auto& e : s.events) assembler.feed(e, out);
    // Discards the landing frame, so that what follows is the output of endAll() alone.
    out.clear();
    assembler.endAll(5.0, out);
    ASSERT_EQ(out.size(), 2u);
    // The output holds packed records with a count and a timestamp, which have to be decoded
    // before contacts can be compared.
    const auto lift = ContactRecords::decode(out[0].bytes.data(), out[0].count, out[0].timestamp, 0);
    ASSERT_TRUE(lift);
    EXPECT_EQ(phases(*lift), std::vector<Phase>(2, Phase::lifting));
    EXPECT_EQ(lift->timestamp, 5.0);
    out.clear();
    // The first call left no contacts, so a second one has nothing to end and writes no frames.
    assembler.endAll(6.0, out);
    EXPECT_TRUE(out.empty());
}

// Recordings

TEST(EvdevFrameAssembler, RecordedPinch) {
    const auto recording = readEvemu(fixtures + "pinch.evemu");
    // Checks the parsing of the axis lines as well, including a slot count that is one more than
    // the highest slot number.
    EXPECT_EQ(recording.axes, (Axes{{0, 1200, 12}, {0, 750, 12}, 5}));
    const Frames frames = EvdevFrameAssembler::assemble(recording.axes, recording.events);
    ASSERT_FALSE(frames.empty());
    for (const auto& f : frames) ASSERT_TRUE(f);
    const Count count = recognise(frames, recording.axes);
    EXPECT_EQ(count.began, (std::vector<PinchRecognizer::Kind>{PinchRecognizer::Kind::pinch}));
    EXPECT_EQ(count.ended, 1);
}

TEST(EvdevFrameAssembler, FingersLiftingTogetherEndTheGestureAndTheNextIsRecognised) {
    const auto recording = readEvemu(fixtures + "lift-together.evemu");
    const Frames frames = EvdevFrameAssembler::assemble(recording.axes, recording.events);
    // One recogniser sees both gestures. It can begin the pinch only if the frames show the
    // fingers of the spread as gone.
    const Count count = recognise(frames, recording.axes);
    EXPECT_EQ(count.began,
              (std::vector<PinchRecognizer::Kind>{PinchRecognizer::Kind::spread, PinchRecognizer::Kind::pinch}));
    EXPECT_EQ(count.ended, 2);
}

TEST(EvdevFrameAssembler, IdsWrappingAroundStayInRange) {
    const auto recording = readEvemu(fixtures + "id-wrap.evemu");
    const Frames frames = EvdevFrameAssembler::assemble(recording.axes, recording.events);
    for (const auto& f : frames) {
        ASSERT_TRUE(f);
        for (const auto& c : f->contacts) EXPECT_LE(c.id, 64);
    }
    const Count count = recognise(frames, recording.axes);
    EXPECT_EQ(count.began.size(), 2u);
    EXPECT_EQ(count.ended, 2);
}

TEST(EvdevFrameAssembler, DroppedInMidGesture) {
    const auto recording = readEvemu(fixtures + "dropped.evemu");
    // Read back after the drop: the four fingers where the lost events had put them.
    EvdevFrameAssembler::Snapshot state{3, {{301, 410, 185}, {302, 790, 185}, {303, 790, 565}, {304, 410, 565}, {}}};
    const Frames frames = EvdevFrameAssembler::assemble(recording.axes, recording.events, [&] { return state; });
    const Count count = recognise(frames, recording.axes);
    EXPECT_EQ(count.began, (std::vector<PinchRecognizer::Kind>{PinchRecognizer::Kind::pinch}));
    EXPECT_EQ(count.ended, 1);
    // Without the device's state the fingers count as lifted: the gesture still ends once.
    const Count blind = recognise(EvdevFrameAssembler::assemble(recording.axes, recording.events), recording.axes);
    EXPECT_EQ(blind.began.size(), 1u);
    EXPECT_EQ(blind.ended, 1);
}

// Every recording in the folder (also those recorded with scripts/record-touchpad.sh): frames
// that decode, and the gestures its "# gestures:" line names, each begun and ended once.
TEST(EvdevFrameAssembler, EveryRecordingGivesItsGestures) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        if (entry.path().extension() != ".evemu") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto recording = readEvemu(entry.path().string());
        // A gesture takes four fingers, so a device with fewer slots could never produce the ones
        // named.
        if (recording.axes.slotCount < 4) continue;
        const Frames frames = EvdevFrameAssembler::assemble(recording.axes, recording.events);
        // Counted before the dropped.evemu exception below, so that recording has to decode
        // cleanly as well.
        const auto bad = std::count(frames.begin(), frames.end(), std::nullopt);
        EXPECT_EQ(bad, 0);
        const Count count = recognise(frames, recording.axes);
        if (entry.path().filename() == "dropped.evemu") continue;  // needs the device's state
        EXPECT_EQ(count.began, kinds(recording.gestures));
        EXPECT_EQ(count.ended, static_cast<int>(recording.gestures.size()));
        ++seen;
    }
    // Without this an empty folder would pass. Recordings that were skipped do not count.
    EXPECT_GE(seen, 3);
}
