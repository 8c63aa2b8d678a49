/*
 * Both ways of posting go through a queued call on the application object; a delayed job then also
 * waits on a single-shot timer, its handle checked before each step.
 */
#include "Kestrane/common/QtMainTimers.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <chrono>

namespace kestrane {

QtMainTimers& QtMainTimers::shared() {
    static QtMainTimers timers;
    return timers;
}

void QtMainTimers::post(Job job) {
    if (auto* app = QCoreApplication::instance()) QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
}

std::shared_ptr<Cancellable> QtMainTimers::postAfter(Duration delay, Job job) {
    auto handle = std::make_shared<Cancellable>();
    // Rounded up, so that 1.2 ms waits 2 ms rather than ending early.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(delay);
    // A timer belongs to the thread that starts it: start it on the main thread.
    post([handle, ms, job = std::move(job)]() mutable {
        if (handle->isCancelled()) return;
        QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), [handle, job = std::move(job)] {
            // Catches a cancel made while the timer was running.
            if (!handle->isCancelled()) job();
        });
    });
    return handle;
}

}  // namespace kestrane
