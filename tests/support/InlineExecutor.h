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

}  // namespace kestrane::test
