#pragma once

#include "KestraneCore/apps/AppRecord.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrane::RunningApps {

// One process as the kernel lists it under /proc.
struct Process {
    int pid = 0;
    uid_t user = 0;
    std::string executable;              // the program's file, " (deleted)" taken off
    std::vector<std::string> arguments;  // its command line
    // The desktop entry it was launched from: GIO_LAUNCHED_DESKTOP_FILE of its environment,
    // which GIO and Kestrane set when they start an entry.
    std::optional<std::string> launchedDesktopFile;
    friend bool operator==(const Process&, const Process&) = default;
};

// The processes of `user` in a /proc folder; those that vanish or cannot be read while it is
// read are passed over.
std::vector<Process> scan(uid_t user, const std::filesystem::path& proc = "/proc");

// What tells an app's processes from others.
struct Target {
    // Folders of app bundles (links resolved): a process whose program, or whose script (the
    // first or second argument, for an interpreter), lies inside one runs the app.
    std::vector<std::string> folders;
    // A desktop entry's file as listed and resolved: a process launched from it runs it.
    std::vector<std::string> entries;
    // A desktop entry's program (links resolved) and, when its command names one, the first
    // argument it passes (a script an interpreter runs).
    struct Program {
        std::string executable;
        std::optional<std::string> firstArgument;
    };
    std::vector<Program> programs;
};

// The target of an app. An app bundle's identifier is shared with the other records of the same
// identifier (`sameIdentifier`), whose leftovers it shares too, so their processes count.
// `searchPath` finds a desktop entry's program named without a folder.
Target target(const AppRecord& record, const std::vector<AppRecord>& sameIdentifier, const std::string& searchPath);

bool isRunning(const Target& target, const std::vector<Process>& processes);

}  // namespace kestrane::RunningApps
