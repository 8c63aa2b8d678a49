#pragma once

// What the launcher's probes share for their snapshots: two screens offscreen and PNG files that
// say when they cannot be written.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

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

}  // namespace kestrane::test
