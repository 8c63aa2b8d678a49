/*
 * One pending job at most stands for a burst: signal() schedules it under the current generation,
 * and fire() compares that number before it runs the action. runNow() and cancel() raise the
 * generation, so a job that cancelling came too late for finds itself outdated. The mutex is
 * released before the action runs, which lets the action call signal() itself.
 */
#include "foundation/Debouncer.h"

namespace kestrane {

Debouncer::Debouncer(std::shared_ptr<Executor> executor, const Clock& clock, Clock::Duration delay,
                     Clock::Duration spacing, std::function<void()> action)
    : executor_(std::move(executor)), clock_(clock), delay_(delay), spacing_(spacing), action_(std::move(action)) {}

Debouncer::~Debouncer() {
    lifetime_.end();
    cancel();
}

void Debouncer::signal() {
    std::lock_guard lock(mutex_);
    if (pending_) return;
    pending_ = true;
    const auto now = clock_.now();
    auto due = now + delay_;
    // With a delay of 100 ms, a spacing of 1000 ms and a last run 300 ms ago, the job is due in
    // 700 ms.
    if (lastRun_ && *lastRun_ + spacing_ > due) due = *lastRun_ + spacing_;
    auto job = lifetime_.guard([this, generation = generation_] { fire(generation); });
    if (due <= now) {
        scheduled_.reset();
        executor_->post(std::move(job));
    } else {
        scheduled_ = executor_->postAfter(due - now, std::move(job));
    }
}

void Debouncer::fire(std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        if (!pending_ || generation != generation_) return;
        pending_ = false;
        scheduled_.reset();
        lastRun_ = clock_.now();
    }
    action_();
}

void Debouncer::runNow() {
    {
        std::lock_guard lock(mutex_);
        if (scheduled_) scheduled_->cancel();
        scheduled_.reset();
        pending_ = false;
        ++generation_;
        lastRun_ = clock_.now();
    }
    action_();
}

void Debouncer::cancel() {
    std::lock_guard lock(mutex_);
    if (scheduled_) scheduled_->cancel();
    scheduled_.reset();
    pending_ = false;
    ++generation_;
}

bool Debouncer::isPending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

}  // namespace kestrane
