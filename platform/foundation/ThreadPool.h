#pragma once

#include "foundation/Clock.h"
#include "foundation/Executor.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrane {

// Worker threads of our own that start jobs in the order they were posted; with more than one
// thread the jobs run side by side. Delayed jobs wait on the given clock without holding up
// the jobs posted meanwhile, and a job that is due goes ahead of every job posted after.
// Released, it still runs the jobs already posted (delayed ones that are not due are
// dropped) and joins its threads; so it must never be released on one of them.
class ThreadPool : public Executor {
public:
    ThreadPool(std::string name, int threads, const Clock& clock = SystemClock::shared());
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void post(Job job) override;
    std::shared_ptr<Cancellable> postAfter(Duration delay, Job job) override;

    // True on one of the pool's own threads.
    bool isCurrent() const;
    std::size_t threadCount() const { return workers_.size(); }

private:
    struct Timed {
        Clock::Instant due;
        std::uint64_t sequence;
        Job job;
        std::shared_ptr<Cancellable> handle;
    };

    void run();
    // Moves the delayed jobs that are due to the queue, earliest first. The lock is held.
    void takeDueJobs();

    const Clock& clock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Timed> timed_;
    std::uint64_t nextSequence_ = 0;
    bool stopping_ = false;
    std::string name_;
    std::vector<std::thread> workers_;
};

}  // namespace kestrane
