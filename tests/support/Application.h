#pragma once

#include <QGuiApplication>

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

}  // namespace kestrane::test
