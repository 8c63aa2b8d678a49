#pragma once

#include "foundation/Executor.h"

namespace kestrane {

// Runs jobs on the main thread from Qt's event loop: at once (in the order posted) or after a
// delay on the system's monotonic clock, to the millisecond. Jobs may be posted from any thread;
// those posted without an application, or left when it is gone, never run. The grid's timers
// (the long press, the end of a touchpad gesture) run here unless a test puts its own.
class QtMainTimers final : public Executor {
public:
    static QtMainTimers& shared();

    void post(Job job) override;
    std::shared_ptr<Cancellable> postAfter(Duration delay, Job job) override;
};

}  // namespace kestrane
