#pragma once

#include "MultitouchBridge/ContactRecords.h"
#include "gesture/TouchFrame.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

struct input_event;

namespace kestrane {

// One kernel input event, with its time in seconds.
struct InputEvent {
    double time = 0;
    std::uint16_t type = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;

    static InputEvent from(const input_event& event);
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Builds contact frames from a multitouch device's event stream (the kernel's protocol B:
// slots, tracking identifiers, SYN_REPORT closing a frame), as the records that
// `ContactRecords::decode` reads. One assembler per open device; not thread-safe.
//
// A frame holds the live slots (raw state 4, or 2 while hovering or a palm) and, once, the
// contacts that ended in it (raw state 5 at their last position), so the last lift of a touch
// is never lost. A frame that leaves no live contact is followed by one more with the ended
// contacts out of range (raw state 7), so a consumer waiting for the fingers to go sees them
// gone. Kernel tracking identifiers (up to 65535) become small identifiers 0 to 64 from a
// rotating counter that skips those in use, so an identifier is not reused right after a lift.
class EvdevFrameAssembler {
public:
    struct AxisRange {
        std::int32_t minimum = 0;
        std::int32_t maximum = 0;
        std::int32_t resolution = 0;  // units per mm; 0 when unknown
        friend bool operator==(const AxisRange&, const AxisRange&) = default;
    };
    struct Axes {
        AxisRange x;
        AxisRange y;
        std::size_t slotCount = 0;
        friend bool operator==(const Axes&, const Axes&) = default;
    };
    // A device's slots as read back from it (at open, and after the kernel dropped events).
    struct SlotState {
        std::int32_t trackingId = -1;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t distance = 0;
        std::int32_t toolType = 0;
    };
    struct Snapshot {
        std::int32_t currentSlot = 0;
        std::vector<SlotState> slotStates;
    };
    // One frame's records, for `ContactRecords::decode`.
    struct Records {
        double timestamp = 0;
        std::int64_t count = 0;
        ContactRecords::Buffer bytes{};
    };
    using Output = std::vector<Records>;

    // More slots than this are not followed (no touchpad has them).
    static constexpr std::size_t maximumSlots = 64;

    explicit EvdevFrameAssembler(const Axes& axes);

    // Takes one event; a SYN_REPORT appends its frame (or two) to `out`. After a SYN_DROPPED
    // everything up to the next SYN_REPORT is dropped, and `needsResync()` then asks for the
    // device's state.
    void feed(const InputEvent& event, Output& out);
    bool needsResync() const { return needsResync_; }
    // Takes the device's slots as they are now: contacts that vanished or changed identity end
    // (reported lifting, in a frame at `time` appended to `out`), new ones begin. With
    // `report` false (at open) nothing is appended.
    void resync(const Snapshot& snapshot, double time, Output& out, bool report = true);
    // The device is gone: its live contacts end in one last frame.
    void endAll(double time, Output& out);

    // Records as `decode` sees them, for a run of events from one device. `readState` answers
    // the resync after a SYN_DROPPED (absent: every slot reads empty). Frames without contacts
    // are left out, as the bridge does not deliver them; a frame that does not decode is absent.
    static std::vector<std::optional<TouchFrame>> assemble(const Axes& axes, std::span<const InputEvent> events,
                                                           const std::function<Snapshot()>& readState = {},
                                                           std::int64_t source = 0);

private:
    struct Slot {
        std::int32_t trackingId = -1;  // -1: no contact
        std::int32_t smallId = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t distance = 0;
        std::int32_t toolType = 0;
    };
    struct Ended {
        std::int32_t smallId = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    void begin(Slot& slot, std::int32_t trackingId);
    void end(Slot& slot);
    std::int32_t nextSmallId();
    void emitFrame(double time, Output& out);
    float normalised(std::int32_t value, const AxisRange& range) const;

    Axes axes_;
    std::vector<Slot> slots_;
    std::int64_t currentSlot_ = 0;
    std::vector<Ended> ended_;
    std::int32_t frameNumber_ = 0;
    std::int32_t nextId_ = 0;
    bool dropping_ = false;
    bool needsResync_ = false;
};

}  // namespace kestrane
