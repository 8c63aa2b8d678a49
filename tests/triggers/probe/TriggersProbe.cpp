// The triggers on a real X server, driven by a test: commands come one a line from a FIFO
// (the first argument), and everything the triggers do is written to standard error, in the
// order it happens, together with the log (run with "-KNDebugLog YES"):
//
//   key <enabled 0|1> <code>   configure the Launchpad key   -> "status <kind> <code> <reason>"
//   record                     record the next key            -> "recorded <code>"
//   shortcut                   start the global shortcut      -> "shortcut <label> problem=<text>"
//   recorder                   show the shortcut recorder, recording -> "recording"; then "recorded <label>"
//   corner <raw> <delay>       choose one hot corner          -> "corner"
//   menu / close-menu          open or close a popup menu     -> "menu shown" / "menu closed"
//   quit
//
// Every toggle of the launcher is written as "toggle".
#include "Kestrane/triggers/HotCornerTrigger.h"
#include "Kestrane/triggers/LauncherShortcut.h"
#include "Kestrane/triggers/LaunchpadKeyTrigger.h"
#include "Kestrane/triggers/ShortcutRecorder.h"

#include <QApplication>
#include <QMenu>
#include <QSocketNotifier>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

using namespace kestrane;

namespace {

void say(const std::string& text) {
    const std::string line = text + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

const char* kindName(LaunchpadKeyTrigger::Status::Kind kind) {
    switch (kind) {
    case LaunchpadKeyTrigger::Status::Kind::running:
        return "running";
    case LaunchpadKeyTrigger::Status::Kind::off:
        return "off";
    case LaunchpadKeyTrigger::Status::Kind::needsPermission:
        return "needsPermission";
    case LaunchpadKeyTrigger::Status::Kind::failed:
        return "failed";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) return 2;
    const int fifo = ::open(argv[1], O_RDONLY | O_NONBLOCK);
    if (fifo < 0) return 3;

    auto toggle = [] { say("toggle"); };
    LaunchpadKeyTrigger key(toggle);
    HotCornerTrigger corner(toggle);
    std::unique_ptr<LauncherShortcut> shortcut;
    std::unique_ptr<ShortcutRecorder> recorder;
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    menu.addAction(QStringLiteral("Two"));
    QObject::connect(&menu, &QMenu::aboutToShow, [] { say("menu shown"); });
    QObject::connect(&menu, &QMenu::aboutToHide, [] { say("menu closed"); });

    auto startShortcut = [&] {
        if (shortcut) return;
        shortcut = std::make_unique<LauncherShortcut>(UserDefaults::standard());
        QObject::connect(shortcut.get(), &LauncherShortcut::keyEvent, [toggle](bool down) {
            if (down) toggle();
        });
        shortcut->start();
        say("shortcut " + shortcut->combination().label().toStdString() +
            " problem=" + shortcut->problem().toStdString());
    };

    auto run = [&](const QStringList& words) {
        const QString command = words.value(0);
        if (command == QLatin1String("key")) {
            key.configure(words.value(1) == QLatin1String("1"), words.value(2).toLongLong());
            const auto& status = key.status();
            say(std::string("status ") + kindName(status.kind) + " " + std::to_string(status.keyCode) + " " +
                status.reason.toStdString());
        } else if (command == QLatin1String("record")) {
            key.recordNextKey([](std::int64_t code) { say("recorded " + std::to_string(code)); });
            say("recording");
        } else if (command == QLatin1String("shortcut")) {
            startShortcut();
        } else if (command == QLatin1String("recorder")) {
            startShortcut();
            recorder = std::make_unique<ShortcutRecorder>(*shortcut);
            QObject::connect(recorder.get(), &ShortcutRecorder::combinationRecorded,
                             [](KeyCombination combination) { say("recorded " + combination.label().toStdString()); });
            recorder->resize(300, 80);
            recorder->show();
            recorder->activateWindow();
            recorder->startRecording();
            say("recording");
        } else if (command == QLatin1String("corner")) {
            HotCornerDetector::Corners corners;
            if (auto value = HotCornerDetector::Corner::fromRawValue(words.value(1).toStdString()))
                corners.insert(*value);
            corner.configure(corners, words.value(2).toDouble());
            say("corner");
        } else if (command == QLatin1String("menu")) {
            menu.popup(QPoint(700, 400));
        } else if (command == QLatin1String("close-menu")) {
            menu.hide();
        } else if (command == QLatin1String("quit")) {
            QCoreApplication::quit();
        }
    };

    std::string pending;
    QSocketNotifier notifier(fifo, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t count = ::read(fifo, buffer, sizeof buffer);
        if (count <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const QString line = QString::fromStdString(pending.substr(0, end));
            pending.erase(0, end + 1);
            run(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        }
    });
    say("ready");
    return application.exec();
}
