#pragma once

#include <optional>
#include <string>

namespace kestrane::X11Display {

// Why the launcher cannot be shown on this process's X display, in one line for the terminal,
// or nothing when it can (or when Qt is asked for a platform other than X11).
std::optional<std::string> problem();

}  // namespace kestrane::X11Display
