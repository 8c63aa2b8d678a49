#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kestrane::TouchpadSettings {

// The desktop's own program for its touchpad settings and the arguments that open that page.
struct Command {
    QString program;  // as found in $PATH
    QStringList arguments;
    friend bool operator==(const Command&, const Command&) = default;
};

// Finds a program by name in $PATH; empty when there is none.
using Finder = std::function<QString(const QString& name)>;
QString findInPath(const QString& name);

// The first command of the desktops named in `currentDesktops` (the ":"-separated
// $XDG_CURRENT_DESKTOP) whose program exists: GNOME, Budgie, KDE, Xfce, Cinnamon, MATE, LXQt.
std::optional<Command> command(const QString& currentDesktops, const Finder& find = findInPath);
// The same for this session.
std::optional<Command> command();
bool available();
// Starts it detached, without a shell; none when it started, else why not.
std::optional<QString> open();

}  // namespace kestrane::TouchpadSettings
