/*
 * Runs posted jobs on a fixed set of threads that share one queue, one list of timed jobs and one
 * mutex. Posting adds work and wakes workers; each worker loops, moving due jobs to the queue,
 * running the front one unlocked, and sleeping until it is woken or the next deadline comes. The
 * destructor sets the stop flag, and workers leave once the queue is empty.
 */
#include "foundation/ThreadPool.h"

#include <pthread.h>

#include <algorithm>

namespace kestrane {

ThreadPool::ThreadPool(std::string name, int threads, const Clock& clock) : clock_(clock), name_(std::move(name)) {
    // Zero or a negative count still gives one worker, since posted jobs would otherwise never
    // run.
    const int count = std::max(threads, 1);
    workers_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        workers_.emplace_back([this] { run(); });
        // Linux limits thread names to 15 characters.
        pthread_setname_np(workers_.back().native_handle(), name_.substr(0, 15).c_str());
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker about to wait cannot miss it.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

bool ThreadPool::isCurrent() const {
    const auto self = std::this_thread::get_id();
    return std::any_of(workers_.begin(), workers_.end(), [&](const std::thread& t) { return t.get_id() == self; });
}

void ThreadPool::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        // Jobs already due must enter the queue before this one, or the new job would overtake
        // them.
        takeDueJobs();
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::shared_ptr<Cancellable> ThreadPool::postAfter(Duration delay, Job job) {
    auto handle = std::make_shared<Cancellable>();
    {
        std::lock_guard lock(mutex_);
        timed_.push_back({clock_.now() + delay, nextSequence_++, std::move(job), handle});
    }
    // Every worker may be waiting for a later deadline.
    wake_.notify_all();
    return handle;
}

void ThreadPool::takeDueJobs() {
    if (timed_.empty()) return;
    const auto now = clock_.now();
    // Jobs due at the same instant keep their posting order through the sequence number.
    std::sort(timed_.begin(), timed_.end(),
              [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    auto firstLater = std::find_if(timed_.begin(), timed_.end(), [&](const Timed& t) { return t.due > now; });
    for (auto it = timed_.begin(); it != firstLater; ++it) {
        jobs_.push_back([handle = std::move(it->handle), job = std::move(it->job)] {
            // Checked when the job's turn comes, so cancelling works even after it left the timed
            // list.
            if (!handle->isCancelled()) job();
        });
    }
    timed_.erase(timed_.begin(), firstLater);
}

void ThreadPool::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        takeDueJobs();
        if (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            // Unlocked, so other workers can take jobs meanwhile and the job itself can post.
            lock.unlock();
            job();
            job = nullptr;  // its captures go before the lock is taken again
            lock.lock();
            continue;
        }
        // The queue is empty here, so stopping drops only timed jobs that are not yet due.
        if (stopping_) return;
        if (timed_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // A clock moved by hand wakes nobody: the next post does.
        if (const auto deadline = clock_.realDeadline(timed_.front().due)) {
            wake_.wait_until(lock, *deadline);
        } else {
            wake_.wait(lock);
        }
    }
}

}  // namespace kestrane
