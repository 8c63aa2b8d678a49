#pragma once

#include "foundation/Executor.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace kestrane::test {

// An executor whose jobs run on the test's own thread when the test says so, with delayed
// jobs on a virtual clock that moves only with `advance`.
class ManualExecutor final : public Executor {
public:
    void post(Job job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }

    std::shared_ptr<Cancellable> postAfter(Duration delay, Job job) override {
        auto handle = std::make_shared<Cancellable>();
        std::lock_guard lock(mutex_);
        timed_.push_back({now_ + delay, sequence_++, std::move(job), handle});
        return handle;
    }

    // Runs posted jobs (and the jobs they post) until none is left; returns how many ran.
    int runUntilIdle() {
        int ran = 0;
        for (;;) {
            Job job;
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

    // Moves the virtual clock, running each delayed job as its time comes, in order.
    void advance(Duration by) {
        Duration target;
        {
            std::lock_guard lock(mutex_);
            target = now_ + by;
        }
        runUntilIdle();
        for (;;) {
            Timed next;
            {
                std::lock_guard lock(mutex_);
                auto due = std::min_element(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
                    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
                });
                if (due == timed_.end() || due->due > target) {
                    now_ = target;
                    break;
                }
                next = std::move(*due);
                timed_.erase(due);
                now_ = std::max(now_, next.due);
            }
            if (!next.handle->isCancelled()) next.job();
            runUntilIdle();
        }
        runUntilIdle();
    }

    std::size_t pendingDelayedJobs() {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count_if(timed_.begin(), timed_.end(),
                                                       [](const Timed& t) { return !t.handle->isCancelled(); }));
    }

private:
    struct Timed {
        Duration due{};
        std::uint64_t sequence = 0;
        Job job;
        std::shared_ptr<Cancellable> handle;
    };

    std::mutex mutex_;
    std::deque<Job> jobs_;
    std::vector<Timed> timed_;
    Duration now_{};
    std::uint64_t sequence_ = 0;
};

}  // namespace kestrane::test
