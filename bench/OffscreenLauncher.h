#pragma once

// What the launcher's benchmarks share: a widget application offscreen on one screen of their
// choosing, and a launcher over the tests' fixture apps and desktop picture whose media time
// moves by hand.

#include "Kestrane/launcher/LauncherController.h"
#include "animation/Animator.h"
#include "animation/MediaClock.h"
#include "foundation/SerialExecutor.h"
#include "support/LauncherFixture.h"
#include "windowing/WindowSystem.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>

namespace kestrane::bench {

// A folder for the benchmark's files, removed when the program ends.
inline QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Makes the application once, offscreen on one screen of `width` × `height` points at 2 pixels
// per point.
inline void ensureApplication(const char* program, const char* screen, int width, int height) {
    if (QApplication::instance() != nullptr) return;
    const QString config = folder().filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({"screens": [{"name": "%1", "x": 0, "y": 0, "width": %2, "height": %3,
                   "logicalDpi": 96, "dpr": 2}]})")
                       .arg(QString::fromUtf8(screen))
                       .arg(width)
                       .arg(height)
                       .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    static int argc = 1;
    static std::string name;
    name = program;
    static char* argv[] = {name.data(), nullptr};
    new QApplication(argc, argv);
}

// A launcher over a dark desktop picture (rendered by the wallpaper executor), not yet shown.
struct OffscreenLauncher {
    OffscreenLauncher() {
        const QString picture = folder().filePath(QStringLiteral("desktop.png"));
        test::fixtureWallpaper(QSize(3840, 2400), true).save(picture);
        clock.advance(std::chrono::seconds(100));
        fixture = std::make_unique<test::LauncherFixture>(*windows, picture.toStdString(), executor);
        launcher = std::make_unique<LauncherController>(fixture->services());
    }
    ~OffscreenLauncher() {
        launcher.reset();
        Animator::update();
    }
    OffscreenLauncher(const OffscreenLauncher&) = delete;
    OffscreenLauncher& operator=(const OffscreenLauncher&) = delete;

    // Runs the picture's rendering and the main queue's jobs, and the animations at this time.
    void settle() {
        executor->drain();
        fixture->mainQueue.drain();
        Animator::update();
    }
    void step(double seconds) {
        clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
        Animator::update();
    }

    ManualClock clock;
    ScopedMediaClock media{clock};
    std::unique_ptr<WindowSystem> windows = WindowSystem::create();
    std::shared_ptr<SerialExecutor> executor = std::make_shared<SerialExecutor>("wallpaper");
    std::unique_ptr<test::LauncherFixture> fixture;
    std::unique_ptr<LauncherController> launcher;
};

}  // namespace kestrane::bench
