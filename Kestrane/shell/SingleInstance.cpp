#include "Kestrane/shell/SingleInstance.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/shell/HandOver.h"
#include "foundation/Text.h"

#include <QEvent>
#include <QLocalSocket>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// Bytes a percent-encoded argument may hold.
bool isEncodedByte(char c) { return c > ' ' && c < 0x7f; }
// Replacing what stands in the lock's place, or a lock file let go of between our opening and
// our locking it, asks for another attempt; a folder where that never settles is given up on.
constexpr int maximumAttempts = 200;
constexpr std::chrono::milliseconds claimPoll{10};

// The peer of a local socket runs as this user.
bool isSameUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == ::getuid();
}

bool isOwnRegularFile(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_uid == ::getuid(); }

std::string reason(int error) { return std::strerror(error); }

}  // namespace

SingleInstance::SingleInstance(fs::path folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    // Qt closes the server (and removes its socket) when accepting fails, as it does when the
    // process runs out of descriptors; the copy must stay reachable all the same. Qt says nothing
    // of it but drops the server's socket notifier, a child of the server: that removal is the
    // moment to listen again, so a copy that listens wakes for nothing.
    server_.installEventFilter(this);
    listenCheck_.setSingleShot(true);
    listenCheck_.setInterval(listenCheck);
    connect(&listenCheck_, &QTimer::timeout, this, [this] { keepListening(); });
}

SingleInstance::~SingleInstance() {
    server_.removeEventFilter(this);
    listenCheck_.stop();
    server_.close();
    // The peers go now, while their count is still there to be told.
    for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>()) delete socket;
    release();
}

fs::path SingleInstance::defaultFolder() { return HandOver::defaultFolder(); }

QString SingleInstance::baseName() { return QString::fromStdString(HandOver::baseName()); }

fs::path SingleInstance::lockFile() const { return HandOver::lockFile(folder_); }

fs::path SingleInstance::socketFile() const { return HandOver::socketFile(folder_); }

bool SingleInstance::prepareFolder() {
    std::error_code ignored;
    if (!fs::exists(folder_, ignored)) {
        fs::create_directories(folder_.parent_path(), ignored);
        // Only this user may put anything beside the lock (the fallback lies in a shared folder).
        if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
            problem_ = "cannot make the folder " + folder_.string() + ": " + reason(errno);
            return false;
        }
    }
    struct stat info {};
    if (::stat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        problem_ = folder_.string() + " is not a folder";
        return false;
    }
    if (info.st_uid != ::getuid()) {
        problem_ = "the folder " + folder_.string() + " belongs to another user";
        return false;
    }
    return true;
}

SingleInstance::Attempt SingleInstance::tryLock() {
    const fs::path path = lockFile();
    struct stat info {};
    // Whatever else stands in the lock's place (a FIFO, a link to a device, another user's file)
    // would block the start or be no lock at all: it goes.
    if (::lstat(path.c_str(), &info) == 0 && !isOwnRegularFile(info)) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            problem_ = path.string() + " is no lock file of this user and cannot be removed: " + reason(errno);
            return Attempt::failed;
        }
        Log::notice("launch: removed " + path.string() + ", which was no lock file of this user");
        return Attempt::retry;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        // A file of ours that we may not open (its permissions taken away) holds no lock either.
        if ((error == EACCES || error == ELOOP) && ::unlink(path.c_str()) == 0) return Attempt::retry;
        problem_ = "cannot open the lock file " + path.string() + ": " + reason(error);
        return Attempt::failed;
    }
    if (::fstat(fd, &info) != 0 || !isOwnRegularFile(info)) {
        ::close(fd);
        return Attempt::retry;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Attempt::held;
        problem_ = "cannot lock " + path.string() + ": " + reason(error);
        return Attempt::failed;
    }
    // The copy that held it may have removed the file between our opening and our locking it.
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0 || now.st_ino != info.st_ino || now.st_dev != info.st_dev) {
        ::close(fd);
        return Attempt::retry;
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // As Qt's lock files read: pid, program, host.
    const std::string contents = std::to_string(::getpid()) + "\nkestrane\n" + host + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, contents.data(), contents.size(), 0) != static_cast<ssize_t>(contents.size())) {
        Log::error("launch: cannot write the process id into " + path.string() + ": " + reason(errno));
    }
    lock_ = fd;
    return Attempt::claimed;
}

bool SingleInstance::claim() {
    if (claimed_) return true;
    heldByAnother_ = false;
    problem_.clear();
    if (!prepareFolder()) return false;
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < maximumAttempts; ++attempt) {
        switch (tryLock()) {
        case Attempt::claimed:
            claimed_ = true;
            listen();
            if (!server_.isListening()) listenCheck_.start();
            return true;
        case Attempt::failed:
            return false;
        case Attempt::retry:
            continue;
        case Attempt::held:
            break;
        }
        if (holder()) {
            heldByAnother_ = true;
            return false;
        }
        // Held, but with no process id to be read: a copy that has only just taken it (and
        // writes its id next), or a lock that lost its id long ago.
        struct stat info {};
        if (::stat(lockFile().c_str(), &info) == 0) {
            const auto written =
                std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
            const auto age = std::chrono::system_clock::now() - written;
            if (age > stalePidlessLock || age < -stalePidlessLock) {
                Log::notice("launch: " + lockFile().string() + " holds no process id; taking it over as stale");
                ::unlink(lockFile().c_str());
                continue;
            }
        }
        if (std::chrono::steady_clock::now() - start >= claimRetry) {
            heldByAnother_ = true;
            return false;
        }
        std::this_thread::sleep_for(claimPoll);
    }
    problem_ = "the lock file " + lockFile().string() + " kept changing";
    return false;
}

void SingleInstance::release() {
    if (lock_ < 0) return;
    // Removed while still locked: a copy that opened it meanwhile finds it gone once it gets
    // the lock, and tries again on the new one.
    ::unlink(lockFile().c_str());
    ::close(lock_);
    lock_ = -1;
    claimed_ = false;
}

void SingleInstance::listen() {
    const QString socket = QString::fromStdString(socketFile().string());
    // A socket left by a copy that crashed goes; no live copy can own it while we hold the lock.
    QLocalServer::removeServer(socket);
    if (server_.listen(socket)) {
        if (std::exchange(listenFailureLogged_, false)) Log::notice("launch: listening for reopen requests again");
        return;
    }
    if (!std::exchange(listenFailureLogged_, true)) {
        Log::error("launch: cannot listen for reopen requests on " + socketFile().string() + ": " +
                   server_.errorString().toStdString() + "; another start cannot reach this copy");
    }
}

void SingleInstance::keepListening() {
    if (!claimed_ || server_.isListening()) return;
    listen();
    if (!server_.isListening()) listenCheck_.start();
}

bool SingleInstance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &server_ && event->type() == QEvent::ChildRemoved && claimed_ && !server_.isListening() &&
        !listenCheck_.isActive()) {
        // Not within the removal: the server is still tearing its socket down.
        QTimer::singleShot(0, this, [this] { keepListening(); });
    }
    return QObject::eventFilter(watched, event);
}

std::optional<pid_t> SingleInstance::holder() const {
    const auto pid = HandOver::pidIn(lockFile());
    if (!pid || *pid == ::getpid()) return std::nullopt;
    if (::kill(*pid, 0) != 0 && errno != EPERM) return std::nullopt;
    return pid;
}

std::optional<QByteArray> SingleInstance::encodeRequest(const std::vector<std::string>& arguments) {
    const auto line = HandOver::encodeRequest(arguments);
    if (!line) return std::nullopt;
    return QByteArray::fromStdString(*line);
}

std::optional<std::vector<std::string>> SingleInstance::decodeRequest(const QByteArray& line) {
    if (line.size() > maximumRequestSize || !line.endsWith('\n')) return std::nullopt;
    const QList<QByteArray> fields = line.chopped(1).split('\t');
    if (fields.front() != reopenWithArgumentsVerb) return std::nullopt;
    if (static_cast<std::size_t>(fields.size() - 1) > maximumArguments) return std::nullopt;
    std::vector<std::string> arguments;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QByteArray& field = fields[i];
        if (!std::all_of(field.begin(), field.end(), isEncodedByte)) return std::nullopt;
        const QByteArray argument = QByteArray::fromPercentEncoding(field);
        if (static_cast<std::size_t>(argument.size()) > maximumArgumentSize || argument.contains('\0')) {
            return std::nullopt;
        }
        std::string text = argument.toStdString();
        if (!Text::isValidUtf8(text)) return std::nullopt;
        arguments.push_back(std::move(text));
    }
    return arguments;
}

SingleInstance::Other SingleInstance::askToReopen(int timeoutMilliseconds) const {
    return askToReopen(std::vector<std::string>{}, timeoutMilliseconds);
}

SingleInstance::Other SingleInstance::askToReopen(const std::vector<std::string>& arguments,
                                                  int timeoutMilliseconds) const {
    Other other;
    if (const auto pid = holder()) other.pid = *pid;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketFile().string()));
    if (!socket.waitForConnected(timeoutMilliseconds)) return other;
    // Whoever listens there must be this user's copy, not a server put in its place.
    if (!isSameUser(socket)) return other;
    const auto request = arguments.empty() ? std::nullopt : encodeRequest(arguments);
    socket.write(request ? *request : QByteArray(reopenRequest));
    if (!socket.waitForBytesWritten(timeoutMilliseconds)) return other;
    while (socket.bytesAvailable() < static_cast<qint64>(std::char_traits<char>::length(reopenAnswer))) {
        if (!socket.waitForReadyRead(timeoutMilliseconds)) return other;
    }
    other.reopened = socket.readAll() == reopenAnswer;
    return other;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (peers_ >= maximumPeers || !isSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++peers_;
        connect(socket, &QObject::destroyed, this, [this] { --peers_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that says nothing does not keep its place.
        QTimer::singleShot(peerWait, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Anything that cannot become one of our requests ends the connection at once.
            const QByteArray head = socket->peek(maximumRequestSize + 1);
            const QByteArray plain(reopenRequest);
            const QByteArray withArguments = QByteArray(reopenWithArgumentsVerb) + '\t';
            const auto couldBe = [&head](const QByteArray& request) {
                return head.startsWith(request) || request.startsWith(head);
            };
            if (head.size() > maximumRequestSize ||
                !(couldBe(plain) || couldBe(withArguments) || head == QByteArray(reopenWithArgumentsVerb) + '\n')) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine()) return;
            const QByteArray line = socket->readLine(maximumRequestSize + 1);
            std::optional<std::vector<std::string>> arguments;
            if (line != plain) {
                arguments = decodeRequest(line);
                if (!arguments) {
                    socket->abort();
                    return;
                }
            }
            socket->write(reopenAnswer);
            socket->flush();
            socket->disconnectFromServer();
            if (arguments && onReopenWithArguments) {
                onReopenWithArguments(*arguments);
            } else if (onReopen) {
                onReopen();
            }
        });
    }
}

}  // namespace kestrane
