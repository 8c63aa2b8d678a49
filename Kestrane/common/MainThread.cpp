/*
 * Compares the calling thread with the application object's; before that object exists, every call
 * passes.
 */
#include "Kestrane/common/MainThread.h"

#include <QCoreApplication>
#include <QThread>

void requireMainThread(const char* who) {
    const auto* application = QCoreApplication::instance();
    if (application != nullptr && QThread::currentThread() != application->thread()) {
        qFatal("%s: used off the main thread", who);
    }
}
