/*
 * Wraps jobs and callbacks in a lifetime and checks what happens to them once it ends. A wrapped
 * call looks at the lifetime each time it is called, not when it is wrapped. Ending waits for a
 * job in progress on another thread, but not for one that ends the lifetime from inside itself.
 */
#include "foundation/Lifetime.h"
#include "foundation/SerialExecutor.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

using namespace kestrane;

TEST(Lifetime, GuardedJobsRunOnlyWhileItLasts) {
    Lifetime lifetime;
    int ran = 0;
    auto before = lifetime.guard([&] { ++ran; });
    auto after = lifetime.guard([&] { ran += 10; });
    before();
    lifetime.end();
    EXPECT_TRUE(lifetime.hasEnded());
    after();
    before();
    // Only the first call counted: a late `before` would give 2, a late `after` 11.
    EXPECT_EQ(ran, 1);
}

TEST(Lifetime, GuardedCallbacksTakeTheirArgumentsOnlyWhileItLasts) {
    std::vector<std::string> seen;
    std::function<void(const std::string&, int)> callback;
    {
        Lifetime lifetime;
        callback = lifetime.guardCallback(
            [&](const std::string& text, int count) { seen.push_back(text + std::to_string(count)); });
        callback("a", 1);
    }
    // The callback outlives the lifetime object here, so it must not depend on that object's
    // memory.
    callback("b", 2);
    EXPECT_EQ(seen, std::vector<std::string>{"a1"});
}

TEST(Lifetime, EndingWaitsForTheJobRunningOnAnotherThread) {
    auto lifetime = std::make_unique<Lifetime>();
    SerialExecutor executor("lifetime");
    std::promise<void> entered;
    std::promise<void> gate;
    auto open = gate.get_future().share();
    std::atomic<bool> jobFinished{false};
    executor.post(lifetime->guard([&] {
        entered.set_value();
        open.wait();
        jobFinished = true;
    }));
    // Without this wait, ending could come first and the job would not run at all.
    entered.get_future().wait();

    std::atomic<bool> ended{false};
    std::thread ender([&] {
        lifetime->end();
        ended = true;
    });
    // Once it has ended, the ender is waiting inside `end` for the job at the gate.
    ASSERT_TRUE(test::waitUntil([&] { return lifetime->hasEnded(); }));
    // The gate is still shut, so `end` cannot have returned yet.
    EXPECT_FALSE(ended.load());
    gate.set_value();
    ender.join();
    EXPECT_TRUE(ended.load());
    EXPECT_TRUE(jobFinished.load());
}

TEST(Lifetime, AJobMayEndTheLifetimeOfItsOwnOwner) {
    auto lifetime = std::make_unique<Lifetime>();
    bool after = false;
    auto job = lifetime->guard([&] {
        lifetime.reset();  // its owner goes while the job runs on this very thread
        after = true;
    });
    job();
    EXPECT_TRUE(after);
    EXPECT_EQ(lifetime, nullptr);
}
