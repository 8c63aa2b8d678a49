/*
 * Checks the order, the thread and the timing of jobs given to a SerialExecutor. Jobs leave a
 * trace in local containers, drain() waits until the work that is due has run, and only then does
 * the test thread read the trace. A ManualClock makes delays exact, since time moves just when the
 * test advances it; the last test uses the default clock to show that the worker wakes unprompted.
 */
#include "foundation/SerialExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace kestrane;
using namespace std::chrono_literals;

TEST(SerialExecutor, RunsJobsInOrderOnOneThreadOfItsOwn) {
    SerialExecutor executor("test");
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 50; ++i) {
        // The vectors need no lock: jobs run one after another on one thread, and the test reads
        // them only after drain().
        executor.post([i, &order, &threads, &executor] {
            threads.push_back(std::this_thread::get_id());
            EXPECT_TRUE(executor.isCurrent());
            order.push_back(i);
        });
    }
    executor.drain();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    for (const auto& id : threads) EXPECT_EQ(id, threads.front());
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    EXPECT_FALSE(executor.isCurrent());
}

TEST(SerialExecutor, DelayedJobsRunWhenTheirClockSaysSoUnlessCancelled) {
    ManualClock clock;
    SerialExecutor executor("test", clock);
    std::mutex mutex;
    std::vector<std::string> ran;
    auto record = [&](std::string name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            ran.push_back(name);
        };
    };
    auto cancelled = executor.postAfter(20ms, record("cancelled"));
    executor.postAfter(20ms, record("delayed"));
    executor.postAfter(50ms, record("later"));
    cancelled->cancel();
    executor.post(record("posted"));  // a delayed job never holds up later posts
    // Returns although two delayed jobs are still waiting, because neither is due at time 0.
    executor.drain();
    EXPECT_EQ(ran, std::vector<std::string>{"posted"});

    // At 19 ms the 20 ms job is still one short, so the count stays at 1.
    clock.advance(19ms);
    executor.drain();
    EXPECT_EQ(ran.size(), 1u);

    // Due before the next post: it goes ahead of it.
    clock.advance(1ms);
    executor.post(record("after"));
    executor.drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"posted", "delayed", "after"}));

    // An hour passes the 50 ms mark by far. The four entries are posted, delayed, after and later;
    // the cancelled job left none.
    clock.advance(1h);
    executor.drain();
    EXPECT_EQ(ran.back(), "later");
    EXPECT_EQ(ran.size(), 4u);
}

TEST(SerialExecutor, DelayedJobsOnTheSystemClockRunWithoutAnotherPost) {
    SerialExecutor executor("test");
    std::atomic<bool> ran{false};
    std::promise<void> done;
    executor.postAfter(1ms, [&] {
        ran = true;
        done.set_value();
    });
    // Bounded: the worker must wake by itself when the time comes.
    EXPECT_EQ(done.get_future().wait_for(20s), std::future_status::ready);
    EXPECT_TRUE(ran.load());
}
