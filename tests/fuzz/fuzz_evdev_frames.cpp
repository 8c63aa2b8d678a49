// A device's event stream and contact records as outside bytes: the first 16 bytes give the
// axes and the number of records, then come records for `decode` and the rest is read as
// events (type, code, value) for the frame assembler. Every frame that decodes must hold at
// most 20 contacts with identifiers 0 to 64 and finite coordinates within -0.25 to 1.25.

#include "MultitouchBridge/ContactRecords.h"
#include "MultitouchBridge/EvdevFrameAssembler.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace kestrane;

namespace {

template <typename T>
T take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

void check(const std::optional<TouchFrame>& frame) {
    if (!frame) return;
    if (frame->contacts.size() > TouchFrame::maximumContacts) __builtin_trap();
    for (const auto& c : frame->contacts) {
        if (c.id < 0 || c.id > 64) __builtin_trap();
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || c.x < -0.25 || c.x > 1.25 || c.y < -0.25 || c.y > 1.25) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EvdevFrameAssembler::Axes axes;
    axes.x = {take<std::int16_t>(data, size), take<std::int16_t>(data, size), take<std::int8_t>(data, size)};
    axes.y = {take<std::int16_t>(data, size), take<std::int16_t>(data, size), take<std::int8_t>(data, size)};
    axes.slotCount = take<std::uint8_t>(data, size);
    const auto recordCount = static_cast<std::int64_t>(take<std::int8_t>(data, size));
    const auto hasState = take<std::uint8_t>(data, size);
    take<std::uint8_t>(data, size);
    take<std::uint16_t>(data, size);

    // Records straight from the bytes, as many as there are (a count beyond them is refused).
    const std::size_t available = size / ContactRecords::stride;
    if (recordCount <= static_cast<std::int64_t>(available) || recordCount < 0 || recordCount > 20) {
        check(ContactRecords::decode(size ? data : nullptr, recordCount, 1.0, 0));
    }

    // The assembler refuses nothing of the device's: axes without range are left out by the
    // bridge before it gets here.
    if (axes.x.maximum <= axes.x.minimum || axes.y.maximum <= axes.y.minimum) return 0;
    std::vector<InputEvent> events;
    double time = 0;
    while (size >= 8) {
        const auto type = take<std::uint16_t>(data, size);
        const auto code = take<std::uint16_t>(data, size);
        const auto value = take<std::int32_t>(data, size);
        time += 0.001;
        events.push_back({time, static_cast<std::uint16_t>(type % 4), static_cast<std::uint16_t>(code % 0x40), value});
    }
    EvdevFrameAssembler::Snapshot state{2, std::vector<EvdevFrameAssembler::SlotState>(axes.slotCount % 8)};
    for (std::size_t i = 0; i < state.slotStates.size(); ++i)
        state.slotStates[i] = {static_cast<std::int32_t>(i * 7 - 3), 10, 10};
    const auto frames = EvdevFrameAssembler::assemble(
        axes, events, hasState % 2 ? std::function<EvdevFrameAssembler::Snapshot()>([&] { return state; }) : nullptr);
    for (const auto& frame : frames) check(frame);
    return 0;
}
