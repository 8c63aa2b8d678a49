#pragma once

#include "Kestrane/triggers/LauncherShortcut.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kestrane {

// The stored combinations name key positions; the desktops' shortcut services want key
// symbols. The symbol of a position is the one the keyboard's layout gives it: the X server's
// (under XWayland, the compositor's layout), else the default layout of xkbcommon
// (XKB_DEFAULT_LAYOUT, else "us").
namespace KeySymbols {

// The symbol of an X keycode, none when the keycode has none.
using Lookup = std::function<std::optional<std::uint32_t>(std::uint8_t xKeycode)>;

// The layout's symbol (lower case) of the key at a stored code; `lookup` empty: as above.
std::optional<std::uint32_t> keysym(std::int64_t code, const Lookup& lookup = {});
// GNOME's binding of a combination: "<Control><Alt>l" (Command is Control, Option is Alt,
// Control is Super); the launcher key alone: "XF86LaunchB". None for a key without a symbol.
std::optional<QString> gnomeBinding(const KeyCombination& combination, const Lookup& lookup = {});
// KDE's key of a combination: Qt's key with its modifiers (Qt::CTRL | Qt::ALT | Qt::Key_L);
// none for a key that Qt has no code for.
std::optional<int> qtKey(const KeyCombination& combination, const Lookup& lookup = {});
// A combination as the interface language writes it, with Qt's translated names of keys and
// modifiers ("Ctrl+Alt+L", in German "Strg+Alt+L"); the key as the layout labels it.
QString text(const KeyCombination& combination, const Lookup& lookup = {});
// One key alone, likewise ("F9", in German "Leertaste" for Space).
QString keyText(std::int64_t code, const Lookup& lookup = {});

}  // namespace KeySymbols

}  // namespace kestrane
