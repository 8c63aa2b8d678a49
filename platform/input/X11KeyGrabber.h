#pragma once

#include "input/KeyGrabber.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include <memory>
#include <optional>

namespace kestrane {

// KeyGrabber on Qt's own xcb connection: grabs on the root window, checked one request at a
// time so that a refusal is seen, and a native event filter that hands the key events of this
// connection to `onKey`. The grabbers of the program share the connection's grabs through one
// KeyGrabTable, so that one grabber's ungrab never takes what another holds. XKB's detectable auto-repeat is switched on for the connection, so a
// held key arrives as presses without releases in between.
//
// Main thread only. Without an xcb connection (Qt's offscreen or Wayland platform) every grab
// is `unavailable`.
class X11KeyGrabber final : public KeyGrabber, private QAbstractNativeEventFilter {
public:
    X11KeyGrabber();
    ~X11KeyGrabber() override;
    X11KeyGrabber(const X11KeyGrabber&) = delete;
    X11KeyGrabber& operator=(const X11KeyGrabber&) = delete;

    // Qt runs on X (XWayland counts).
    static bool available();
    // A Wayland session (XDG_SESSION_TYPE), where an X grab sees only what X windows get.
    static bool waylandSession();

    Result grabKey(std::uint8_t keycode, std::uint16_t modifiers) override;
    void ungrabKey(std::uint8_t keycode, std::uint16_t modifiers) override;
    Result grabKeyboard() override;
    void ungrabKeyboard() override;

    // The key event in an xcb event, if it is one (exposed for the tests and the benchmark).
    static std::optional<KeyEvent> keyEvent(const void* xcbEvent);

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace kestrane
