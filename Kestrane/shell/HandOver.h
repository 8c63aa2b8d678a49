#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The asking side of the single instance without Qt: what a second start of `kestrane` needs to
// hand its launch over to the copy that runs, before Qt is loaded (loading it alone takes longer
// than a typist waits between two keys). SingleInstance is the answering side and shares the
// folder, the names and the request's form with this.
namespace kestrane::HandOver {

// $XDG_RUNTIME_DIR when it is an absolute path to a folder, else $XDG_CACHE_HOME/Kestrane
// (default ~/.cache/Kestrane), else (no home) a folder of the user's own in the temporary folder.
std::filesystem::path defaultFolder();
// "kestrane-<uid>"
std::string baseName();
std::filesystem::path lockFile(const std::filesystem::path& folder);
std::filesystem::path socketFile(const std::filesystem::path& folder);

// The process id a lock file begins with (as Qt's lock files and ours write it), when the file
// is a regular one of this user; read without blocking, whatever stands there.
std::optional<pid_t> pidIn(const std::filesystem::path& file);

inline constexpr const char* reopenRequest = "reopen\n";
inline constexpr const char* reopenWithArgumentsVerb = "reopen-with";
inline constexpr const char* reopenAnswer = "ok\n";
inline constexpr std::size_t maximumArguments = 32;
inline constexpr std::size_t maximumArgumentSize = 1024;
inline constexpr std::size_t maximumRequestSize = 8192;

// A request with arguments is one line: the verb, then each argument after a tab,
// percent-encoded (all but letters, digits and "-._~"). None when they exceed the bounds.
std::optional<std::string> encodeRequest(const std::vector<std::string>& arguments);

enum class Outcome {
    // Nothing was sent: no copy of this user listens there (or it could not be reached); the
    // full program decides what to do.
    notSent,
    // The running copy took the request.
    reopened,
    // Sent, but no answer came: the copy holding the lock cannot be reached.
    unanswered,
};

// Asks the copy of this user listening in `folder` to reopen with `arguments` (the plain
// request when they exceed the bounds). The server must run as this user, else nothing is sent.
// `connected` hears the listening copy's process id (from the lock file) once the request is
// on its way, before the answer is awaited.
Outcome ask(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
            std::chrono::milliseconds timeout, const std::function<void(pid_t)>& connected = {});

}  // namespace kestrane::HandOver
