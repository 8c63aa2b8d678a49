#pragma once

#include "windowing/WindowSystem.h"
#include "windowing/X11ScreenGrab.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

struct xcb_connection_t;

namespace kestrane {

// EWMH on Qt's own xcb connection. Requests whose answer matters are checked, so a window that
// vanished meanwhile only makes the answer empty. A second, private connection serves fresh
// server times and the compositor's selection.
class X11WindowSystem final : public QObject, public WindowSystem, private QAbstractNativeEventFilter {
public:
    // Null unless the application runs on Qt's xcb platform.
    static std::unique_ptr<X11WindowSystem> create();
    ~X11WindowSystem() override;

    bool isX11() const override { return true; }
    void configureLauncher(QWindow& window) override;
    void setLauncherStates(QWindow& window, LauncherStates states) override;
    WindowID activeWindow() const override;
    bool isOwnWindow(WindowID window) const override;
    bool exists(WindowID window) const override;
    void takeKeyboard(QWindow& window, std::optional<Timestamp> userTime,
                      std::function<void(KeyboardResult)> done) override;
    void cancelKeyboard() override;
    void activate(WindowID window, const QWindow* requester, std::function<void(bool)> done) override;
    bool hasCompositor() const override;
    void setBlurBehind(QWindow& window, std::optional<QRect> region) override;
    // One request for the root window's pixels, without Qt's pixmap and its copies.
    QImage grabScreen(const QScreen& screen, const QRect& area) const override;
    void prepareGrab(const QScreen& screen, const QRect& area) override;

    // The server's time now (a property change round trip on the private connection); 0 (the
    // protocol's "current time") when that connection is gone.
    Timestamp serverTime() const;
    // The window that has the input focus now, 0 for none.
    WindowID focusWindow() const;

    // How long the window manager has to give the keyboard, and to activate a window.
    static constexpr int focusWaitMilliseconds = 1000;
    static constexpr int focusPollMilliseconds = 15;

private:
    X11WindowSystem(xcb_connection_t* connection, std::uint32_t root);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::uint32_t atom(std::string_view name) const;
    void setInputHint(std::uint32_t window, bool input) const;
    void setUserTime(std::uint32_t window, Timestamp time) const;
    void sendToRoot(std::uint32_t window, std::uint32_t type, const std::uint32_t (&data)[5]) const;
    void finishKeyboard(KeyboardResult result);

    xcb_connection_t* connection_;
    std::uint32_t root_;
    // A grab asked for ahead, in root coordinates; its answer is taken or dropped once.
    mutable std::unique_ptr<X11ScreenGrab::Ahead> pendingGrab_;
    std::unordered_map<std::string, std::uint32_t> atoms_;

    // The private connection, its screen and its window for time stamps.
    xcb_connection_t* timeConnection_ = nullptr;
    int screenNumber_ = 0;
    std::uint32_t timeWindow_ = 0;

    struct KeyboardRequest {
        std::uint32_t window = 0;
        Timestamp time = 0;
        bool grabbed = false;
        // The window had the focus already when asked, so no focus event is due.
        bool focusedBefore = false;
        // Qt has been handed the window's focus event since the request.
        bool focusEventSeen = false;
        std::function<void(KeyboardResult)> done;
    };
    std::optional<KeyboardRequest> keyboard_;
    // The last grab that ended once the focus had arrived: keys it caught that are read later
    // (sent before the request that ended it) still go to its window.
    struct Released {
        std::uint32_t window = 0;
        std::uint16_t sequence = 0;
    };
    std::optional<Released> released_;
    QTimer focusPoll_;
    int focusPolls_ = 0;
};

}  // namespace kestrane
