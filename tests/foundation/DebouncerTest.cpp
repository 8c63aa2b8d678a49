/*
 * Checks when a debouncer turns signals into runs, with a manual clock that makes each moment
 * exact to the millisecond. The delay counts from the first signal of a burst, and the spacing
 * keeps a signalled run away from the run before it. Jobs go through the manual executor, so
 * nothing runs until a test advances it or runs it until idle.
 */
#include "foundation/Debouncer.h"
#include "support/ManualExecutor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrane;
using namespace std::chrono_literals;

namespace {

struct DebouncerTest : ::testing::Test {
    ManualClock clock;
    std::shared_ptr<test::ManualExecutor> executor = std::make_shared<test::ManualExecutor>(clock);
    std::vector<Clock::Duration> runs;  // when each run happened, from the start

    // Times are measured from this call, so each debouncer has its own zero. The run is recorded
    // before extra is called, so a signal sent from extra comes after its own run in the list.
    std::unique_ptr<Debouncer> make(Clock::Duration delay, Clock::Duration spacing, std::function<void()> extra = {}) {
        const auto start = clock.now();
        return std::make_unique<Debouncer>(executor, clock, delay, spacing, [this, start, extra] {
            runs.push_back(clock.now() - start);
            if (extra) extra();
        });
    }
};

}  // namespace

TEST_F(DebouncerTest, ABurstRunsOnceTheDelayAfterItsFirstSignal) {
    auto debouncer = make(500ms, 0ms);
    debouncer->signal();
    executor->advance(200ms);
    debouncer->signal();  // joins: it does not push the run back
    EXPECT_TRUE(debouncer->isPending());
    EXPECT_EQ(executor->pendingDelayedJobs(), 1u);
    // This reaches 499 ms, one short of the delay since the first signal. Had the second signal
    // started the delay again, the run would come at 700 ms.
    executor->advance(299ms);
    EXPECT_TRUE(runs.empty());
    executor->advance(1ms);
    EXPECT_EQ(runs, std::vector<Clock::Duration>{500ms});
    EXPECT_FALSE(debouncer->isPending());
    executor->advance(10s);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(DebouncerTest, WithSpacingTheFirstSignalRunsAtOnceAndTheRestOfTheSpanIsGathered) {
    auto debouncer = make(0ms, 1s);
    debouncer->signal();
    executor->runUntilIdle();
    EXPECT_EQ(runs, std::vector<Clock::Duration>{0ms});
    executor->advance(100ms);
    for (int i = 0; i < 20; ++i) debouncer->signal();
    // The signals came at 100 ms, and the clock now stands at 999 ms. The gathered run is due at 1
    // s, the spacing after the run at 0.
    executor->advance(899ms);
    EXPECT_EQ(runs.size(), 1u);
    executor->advance(1ms);
    EXPECT_EQ(runs, (std::vector<Clock::Duration>{0ms, 1s}));
    // After a quiet spell, at once again.
    executor->advance(5s);
    debouncer->signal();
    executor->runUntilIdle();
    // The last run was at 1 s and the clock moved on by 5 s, so the spacing is long over and the
    // signal runs at 6 s without a wait.
    EXPECT_EQ(runs, (std::vector<Clock::Duration>{0ms, 1s, 6s}));
}

TEST_F(DebouncerTest, ASignalDuringTheRunAsksForTheNextOne) {
    // The action needs the debouncer that make has yet to return, so it reaches it through this
    // pointer, which must be set before the first run.
    Debouncer* self = nullptr;
    bool again = true;
    auto debouncer = make(500ms, 0ms, [&] {
        if (again) self->signal();
        again = false;
    });
    self = debouncer.get();
    debouncer->signal();
    executor->advance(500ms);
    // The signal sent inside the run was not swallowed by it: a new delay began at 500 ms, which
    // puts the second run at 1 s.
    EXPECT_TRUE(debouncer->isPending());
    executor->advance(500ms);
    EXPECT_EQ(runs, (std::vector<Clock::Duration>{500ms, 1s}));
}

TEST_F(DebouncerTest, RunNowAndCancelTakeThePlaceOfThePendingRun) {
    auto debouncer = make(0ms, 2s);
    debouncer->runNow();
    debouncer->signal();  // within the spacing of the run just made
    EXPECT_EQ(executor->pendingDelayedJobs(), 1u);
    debouncer->runNow();
    EXPECT_EQ(executor->pendingDelayedJobs(), 0u);
    executor->advance(10s);
    // Both runs are at 0: runNow does not wait for the spacing, and the pending run it replaced
    // does not follow later.
    EXPECT_EQ(runs, (std::vector<Clock::Duration>{0ms, 0ms}));

    // The spacing has passed, so this run is due at once, and cancel must still withdraw it before
    // the executor gets to it.
    debouncer->signal();
    debouncer->cancel();
    executor->advance(10s);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(DebouncerTest, APendingRunNeverComesOnceTheDebouncerIsGone) {
    auto debouncer = make(500ms, 0ms);
    debouncer->signal();
    // Covers a run that is due at once but not yet started, beside the one above that still waits
    // for its delay.
    auto immediate = make(0ms, 0ms);
    immediate->signal();
    debouncer.reset();
    immediate.reset();
    executor->advance(1s);
    EXPECT_TRUE(runs.empty());
}
