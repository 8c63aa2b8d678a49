#pragma once

#include "Kestrane/triggers/LauncherShortcut.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kestrane {

// The desktop's own service for global keys, where an X grab cannot see the keys: in a Wayland
// session an X client gets only the keys of X windows, but the desktop can be asked to watch a
// combination for Kestrane. GNOME runs a custom keybinding's command (a second start of
// Kestrane, which toggles the running copy); Plasma's kglobalaccel tells the registered
// component of each press. The X11 session keeps its grabs (LauncherShortcut,
// LaunchpadKeyTrigger) and has no service; other Wayland sessions have none either, and the
// triggers say that keys cannot be caught there.
//
// Main thread only. Answers may come later (over the bus), never after the service is gone.
class ShortcutService : public QObject {
    Q_OBJECT
public:
    // What is bound: the global shortcut, or the Launchpad key (a key without modifiers).
    enum class Role { shortcut, launchpadKey };
    enum class Session { x11, gnomeWayland, plasmaWayland, otherWayland };
    enum class Outcome { bound, taken, failed };
    struct Answer {
        Outcome outcome = Outcome::failed;
        // Who holds it, or why it failed: for the log.
        std::string detail;
    };
    using Completion = std::function<void(const Answer&)>;

    // The session from XDG_SESSION_TYPE (else WAYLAND_DISPLAY) and XDG_CURRENT_DESKTOP.
    static Session session(std::string_view sessionType, std::string_view waylandDisplay,
                           std::string_view currentDesktop);
    static Session currentSession();
    // The service of a session; null on X11 and where the desktop offers none (or its
    // settings schema is not installed), with a log line saying so.
    static std::unique_ptr<ShortcutService> forSession(Session session);

    // The role's name in the desktop's keyboard settings (translated).
    static QString title(Role role);
    // The role's stable name with the desktop: "toggleLauncher", "launchpadKey".
    static const char* id(Role role);

    ~ShortcutService() override = default;

    // How the log names it: "GNOME's custom keybindings".
    virtual std::string name() const = 0;
    // Asks the desktop to watch the combination for the role, in place of the role's earlier
    // one. A combination another binding of the desktop holds is `taken` and changes nothing
    // of the role on GNOME; kglobalaccel leaves the role without a key then.
    virtual void bind(Role role, const KeyCombination& combination, Completion completion) = 0;
    // The desktop no longer watches anything for the role.
    virtual void unbind(Role role) = 0;
    // Kestrane quits: keys the desktop gives only to a running copy go back to the focused
    // window until the next start binds them again. Waits for the desktop's answer (briefly).
    virtual void deactivate() {}

signals:
    // A press of the role's combination that the service delivers itself (kglobalaccel).
    void pressed(kestrane::ShortcutService::Role role);
};

}  // namespace kestrane
