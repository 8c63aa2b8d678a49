#pragma once

#include <cstdint>
#include <optional>

namespace kestrane {

// The key symbols of the keyboard's layout as the X server has it (under XWayland, the
// compositor's layout), through Qt's own connection.
namespace X11Keymap {

// The symbol of a keycode without modifiers (the first of its first group); none without an X
// server, for a keycode with none, or when the server does not answer.
std::optional<std::uint32_t> keysym(std::uint8_t keycode);

}  // namespace X11Keymap

}  // namespace kestrane
