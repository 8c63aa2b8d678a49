#pragma once

#include "foundation/Executor.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrane {

// One worker thread, first in first out. Delayed jobs wait on the monotonic clock without
// blocking the jobs posted meanwhile.
class SerialExecutor final : public Executor {
public:
    explicit SerialExecutor(std::string name = "serial");
    ~SerialExecutor() override;
    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    void post(Job job) override;
    std::shared_ptr<Cancellable> postAfter(Duration delay, Job job) override;

    // Runs `work` on the executor and waits for its result. Never call from the executor.
    template <class Work>
    auto sync(Work work) -> decltype(work()) {
        using Result = decltype(work());
        std::packaged_task<Result()> task(std::move(work));
        auto future = task.get_future();
        auto shared = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        post([shared] { (*shared)(); });
        return future.get();
    }

    // Waits until every job posted before this call has run.
    void drain() {
        sync([] { return 0; });
    }

    bool isCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    struct Timed {
        std::chrono::steady_clock::time_point due;
        std::uint64_t sequence;
        Job job;
        std::shared_ptr<Cancellable> handle;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Timed> timed_;
    std::uint64_t nextSequence_ = 0;
    bool stopping_ = false;
    std::string name_;
    std::thread worker_;
};

}  // namespace kestrane
