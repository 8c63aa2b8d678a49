#pragma once

#include "foundation/Clock.h"
#include "foundation/Executor.h"
#include "foundation/Lifetime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kestrane {

// Gathers a burst of signals into one run of an action on an executor. The run comes `delay`
// after the first signal of the burst, and never sooner than `spacing` after the previous run
// began. Signals while a run is pending join it (they never push it back); a signal during
// the run asks for the next one. Signals may come from any thread; the action runs on the
// executor, and never once the debouncer is gone (which must not happen inside the action).
class Debouncer {
public:
    Debouncer(std::shared_ptr<Executor> executor, const Clock& clock, Clock::Duration delay, Clock::Duration spacing,
              std::function<void()> action);
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void signal();
    // Runs the action at once, in place of a pending run; call it on the executor.
    void runNow();
    // Drops a pending run.
    void cancel();
    bool isPending() const;

private:
    void fire(std::uint64_t generation);

    const std::shared_ptr<Executor> executor_;
    const Clock& clock_;
    const Clock::Duration delay_;
    const Clock::Duration spacing_;
    const std::function<void()> action_;

    mutable std::mutex mutex_;
    bool pending_ = false;
    std::uint64_t generation_ = 0;  // a run scheduled under an older one was dropped
    std::optional<Clock::Instant> lastRun_;
    std::shared_ptr<Cancellable> scheduled_;
    Lifetime lifetime_;
};

}  // namespace kestrane
