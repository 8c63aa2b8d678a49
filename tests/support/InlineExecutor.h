#pragma once

#include "foundation/Executor.h"

#include <memory>

namespace kestrane::test {

// Runs every job at once, on the calling thread.
class InlineExecutor final : public Executor {
public:
    void post(Job job) override { job(); }
    std::shared_ptr<Cancellable> postAfter(Duration, Job job) override {
        job();
        return std::make_shared<Cancellable>();
    }
};

// Takes every job and never runs it: for measuring one piece's own work, not what it hands off.
class DiscardingExecutor final : public Executor {
public:
    void post(Job) override {}
    std::shared_ptr<Cancellable> postAfter(Duration, Job) override { return std::make_shared<Cancellable>(); }
};

}  // namespace kestrane::test
