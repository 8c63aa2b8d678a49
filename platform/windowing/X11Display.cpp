/*
 * Tests whether an X server answers by opening a short connection of its own and closing it again,
 * before Qt has to rely on one.
 */
#include "windowing/X11Display.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>

namespace kestrane::X11Display {

std::optional<std::string> problem() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb")) return std::nullopt;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return "kestrane: no X display; set DISPLAY to the X server to show the launcher on (for example DISPLAY=:0)";
    }
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    // `xcb_connect` returns an object even when it fails, so it is closed on both paths, after the
    // error has been read.
    xcb_disconnect(connection);
    if (failed) {
        return std::string("kestrane: cannot open the X display \"") + display +
               "\"; set DISPLAY to a running X server";
    }
    return std::nullopt;
}

}  // namespace kestrane::X11Display
