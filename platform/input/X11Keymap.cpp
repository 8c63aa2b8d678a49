/*
 * Asks the X server for a single keycode's row of the keyboard mapping and returns its first
 * symbol, checking at each step that there is something to read.
 */
#include "input/X11Keymap.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace kestrane::X11Keymap {

std::optional<std::uint32_t> keysym(std::uint8_t keycode) {
    if (qGuiApp == nullptr) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) return std::nullopt;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // The server rejects keycodes outside the range it announced at setup, so they are answered
    // here without a request.
    if (keycode < setup->min_keycode || keycode > setup->max_keycode) return std::nullopt;
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, keycode, 1), nullptr);
    if (reply == nullptr) return std::nullopt;
    std::optional<std::uint32_t> symbol;
    if (reply->keysyms_per_keycode > 0 && xcb_get_keyboard_mapping_keysyms_length(reply) > 0) {
        const xcb_keysym_t first = xcb_get_keyboard_mapping_keysyms(reply)[0];
        // Zero is X's NoSymbol: the keycode is in range but has nothing bound in this position.
        if (first != 0) symbol = first;
    }
    std::free(reply);
    return symbol;
}

}  // namespace kestrane::X11Keymap
