/*
 * Finds when the user's graphical session started by asking logind over D-Bus first and scanning
 * the utmpx records when that yields nothing. Either source reports failure as an empty result, so
 * the fallback is a plain chain of optionals. The D-Bus calls block the calling thread, and the
 * utmpx scan uses libc's process-wide read position, so two scans must not overlap.
 */
#include "session/LogInTime.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>

#include <pwd.h>
#include <unistd.h>
#include <utmpx.h>

#include <cstdlib>
#include <cstring>

namespace kestrane::LogInTime {

namespace {

// Applies to each call: with a session id there are two, so the lookup can block for up to about
// 2000 ms.
constexpr int logindTimeoutMilliseconds = 1000;

// Text of a fixed-size utmpx field: up to the first zero byte.
std::string field(const char* bytes, std::size_t size) { return std::string(bytes, ::strnlen(bytes, size)); }

// Prefers the account of the real user id over $USER; with neither, the empty name makes
// utmpxLogInDate return nothing.
std::string loginName() {
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

}  // namespace

std::optional<Date> consoleLogInDate() {
    std::optional<std::string> session;
    if (const char* id = std::getenv("XDG_SESSION_ID"); id != nullptr && *id != '\0') session = id;
    if (const auto start = logindSessionStart(QDBusConnection::systemBus(), session)) return start;
    return utmpxLogInDate(loginName());
}

std::optional<Date> logindSessionStart(const QDBusConnection& bus, const std::optional<std::string>& session) {
    if (!bus.isConnected()) return std::nullopt;
    const QString service = QStringLiteral("org.freedesktop.login1");
    QString path = QStringLiteral("/org/freedesktop/login1/session/auto");
    if (session) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/login1"),
                                                           QStringLiteral("org.freedesktop.login1.Manager"),
                                                           QStringLiteral("GetSession"));
        call << QString::fromStdString(*session);
        const QDBusMessage reply = bus.call(call, QDBus::Block, logindTimeoutMilliseconds);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        // The object path for the given id replaces the default one. A reply holding another type
        // leaves it empty.
        path = reply.arguments().first().value<QDBusObjectPath>().path();
        if (path.isEmpty()) return std::nullopt;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("Timestamp");
    const QDBusMessage reply = bus.call(get, QDBus::Block, logindTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    bool ok = false;
    // The property comes wrapped in a variant and counts microseconds since the epoch, so 5000000
    // becomes 5 seconds after it; zero is treated as no time.
    const qulonglong microseconds = reply.arguments().first().value<QDBusVariant>().variant().toULongLong(&ok);
    if (!ok || microseconds == 0) return std::nullopt;
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::microseconds(microseconds)));
}

std::optional<Date> utmpxLogInDate(const std::string& user, const std::optional<std::string>& file) {
    if (user.empty()) return std::nullopt;
    if (file && ::utmpxname(file->c_str()) != 0) return std::nullopt;
    std::optional<Date> latest;
    ::setutxent();
    while (const utmpx* entry = ::getutxent()) {
        if (entry->ut_type != USER_PROCESS) continue;
        const std::string line = field(entry->ut_line, sizeof entry->ut_line);
        const std::string host = field(entry->ut_host, sizeof entry->ut_host);
        // A display name may stand in either field: line "tty2" with host ":0" passes, while
        // "tty2" with no host does not.
        const bool graphical = line == "console" || line.starts_with(':') || host.starts_with(':');
        if (!graphical || field(entry->ut_user, sizeof entry->ut_user) != user) continue;
        const Date date{std::chrono::seconds(entry->ut_tv.tv_sec)};
        if (!latest || date > *latest) latest = date;
    }
    ::endutxent();
    // utmpxname changes the file for the whole process, so without this later scans would keep
    // reading the replacement.
    if (file) ::utmpxname(_PATH_UTMPX);
    return latest;
}

}  // namespace kestrane::LogInTime
