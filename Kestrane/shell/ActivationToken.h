#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

// What a desktop gives a program it starts so that the program's window may take the keyboard
// despite focus-stealing prevention: DESKTOP_STARTUP_ID (X11's startup notification, its X
// server time after "_TIME") or XDG_ACTIVATION_TOKEN (Wayland's activation). A second start of
// Kestrane hands it to the running copy with the launch argument "-KNActivationToken", and the
// running copy names it on its launcher window (_NET_STARTUP_ID, which mutter also matches
// against activation tokens) before it shows.
namespace ActivationToken {

inline constexpr const char* argument = "KNActivationToken";
inline constexpr std::size_t maximumSize = 256;

// DESKTOP_STARTUP_ID when it is a token, else XDG_ACTIVATION_TOKEN; none when neither is.
std::optional<std::string> fromEnvironment(const char* startupId, const char* activationToken);
std::optional<std::string> fromEnvironment();
// Whether the text can be a token: 1 to 256 visible ASCII characters, none a quote or a
// backslash (it goes into a startup-notification message unquoted).
bool isValid(std::string_view token);
// The X server time a startup id carries ("…_TIME123456"); none without one.
std::optional<std::uint32_t> time(std::string_view token);

}  // namespace ActivationToken

}  // namespace kestrane
