/*
 * Turns a touch frame, the recogniser's state text and its events into diagnostic lines, along two
 * separate paths. On the trace path, `traceKey` condenses a frame, `traceDue` compares that with
 * the previous key and `traceLine` writes the full text. On the summary path, `summarise` follows
 * one running touch per frame source and hands it back when it ends worth reporting, for
 * `summaryLine` to format. Nothing is stored here: the last key and the map of touches belong to
 * the caller and are updated through references.
 */
#include "gesture/PinchDiagnostics.h"

#include "gesture/DecimalText.h"

#include <algorithm>

namespace kestrane {

namespace {

// The one millimetre scale of the trace, whatever the trackpad's size.
constexpr double traceWidth = 124.8;
constexpr double traceHeight = 76.8;

// Counts contacts as the frame lists them, so a repeated identifier counts twice here although the
// recogniser keeps it once.
std::int64_t touchingCount(const TouchFrame& frame) {
    return std::count_if(frame.contacts.begin(), frame.contacts.end(),
                         [](const TouchContact& c) { return c.phase == TouchContact::Phase::touching; });
}

}  // namespace

// "tracking (baseline spread 14.1 mm)" gives "tracking"; text that is empty or only spaces gives
// an empty string.
std::string PinchDiagnostics::firstWord(std::string_view description) {
    const auto start = description.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    const auto end = description.find(' ', start);
    return std::string(description.substr(start, end == std::string_view::npos ? end : end - start));
}

// Only the state's first word goes in: with the whole text, "engaged pinch at 0.41" and then "at
// 0.42" would make every frame of a gesture look new.
std::string PinchDiagnostics::traceKey(const TouchFrame& frame, std::string_view state) {
    return std::to_string(frame.contacts.size()) + " contacts, " + std::to_string(touchingCount(frame)) +
           " touching → " + firstWord(state);
}

// The key is stored whatever the answer, so the next frame is compared with this one and not with
// the last one traced.
bool PinchDiagnostics::traceDue(std::string& lastKey, const std::string& key, bool hasEvents) {
    const bool same = lastKey == key;
    lastKey = key;
    return !same || hasEvents;
}

std::string PinchDiagnostics::traceLine(const TouchFrame& frame, std::string_view state,
                                        const PinchRecognizer::Events& events) {
    std::string positions;
    for (const TouchContact& c : frame.contacts) {
        // Contacts in other phases count in the line's total but get no position.
        if (c.phase != TouchContact::Phase::touching) continue;
        if (!positions.empty()) positions += ' ';
        // At x = 0.5 and y = 0.5 this writes (62,38), from 62.4 and 38.4.
        positions += "#" + std::to_string(c.id) + "(" + DecimalText::fixed(c.x * traceWidth, 0) + "," +
                     DecimalText::fixed(c.y * traceHeight, 0) + ")";
    }
    std::string line = "pinch trace: " + std::to_string(frame.contacts.size()) + " contacts, " +
                       std::to_string(touchingCount(frame)) + " touching [" + positions + "] → " + std::string(state);
    if (!events.empty()) {
        line += " events [";
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (i > 0) line += ", ";
            line += events[i].description();
        }
        line += "]";
    }
    return line;
}

std::optional<PinchDiagnostics::TouchSummary> PinchDiagnostics::summarise(Summaries& touches, const TouchFrame& frame,
                                                                          std::string_view state,
                                                                          const PinchRecognizer::Events& events) {
    const std::int64_t touching = touchingCount(frame);
    const auto contacts = static_cast<std::int64_t>(frame.contacts.size());
    auto found = touches.find(frame.source);
    // `last` is the latest frame with a finger touching. After a longer silence the old touch is
    // dropped without a summary, so its counts and states don't leak into the new one.
    if (found != touches.end() && frame.timestamp - found->second.last > touchGap) {
        touches.erase(found);
        found = touches.end();
    }
    if (found == touches.end()) {
        // A touch starts only with a finger down; hovering or lifted contacts alone create no
        // entry.
        if (touching == 0) return std::nullopt;
        found = touches.emplace(frame.source, TouchSummary{frame.timestamp, frame.timestamp, 0, 0, {}, false}).first;
    }
    TouchSummary& touch = found->second;
    touch.maxTouching = std::max(touch.maxTouching, touching);
    touch.maxContacts = std::max(touch.maxContacts, contacts);
    std::string word = firstWord(state);
    if (touch.states.empty() || touch.states.back() != word) touch.states.push_back(std::move(word));
    if (std::any_of(events.begin(), events.end(),
                    [](const auto& e) { return e.type == PinchRecognizer::Event::Type::began; })) {
        touch.began = true;
    }
    // The frame that lifts the last finger gets past here, after its state and events have been
    // added above.
    if (touching > 0) {
        touch.last = frame.timestamp;
        return std::nullopt;
    }
    // `touch` refers into the map, so its contents are moved out before the entry is erased.
    TouchSummary ended = std::move(touch);
    touches.erase(found);
    if (ended.maxTouching > 3 && !ended.began) return ended;
    return std::nullopt;
}

std::string PinchDiagnostics::summaryLine(const TouchSummary& touch, double endTime) {
    std::string states;
    for (std::size_t i = 0; i < touch.states.size(); ++i) {
        if (i > 0) states += " → ";
        states += touch.states[i];
    }
    return "pinch: a touch of up to " + std::to_string(touch.maxTouching) + " fingers (" +
           std::to_string(touch.maxContacts) + " contacts) ended with no gesture after " +
           DecimalText::fixed(endTime - touch.start, 2) + " s; recogniser " + states;
}

}  // namespace kestrane
