#pragma once

#include <cstdint>
#include <string>

namespace kestrane {

// X11's startup notification (freedesktop's startup-notification protocol) through Qt's own
// connection: a window names the launch it answers (_NET_STARTUP_ID), so that the window
// manager applies that launch's time to it (and mutter the activation token of the same name),
// and the launch is then reported complete ("remove:"), which ends the busy pointer. Nothing
// without an X server. Main thread only.
namespace X11StartupNotification {

// Sets the window's _NET_STARTUP_ID; false without an X server.
bool name(std::uint32_t window, const std::string& id);
// Sends "remove: ID=<id>" to the root window.
void complete(const std::string& id);

}  // namespace X11StartupNotification

}  // namespace kestrane
