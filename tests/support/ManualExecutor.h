#pragma once

#include "foundation/Clock.h"
#include "foundation/Executor.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace kestrane::test {

// An executor whose jobs run on the test's own thread when the test says so. Delayed jobs are
// due on the test's manual clock, which `advance` moves (jobs may be posted from any thread).
class ManualExecutor final : public Executor {
public:
    explicit ManualExecutor(ManualClock& clock) : clock_(clock) {}

    void post(Job job) override {
        std::lock_guard lock(mutex_);
        takeDueJobs();
        jobs_.push_back(std::move(job));
    }

    std::shared_ptr<Cancellable> postAfter(Duration delay, Job job) override {
        auto handle = std::make_shared<Cancellable>();
        std::lock_guard lock(mutex_);
        timed_.push_back({clock_.now() + delay, sequence_++, std::move(job), handle});
        return handle;
    }

    // Runs posted jobs (and the jobs they post) until none is left, delayed jobs included as far
    // as the clock has come; returns how many ran.
    int runUntilIdle() {
        int ran = 0;
        while (auto job = next()) {
            job();
            ++ran;
        }
        return ran;
    }

    // Moves the clock by `by`, running each delayed job when its time comes, in order.
    void advance(Duration by) {
        const auto target = clock_.now() + by;
        runUntilIdle();
        for (;;) {
            Clock::Instant due;
            {
                std::lock_guard lock(mutex_);
                const auto earliest = earliestTimed();
                if (earliest == timed_.end() || earliest->due > target) break;
                due = earliest->due;
            }
            if (due > clock_.now()) clock_.advance(due - clock_.now());
            runUntilIdle();
        }
        if (target > clock_.now()) clock_.advance(target - clock_.now());
        runUntilIdle();
    }

    std::size_t pendingDelayedJobs() {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(
            std::count_if(timed_.begin(), timed_.end(), [](const Timed& t) { return !t.handle->isCancelled(); }));
    }

    ManualClock& clock() { return clock_; }

private:
    struct Timed {
        Clock::Instant due{};
        std::uint64_t sequence = 0;
        Job job;
        std::shared_ptr<Cancellable> handle;
    };

    std::vector<Timed>::iterator earliestTimed() {
        return std::min_element(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
    }

    // Like the thread pool: a delayed job that is due joins the queue behind the jobs posted
    // before, and ahead of those posted after. The lock is held.
    void takeDueJobs() {
        const auto now = clock_.now();
        for (;;) {
            const auto earliest = earliestTimed();
            if (earliest == timed_.end() || earliest->due > now) return;
            jobs_.push_back([handle = std::move(earliest->handle), job = std::move(earliest->job)] {
                if (!handle->isCancelled()) job();
            });
            timed_.erase(earliest);
        }
    }

    Job next() {
        std::lock_guard lock(mutex_);
        takeDueJobs();
        if (jobs_.empty()) return {};
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        return job;
    }

    ManualClock& clock_;
    std::mutex mutex_;
    std::deque<Job> jobs_;
    std::vector<Timed> timed_;
    std::uint64_t sequence_ = 0;
};

}  // namespace kestrane::test
