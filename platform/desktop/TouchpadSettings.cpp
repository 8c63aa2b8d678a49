/*
 * Maps the desktop names of the session to known settings programs and picks the first that is
 * installed. The lookup goes through a finder passed in, so the choice can be made without
 * touching $PATH; available and open both run the whole search again, as nothing is cached.
 */
#include "desktop/TouchpadSettings.h"

#include <QProcess>
#include <QStandardPaths>

#include <utility>
#include <vector>

namespace kestrane::TouchpadSettings {

namespace {

struct Candidate {
    const char* program;
    std::vector<const char*> arguments;
};

// Each desktop's programs, first found wins.
std::vector<Candidate> candidates(const QString& desktop) {
    // Names are compared in upper case, so "ubuntu" and "Budgie" match as well.
    const QString name = desktop.toUpper();
    if (name == QLatin1String("GNOME") || name == QLatin1String("UBUNTU") || name == QLatin1String("UNITY")) {
        return {{"gnome-control-center", {"mouse"}}};
    }
    if (name == QLatin1String("BUDGIE")) {
        return {{"budgie-control-center", {"mouse"}}, {"gnome-control-center", {"mouse"}}};
    }
    if (name == QLatin1String("KDE")) {
        return {{"systemsettings", {"kcm_touchpad"}},
                {"systemsettings5", {"kcm_touchpad"}},
                {"kcmshell5", {"kcm_touchpad"}}};
    }
    if (name == QLatin1String("XFCE")) return {{"xfce4-mouse-settings", {}}};
    if (name == QLatin1String("X-CINNAMON") || name == QLatin1String("CINNAMON")) {
        return {{"cinnamon-settings", {"mouse"}}};
    }
    if (name == QLatin1String("MATE")) return {{"mate-mouse-properties", {}}};
    if (name == QLatin1String("LXQT")) return {{"lxqt-config-input", {}}};
    // An unknown desktop has no candidates, and the search goes on with the next name.
    return {};
}

}  // namespace

QString findInPath(const QString& name) { return QStandardPaths::findExecutable(name); }

std::optional<Command> command(const QString& currentDesktops, const Finder& find) {
    // Names are tried in their given order, each with all its candidates: "Budgie:GNOME" looks for
    // budgie-control-center first and then for gnome-control-center, before GNOME's own list is
    // reached.
    for (const QString& desktop : currentDesktops.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const Candidate& candidate : candidates(desktop)) {
            const QString program = find(QString::fromLatin1(candidate.program));
            // An empty path means not installed, so the next candidate gets its turn.
            if (program.isEmpty()) continue;
            Command found{program, {}};
            for (const char* argument : candidate.arguments) found.arguments << QString::fromLatin1(argument);
            return found;
        }
    }
    return std::nullopt;
}

std::optional<Command> command() { return command(qEnvironmentVariable("XDG_CURRENT_DESKTOP")); }

bool available() { return command().has_value(); }

std::optional<QString> open() {
    const auto found = command();
    if (!found) return QStringLiteral("the desktop has no touchpad settings program");
    // This reports only whether the process could be started; how it ends later is not followed.
    if (!QProcess::startDetached(found->program, found->arguments)) {
        return QStringLiteral("could not start ") + found->program;
    }
    return std::nullopt;
}

}  // namespace kestrane::TouchpadSettings
