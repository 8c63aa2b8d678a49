#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace kestrane {

// A handle to a delayed job; cancelling is safe from any thread and after the job ran.
class Cancellable {
public:
    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }

private:
    std::atomic<bool> cancelled_{false};
};

// Runs the jobs posted to it, starting them in the order they were posted. A serial executor
// (every service's own) runs one at a time; a concurrent one runs several side by side.
class Executor {
public:
    using Job = std::function<void()>;
    using Duration = std::chrono::steady_clock::duration;

    virtual ~Executor() = default;
    virtual void post(Job job) = 0;
    // Runs `job` on the executor once `delay` has passed on its clock, unless cancelled first.
    virtual std::shared_ptr<Cancellable> postAfter(Duration delay, Job job) = 0;
};

// The main (user-interface) thread's queue. The application implements it with Qt's event
// loop; tests drain it by hand.
class MainQueue {
public:
    virtual ~MainQueue() = default;
    virtual void post(std::function<void()> job) = 0;
};

}  // namespace kestrane
