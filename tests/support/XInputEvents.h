#pragma once

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace kestrane::test {

// The bytes of an XInput 2 motion event as Qt's xcb connection hands them to a native event
// filter: the fixed part, an empty button mask, the valuator mask and the values of the set
// valuators in 32.32 fixed point.
inline std::vector<std::uint8_t> xiMotion(std::uint8_t opcode, int sourceId, std::uint32_t time,
                                          const std::map<int, double>& valuators) {
    xcb_input_button_press_event_t event{};
    event.response_type = XCB_GE_GENERIC;
    event.extension = opcode;
    event.event_type = XCB_INPUT_MOTION;
    event.deviceid = 2;
    event.sourceid = static_cast<xcb_input_device_id_t>(sourceId);
    event.time = time;
    event.buttons_len = 0;
    event.valuators_len = 1;
    std::uint32_t mask = 0;
    std::vector<xcb_input_fp3232_t> values;
    for (const auto& [number, value] : valuators) {
        mask |= 1u << number;
        const double integral = std::floor(value);
        values.push_back(
            {static_cast<std::int32_t>(integral), static_cast<std::uint32_t>((value - integral) * 4294967296.0)});
    }
    event.length = static_cast<std::uint32_t>((sizeof(event) - 32 + 4 + values.size() * 8) / 4);
    std::vector<std::uint8_t> bytes(sizeof(event) + 4 + values.size() * sizeof(xcb_input_fp3232_t));
    std::memcpy(bytes.data(), &event, sizeof(event));
    std::memcpy(bytes.data() + sizeof(event), &mask, 4);
    std::memcpy(bytes.data() + sizeof(event) + 4, values.data(), values.size() * sizeof(xcb_input_fp3232_t));
    return bytes;
}

}  // namespace kestrane::test
