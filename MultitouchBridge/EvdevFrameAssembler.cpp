/*
 * Keeps a table of contact slots up to date from single input events and turns it into contact
 * records each time a report closes. `feed` changes the slots, contacts that end are set aside in
 * `ended_`, and `emitFrame` writes both out and empties that list. When events were lost, `feed`
 * emits nothing and raises a flag; the caller must then pass the device's state to `resync` before
 * feeding more. `assemble` runs this whole cycle over a list of events and decodes the results.
 */
#include "MultitouchBridge/EvdevFrameAssembler.h"

#include <linux/input.h>

#include <algorithm>

namespace kestrane {

InputEvent InputEvent::from(const input_event& event) {
    return InputEvent{static_cast<double>(event.input_event_sec) + static_cast<double>(event.input_event_usec) / 1e6,
                      event.type, event.code, event.value};
}

EvdevFrameAssembler::EvdevFrameAssembler(const Axes& axes)
    : axes_(axes), slots_(std::min(axes.slotCount, maximumSlots)) {
    ended_.reserve(maximumSlots);
}

// Tries each identifier at most once, starting after the last one given: with `nextId_` at 64 it
// tries 64, then 0, then 1.
std::int32_t EvdevFrameAssembler::nextSmallId() {
    constexpr std::int32_t count = ContactRecords::maximumIdentifier + 1;
    const auto inUse = [this](std::int32_t id) {
        for (const Slot& slot : slots_) {
            if (slot.trackingId >= 0 && slot.smallId == id) return true;
        }
        // Contacts that ended since the last frame still hold their identifiers, otherwise a lift
        // and a new touch in the same frame could share one.
        for (const Ended& ended : ended_) {
            if (ended.smallId == id) return true;
        }
        return false;
    };
    for (std::int32_t tries = 0; tries < count; ++tries) {
        const std::int32_t candidate = nextId_;
        nextId_ = (nextId_ + 1) % count;
        if (!inUse(candidate)) return candidate;
    }
    // At most 64 slots are followed, so one of 65 identifiers is always free.
    return nextId_;
}

// Expects an empty slot, so that its old small identifier does not count as in use. The position
// stays as it was, because the kernel does not send an axis value that has not changed.
void EvdevFrameAssembler::begin(Slot& slot, std::int32_t trackingId) {
    slot.smallId = nextSmallId();
    slot.trackingId = trackingId;
    slot.distance = 0;
    slot.toolType = 0;
}

void EvdevFrameAssembler::end(Slot& slot) {
    if (slot.trackingId < 0) return;
    // The last position is copied out, as a new contact may take over the slot before the frame is
    // written.
    ended_.push_back(Ended{slot.smallId, slot.x, slot.y});
    slot.trackingId = -1;
}

float EvdevFrameAssembler::normalised(std::int32_t value, const AxisRange& range) const {
    // Subtracted as doubles, since the difference of two 32-bit values may not fit in 32 bits.
    // With a range of 100 to 1100, a value of 350 gives 0.25; values outside the range are not
    // clamped.
    const double span = static_cast<double>(range.maximum) - static_cast<double>(range.minimum);
    return static_cast<float>((static_cast<double>(value) - static_cast<double>(range.minimum)) / span);
}

void EvdevFrameAssembler::emitFrame(double time, Output& out) {
    Records& records = out.emplace_back();
    records.timestamp = time;
    const std::int32_t number = frameNumber_;
    // The sequence wraps like the framework's frame counter would.
    frameNumber_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(frameNumber_) + 1u);
    std::size_t count = 0;
    bool anyLive = false;
    for (const Slot& slot : slots_) {
        if (slot.trackingId < 0) continue;
        // Set before the capacity check, so a contact that finds no room still counts as live and
        // holds back the out-of-range frame.
        anyLive = true;
        if (count == ContactRecords::maximumCount) continue;
        const bool hovering = slot.distance > 0 || slot.toolType == MT_TOOL_PALM;
        ContactRecords::write(
            {number, slot.smallId, hovering ? ContactRecords::hoveringState : ContactRecords::touchingState,
             normalised(slot.x, axes_.x), normalised(slot.y, axes_.y)},
            count++, records.bytes);
    }
    // Live contacts come first, so when the records run out it is the lifts that are left out.
    for (const Ended& ended : ended_) {
        if (count == ContactRecords::maximumCount) break;
        ContactRecords::write({number, ended.smallId, ContactRecords::liftingState, normalised(ended.x, axes_.x),
                               normalised(ended.y, axes_.y)},
                              count++, records.bytes);
    }
    records.count = static_cast<std::int64_t>(count);

    // The fingers are gone: once more, out of range, for whoever waits until they have lifted.
    if (!anyLive && !ended_.empty()) {
        // Starts as a copy to take over the timestamp and count. Growing `out` may move its
        // elements, so `records` must not be used after this line.
        Records& gone = out.emplace_back(records);
        const std::int32_t goneNumber = frameNumber_;
        frameNumber_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(frameNumber_) + 1u);
        // With no live contact, record i of the first frame came from `ended_[i]`, so the same
        // index fits here. A lone finger lifting in frame 7 has state 5 there and state 7 in frame
        // 8.
        for (std::size_t i = 0; i < count; ++i) {
            ContactRecords::write({goneNumber, ended_[i].smallId, ContactRecords::outOfRangeState,
                                   normalised(ended_[i].x, axes_.x), normalised(ended_[i].y, axes_.y)},
                                  i, gone.bytes);
        }
    }
    ended_.clear();
}

void EvdevFrameAssembler::feed(const InputEvent& event, Output& out) {
    if (event.type == EV_SYN) {
        if (event.code == SYN_DROPPED) {
            dropping_ = true;
        } else if (event.code == SYN_REPORT) {
            if (dropping_) {
                // The state in between is lost: the device's own state decides.
                dropping_ = false;
                needsResync_ = true;
            } else {
                emitFrame(event.time, out);
            }
        }
        return;
    }
    // While dropping, slot changes are ignored too; `resync` restores the current slot from the
    // snapshot.
    if (dropping_ || event.type != EV_ABS) return;

    if (event.code == ABS_MT_SLOT) {
        currentSlot_ = event.value;
        return;
    }
    // The slot number is kept even when it is out of range, so values for a slot that is not
    // followed are skipped until the next slot event instead of landing in another slot.
    if (currentSlot_ < 0 || currentSlot_ >= static_cast<std::int64_t>(slots_.size())) return;
    Slot& slot = slots_[static_cast<std::size_t>(currentSlot_)];
    switch (event.code) {
    case ABS_MT_TRACKING_ID:
        if (event.value < 0) {
            end(slot);
        } else if (event.value != slot.trackingId) {
            // A new identity in a live slot: the old contact ended in this frame.
            end(slot);
            begin(slot, event.value);
        }
        break;
    case ABS_MT_POSITION_X:
        slot.x = event.value;
        break;
    case ABS_MT_POSITION_Y:
        slot.y = event.value;
        break;
    case ABS_MT_DISTANCE:
        slot.distance = event.value;
        break;
    case ABS_MT_TOOL_TYPE:
        slot.toolType = event.value;
        break;
    default:
        break;
    }
}

void EvdevFrameAssembler::resync(const Snapshot& snapshot, double time, Output& out, bool report) {
    needsResync_ = false;
    dropping_ = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // A slot the snapshot does not cover reads as empty, which ends its contact.
        const SlotState state = i < snapshot.slotStates.size() ? snapshot.slotStates[i] : SlotState{};
        Slot& slot = slots_[i];
        // Ending comes before beginning and before the new values are stored, so the lift is
        // reported at the old position. A contact whose tracking identifier is unchanged keeps its
        // small identifier.
        if (slot.trackingId >= 0 && slot.trackingId != state.trackingId) end(slot);
        if (state.trackingId >= 0 && slot.trackingId != state.trackingId) begin(slot, state.trackingId);
        if (slot.trackingId >= 0) {
            slot.x = state.x;
            slot.y = state.y;
            slot.distance = state.distance;
            slot.toolType = state.toolType;
        }
    }
    currentSlot_ = snapshot.currentSlot;
    if (report) {
        emitFrame(time, out);
    } else {
        // Nothing was reported, so these lifts are discarded rather than left to appear in the
        // next frame.
        ended_.clear();
    }
}

void EvdevFrameAssembler::endAll(double time, Output& out) {
    bool any = false;
    for (Slot& slot : slots_) {
        if (slot.trackingId < 0) continue;
        end(slot);
        any = true;
    }
    dropping_ = false;
    needsResync_ = false;
    // Also covers contacts that ended after the last report while no other was live. Without any
    // contact to end, nothing is appended.
    if (any || !ended_.empty()) emitFrame(time, out);
}

std::vector<std::optional<TouchFrame>> EvdevFrameAssembler::assemble(const Axes& axes,
                                                                     std::span<const InputEvent> events,
                                                                     const std::function<Snapshot()>& readState,
                                                                     std::int64_t source) {
    std::vector<std::optional<TouchFrame>> frames;
    EvdevFrameAssembler assembler(axes);
    Output out;
    const auto take = [&] {
        for (const Records& records : out) {
            auto frame = ContactRecords::decode(records.bytes.data(), records.count, records.timestamp, source);
            // A frame that fails to decode is kept as an empty optional; only decoded frames
            // without contacts are skipped.
            if (frame && frame->contacts.empty()) continue;
            frames.push_back(std::move(frame));
        }
        out.clear();
    };
    for (const InputEvent& event : events) {
        assembler.feed(event, out);
        // Done before the next event is fed, so later changes apply to the restored slots.
        if (assembler.needsResync()) assembler.resync(readState ? readState() : Snapshot{}, event.time, out);
        take();
    }
    return frames;
}

}  // namespace kestrane
