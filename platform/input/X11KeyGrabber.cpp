/*
 * Takes key grabs from the X server over the connection Qt already has open and passes the
 * resulting key events to a callback. Single-key grabs go through a KeyGrabTable kept once per
 * connection, which reaches the server through RootGrabs; the whole-keyboard grab bypasses the
 * table and is tracked by a flag in each grabber. A lost grab travels back from the table through
 * onLost to its owner. Key events arrive through the filter installed in the constructor, so the
 * application object must exist before a grabber is made.
 */
#include "input/X11KeyGrabber.h"

#include "input/KeyGrabTable.h"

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
#include <map>
#include <memory>
#include <vector>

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
    // XKB requires a client to negotiate the extension before its other requests, so this comes
    // first. xcb allocates both replies and the caller frees them on either outcome; free accepts
    // the null of a failed request.
    xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    const bool supported = use != nullptr && use->supported != 0;
    std::free(use);
    if (!supported) return false;
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The flag is passed twice: as the mask of flags to change and as their new value. The reply
    // holds the flags now in force, so success is read from it and not assumed.
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
    const bool enabled = reply != nullptr && (reply->value & flag) != 0;
    std::free(reply);
    return enabled;
}

// The root window's passive grabs, one request at a time, checked so that a refusal is seen.
class RootGrabs final : public KeyGrabTable::Server {
public:
    RootGrabs(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {}

    KeyGrabber::Result grab(std::uint8_t keycode, std::uint16_t modifiers) override {
        if (xcb_connection_has_error(connection_) != 0) return KeyGrabber::Result::unavailable;
        // Events always come to the root window, whichever window has the focus.
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection_, 0, root_, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's verdict on this one request; null means the grab was accepted. An
        // unchecked request would leave its error to turn up later in the event queue, with no
        // link to this key.
        xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
        if (error == nullptr) return KeyGrabber::Result::grabbed;
        std::free(error);
        return KeyGrabber::Result::taken;
    }
    void ungrab(std::uint8_t keycode, std::uint16_t modifiers) override {
        xcb_ungrab_key(connection_, keycode, root_, modifiers);
        // An ungrab has no reply to wait for, so without the flush it could sit in the output
        // buffer while the key stays grabbed.
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
};

// The grabs of the program on one connection, and the grabbers that share them.
struct SharedGrabs {
    SharedGrabs(xcb_connection_t* connection, xcb_window_t root) : server(connection, root) {}
    RootGrabs server;
    KeyGrabTable table{server};
    std::vector<X11KeyGrabber*> grabbers;
};

// Entries are made on first use and not erased, so the pointer each grabber keeps stays valid
// until the program exits. The unique_ptr also fixes the address, which the lambda's captured
// pointer relies on.
SharedGrabs& sharedGrabs(xcb_connection_t* connection, xcb_window_t root) {
    static std::map<xcb_connection_t*, std::unique_ptr<SharedGrabs>> all;
    auto& shared = all[connection];
    if (!shared) {
        shared = std::make_unique<SharedGrabs>(connection, root);
        SharedGrabs* grabs = shared.get();
        grabs->table.onLost = [grabs](KeyGrabTable::Owner owner, std::uint8_t keycode, std::uint16_t modifiers) {
            // Only a grabber still in the list can be called, so an owner that has already been
            // destroyed is skipped.
            for (X11KeyGrabber* grabber : grabs->grabbers) {
                if (grabber == owner && grabber->onGrabLost) grabber->onGrabLost(keycode, modifiers);
            }
        };
    }
    return *shared;
}

}  // namespace

// Both connection and grabs are borrowed, from Qt and from sharedGrabs. With no connection or no
// root, grabs stays null, and the key methods test for that.
struct X11KeyGrabber::Connection {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;
    bool keyboardGrabbed = false;
    SharedGrabs* grabs = nullptr;
};

X11KeyGrabber::X11KeyGrabber() : connection_(std::make_unique<Connection>()) {
    connection_->connection = qtConnection();
    if (connection_->connection != nullptr) {
        connection_->root = rootOf(connection_->connection);
        detectableAutoRepeat = enableDetectableAutoRepeat(connection_->connection);
        if (connection_->root != XCB_NONE) {
            connection_->grabs = &sharedGrabs(connection_->connection, connection_->root);
            connection_->grabs->grabbers.push_back(this);
        }
    }
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installNativeEventFilter(this);
}

// The filter goes first so that no event reaches a grabber being torn down. Then the table drops
// this owner's keys, and leaving the list keeps onLost from finding it again.
X11KeyGrabber::~X11KeyGrabber() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
    if (connection_->keyboardGrabbed) ungrabKeyboard();
    if (SharedGrabs* grabs = connection_->grabs) {
        grabs->table.forget(this);
        std::erase(grabs->grabbers, this);
    }
}

bool X11KeyGrabber::available() { return qtConnection() != nullptr; }

bool X11KeyGrabber::waylandSession() {
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return type != nullptr && std::strcmp(type, "wayland") == 0;
}

KeyGrabber::Result X11KeyGrabber::grabKey(std::uint8_t keycode, std::uint16_t modifiers) {
    xcb_connection_t* c = connection_->connection;
    if (c == nullptr || connection_->grabs == nullptr || xcb_connection_has_error(c) != 0) return Result::unavailable;
    return connection_->grabs->table.grab(this, keycode, modifiers);
}

void X11KeyGrabber::ungrabKey(std::uint8_t keycode, std::uint16_t modifiers) {
    if (connection_->grabs == nullptr) return;
    connection_->grabs->table.ungrab(this, keycode, modifiers);
}

KeyGrabber::Result X11KeyGrabber::grabKeyboard() {
    xcb_connection_t* c = connection_->connection;
    if (c == nullptr || connection_->root == XCB_NONE || xcb_connection_has_error(c) != 0) return Result::unavailable;
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, connection_->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool grabbed = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    // Remembered so that the destructor releases the grab. A missing reply counts as taken, just
    // like a refusal.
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
    // The top bit marks events made with SendEvent; masking it leaves the type, so 0x82 becomes 2,
    // a key press.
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
    // The callback's answer goes back to Qt: true stops the event from being processed further.
    return onKey(*event);
}

}  // namespace kestrane
