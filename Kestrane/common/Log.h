#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string_view>

namespace kestrane {

// The application's one logging facade. Each message goes to the system log (syslog(3), which
// journald keeps; identifier "Kestrane", facility user) and, when the private default
// "KNDebugLog" is true in Kestrane's domain or its launch arguments ("-KNDebugLog YES"), the
// same line is echoed to standard error. The flag is read once, at the first message.
//
// Callable from any thread; never fails. Messages begin with their area ("launch: ").
namespace Log {

void info(std::string_view message);    // priority info; "[Kestrane] <message>"
void notice(std::string_view message);  // priority notice; "[Kestrane] <message>"
void error(std::string_view message);   // priority err; "[Kestrane] ERROR <message>"

inline void info(const char* message) { info(std::string_view(message)); }
inline void notice(const char* message) { notice(std::string_view(message)); }
inline void error(const char* message) { error(std::string_view(message)); }
inline void info(const QString& message) {
    const QByteArray text = message.toUtf8();
    info(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}
inline void notice(const QString& message) {
    const QByteArray text = message.toUtf8();
    notice(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}
inline void error(const QString& message) {
    const QByteArray text = message.toUtf8();
    error(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// Sends Qt's own messages (qDebug to qFatal, Qt's and its plugins' warnings) through this log
// with the prefix "qt: ": debug and info lines at info, warnings at notice, critical and fatal
// ones as errors (a fatal one then ends the process, as Qt's own handler does). Called once, as
// early in `main` as possible.
void routeQtMessages();

}  // namespace Log

}  // namespace kestrane
