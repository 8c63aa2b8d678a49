#pragma once

#include "gesture/TouchFrame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kestrane {

// The contact records a frame of touches travels in between a trackpad's reader and the
// frame's consumers: 96 bytes a record, little-endian, at most 20 a frame. Everything read
// from a device passes through `decode`, so that a device whose data stop making sense is
// noticed (ten bad frames in a row) rather than followed.
//
//   offset  0  int32   frame number (the same in every record of a frame)
//   offset 16  int32   contact identifier, 0 to 64
//   offset 20  int32   contact state, 0 to 7 (3 and 4 touching, 5 lifting)
//   offset 32  float   normalised x, finite, -0.25 to 1.25
//   offset 36  float   normalised y, likewise
namespace ContactRecords {

constexpr std::size_t stride = 96;
constexpr std::size_t maximumCount = TouchFrame::maximumContacts;
constexpr std::int64_t maximumIdentifier = 64;

// The raw states a writer gives: live, ended in this frame, and gone from the surface.
constexpr std::int32_t touchingState = 4;
constexpr std::int32_t liftingState = 5;
constexpr std::int32_t hoveringState = 2;
constexpr std::int32_t outOfRangeState = 7;

struct Record {
    std::int32_t frameNumber = 0;
    std::int32_t identifier = 0;
    std::int32_t state = 0;
    float x = 0;
    float y = 0;
};

// Room for one whole frame of records.
using Buffer = std::array<unsigned char, stride * maximumCount>;

// Writes `record` at position `index` of `buffer` (bytes not in the layout are zero).
void write(const Record& record, std::size_t index, Buffer& buffer);

// The frame the records describe, or nothing when they break the layout: a count below 0 or
// above 20, or any record with another frame number than the first, an identifier outside 0
// to 64, a state outside 0 to 7, or a coordinate that is not finite or lies outside -0.25 to
// 1.25. A count of 0 or a null pointer gives a frame without contacts.
std::optional<TouchFrame> decode(const void* records, std::int64_t count, double timestamp, std::int64_t source);

}  // namespace ContactRecords

}  // namespace kestrane
