/*
 * Decides whether an app is running by comparing two descriptions. `scan` turns a /proc folder
 * into a list of one user's processes, `target` turns an app's record into the folders, desktop
 * entries and programs that mark its processes, and `isRunning` looks for one match between them.
 * Links are resolved on the target's side because the kernel's exe link names the real file.
 */
#include "Kestrane/uninstall/RunningApps.h"

#include "foundation/DesktopEntry.h"
#include "foundation/FileDescriptor.h"
#include "workspace/ExecLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <memory>

namespace kestrane::RunningApps {

namespace {

// A /proc file reports no size: read it to its end, up to `limit` bytes.
std::optional<std::string> readAll(const std::filesystem::path& path, std::size_t limit) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    // The limit is tested before a read, so the last block may carry the result past it by less
    // than 4096 bytes. Reaching it counts as success with the text cut short.
    while (bytes.size() < limit) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// A closing NUL adds no empty part, but an empty argument in the middle is kept so that positions
// stay right: "a\0\0b\0" gives "a", "" and "b".
std::vector<std::string> nulSeparated(std::string_view bytes) {
    std::vector<std::string> parts;
    while (!bytes.empty()) {
        const auto end = bytes.find('\0');
        parts.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return parts;
}

// Falls back to the path as given when it cannot be resolved, for instance because the file is
// gone. `realpath` allocates the result with malloc, hence `free` as the deleter.
std::string resolved(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

std::optional<std::string> findProgram(const std::string& name, const std::string& searchPath) {
    if (name.empty()) return std::nullopt;
    if (name.front() == '/') return resolved(name);
    std::string_view rest = searchPath;
    while (true) {
        const auto colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        // Empty and relative folders of the search path are skipped, since they would depend on
        // this process's working directory: "/usr/bin::/opt/bin" searches two folders.
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = folder + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) return resolved(candidate);
        }
        if (colon == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

// The separator must follow the folder's name: for "/opt/App", "/opt/App/bin" is inside, while
// "/opt/App2/bin" and "/opt/App/" are not.
bool inside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

std::vector<Process> scan(uid_t user, const std::filesystem::path& proc) {
    std::vector<Process> processes;
    std::error_code error;
    // An error ends the loop without an exception, and what was collected so far is returned; a
    // missing folder gives an empty list.
    for (std::filesystem::directory_iterator it(proc, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        int pid = 0;
        const auto [last, problem] = std::from_chars(name.data(), name.data() + name.size(), pid);
        // The whole name must be a number, which drops entries such as "self" and "meminfo".
        if (problem != std::errc() || last != name.data() + name.size()) continue;
        struct stat info {};
        if (::stat(it->path().c_str(), &info) != 0 || info.st_uid != user) continue;
        Process process;
        process.pid = pid;
        process.user = info.st_uid;
        std::error_code linkError;
        // An unreadable link leaves `executable` empty. The process stays in the list and can
        // still match by its arguments or its launch entry.
        process.executable = std::filesystem::read_symlink(it->path() / "exe", linkError).string();
        // The kernel adds these 10 characters once the file is unlinked; without them, a process
        // whose app was deleted or replaced still matches by path.
        if (process.executable.ends_with(" (deleted)")) process.executable.resize(process.executable.size() - 10);
        if (const auto line = readAll(it->path() / "cmdline", std::size_t{64} * 1024))
            process.arguments = nulSeparated(*line);
        if (const auto environment = readAll(it->path() / "environ", std::size_t{1024} * 1024)) {
            for (const auto& variable : nulSeparated(*environment)) {
                constexpr std::string_view key = "GIO_LAUNCHED_DESKTOP_FILE=";
                if (variable.starts_with(key)) process.launchedDesktopFile = variable.substr(key.size());
            }
        }
        processes.push_back(std::move(process));
    }
    return processes;
}

Target target(const AppRecord& record, const std::vector<AppRecord>& sameIdentifier, const std::string& searchPath) {
    Target target;
    const std::string& path = record.identity.path;
    if (!path.ends_with(".desktop")) {
        target.folders.push_back(resolved(path));
        for (const auto& other : sameIdentifier) {
            if (other.identity.path.ends_with(".desktop")) continue;
            const std::string folder = resolved(other.identity.path);
            // Records that lead to the same folder through links are added once.
            if (std::find(target.folders.begin(), target.folders.end(), folder) == target.folders.end())
                target.folders.push_back(folder);
        }
        return target;
    }
    target.entries = {path};
    // Both spellings are kept because `isRunning` compares entry paths as plain text, and a
    // launcher may have recorded either.
    if (const std::string real = resolved(path); real != path) target.entries.push_back(real);
    const auto entry = DesktopEntry::read(std::filesystem::path(path));
    if (!entry) return target;
    if (const auto tryExec = entry->string("TryExec")) {
        // No first argument is stored here, so any process running this program will match.
        if (auto program = findProgram(*tryExec, searchPath)) target.programs.push_back({std::move(*program), {}});
    }
    if (const auto exec = entry->string("Exec")) {
        const auto split = ExecLine::split(*exec);
        // A command that cannot be split becomes an empty error, so the one test below covers a
        // failure of either step.
        const auto arguments = split ? ExecLine::expand(*split, {})
                                     : Expected<std::vector<std::string>, std::string>(Unexpected{std::string()});
        if (arguments && !arguments->empty()) {
            if (auto program = findProgram(arguments->front(), searchPath)) {
                std::optional<std::string> first;
                // For "python3 /opt/foo/main.py" this is "/opt/foo/main.py", which tells the app
                // from other scripts run by the same interpreter.
                if (arguments->size() > 1) first = (*arguments)[1];
                target.programs.push_back({std::move(*program), std::move(first)});
            }
        }
    }
    return target;
}

bool isRunning(const Target& target, const std::vector<Process>& processes) {
    for (const Process& process : processes) {
        for (const std::string& folder : target.folders) {
            if (inside(process.executable, folder)) return true;
            // Looks at the program name and the argument after it, or fewer if the command line is
            // shorter. With "python3 /opt/App/main.py" the first is skipped as not absolute and
            // the second matches the folder "/opt/App".
            for (std::size_t i = 0; i < std::min<std::size_t>(2, process.arguments.size()); ++i) {
                const std::string& argument = process.arguments[i];
                if (argument.starts_with('/') && inside(argument, folder)) return true;
            }
        }
        if (process.launchedDesktopFile && std::find(target.entries.begin(), target.entries.end(),
                                                     *process.launchedDesktopFile) != target.entries.end())
            return true;
        for (const auto& program : target.programs) {
            if (process.executable != program.executable) continue;
            if (!program.firstArgument) return true;
            if (process.arguments.size() > 1 && process.arguments[1] == *program.firstArgument) return true;
        }
    }
    return false;
}

}  // namespace kestrane::RunningApps
