// Puts the launcher on screen over a fixture desktop picture, for tests from outside and to look
// at it.
//
//   kestrane_launcher_probe run <picture.png> [windowed] [-KNDebugLog YES]
//       shows the launcher on the X server of $DISPLAY, prints "shown" once asked to show,
//       "open <window id>" once it is open, "text <text>" when what is typed into it changed,
//       "activate <name>" when an app is opened from it and "hidden" once it has hidden again; reads commands, one a line, on standard
//       input: "hide" (closes, handing the keyboard back), "show", "windowed", "fullscreen",
//       "alert" (an alert over the
//       launcher; "answered" once it is closed), "quit".
//   kestrane_launcher_probe snapshot <folder>
//       renders the launcher without a display into PNG files: light and dark, a 2560 × 1600
//       and a 1440 × 900 screen, full-screen and windowed, searching (a Japanese composition,
//       typed letters), and one frame half-way open.
#include "Kestrane/launcher/LauncherController.h"
#include "LauncherFixture.h"
#include "ProbeSnapshots.h"
#include "animation/Animator.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "windowing/WindowSystem.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

using namespace kestrane;

namespace {

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const std::filesystem::path picture = argv[2];
    const bool windowed = argc > 3 && std::strcmp(argv[3], "windowed") == 0;

    auto windowSystem = WindowSystem::create();
    test::LauncherFixture fixture(*windowSystem, picture);
    LauncherController launcher(fixture.services([] { return false; }));
    const GridView::Pages pages = test::fixturePages(40, launcher.gridShape.columns * launcher.gridShape.rows);
    launcher.grid().setPages(pages);
    std::vector<AppRecord> records;
    for (const auto& page : pages)
        for (const auto& item : page) records.push_back(*item.appRecord());
    launcher.input().setRecords(records);
    launcher.setWindowed(windowed);
    launcher.onActivate = [](const AppRecord& record) {
        std::printf("activate %s\n", record.displayName.c_str());
        std::fflush(stdout);
    };

    QTimer drain;
    QObject::connect(&drain, &QTimer::timeout, [&] { fixture.mainQueue.drain(); });
    drain.start(5);

    bool reportedOpen = false;
    QString typed;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString now = launcher.keyInput()->text() + launcher.keyInput()->markedText();
        if (now != typed) {
            typed = now;
            std::printf("text %s\n", typed.toUtf8().constData());
            std::fflush(stdout);
        }
        if (!reportedOpen && launcher.phase() == LauncherController::Phase::open) {
            reportedOpen = true;
            std::printf("open %llu\n", static_cast<unsigned long long>(launcher.window().winId()));
            std::fflush(stdout);
        } else if (reportedOpen && launcher.phase() == LauncherController::Phase::hidden) {
            reportedOpen = false;
            std::printf("hidden\n");
            std::fflush(stdout);
        }
    });
    watch.start(10);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // The end of the input: nothing more will come.
            input.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (command == "hide") launcher.hide(true);
            else if (command == "show") launcher.show();
            else if (command == "windowed") launcher.setWindowed(true);
            else if (command == "fullscreen") launcher.setWindowed(false);
            // Leaves at once: quitting would ask the window to close, which hides the launcher.
            else if (command == "quit") QCoreApplication::exit(0);
            else if (command == "alert") {
                auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kestrane"),
                                              QStringLiteral("An alert over the launcher"), QMessageBox::Ok);
                launcher.present(alert, [](int) {
                    std::printf("answered\n");
                    std::fflush(stdout);
                });
            }
        }
    });

    QTimer::singleShot(0, [&] {
        launcher.show();
        // From here on typed keys belong to the launcher.
        std::printf("shown\n");
        std::fflush(stdout);
    });
    return app.exec();
}

// Apps with names to search for, beside the numbered ones.
std::vector<AppRecord> searchableApps() {
    std::vector<AppRecord> records;
    for (const auto& [id, name, localized] : {std::tuple<const char*, const char*, const char*>{"calculator", "Calculator", ""},
                                             {"calendar", "Calendar", ""},
                                             {"camera", "Camera", "カメラ"},
                                             {"photos", "Photos", "写真"}}) {
        AppRecord record;
        record.identity = AppIdentity(std::string("org.example.") + id, std::string("/Applications/") + name + ".app");
        record.displayName = name;
        record.fileName = std::string(name) + ".app";
        if (*localized) record.localizedNames = {localized};
        records.push_back(std::move(record));
    }
    return records;
}

// What an input method sends while it composes.
void compose(KeyInputView& view, const QString& preedit) {
    QInputMethodEvent event(preedit, {{QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1}});
    QCoreApplication::sendEvent(&view, &event);
}

int snapshot(int argc, char** argv) {
    QTemporaryDir config;
    if (!test::useTwoOffscreenScreens(config)) return 1;
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral("."))) return 1;

    ManualClock clock;
    clock.advance(std::chrono::seconds(100));
    ScopedMediaClock media(clock);
    const auto step = [&](double seconds) {
        clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
        Animator::update();
    };

    auto windowSystem = WindowSystem::create();
    bool ok = true;
    for (const bool dark : {false, true}) {
        const char* appearance = dark ? "dark" : "light";
        const QImage desktop = test::fixtureWallpaper(QSize(3000, 1875), dark);
        const QString picturePath = config.filePath(QStringLiteral("desktop-%1.png").arg(appearance));
        if (!test::writePng(desktop, picturePath)) return 1;

        test::LauncherFixture fixture(*windowSystem, picturePath.toStdString());
        LauncherController launcher(fixture.services());
        launcher.grid().setIconVariant(
            GridView::iconVariant(dark ? DesktopSettings::Appearance::dark : DesktopSettings::Appearance::light));
        const GridView::Pages pages = test::fixturePages(40, launcher.gridShape.columns * launcher.gridShape.rows);
        launcher.grid().setPages(pages);
        std::vector<AppRecord> records = searchableApps();
        for (const auto& page : pages)
            for (const auto& item : page) records.push_back(*item.appRecord());
        launcher.input().setRecords(records);

        const auto shoot = [&](const QString& name) {
            fixture.mainQueue.drain();
            Animator::update();
            LauncherWindow& window = launcher.window();
            const QRect geometry = window.geometry();
            const QScreen* screen = window.screen();
            const QRect screenFrame = screen->geometry();
            // The desktop as it lies behind the window, with the window over it.
            QImage image(screenFrame.size(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            painter.drawImage(QRectF(QPointF(0, 0), screenFrame.size()), desktop);
            LayerRenderer renderer;
            const QImage shown = renderer.renderImage(*window.rootLayer(), geometry.size(), 1, MediaClock::now());
            painter.drawImage(geometry.topLeft() - screenFrame.topLeft(), shown);
            painter.end();
            ok = test::writePng(image, out.filePath(name)) && ok;
        };

        for (QScreen* screen : QGuiApplication::screens()) {
            QCursor::setPos(screen->geometry().center());
            const QString size = QStringLiteral("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height());
            for (const bool windowed : {false, true}) {
                launcher.setWindowed(windowed);
                launcher.show();
                fixture.mainQueue.drain();
                step(1);
                shoot(QStringLiteral("launcher-%1-%2-%3.png")
                          .arg(size, windowed ? QStringLiteral("windowed") : QStringLiteral("fullscreen"),
                               QString::fromLatin1(appearance)));
                launcher.hide(false);
                step(1);
            }
            // Searching: a Japanese composition, underlined, and typed letters with the first
            // result selected.
            launcher.setWindowed(false);
            launcher.show();
            fixture.mainQueue.drain();
            step(1);
            compose(*launcher.keyInput(), QStringLiteral("かめら"));
            shoot(QStringLiteral("launcher-%1-composing-%2.png").arg(size, QString::fromLatin1(appearance)));
            launcher.keyInput()->clear();
            for (const QChar c : QStringLiteral("cal")) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(launcher.keyInput(), &key);
            }
            shoot(QStringLiteral("launcher-%1-search-%2.png").arg(size, QString::fromLatin1(appearance)));
            launcher.hide(false);
            step(1);
        }
        // Half-way through opening on the laptop screen.
        QCursor::setPos(QGuiApplication::screens().last()->geometry().center());
        launcher.setWindowed(false);
        launcher.show();
        fixture.mainQueue.drain();
        step(0.06);
        shoot(QStringLiteral("launcher-opening-%1.png").arg(QString::fromLatin1(appearance)));
        step(1);
        launcher.hide(false);
        step(1);
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "run") == 0) return run(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "snapshot") == 0) return snapshot(argc, argv);
    std::fprintf(stderr, "usage: %s run <picture.png> [windowed] | snapshot <folder>\n", argv[0]);
    return 2;
}
