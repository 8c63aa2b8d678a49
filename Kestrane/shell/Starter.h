#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The `kestrane` that users run: a small program without Qt that hands a second start over to
// the copy that runs, fast enough that the launcher has the keyboard before a typist's second
// key, and otherwise runs the full program (installed beside it, under the same name), which
// does everything else: the first start, --help, refusals, the errors of a hand-over that
// cannot be made. Both take the same arguments; the full program alone also works as before.
namespace kestrane::Starter {

struct Options {
    // Where the single-instance lock and socket live.
    std::filesystem::path instanceFolder;
    // The settings file, whose own "KNDebugLog" only the full program reads.
    std::filesystem::path defaultsFile;
    std::function<std::optional<std::string>(std::string_view name)> environment;
    std::chrono::milliseconds timeout{2000};
    // Where the log lines go: syslog, and standard error when the debug log is on.
    std::function<void(int priority, const std::string& message, bool echo)> log;

    static Options standard();
};

// The exit status of a start that handed over (0) or asked and got no answer (1, said on
// standard error); none when the full program must run because this start is no plain
// hand-over: no copy listens, or the arguments ask for more than the running copy can be told
// (--help, a refusal, a relaunch that waits, a debug-log setting only the full program reads,
// no display to check).
std::optional<int> handOver(const std::vector<std::string>& arguments, const Options& options);

// The full program beside the starter at `starter`.
std::filesystem::path programBeside(const std::filesystem::path& starter);
// Replaces this process with the full program, `argv` as it is; on failure says why and gives
// the exit status.
int runProgram(char** argv);

}  // namespace kestrane::Starter
