#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace kestrane::test {

// The application of the launcher's tests, whichever test makes it first: Qt's offscreen
// platform with two screens side by side, the main one and a larger one on its right.
inline void ensureLauncherApplication() {
    if (QApplication::instance() != nullptr) return;
    static QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [
            {"name": "main", "x": 0, "y": 0, "width": 1440, "height": 900, "logicalDpi": 96},
            {"name": "right", "x": 1440, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    static int argc = 1;
    static char name[] = "launcher_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace kestrane::test
