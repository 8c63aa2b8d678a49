/*
 * Decides whether this start can be passed to a running copy or must become the full program.
 * handOver() rules out, step by step, the starts it cannot pass on, then sends the rest through
 * HandOver::ask() and turns the outcome into an exit status, where an empty optional means the
 * caller should go on to runProgram(). The environment, log, paths and timeout come in through
 * Options, which standard() fills for the real process. runProgram() replaces the process image,
 * so it returns only when that failed.
 */
#include "Kestrane/shell/Starter.h"

#include "Kestrane/shell/ActivationToken.h"
#include "Kestrane/shell/CommandLine.h"
#include "Kestrane/shell/HandOver.h"
#include "foundation/StandardFolders.h"

#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kestrane::Starter {

namespace fs = std::filesystem;

namespace {

// Matching is exact on case: "True" is in neither list, so handOver() leaves such a value to the
// full program.
constexpr std::array<std::string_view, 5> yes{"YES", "yes", "Yes", "true", "1"};
constexpr std::array<std::string_view, 5> no{"NO", "no", "No", "false", "0"};

template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    for (const auto candidate : words) {
        if (word == candidate) return true;
    }
    return false;
}

// Whether the file holds `key` anywhere (a binary property list keeps its keys as plain bytes
// too); none when it cannot be read.
std::optional<bool> fileMentions(const fs::path& file, std::string_view key) {
    // O_NONBLOCK keeps the open from hanging when a FIFO stands at this path. A missing file
    // counts as not holding the key, while other failures give none.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? std::optional<bool>(false) : std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (read == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(read));
    }
    ::close(fd);
    // The search runs over the whole contents, not buffer by buffer, so a key split between two
    // reads is still found.
    return bytes.find(key) != std::string::npos;
}

// The "%s" format keeps percent signs in a message from being read as conversions. The standard
// error copy goes out in one write, and a failure there is ignored.
void writeToSystemLog(int priority, const std::string& message, bool echo) {
    ::openlog("Kestrane", LOG_PID, LOG_USER);
    ::syslog(priority, "%s", message.c_str());
    if (!echo) return;
    const std::string line = (priority == LOG_ERR ? "[Kestrane] ERROR " : "[Kestrane] ") + message + "\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

Options Options::standard() {
    Options options;
    options.instanceFolder = HandOver::defaultFolder();
    // Without a config home the path stays empty; opening it fails with ENOENT, which
    // fileMentions() reports as "not mentioned".
    if (const auto config = StandardFolders::configHome()) options.defaultsFile = *config / "kestrane/Kestrane.plist";
    options.environment = StandardFolders::processEnvironment;
    options.log = writeToSystemLog;
    return options;
}

// Every early return of none comes before HandOver::ask(), so nothing has been sent when the full
// program takes over.
std::optional<int> handOver(const std::vector<std::string>& arguments, const Options& options) {
    if (CommandLine::check(arguments).verdict != CommandLine::Verdict::run) return std::nullopt;
    // The launch arguments as the defaults pair them: "-Name value", the last of a name counts.
    std::optional<std::string_view> debugLog;
    // With {"-KNDebugLog", "YES", "-KNDebugLog", "NO"}, i visits 0 and 2 and debugLog ends as
    // "NO". The extra ++i skips the value, so a value that looks like a name is not taken for one.
    // A last name without a value is never looked at.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-' || argument[1] == '-') continue;
        const std::string_view name = std::string_view(argument).substr(1);
        // A relaunched copy waits for the one that started it, then hands over or runs itself.
        if (name == "KNRelaunchedFrom") return std::nullopt;
        if (name == "KNDebugLog") debugLog = arguments[i + 1];
        ++i;
    }
    bool echo = false;
    // An argument outranks the settings file, which is read only when no argument was given.
    // Comparing the optional with false sends both "mentioned" and "unreadable" to the full
    // program.
    if (debugLog) {
        if (!isOneOf(*debugLog, yes) && !isOneOf(*debugLog, no)) return std::nullopt;
        echo = isOneOf(*debugLog, yes);
    } else if (fileMentions(options.defaultsFile, "KNDebugLog") != false) {
        return std::nullopt;
    }
    // Without an X display the full program says so, as it does for a first start.
    const auto platform = options.environment("QT_QPA_PLATFORM");
    // An unset or empty platform is treated like xcb and needs DISPLAY; another one, such as
    // "offscreen", skips the check.
    if (!platform || platform->empty() || platform->starts_with("xcb")) {
        const auto display = options.environment("DISPLAY");
        if (!display || display->empty()) return std::nullopt;
    }

    // The token pair is added to a copy, after the checks, so it plays no part in them: one "-Name
    // value" pair plus a token makes four entries.
    std::vector<std::string> handed = arguments;
    const auto startupId = options.environment("DESKTOP_STARTUP_ID");
    const auto activationToken = options.environment("XDG_ACTIVATION_TOKEN");
    if (const auto token = ActivationToken::fromEnvironment(startupId ? startupId->c_str() : nullptr,
                                                            activationToken ? activationToken->c_str() : nullptr)) {
        handed.push_back(std::string("-") + ActivationToken::argument);
        handed.push_back(*token);
    }
    // Stays "unknown" in the error message below unless ask() calls back with the holder's pid.
    std::string pid = "unknown";
    const auto outcome = HandOver::ask(options.instanceFolder, handed, options.timeout, [&](pid_t holder) {
        pid = std::to_string(holder);
        options.log(LOG_INFO, "launch: another Kestrane is running (pid " + pid + "); handing over and quitting", echo);
    });
    switch (outcome) {
    case HandOver::Outcome::notSent:
        return std::nullopt;
    case HandOver::Outcome::reopened:
        return 0;
    case HandOver::Outcome::unanswered:
        break;
    }
    // The copy holding the lock cannot be reached; quitting with 0 would pass for a hand-over.
    const std::string message = "launch: the running Kestrane (pid " + pid + ") did not answer the reopen request at " +
                                HandOver::socketFile(options.instanceFolder).string() + "; quitting";
    options.log(LOG_ERR, message, echo);
    // Printed whatever echo says, so a failed hand-over is visible even with the debug log off.
    std::fprintf(stderr, "kestrane: %s\n", message.c_str());
    return 1;
}

// lexically_normal() works on the text alone: starter /opt/bin/s with a macro of "../lib/k" gives
// /opt/lib/k, without looking at the disk.
fs::path programBeside(const fs::path& starter) {
    return (starter.parent_path() / KESTRANE_PROGRAM_FROM_STARTER).lexically_normal();
}

int runProgram(char** argv) {
    std::error_code error;
    // The link names the real executable even when argv[0] is a bare name found through PATH;
    // argv[0] serves only if the link cannot be read.
    const fs::path starter = fs::read_symlink("/proc/self/exe", error);
    const fs::path program = programBeside(error ? fs::path(argv[0]) : starter);
    ::execv(program.c_str(), argv);
    // Saved at once, since the printing may change errno. The results follow the shell's
    // convention: 127 for not found, 126 for found but not runnable.
    const int failure = errno;
    std::fprintf(stderr, "kestrane: cannot run %s: %s\n", program.c_str(), std::strerror(failure));
    return failure == ENOENT ? 127 : 126;
}

}  // namespace kestrane::Starter
