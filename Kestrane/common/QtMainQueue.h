#pragma once

#include "foundation/Executor.h"

#include <QObject>

#include <functional>

namespace kestrane {

// The main queue of the application: jobs run on the thread of the context object (the main
// thread) from Qt's event loop, in the order posted. Jobs posted after the context is gone are
// dropped. Safe to post from any thread.
class QtMainQueue final : public MainQueue {
public:
    // `context` defaults to the application object.
    explicit QtMainQueue(QObject* context = nullptr);
    void post(std::function<void()> job) override;

private:
    QObject* context_;
};

}  // namespace kestrane
