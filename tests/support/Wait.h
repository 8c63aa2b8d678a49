#pragma once

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <thread>

namespace kestrane::test {

// Waits until `condition` holds, checking often, for at most `limit`; true when it held.
// For tests that watch real threads or the file system: never a fixed sleep.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Runs Qt's events until `condition` holds or `limit` has passed; true when it held. For the
// tests whose work runs on real threads and the file system.
inline bool processEventsUntil(const std::function<bool()>& condition,
                               std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace kestrane::test
