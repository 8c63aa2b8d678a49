#pragma once

// What the launcher's probes share for their snapshots: two screens offscreen, the media clock
// held still, the fixture desktop picture in each appearance and PNG files that say when they
// cannot be written.

#include "FixtureWallpaper.h"
#include "animation/MediaClock.h"
#include "foundation/Clock.h"
#include "windowing/WindowSystem.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace kestrane::test {

// Writes `image` as a PNG; says so on standard error when it cannot.
inline bool writePng(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    if (writer.write(image)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// Points Qt's offscreen platform at two screens side by side at one pixel per point, "wide"
// (2560 × 1600) and "laptop" (1440 × 900), so the launcher opens on each in turn; their file
// goes into `folder`. Before the application is made; false when the file cannot be written.
inline bool useTwoOffscreenScreens(const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(R"({"screens": [
            {"name": "wide", "x": 0, "y": 0, "width": 2560, "height": 1600, "logicalDpi": 96, "dpr": 1},
            {"name": "laptop", "x": 2560, "y": 0, "width": 1440, "height": 900, "logicalDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
    return true;
}

// What a snapshot is taken with: the folder the files go to, the clock that media time follows
// and the real window system (offscreen, it answers nothing).
struct SnapshotRun {
    QDir out;
    ManualClock& clock;
    WindowSystem& windowSystem;
};

// One appearance: "light" or "dark", and the fixture desktop picture in it, also as a file.
struct SnapshotAppearance {
    bool dark;
    QString name;
    QImage desktop;
    std::string picture;
};

// The body of `<probe> snapshot <folder>`: makes the application on two offscreen screens and
// runs `shoot` once light and once dark; 0 when every file was written, 2 on a wrong call.
inline int snapshotEachAppearance(int argc, char** argv,
                                  const std::function<bool(SnapshotRun&, const SnapshotAppearance&)>& shoot) {
    QTemporaryDir config;
    if (!useTwoOffscreenScreens(config)) return 1;
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    ManualClock clock;
    clock.advance(std::chrono::seconds(100));
    ScopedMediaClock media(clock);
    const auto windowSystem = WindowSystem::create();
    SnapshotRun run{QDir(QString::fromLocal8Bit(argv[2])), clock, *windowSystem};
    if (!run.out.mkpath(QStringLiteral("."))) return 1;
    bool ok = true;
    for (const bool dark : {false, true}) {
        SnapshotAppearance look{dark,
                                dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                fixtureWallpaper(QSize(3000, 1875), dark),
                                {}};
        const QString picturePath = config.filePath(QStringLiteral("desktop-%1.png").arg(look.name));
        if (!writePng(look.desktop, picturePath)) return 1;
        look.picture = picturePath.toStdString();
        ok = shoot(run, look) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace kestrane::test
