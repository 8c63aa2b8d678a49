#include "input/X11KeyGrabber.h"

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
// xkb.h names a field "explicit"; the macro only renames it inside the header.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

#include <cstdlib>
#include <cstring>

namespace kestrane {

namespace {

xcb_connection_t* qtConnection() {
    if (qGuiApp == nullptr) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    return screens.rem > 0 ? screens.data->root : XCB_NONE;
}

// So that a held key arrives as presses without releases between them (a repeat is then a
// press of a key already down), instead of release-press pairs.
bool enableDetectableAutoRepeat(xcb_connection_t* connection) {
    xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    const bool supported = use != nullptr && use->supported != 0;
    std::free(use);
    if (!supported) return false;
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
    const bool enabled = reply != nullptr && (reply->value & flag) != 0;
    std::free(reply);
    return enabled;
}

}  // namespace

struct X11KeyGrabber::Connection {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;
    bool keyboardGrabbed = false;
};

X11KeyGrabber::X11KeyGrabber() : connection_(std::make_unique<Connection>()) {
    connection_->connection = qtConnection();
    if (connection_->connection != nullptr) {
        connection_->root = rootOf(connection_->connection);
        detectableAutoRepeat = enableDetectableAutoRepeat(connection_->connection);
    }
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyGrabber::~X11KeyGrabber() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
    if (connection_->keyboardGrabbed) ungrabKeyboard();
}

bool X11KeyGrabber::available() { return qtConnection() != nullptr; }

bool X11KeyGrabber::waylandSession() {
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return type != nullptr && std::strcmp(type, "wayland") == 0;
}

KeyGrabber::Result X11KeyGrabber::grabKey(std::uint8_t keycode, std::uint16_t modifiers) {
    xcb_connection_t* c = connection_->connection;
    if (c == nullptr || connection_->root == XCB_NONE || xcb_connection_has_error(c) != 0) return Result::unavailable;
    // Events always come to the root window, whichever window has the focus.
    const xcb_void_cookie_t cookie =
        xcb_grab_key_checked(c, 0, connection_->root, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    if (error == nullptr) return Result::grabbed;
    std::free(error);
    return Result::taken;
}

void X11KeyGrabber::ungrabKey(std::uint8_t keycode, std::uint16_t modifiers) {
    xcb_connection_t* c = connection_->connection;
    if (c == nullptr || connection_->root == XCB_NONE) return;
    xcb_ungrab_key(c, keycode, connection_->root, modifiers);
    xcb_flush(c);
}

KeyGrabber::Result X11KeyGrabber::grabKeyboard() {
    xcb_connection_t* c = connection_->connection;
    if (c == nullptr || connection_->root == XCB_NONE || xcb_connection_has_error(c) != 0) return Result::unavailable;
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, connection_->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool grabbed = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    connection_->keyboardGrabbed = grabbed;
    return grabbed ? Result::grabbed : Result::taken;
}

void X11KeyGrabber::ungrabKeyboard() {
    xcb_connection_t* c = connection_->connection;
    connection_->keyboardGrabbed = false;
    if (c == nullptr) return;
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_flush(c);
}

std::optional<KeyEvent> X11KeyGrabber::keyEvent(const void* xcbEvent) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return std::nullopt;
    // Press and release events have the same layout.
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    return KeyEvent{type == XCB_KEY_PRESS, key->detail, key->state, key->time};
}

bool X11KeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!onKey || eventType != "xcb_generic_event_t") return false;
    const std::optional<KeyEvent> event = keyEvent(message);
    if (!event) return false;
    // Only what comes to the root window is ours: the passive grabs and the keyboard grab
    // report there, the application's own windows never do.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->event != connection_->root) return false;
    return onKey(*event);
}

}  // namespace kestrane
