#pragma once

#include <cstdint>

namespace kestrane {

// One scroll event as the grid reads it, whatever device and platform it came from.
//
// Deltas follow the content: positive y moves the content down (towards earlier pages, the
// wheel turned away from the user), positive x moves it right. Precise deltas are in points
// (a touchpad's fingers); others count wheel notches (one line each).
//
// A touchpad gesture runs through phases: `began` with the first event, `changed` while the
// fingers move, `ended` (or `cancelled`) when they lift; momentum events after the lift carry
// `momentumPhase` instead. A mouse wheel has neither phase.
struct ScrollEvent {
    enum Phase : std::uint8_t { none = 0, began = 1, changed = 2, ended = 4, cancelled = 8 };

    double deltaX = 0;
    double deltaY = 0;
    bool hasPreciseDeltas = false;
    std::uint8_t phase = none;
    std::uint8_t momentumPhase = none;
    // Seconds, on the clock of the input events.
    double timestamp = 0;

    bool has(Phase p) const { return (phase & p) != 0; }
    bool isWheel() const { return phase == none && momentumPhase == none; }

    friend bool operator==(const ScrollEvent&, const ScrollEvent&) = default;
};

}  // namespace kestrane
