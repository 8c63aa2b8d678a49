#pragma once

#include "foundation/Executor.h"

#include <deque>
#include <functional>
#include <mutex>

namespace kestrane::test {

// The main queue of the tests: jobs wait until the test drains them on its own thread.
class ManualMainQueue final : public MainQueue {
public:
    void post(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }

    // Runs every waiting job, including jobs that those jobs post; returns how many ran.
    int drain() {
        int ran = 0;
        for (;;) {
            std::function<void()> job;
            {
                std::lock_guard lock(mutex_);
                if (jobs_.empty()) return ran;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
            ++ran;
        }
    }

    // Forgets every waiting job unrun.
    void discard() {
        std::lock_guard lock(mutex_);
        jobs_.clear();
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
};

}  // namespace kestrane::test
