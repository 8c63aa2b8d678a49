/*
 * Runs a child program to its end while collecting its standard output, and separately resolves a
 * program name to an executable file. A run has three stages under one deadline: spawn with a pipe
 * as the child's standard output, read until the pipe closes, then wait for the exit status. A
 * child that overruns the time or the size limit is killed and reaped before the call returns. The
 * two public functions do not use each other: output leaves its PATH search to posix_spawnp.
 */
#include "foundation/Process.h"

#include "foundation/FileDescriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kestrane::Process {

namespace {

// stat follows links, so a link to a program counts. The regular-file test is needed because X_OK
// also succeeds on folders that may be searched.
bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The wait has no time limit, which suits a child that has just been sent SIGKILL. It is repeated
// after EINTR, since giving up there would leave a zombie.
void stop(pid_t pid, bool kill) {
    if (kill) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

}  // namespace

std::optional<std::string> output(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
                                  std::size_t maxBytes) {
    if (arguments.empty()) return std::nullopt;
    int ends[2];
    // Close-on-exec keeps both ends out of programs that other threads start meanwhile; a writing
    // end held there would delay the end of file.
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    FileDescriptor reading(ends[0]);
    FileDescriptor writing(ends[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copy made by dup2 does not inherit close-on-exec, so the child keeps its standard output
    // while the original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, writing.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with default signal handling, whatever this process has set up.
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A signal mask survives exec, so signals blocked in the calling thread would stay blocked in
    // the child without this.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must give up its own writing end, or read would never report the end of file
    // after the child exits.
    writing.reset();
    if (spawned != 0) return std::nullopt;

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string text;
    bool failed = false;
    for (;;) {
        // Worked out afresh each round, so that interruptions and slowly arriving output do not
        // stretch the timeout. The cast truncates: less than a whole millisecond left counts as
        // time up.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            failed = true;
            break;
        }
        pollfd ready{reading.get(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0) {
            if (errno == EINTR) continue;
            failed = true;
            break;
        }
        if (polled == 0) continue;  // the deadline check above ends it
        char buffer[4096];
        // The returned events need no look: after a hang-up without data, read simply gives 0.
        const ssize_t got = ::read(reading.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            failed = true;
            break;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // Checked after appending, so exactly `maxBytes` is still accepted and one byte more fails
        // the run.
        if (text.size() > maxBytes) {
            failed = true;
            break;
        }
    }
    reading.reset();
    if (failed) {
        stop(pid, true);
        return std::nullopt;
    }
    // Standard output is closed; a program that lingers after that still gets the rest of
    // the time.
    int status = 0;
    // Polling with WNOHANG keeps the deadline in force, which a blocking waitpid would not.
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) {
            stop(pid, true);
            return std::nullopt;
        }
        ::usleep(1000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

std::optional<std::string> findProgram(const std::string& program, std::string_view searchPath) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) {
        if (program.front() == '/' && isExecutableFile(program)) return program;
        return std::nullopt;
    }
    // With "/usr/bin::bin:/opt/bin" only /usr/bin and /opt/bin are tried: the empty entry and
    // "bin" are passed over.
    while (!searchPath.empty()) {
        const auto colon = searchPath.find(':');
        const std::string_view folder = searchPath.substr(0, colon);
        if (!folder.empty() && folder.front() == '/') {
            std::string candidate = std::string(folder) + "/" + program;
            if (isExecutableFile(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) break;
        searchPath.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

}  // namespace kestrane::Process
