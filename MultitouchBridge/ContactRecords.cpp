/*
 * Converts contacts to and from fixed-size byte records, with `write` filling one record of a
 * buffer and `decode` turning a whole run of them into a `TouchFrame`. Only `decode` checks
 * values, and it rejects the frame as a whole.
 */
#include "MultitouchBridge/ContactRecords.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace kestrane::ContactRecords {

namespace {

// Values are copied byte for byte without swapping, which matches the layout only on such a host.
static_assert(std::endian::native == std::endian::little, "the records are little-endian, as the host is");

// Copied rather than cast, because the record pointer may not be aligned for `T`.
template <typename T>
T readAt(const unsigned char* record, std::size_t offset) {
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

template <typename T>
void writeAt(unsigned char* record, std::size_t offset, T value) {
    std::memcpy(record + offset, &value, sizeof value);
}

bool acceptable(double coordinate) { return std::isfinite(coordinate) && coordinate >= -0.25 && coordinate <= 1.25; }

}  // namespace

// `index` must be below `maximumCount`, as it is not checked here. Index 1 fills bytes 96 to 191,
// with its x at byte 128.
void write(const Record& record, std::size_t index, Buffer& buffer) {
    unsigned char* bytes = buffer.data() + index * stride;
    std::memset(bytes, 0, stride);
    writeAt(bytes, 0, record.frameNumber);
    writeAt(bytes, 16, record.identifier);
    writeAt(bytes, 20, record.state);
    writeAt(bytes, 32, record.x);
    writeAt(bytes, 36, record.y);
}

std::optional<TouchFrame> decode(const void* records, std::int64_t count, double timestamp, std::int64_t source) {
    // Checked first, because the count sets both the reservation and how far the loop reads.
    if (count < 0 || count > static_cast<std::int64_t>(maximumCount)) return std::nullopt;
    TouchFrame frame{timestamp, {}, source};
    if (count == 0 || records == nullptr) return frame;

    const auto* bytes = static_cast<const unsigned char*>(records);
    const auto frameNumber = readAt<std::int32_t>(bytes, 0);
    frame.contacts.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const unsigned char* record = bytes + i * stride;
        const auto identifier = readAt<std::int32_t>(record, 16);
        const auto state = readAt<std::int32_t>(record, 20);
        const double x = readAt<float>(record, 32);
        const double y = readAt<float>(record, 36);
        // One bad record discards the contacts already collected, so a consumer never gets part of
        // a frame.
        if (readAt<std::int32_t>(record, 0) != frameNumber || identifier < 0 || identifier > maximumIdentifier ||
            state < 0 || state > 7 || !acceptable(x) || !acceptable(y)) {
            return std::nullopt;
        }
        frame.contacts.push_back(TouchContact::withRawState(identifier, state, x, y));
    }
    return frame;
}

}  // namespace kestrane::ContactRecords
