#pragma once

#include "gesture/PinchRecognizer.h"
#include "gesture/TouchFrame.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// The lines that tell why a pinch was or was not recognised on a given trackpad: the trace of
// what each frame looked like to the recogniser, and the summary of a touch of four or more
// fingers that ended with no gesture. Pure: the caller keeps the memory (under its locks) and
// writes the lines (after releasing them).
class PinchDiagnostics {
public:
    // One running touch of one trackpad.
    struct TouchSummary {
        double start = 0;
        double last = 0;
        std::int64_t maxTouching = 0;
        std::int64_t maxContacts = 0;
        // The recogniser states met, by their first word, none repeated next to itself.
        std::vector<std::string> states;
        bool began = false;
    };
    using Summaries = std::map<std::int64_t, TouchSummary>;
    // A frame more than this after the last one of a touch starts another.
    static constexpr double touchGap = 0.3;

    // "idle", "waiting", "tracking", "engaged", "no": the first piece between spaces, or "".
    static std::string firstWord(std::string_view description);

    // What the trace compares from frame to frame: "4 contacts, 4 touching → tracking".
    static std::string traceKey(const TouchFrame& frame, std::string_view state);
    // Stores `key` as the last one; true when the frame is to be traced (another key, or events).
    static bool traceDue(std::string& lastKey, const std::string& key, bool hasEvents);
    // "pinch trace: 4 contacts, 4 touching [#0(62,38) …] → tracking (baseline spread 14.1 mm)"
    // and, with events, " events [ZezavorEda.PinchRecognizer.Event.began(…), …]". Positions in
    // mm on a 124.8 x 76.8 scale, the same for every trackpad.
    static std::string traceLine(const TouchFrame& frame, std::string_view state,
                                 const PinchRecognizer::Events& events);

    // Follows the touch of the frame's trackpad in `touches`. When the frame ends a touch that
    // deserves a line (up to four or more fingers and no gesture begun), returns that touch;
    // `summaryLine` then writes it.
    static std::optional<TouchSummary> summarise(Summaries& touches, const TouchFrame& frame, std::string_view state,
                                                 const PinchRecognizer::Events& events);
    // "pinch: a touch of up to 4 fingers (5 contacts) ended with no gesture after 0.42 s;
    // recogniser idle → tracking → idle".
    static std::string summaryLine(const TouchSummary& touch, double endTime);
};

}  // namespace kestrane
