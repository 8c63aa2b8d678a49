// Logs what its standard input asks for, one command a line, so a test can watch the
// process's standard error. Its arguments are only launch arguments ("-KNDebugLog YES").
//   info|notice|error <message>   log the rest of the line
//   qt-error <message>             the same through the QString form
//   qt-debug|qt-warning|qt-critical <message>   Qt's own messages, once routed through the log
//   flag <YES|NO>                 store KNDebugLog in Kestrane's domain
//   threads <count> <lines>       log from that many threads at once
#include "Kestrane/common/Log.h"
#include "foundation/PreferenceDomain.h"
#include "foundation/UserDefaults.h"

#include <QString>
#include <QtGlobal>

#include <iostream>
#include <string>
#include <thread>
#include <vector>

using namespace kestrane;

int main() {
    Log::routeQtMessages();
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto space = line.find(' ');
        const std::string command = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (command == "info") {
            Log::info(rest);
        } else if (command == "notice") {
            Log::notice(rest);
        } else if (command == "error") {
            Log::error(rest);
        } else if (command == "qt-error") {
            Log::error(QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size())));
        } else if (command == "qt-debug") {
            qDebug("%s", rest.c_str());
        } else if (command == "qt-warning") {
            qWarning("%s", rest.c_str());
        } else if (command == "qt-critical") {
            qCritical("%s", rest.c_str());
        } else if (command == "flag") {
            if (PreferenceDomain::write(PreferenceDomain::defaultDirectory(), UserDefaults::applicationDomain,
                                        {{"KNDebugLog", rest == "YES"}})) {
                return 2;
            }
        } else if (command == "threads") {
            const int count = std::stoi(rest);
            const int lines = std::stoi(rest.substr(rest.find(' ') + 1));
            std::vector<std::thread> threads;
            for (int t = 0; t < count; ++t) {
                threads.emplace_back([t, lines] {
                    for (int i = 0; i < lines; ++i) {
                        Log::notice("thread " + std::to_string(t) + " line " + std::to_string(i) +
                                    std::string(200, 'x'));
                    }
                });
            }
            for (auto& thread : threads) thread.join();
        } else {
            return 3;
        }
    }
    return 0;
}
