/*
 * Speaks the startup-notification protocol with requests queued on Qt's connection and flushed at
 * the end of each call. Atoms are looked up by name every time, which costs a round trip to the
 * server per name. Nothing is cached, and without a usable connection the calls do nothing.
 */
#include "windowing/X11StartupNotification.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kestrane::X11StartupNotification {

namespace {

// Null without an application, on another platform than X11 and after the connection has broken;
// callers need just this one test.
xcb_connection_t* startupConnection() {
    if (qGuiApp == nullptr) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) return nullptr;
    return connection;
}

xcb_atom_t startupAtom(xcb_connection_t* connection, const char* name) {
    // The 0 asks the server to create the atom if it does not exist yet, so NONE comes back only
    // when the request itself fails.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

// True means the property was queued and flushed, not that the server accepted it: no reply is
// waited for.
bool name(std::uint32_t window, const std::string& id) {
    xcb_connection_t* connection = startupConnection();
    if (connection == nullptr || window == 0) return false;
    const xcb_atom_t property = startupAtom(connection, "_NET_STARTUP_ID");
    const xcb_atom_t utf8 = startupAtom(connection, "UTF8_STRING");
    if (property == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return false;
    // The items are 8 bits wide, so the length counts bytes, and the closing NUL is not sent.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, utf8, 8,
                        static_cast<std::uint32_t>(id.size()), id.data());
    xcb_flush(connection);
    return true;
}

void complete(const std::string& id) {
    xcb_connection_t* connection = startupConnection();
    if (connection == nullptr) return;
    const xcb_atom_t begin = startupAtom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = startupAtom(connection, "_NET_STARTUP_INFO");
    if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return;
    // The message travels in pieces of 20 bytes, its closing NUL included; the first piece is
    // a BEGIN, the rest plain. The tokens are checked to need no quoting.
    const std::string message = "remove: ID=" + id;
    // The prefix has 11 characters. An id of 30 gives 41, with the NUL 42 bytes, sent as pieces of
    // 20, 20 and 2.
    const std::size_t length = message.size() + 1;
    for (std::size_t offset = 0; offset < length; offset += 20) {
        // Zeroed for each piece, so the unused tail of a short last piece holds zeros and not
        // bytes of the one before.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = screen->root;
        event.type = offset == 0 ? begin : more;
        const std::size_t piece = std::min<std::size_t>(20, length - offset);
        std::memcpy(event.data.data8, message.c_str() + offset, piece);
        xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

}  // namespace kestrane::X11StartupNotification
