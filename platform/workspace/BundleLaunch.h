#pragma once

#include "foundation/Expected.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kestrane {

// Opens a Mac-style app bundle by starting the program its "Contents/Info.plist" names under
// "CFBundleExecutable" in its "Contents/MacOS" folder: with no arguments (never through a
// shell), in a session of its own, with the bundle's folder as its working directory.
//
// The bundle is outside input: the name must be a plain file name, and the program, links
// followed, a regular executable file that lies inside the bundle's own "Contents/MacOS".
namespace BundleLaunch {

struct Failure {
    enum class Reason {
        unreadableInfo,     // detail: why
        noExecutableName,   // "CFBundleExecutable" missing, not text, or not a plain file name
        executableMissing,  // detail: the path
        outsideBundle,      // the program, links followed, lies outside "Contents/MacOS"
        notExecutable,      // not a regular file that may be run
        startFailed,        // detail: why, when `error` is 0
    };
    Reason reason = Reason::unreadableInfo;
    std::string detail;
    // startFailed: the system's error number, when its words could be read back.
    int error = 0;

    // The reason as the user reads it, in the interface language.
    QString localizedDescription() const;
    friend bool operator==(const Failure&, const Failure&) = default;
};

struct Command {
    std::string program;           // absolute, links resolved
    std::string workingDirectory;  // the bundle
    friend bool operator==(const Command&, const Command&) = default;
};

// Info.plist files are small; anything larger is not one.
inline constexpr std::size_t maximumInfoPlistSize = 1024 * 1024;

// What opening the bundle would start, without starting it.
Expected<Command, Failure> plan(const std::filesystem::path& bundle);

// Starts the bundle's program, detached; nothing when it started.
std::optional<Failure> launch(const std::filesystem::path& bundle);

}  // namespace BundleLaunch

}  // namespace kestrane
