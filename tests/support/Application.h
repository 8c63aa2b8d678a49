#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryFile>

namespace kestrane::test {

// Qt's GUI classes need an application object: one per test program, made on first use,
// offscreen unless QT_QPA_PLATFORM says otherwise. `Application` is QGuiApplication, or
// QApplication where widgets are tested.
template <class Application = QGuiApplication>
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kestrane-tests";
    static char* argv[] = {name, nullptr};
    new Application(argc, argv);
}

// The same on the offscreen platform with the screens that `screens` (the platform's JSON
// configuration) describes; `program` names the process.
template <class Application = QGuiApplication>
void ensureApplicationOnScreens(const char* program, const char* screens) {
    if (QCoreApplication::instance()) return;
    static QTemporaryFile config;
    if (config.open()) {
        config.write(screens);
        config.flush();
    }
    static QByteArray platform = "offscreen:configfile=" + config.fileName().toUtf8();
    static QByteArray name = program;
    static int argc = 3;
    static char option[] = "-platform";
    static char* argv[] = {name.data(), option, platform.data(), nullptr};
    new Application(argc, argv);
}

}  // namespace kestrane::test
