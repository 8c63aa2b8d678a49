#pragma once

#include "foundation/Executor.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace kestrane::test {

// A main queue whose jobs run when the test waits for something, on the test's thread.
class WaitingMainQueue final : public MainQueue {
public:
    void post(std::function<void()> job) override {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        posted_.notify_all();
    }

    // Runs posted jobs until `done` holds; false when it still does not after `limit`.
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            while (auto job = take()) job();
            if (done()) return true;
            std::unique_lock lock(mutex_);
            if (!posted_.wait_until(lock, deadline, [&] { return !jobs_.empty(); })) return false;
        }
    }

    // Waits for one job, however long it takes, and runs it.
    void runOne() {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [&] { return !jobs_.empty(); });
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }

private:
    std::function<void()> take() {
        std::lock_guard lock(mutex_);
        if (jobs_.empty()) return {};
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        return job;
    }

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> jobs_;
};

}  // namespace kestrane::test
