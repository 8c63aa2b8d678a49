/*
 * Works out from three environment variables which kind of desktop session is running, and creates
 * the service that registers Kestrane's keys there. `currentSession()` reads the variables,
 * `session()` classifies them without touching the environment, and `forSession()` makes the GNOME
 * or Plasma service, or returns null. Titles and identifiers for the two roles are kept here too.
 */
#include "Kestrane/triggers/ShortcutService.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/Program.h"
#include "Kestrane/triggers/GnomeShortcutService.h"
#include "Kestrane/triggers/KGlobalAccelShortcutService.h"
#include "desktop/GnomeKeybindings.h"

#include <QCoreApplication>

#include <cstdlib>

namespace kestrane {

namespace {

// Compares whole entries of a colon-separated list, ignoring case. "ubuntu:GNOME" contains "gnome"
// as its second entry, while "GNOME-Classic" does not match because the lengths differ.
bool listsDesktop(std::string_view desktops, std::string_view wanted) {
    while (!desktops.empty()) {
        const std::size_t colon = desktops.find(':');
        // For the last entry `colon` is `npos`, and `substr` then takes all that remains.
        const std::string_view one = desktops.substr(0, colon);
        if (one.size() == wanted.size()) {
            bool same = true;
            for (std::size_t i = 0; i < one.size(); ++i)
                same &=
                    QChar::toUpper(static_cast<char32_t>(one[i])) == QChar::toUpper(static_cast<char32_t>(wanted[i]));
            if (same) return true;
        }
        if (colon == std::string_view::npos) break;
        desktops.remove_prefix(colon + 1);
    }
    return false;
}

// An unset variable and an empty one look the same to the caller. The view points into the
// environment itself, so it must not be kept across a change of that variable.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

ShortcutService::Session ShortcutService::session(std::string_view sessionType, std::string_view waylandDisplay,
                                                  std::string_view currentDesktop) {
    // The session type decides when it is set: "x11" stays X11 even if a Wayland display is named.
    // The display counts just when the type is empty.
    const bool wayland = sessionType.empty() ? !waylandDisplay.empty() : sessionType == "wayland";
    if (!wayland) return Session::x11;
    if (listsDesktop(currentDesktop, "GNOME")) return Session::gnomeWayland;
    if (listsDesktop(currentDesktop, "KDE")) return Session::plasmaWayland;
    return Session::otherWayland;
}

ShortcutService::Session ShortcutService::currentSession() {
    return session(environment("XDG_SESSION_TYPE"), environment("WAYLAND_DISPLAY"), environment("XDG_CURRENT_DESKTOP"));
}

// Null is a normal result that callers must handle: X11, other Wayland desktops, and GNOME when
// its keybindings cannot be opened.
std::unique_ptr<ShortcutService> ShortcutService::forSession(Session session) {
    switch (session) {
    case Session::x11:
        return nullptr;
    case Session::gnomeWayland:
        if (auto keybindings = GnomeKeybindings::open()) {
            Log::notice(
                "shortcut: a GNOME Wayland session: the shortcut and the Launchpad key are GNOME's custom "
                "keybindings");
            return std::make_unique<GnomeShortcutService>(std::move(keybindings),
                                                          QString::fromStdString(Program::command().string()));
        }
        Log::notice(
            "shortcut: a GNOME Wayland session without the schema of custom keybindings "
            "(gnome-settings-daemon): keys of other apps cannot be caught");
        return nullptr;
    case Session::plasmaWayland:
        Log::notice("shortcut: a Plasma Wayland session: the shortcut and the Launchpad key are kglobalaccel's");
        return std::make_unique<KGlobalAccelShortcutService>();
    case Session::otherWayland:
        return nullptr;
    }
    return nullptr;
}

QString ShortcutService::title(Role role) {
    switch (role) {
    case Role::shortcut:
        //: The name of Kestrane's global shortcut in the desktop's keyboard settings.
        return QCoreApplication::translate("ShortcutService", "Show or Hide the Launcher");
    case Role::launchpadKey:
        //: The name of Kestrane's launcher key (a key that shows or hides the launcher) in the desktop's keyboard
        //: settings.
        return QCoreApplication::translate("ShortcutService", "Launcher Key");
    }
    return {};
}

// Unlike the titles, these identifiers are not translated, so they stay the same when the
// interface language changes.
const char* ShortcutService::id(Role role) { return role == Role::shortcut ? "toggleLauncher" : "launchpadKey"; }

}  // namespace kestrane
