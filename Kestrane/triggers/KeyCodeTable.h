#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kestrane {

// The stored key codes of the Launchpad key and the shortcut are the virtual key codes of
// Apple's keyboards: positions, whatever the layout (37 is the key where ANSI has L, 131 the
// Launchpad key). A fixed table turns them into X keycodes of the evdev keymap (evdev code + 8);
// 131 is X keycode 212, XF86LaunchB, where Linux puts the Launchpad key of those keyboards.
//
// A key that has no such code (a key of PC keyboards only) is stored as 1000 + its X keycode,
// so every key that X reports can be chosen and kept.
namespace KeyCodeTable {

inline constexpr std::int64_t launchpadKey = 131;
inline constexpr std::int64_t xKeycodeBase = 1000;

// The X keycode of a stored code; none for a code that names no key.
std::optional<std::uint8_t> xKeycode(std::int64_t code);
// The stored code of an X keycode (the reverse of the table, else 1000 + keycode).
std::int64_t code(std::uint8_t xKeycode);
// A short label of the key at a stored code, as an English keyboard prints it ("L", "F4",
// "Return", "Launchpad"); "Key <code>" for keys without one.
QString label(std::int64_t code);
// Whether the code is one of the modifier keys (Shift, Control, Option, Command, Caps Lock, Fn).
bool isModifier(std::int64_t code);

}  // namespace KeyCodeTable

}  // namespace kestrane
