/*
 * Passes the arguments of a new start to the running copy over a Unix stream socket and reports
 * whether that copy answered. `ask` drives the rest: it reads a process id from the lock file,
 * connects, sends one request line and compares the reply. One deadline, fixed before connecting,
 * covers connecting, sending and receiving together. Failures up to the connection give `notSent`;
 * after it the outcome is `reopened` or `unanswered`.
 */
#include "Kestrane/shell/HandOver.h"

#include "foundation/StandardFolders.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kestrane::HandOver {

namespace fs = std::filesystem;

namespace {

// Takes null because getenv gives that for an unset variable. A relative path is refused, as it
// would depend on the working directory; a link to a folder counts, since stat follows it.
bool isFolder(const char* path) {
    struct stat info {};
    return path != nullptr && path[0] == '/' && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool isOwnFolder(const fs::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

using Clock = std::chrono::steady_clock;

// Waits for `events` on `fd` until `deadline`; false when they did not come.
bool await(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // Worked out anew on each round, so a wait broken by a signal goes on with what is left
        // instead of starting over. A negative value must not reach poll, which would then wait
        // without limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0) return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left));
        // An error or a hang-up on the descriptor ends the wait with true as well; the caller's
        // next socket call tells which it was.
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

// A connection to the socket in `path` whose peer runs as this user; -1 otherwise.
int connectToOwnServer(const fs::path& path, Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // The path has to fit with its terminating null: of Linux's 108 bytes, a name may use 107.
    if (name.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A listener whose queue is full takes us once it accepts.
        int error = errno;
        if (error == EAGAIN || error == EINPROGRESS) {
            socklen_t length = sizeof error;
            if (!await(fd, POLLOUT, deadline) || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = ETIMEDOUT;
        }
        if (error != 0) {
            ::close(fd);
            return -1;
        }
    }
    // Whoever listens there must be this user's copy, not a server put in its place.
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || credentials.uid != ::getuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& bytes, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a peer that has closed into an error here; without it SIGPIPE would
        // end the process by default. A send may take only part of the bytes, so the loop goes on
        // from `sent`.
        const ssize_t written = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            if (!await(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// The answer, as far as it came before the peer closed or the deadline passed.
std::string receiveAnswer(int fd, Clock::time_point deadline) {
    // A stream may bring the three bytes of "ok\n" in pieces, so reading goes on until that many
    // are there. Extra bytes received with them stay in the result and make the caller's
    // comparison fail.
    const std::size_t wanted = std::strlen(reopenAnswer);
    std::string answer;
    char bytes[16];
    while (answer.size() < wanted) {
        const ssize_t read = ::recv(fd, bytes, sizeof bytes, 0);
        if (read > 0) {
            answer.append(bytes, static_cast<std::size_t>(read));
        } else if (read < 0 && errno == EINTR) {
            continue;
        } else if (read < 0 && errno == EAGAIN) {
            if (!await(fd, POLLIN, deadline)) break;
        } else {
            break;
        }
    }
    return answer;
}

}  // namespace

fs::path defaultFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); isFolder(runtime)) return runtime;
    if (const auto cache = StandardFolders::cacheHome()) return *cache / "Kestrane";
    return fs::temp_directory_path() / baseName();
}

// The user id keeps the names of different users apart where they share a folder, such as the
// temporary one.
std::string baseName() { return "kestrane-" + std::to_string(::getuid()); }

fs::path lockFile(const fs::path& folder) { return folder / (baseName() + ".lock"); }

fs::path socketFile(const fs::path& folder) { return folder / (baseName() + ".socket"); }

std::optional<pid_t> pidIn(const fs::path& file) {
    // O_NOFOLLOW makes a link in the file's place fail, and O_NONBLOCK keeps a FIFO from holding
    // up the open. The type and owner are then checked on the open descriptor, so the path cannot
    // change in between.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    char bytes[32] = {};
    ssize_t length = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid())
        length = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    // Covers a file that was refused or could not be read, where `length` is still negative, and
    // an empty one.
    if (length <= 0) return std::nullopt;
    long long pid = 0;
    const char* end = bytes + length;
    const auto parsed = std::from_chars(bytes, end, pid);
    // The number must fill its line: "4211\nkestrane\n" gives 4211, while "4211x" gives none.
    if (parsed.ec != std::errc() || parsed.ptr == bytes || (parsed.ptr != end && *parsed.ptr != '\n'))
        return std::nullopt;
    // Zero and negative numbers would make kill address process groups instead of one process.
    if (pid <= 0 || pid > INT_MAX) return std::nullopt;
    return static_cast<pid_t>(pid);
}

// Encoding takes tabs and line breaks out of the arguments, so both can serve as separators: "a b"
// becomes "reopen-with\ta%20b\n".
std::optional<std::string> encodeRequest(const std::vector<std::string>& arguments) {
    if (arguments.size() > maximumArguments) return std::nullopt;
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string line(reopenWithArgumentsVerb);
    for (const auto& argument : arguments) {
        if (argument.size() > maximumArgumentSize) return std::nullopt;
        line += '\t';
        for (const char c : argument) {
            // Unsigned, because a negative char shifted right would index before `digits`.
            const auto byte = static_cast<unsigned char>(c);
            if (isUnreserved(byte)) {
                line += c;
            } else {
                line += '%';
                line += digits[byte >> 4];
                line += digits[byte & 0xF];
            }
        }
    }
    line += '\n';
    // Checked after encoding, which can triple a byte: three arguments of 1024 spaces pass the
    // earlier bounds but make a line of 9231 bytes.
    if (line.size() > maximumRequestSize) return std::nullopt;
    return line;
}

Outcome ask(const fs::path& folder, const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
            const std::function<void(pid_t)>& connected) {
    // Only a folder of this user holds our lock and socket, and only a live process other than
    // this one holds the lock; anything else is for the full program to sort out.
    if (!isOwnFolder(folder)) return Outcome::notSent;
    const auto holder = pidIn(lockFile(folder));
    // Signal 0 sends nothing and only tests that the process exists; EPERM means it does, but may
    // not be signalled.
    if (!holder || *holder == ::getpid() || (::kill(*holder, 0) != 0 && errno != EPERM)) return Outcome::notSent;
    const auto deadline = Clock::now() + timeout;
    const int fd = connectToOwnServer(socketFile(folder), deadline);
    if (fd < 0) return Outcome::notSent;
    const auto request = arguments.empty() ? std::nullopt : encodeRequest(arguments);
    const bool sent = sendAll(fd, request ? *request : std::string(reopenRequest), deadline);
    // While the running copy answers.
    if (connected) connected(*holder);
    // `connected` runs on this thread before the wait, so the time it takes comes off what is left
    // for the answer.
    const bool answered = sent && receiveAnswer(fd, deadline) == reopenAnswer;
    ::close(fd);
    return answered ? Outcome::reopened : Outcome::unanswered;
}

}  // namespace kestrane::HandOver
