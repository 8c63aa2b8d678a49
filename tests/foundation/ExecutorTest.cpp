/*
 * Tests the serial executor with its real thread, unlike tests that run jobs by hand. Work goes to
 * the executor's thread, and its result waits in the manual main queue until the test drains it.
 * Real time matters only for delayed jobs.
 */
#include "foundation/SerialExecutor.h"
#include "support/ManualMainQueue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrane;

TEST(SerialExecutor, RunsJobsInOrderOnOneThreadAndDeliversOnTheMainQueue) {
    SerialExecutor executor("test");
    test::ManualMainQueue main;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 50; ++i) {
        // The worker alone touches threads until drain has returned, so the vector needs no lock.
        // Results are put in order by the test's own thread.
        runAsync(executor, main, [i, &threads, &executor] {
            threads.push_back(std::this_thread::get_id());
            EXPECT_TRUE(executor.isCurrent());
            return i;
        }, [&order](int value) { order.push_back(value); });
    }
    executor.drain();
    EXPECT_TRUE(order.empty());  // nothing reaches the caller until its main queue runs
    main.drain();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    for (const auto& id : threads) EXPECT_EQ(id, threads.front());
    EXPECT_NE(threads.front(), std::this_thread::get_id());
}

TEST(SerialExecutor, DelayedJobsRunAfterTheirDelayUnlessCancelled) {
    SerialExecutor executor("test");
    std::atomic<int> ran{0};
    // The two jobs add different amounts, so the total tells which ran: 1 for the right one, 101
    // for both.
    auto cancelled = executor.postAfter(std::chrono::milliseconds(20), [&] { ran += 100; });
    executor.postAfter(std::chrono::milliseconds(20), [&] { ran += 1; });
    cancelled->cancel();
    executor.post([&] { EXPECT_EQ(ran.load(), 0); });  // a delayed job never blocks later posts
    executor.drain();
    // Three times the delay, to leave a slow machine some room. The second drain then lets a job
    // that has just become due finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    executor.drain();
    EXPECT_EQ(ran.load(), 1);
}
