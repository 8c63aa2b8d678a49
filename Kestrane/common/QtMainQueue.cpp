/*
 * Turns each job into a queued event for the context object, so even on its own thread post
 * returns first.
 */
#include "Kestrane/common/QtMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace kestrane {

QtMainQueue::QtMainQueue(QObject* context) : context_(context ? context : QCoreApplication::instance()) {}

void QtMainQueue::post(std::function<void()> job) {
    if (!context_) return;
    QMetaObject::invokeMethod(context_, std::move(job), Qt::QueuedConnection);
}

}  // namespace kestrane
