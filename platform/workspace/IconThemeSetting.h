#pragma once

#include "foundation/StandardFolders.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QDBusConnection;

namespace kestrane {

// The icon theme the user chose in the desktop's settings.
namespace IconThemeSetting {

using Lookup = StandardFolders::Environment;
// Reads one setting of the desktop portal: (namespace, key) → its text.
using PortalRead = std::function<std::optional<std::string>(std::string_view nameSpace, std::string_view key)>;

// KDE Plasma: "[Icons] Theme=" of kdeglobals ("breeze" when it names none). Elsewhere: the
// portal's "org.gnome.desktop.interface icon-theme", else "gtk-icon-theme-name" of GTK's
// settings.ini. When nothing names a theme, the one GTK falls back on, "Adwaita", where it is
// installed in a base folder of the icon themes, else "hicolor".
std::string current(const Lookup& environment, const PortalRead& portal);
inline constexpr const char* toolkitDefault = "Adwaita";

// `current` with the process's environment and the session bus's portal.
std::string current();

// One text setting through org.freedesktop.portal.Settings.Read on `bus`; nothing when the
// portal is missing, does not answer within `timeout`, or the value is no text.
std::optional<std::string> readPortal(const QDBusConnection& bus, std::string_view nameSpace, std::string_view key,
                                      std::chrono::milliseconds timeout);

// The value of `key` in `[group]` of an INI-style settings file, or nothing. Outside input:
// read only when it is a small regular file.
std::optional<std::string> iniValue(const std::filesystem::path& file, std::string_view group, std::string_view key);

}  // namespace IconThemeSetting

}  // namespace kestrane
