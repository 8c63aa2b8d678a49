#include "foundation/ThreadPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>

using namespace kestrane;
using namespace std::chrono_literals;

TEST(ThreadPool, RunsJobsSideBySideOnItsOwnThreads) {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int finished = 0;
    std::set<std::thread::id> threads;
    {
        ThreadPool pool("pool", 3);
        EXPECT_EQ(pool.threadCount(), 3u);
        for (int i = 0; i < 3; ++i) {
            pool.post([&] {
                std::unique_lock lock(mutex);
                ++running;
                threads.insert(std::this_thread::get_id());
                changed.notify_all();
                // Each waits until all three run at once: a pool that ran them one by one
                // would never get there.
                const bool together = changed.wait_for(lock, 20s, [&] { return running == 3; });
                EXPECT_TRUE(together);
                ++finished;
            });
        }
    }  // released: the jobs already posted still run
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(threads.size(), 3u);
    EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
}

TEST(ThreadPool, ReleasedItDropsDelayedJobsThatAreNotDue) {
    ManualClock clock;
    std::atomic<int> ran{0};
    {
        ThreadPool pool("pool", 2, clock);
        pool.postAfter(1s, [&] { ++ran; });
        pool.post([&] { ran += 10; });
    }
    EXPECT_EQ(ran.load(), 10);
}
