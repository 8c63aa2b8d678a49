#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QScreen;
class QWindow;

namespace kestrane {

// The window manager as the launcher meets it. On X11 (EWMH, through Qt's own xcb connection):
// the launcher window's states, the active window, handing the keyboard to a window and back,
// and blur behind a translucent window. Elsewhere a plain stand-in that only uses Qt.
//
// Windows of other programs are named by their X11 id; 0 is none. Main thread only.
class WindowSystem {
public:
    using WindowID = std::uint32_t;
    // An X server time in milliseconds (the time of an input event, or the server's now).
    using Timestamp = std::uint32_t;

    // What the window manager is asked to do with the launcher window.
    struct LauncherStates {
        bool above = true;        // above normal windows and the desktop's panels
        bool fullScreen = false;  // covers the whole monitor, panels included
        bool operator==(const LauncherStates&) const = default;
    };

    // The result of asking for the keyboard.
    enum class KeyboardResult {
        arrived,      // the window manager focused the window
        taken,        // it refused, or did not answer in time; the window took the focus itself
        unavailable,  // nothing could take the keyboard (no window manager connection, window gone)
    };

    virtual ~WindowSystem() = default;

    // X11 through Qt's connection when the application runs on X11, else the plain stand-in.
    static std::unique_ptr<WindowSystem> create();

    // Whether this talks to a real window manager (X11).
    virtual bool isX11() const = 0;

    // Makes a top-level window the launcher's, before it is first shown: on every workspace,
    // out of the task bar, the pager and the window switcher, and not focused by a click or by
    // being mapped.
    virtual void configureLauncher(QWindow& window) = 0;
    // The level and the full-screen state; before mapping or while mapped.
    virtual void setLauncherStates(QWindow& window, LauncherStates states) = 0;

    // The active window (the root window's `_NET_ACTIVE_WINDOW`), 0 when there is none.
    virtual WindowID activeWindow() const = 0;
    // Whether the window is one of this program's own top-level windows.
    virtual bool isOwnWindow(WindowID window) const = 0;
    // Whether the window still exists. Asked with a checked request: a window that vanished is
    // simply gone, never an error that ends the process.
    virtual bool exists(WindowID window) const = 0;
    // The active window is one of ours.
    bool isFrontmost() const {
        const WindowID active = activeWindow();
        return active != 0 && isOwnWindow(active);
    }

    // Gives the keyboard to one of our windows: a focus request carrying the user's event time
    // (else a fresh server time), with the keyboard grabbed until the focus arrives, so keys
    // typed meanwhile reach this window and not the previous one. `done` runs once, on the main
    // thread, unless `cancelKeyboard` came first.
    virtual void takeKeyboard(QWindow& window, std::optional<Timestamp> userTime,
                              std::function<void(KeyboardResult)> done) = 0;
    // Withdraws a keyboard request still waiting and lets go of its grab.
    virtual void cancelKeyboard() = 0;
    // Asks the window manager to activate another program's window (hands the keyboard back);
    // `done`, when given, hears later whether that window became the active one.
    virtual void activate(WindowID window, const QWindow* requester, std::function<void(bool active)> done = {}) = 0;

    // Whether a compositor draws the screen, so translucent pixels show what lies behind.
    virtual bool hasCompositor() const = 0;
    // Asks the compositor to blur what lies behind the region (window coordinates, device
    // pixels; empty: the whole window), where it offers that; none turns it off.
    virtual void setBlurBehind(QWindow& window, std::optional<QRect> region) = 0;

    // What the screen shows within `area` (the screen's own coordinates), for a launcher that
    // cannot be seen through; null where it cannot be taken. Qt's grab unless the window system
    // has a quicker one.
    virtual QImage grabScreen(const QScreen& screen, const QRect& area) const;
    // Asks at once for the picture a `grabScreen` of the same area takes later, so that the
    // window system makes it meanwhile; that grab then shows the screen as it was now.
    virtual void prepareGrab(const QScreen& screen, const QRect& area) {
        (void)screen;
        (void)area;
    }

    // The desktop moved to another workspace.
    std::function<void()> onWorkspaceChanged;
};

}  // namespace kestrane
