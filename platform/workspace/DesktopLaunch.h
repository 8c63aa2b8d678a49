#pragma once

#include "foundation/Expected.h"

#include <QDBusConnection>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrane {

// Opens the app of a desktop entry as the desktop would: its "Exec" command started with an
// argument list (never through a shell), in a terminal when it asks for one, in its "Path"
// folder, with a startup notification ID when it supports one; or, for an entry that is
// D-Bus activatable, by asking its bus name to activate.
namespace DesktopLaunch {

struct Failure {
    enum class Reason {
        unreadableEntry,          // detail: why
        nothingToStart,           // neither a command nor D-Bus activation
        malformedCommand,         // detail: what is wrong with "Exec"
        programNotFound,          // detail: the program
        noTerminal,               // "Terminal=true" and no terminal emulator on the search path
        missingWorkingDirectory,  // detail: the folder
        startFailed,              // detail: the program, and why when `error` is 0
        activationFailed,         // detail: the bus's error
    };
    Reason reason = Reason::unreadableEntry;
    std::string detail;
    // startFailed: the system's error number, when its words could be read back.
    int error = 0;

    // The reason as the user reads it in the alert, in the interface language.
    QString localizedDescription() const;
    friend bool operator==(const Failure&, const Failure&) = default;
};

struct Context {
    // The user's languages (for the name %c stands for), most preferred first.
    std::vector<std::string> languages;
    // Where programs and terminals are looked for (":"-separated, as $PATH).
    std::string searchPath;
    // The environment the app starts with; DESKTOP_STARTUP_ID is set or removed per entry.
    std::map<std::string, std::string> environment;
    // The X server time of the user's action that opens the app, for focus-stealing rules.
    std::optional<std::uint32_t> timestamp;
    // Whether startup notification applies (an X display).
    bool startupNotification = false;
    QDBusConnection bus = QDBusConnection(QString());

    // The process's own environment, $PATH and session bus; the caller adds the user's languages.
    static Context current();
};

// A command to start.
struct Command {
    std::string program;  // absolute
    std::vector<std::string> arguments;
    std::string workingDirectory;  // empty: ours
    std::map<std::string, std::string> environment;
    friend bool operator==(const Command&, const Command&) = default;
};

// A request on the session bus.
struct Activation {
    std::string busName;
    std::string objectPath;
    std::optional<std::string> startupID;
    friend bool operator==(const Activation&, const Activation&) = default;
};

using Plan = std::variant<Command, Activation>;

// What opening the entry would do, without doing it. `id` is the entry's desktop-file ID
// without ".desktop" (the record's bundle identifier): it names the app on the bus.
Expected<Plan, Failure> plan(const std::filesystem::path& entry, const std::string& id, const Context& context);

// Opens the entry's app. `done` is called exactly once, on this thread: at once for a command,
// when the bus answers for an activation (which needs this thread's event loop).
void launch(const std::filesystem::path& entry, const std::string& id, const Context& context,
            std::function<void(std::optional<Failure>)> done);

}  // namespace DesktopLaunch

}  // namespace kestrane
