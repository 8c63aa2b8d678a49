#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrane {

// One contact (a finger, or whatever else the trackpad senses) in one snapshot of a trackpad.
struct TouchContact {
    // Only touching contacts make gestures; the others are carried along for the diagnostics.
    enum class Phase : std::uint8_t { hovering, touching, lifting };

    // The trackpad's identifier of the contact, followed from frame to frame; frames from the
    // bridge carry 0 to 64.
    std::int64_t id = 0;
    Phase phase = Phase::hovering;
    // Normalised sensor coordinates: 0 and 1 are the sensor's edges.
    double x = 0;
    double y = 0;

    // The phase of a raw contact state: 3 and 4 touch, 5 lifts, anything else hovers.
    static Phase phaseFor(std::int64_t rawState);
    static TouchContact withRawState(std::int64_t id, std::int64_t rawState, double x, double y);

    // Floating-point field by field: a NaN coordinate is unequal to everything, -0 equals +0.
    friend bool operator==(const TouchContact&, const TouchContact&) = default;
};

// Every contact of one trackpad at one moment.
struct TouchFrame {
    static constexpr std::size_t maximumContacts = 20;

    // Seconds; only differences between frames matter.
    double timestamp = 0;
    // In the trackpad's order; at most `maximumContacts`.
    std::vector<TouchContact> contacts;
    // The index of the trackpad that produced it.
    std::int64_t source = 0;

    // Order matters, and a NaN timestamp makes a frame unequal even to itself: frames are no
    // keys for sets or maps.
    friend bool operator==(const TouchFrame&, const TouchFrame&) = default;
};

}  // namespace kestrane
