#include "Kestrane/shell/SingleInstance.h"

#include "foundation/StandardFolders.h"
#include "foundation/Text.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <system_error>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// Bytes a percent-encoded argument may hold.
bool isEncodedByte(char c) { return c > ' ' && c < 0x7f; }

bool isFolder(const char* path) {
    struct stat info {};
    return path != nullptr && path[0] == '/' && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The peer of a local socket runs as this user.
bool isSameUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == ::getuid();
}

}  // namespace

SingleInstance::SingleInstance(fs::path folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(lockFile().string()));
    // Only a lock whose process is gone is stale, however old it is.
    lock_->setStaleLockTime(0);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() {
    server_.close();
    if (claimed_) lock_->unlock();
}

fs::path SingleInstance::defaultFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); isFolder(runtime)) return runtime;
    if (const auto cache = StandardFolders::cacheHome()) return *cache / "Kestrane";
    return fs::temp_directory_path() / baseName().toStdString();
}

QString SingleInstance::baseName() { return QStringLiteral("kestrane-%1").arg(::getuid()); }

fs::path SingleInstance::lockFile() const { return folder_ / (baseName().toStdString() + ".lock"); }

fs::path SingleInstance::socketFile() const { return folder_ / (baseName().toStdString() + ".socket"); }

bool SingleInstance::claim() {
    if (claimed_) return true;
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    if (!lock_->tryLock(0)) return false;
    claimed_ = true;
    // A socket left by a copy that crashed goes; no live copy can own it while we hold the lock.
    const QString socket = QString::fromStdString(socketFile().string());
    QLocalServer::removeServer(socket);
    server_.listen(socket);
    return true;
}

std::optional<pid_t> SingleInstance::holder() const {
    qint64 pid = 0;
    QString host, application;
    if (!lock_->getLockInfo(&pid, &host, &application) || pid <= 0 || pid > INT_MAX || pid == ::getpid()) {
        return std::nullopt;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return std::nullopt;
    return static_cast<pid_t>(pid);
}

std::optional<QByteArray> SingleInstance::encodeRequest(const std::vector<std::string>& arguments) {
    if (arguments.size() > maximumArguments) return std::nullopt;
    QByteArray line(reopenWithArgumentsVerb);
    for (const auto& argument : arguments) {
        if (argument.size() > maximumArgumentSize) return std::nullopt;
        line += '\t';
        line += QByteArray::fromStdString(argument).toPercentEncoding();
    }
    line += '\n';
    if (line.size() > maximumRequestSize) return std::nullopt;
    return line;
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
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isSameUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Anything that cannot become one of our requests ends the connection at once.
            const QByteArray head = socket->peek(maximumRequestSize + 1);
            const QByteArray plain(reopenRequest);
            const QByteArray withArguments = QByteArray(reopenWithArgumentsVerb) + '\t';
            const auto couldBe = [&head](const QByteArray& request) {
                return head.startsWith(request) || request.startsWith(head);
            };
            if (head.size() > maximumRequestSize || !(couldBe(plain) || couldBe(withArguments) ||
                                                      head == QByteArray(reopenWithArgumentsVerb) + '\n')) {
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
