#pragma once

#include "Kestrane/uninstall/UninstallModel.h"
#include "foundation/Clock.h"
#include "support/Application.h"
#include "support/ManualExecutor.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

namespace kestrane::test {

// Runs the jobs of the worker and what they hand back to the main thread, until both are idle.
inline void drain(ManualExecutor& worker) {
    for (int round = 0; round < 10000; ++round) {
        const int ran = worker.runUntilIdle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (ran == 0 && worker.runUntilIdle() == 0) return;
    }
}

inline AppRecord exampleRecord(const std::string& path) {
    AppRecord record;
    record.identity = AppIdentity("com.example.app", path);
    record.displayName = "Example";
    record.fileName = "Example";
    return record;
}

}  // namespace kestrane::test
