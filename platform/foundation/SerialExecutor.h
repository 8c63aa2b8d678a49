#pragma once

#include "foundation/ThreadPool.h"

#include <future>
#include <memory>
#include <string>

namespace kestrane {

// One worker thread, first in first out: the executor of a serial service.
class SerialExecutor final : public ThreadPool {
public:
    explicit SerialExecutor(std::string name = "serial", const Clock& clock = SystemClock::shared())
        : ThreadPool(std::move(name), 1, clock) {}

    // Runs `work` on the executor and waits for its result. Never call from the executor.
    template <class Work>
    auto sync(Work work) -> decltype(work()) {
        using Result = decltype(work());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        auto future = task->get_future();
        post([task] { (*task)(); });
        return future.get();
    }

    // Waits until every job posted before this call, and every delayed job due by now, has run.
    void drain() {
        sync([] { return 0; });
    }
};

}  // namespace kestrane
