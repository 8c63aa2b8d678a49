#include "Kestrane/common/Log.h"

#include "foundation/UserDefaults.h"

#include <QtGlobal>

#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace kestrane::Log {

namespace {

// Opened and read once, on first use, under the language's thread-safe static initialisation.
// The defaults reader never logs, so this can never come back here while it is being built.
struct Sink {
    bool echo = false;

    Sink() {
        ::openlog("Kestrane", LOG_PID, LOG_USER);
        echo = UserDefaults::standard().boolValue("KNDebugLog");
    }
};

const Sink& sink() {
    static const Sink instance;
    return instance;
}

// One write per line, so lines of concurrent callers never mix; the rest only after a short write.
void writeToStandardError(const std::string& line) {
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t result = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            return;
        }
        written += static_cast<std::size_t>(result);
    }
}

void log(int priority, std::string_view prefix, std::string_view message) {
    const Sink& target = sink();
    const std::string text(message);
    // The message is always an argument, never the format: a "%" in it is only a character.
    ::syslog(priority, "%s", text.c_str());
    if (!target.echo) return;
    std::string line;
    line.reserve(prefix.size() + message.size() + 1);
    line.append(prefix).append(message).push_back('\n');
    writeToStandardError(line);
}

}  // namespace

void info(std::string_view message) { log(LOG_INFO, "[Kestrane] ", message); }
void notice(std::string_view message) { log(LOG_NOTICE, "[Kestrane] ", message); }
void error(std::string_view message) { log(LOG_ERR, "[Kestrane] ERROR ", message); }

void routeQtMessages() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        const std::string message = "qt: " + std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        switch (type) {
        case QtDebugMsg:
        case QtInfoMsg:
            info(message);
            break;
        case QtWarningMsg:
            notice(message);
            break;
        case QtCriticalMsg:
            error(message);
            break;
        case QtFatalMsg:
            error(message);
            std::abort();
        }
    });
}

}  // namespace kestrane::Log
