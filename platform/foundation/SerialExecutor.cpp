/*
 * Runs jobs one at a time on a single worker thread. Callers add to the queue or the timed list
 * under the mutex and wake the worker, which moves due timed jobs into the queue and runs the
 * front one with the mutex released. Destruction lets the queued jobs finish before it joins the
 * thread.
 */
#include "foundation/SerialExecutor.h"

#include <pthread.h>

#include <algorithm>

namespace kestrane {

SerialExecutor::SerialExecutor(std::string name) : name_(std::move(name)) {
    worker_ = std::thread([this] { run(); });
    // Linux limits thread names to 15 characters.
    pthread_setname_np(worker_.native_handle(), name_.substr(0, 15).c_str());
}

SerialExecutor::~SerialExecutor() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker cannot miss it between its check and its wait.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SerialExecutor::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

std::shared_ptr<Cancellable> SerialExecutor::postAfter(Duration delay, Job job) {
    auto handle = std::make_shared<Cancellable>();
    {
        std::lock_guard lock(mutex_);
        // The sequence number settles equal due times in the order of posting.
        timed_.push_back({std::chrono::steady_clock::now() + delay, nextSequence_++, std::move(job), handle});
    }
    wake_.notify_all();
    return handle;
}

void SerialExecutor::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Move due timed jobs to the queue, earliest first, so they keep FIFO order with posts.
        const auto now = std::chrono::steady_clock::now();
        std::sort(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
        auto firstLater = std::find_if(timed_.begin(), timed_.end(), [&](const Timed& t) { return t.due > now; });
        for (auto it = timed_.begin(); it != firstLater; ++it) {
            auto handle = it->handle;
            jobs_.push_back([handle, job = std::move(it->job)] {
                // Cancellation is looked at when the job's turn comes, so it still works after the
                // job was queued.
                if (!handle->isCancelled()) job();
            });
        }
        timed_.erase(timed_.begin(), firstLater);

        if (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            // The job runs unlocked, so it may itself post more jobs without deadlock.
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        // Reached only with an empty queue; timed jobs not yet due are dropped.
        if (stopping_) return;
        if (timed_.empty()) {
            wake_.wait(lock);
        } else {
            wake_.wait_until(lock, timed_.front().due);
        }
    }
}

}  // namespace kestrane
