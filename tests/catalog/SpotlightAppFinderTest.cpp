/*
 * Drives the app finder through its life: start, collection, delivery, change, stop and
 * destruction. A collection runs on the work queue and its report is then posted to the main
 * queue, so a test has to run the first before it drains the second. Most tests use hand-driven
 * queues and a manual clock, which lets them halt between those two steps and pin the batching
 * interval to the millisecond. The results pair the paths found with dates and counts read from a
 * usage file.
 */
#include "KestraneCore/catalog/SpotlightAppFinder.h"

#include "Bundles.h"
#include "KestraneCore/catalog/AppUsage.h"
#include "foundation/SerialExecutor.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace kestrane;
using test::makeBundle;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

Date at(long long seconds) { return Date(std::chrono::seconds(seconds)); }

// The watcher is real inotify, so the waits for the kernel's events are bounded; the finder's
// time moves only as the test says.
struct SpotlightAppFinderTest : ::testing::Test {
    test::TemporaryDirectory temp;
    fs::path usage = temp / "data" / "Kestrane" / "usage.json";
    test::ManualMainQueue main;
    ManualClock clock;
    // The executor is built from the clock, so the clock has to be declared above it.
    std::shared_ptr<test::ManualExecutor> queue = std::make_shared<test::ManualExecutor>(clock);
    std::vector<SpotlightAppFinder::Results> delivered;

    // The callback captures the fixture, so a finder made here must not deliver after the fixture
    // is gone. The tests hold it in a local variable, which is destroyed first.
    std::shared_ptr<SpotlightAppFinder> finder(std::vector<fs::path> scopes) {
        SpotlightAppFinder::Options options;
        options.usageFile = usage;
        options.batchingInterval = 2s;
        return SpotlightAppFinder::create(
            std::move(scopes), [this](SpotlightAppFinder::Results results) { delivered.push_back(std::move(results)); },
            queue, main, clock, options);
    }

    // The work queue goes first because its collection posts the report that the main queue then
    // delivers; the other way round the report would stay queued.
    void settle() {
        queue->runUntilIdle();
        main.drain();
    }
};

}  // namespace

TEST_F(SpotlightAppFinderTest, DeliversPathsWithTheirDatesAndCounts) {
    const auto apps = temp / "Applications";
    makeBundle(apps / "Used.app", {});
    makeBundle(apps / "Never.app", {});
    makeBundle(apps / "Zero.app", {});
    makeBundle(apps / "a" / "b" / "c" / "d" / "e" / "Deep.app", {});
    // An app nested inside another bundle must not be listed, whereas Deep.app, five plain folders
    // down, must be.
    makeBundle(apps / "Used.app" / "Contents" / "Helper.app", {});
    const std::string used = (apps / "Used.app").string();
    const std::string zero = (apps / "Zero.app").string();
    test::writeFile(usage, R"({"apps": {")" + used + R"(": {"lastUsed": 200, "useCount": 2}, ")" + zero +
                               R"(": {"lastUsed": 50, "useCount": 0}}})");

    auto spotlight = finder({apps});
    spotlight->start();
    // Starting a running finder again must not produce a second report.
    spotlight->start();
    settle();
    ASSERT_EQ(delivered.size(), 1u);
    const auto& results = delivered[0];
    EXPECT_EQ(results.paths, (std::vector<std::string>{(apps / "Never.app").string(), used, zero,
                                                       (apps / "a/b/c/d/e/Deep.app").string()}));
    // Zero.app keeps its date, but its count of 0 is left out of the counts below. Never.app has
    // no usage entry and appears in neither map.
    EXPECT_EQ(results.lastUsed, (std::map<std::string, Date>{{used, at(200)}, {zero, at(50)}}));
    EXPECT_EQ(results.useCounts, (std::map<std::string, std::int64_t>{{used, 2}}));

    // A new use is a change of the results, collected no sooner than the batching interval
    // after the last collection; the second start added no second watch.
    ASSERT_FALSE(AppUsage::recordUse(usage, (apps / "Never.app").string(), at(300)));
    // The kernel's event arrives in real time, so the queue is polled until the change has led to
    // a delayed collection. Advancing the clock before that job exists would prove nothing about
    // the interval.
    ASSERT_TRUE(test::waitUntil([&] {
        queue->runUntilIdle();
        return queue->pendingDelayedJobs() >= 1;
    }));
    // The last collection was at manual time zero and the interval is 2 s, so 1999 ms is still too
    // early and the next millisecond makes the job due.
    queue->advance(1999ms);
    main.drain();
    EXPECT_EQ(delivered.size(), 1u);
    queue->advance(1ms);
    main.drain();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].useCounts.at((apps / "Never.app").string()), 1);
    // A further minute brings no third report, so one change leads to one collection.
    queue->advance(1min);
    main.drain();
    EXPECT_EQ(delivered.size(), 2u);
}

// This test needs a real executor and the system clock, since a manual clock would stand still
// during the collection and the duration would remain zero.
TEST_F(SpotlightAppFinderTest, MeasuresHowLongACollectionTookOnItsClock) {
    test::TemporaryDirectory temp;
    makeBundle(temp / "Applications" / "One.app", {});
    test::ManualMainQueue main;
    auto queue = std::make_shared<SerialExecutor>("spotlight");
    SpotlightAppFinder::Options options;
    options.usageFile = temp / "usage.json";
    // Declared before the finder because the callback writes to it by reference.
    std::optional<SpotlightAppFinder::Results> results;
    auto spotlight = SpotlightAppFinder::create(
        {temp / "Applications"}, [&](SpotlightAppFinder::Results r) { results = std::move(r); }, queue, main,
        SystemClock::shared(), options);
    EXPECT_EQ(spotlight->lastCollectDuration(), Clock::Duration::zero());
    spotlight->start();
    queue->drain();
    main.drain();
    ASSERT_TRUE(results);
    EXPECT_GT(spotlight->lastCollectDuration(), Clock::Duration::zero());
}

// A missing folder and a missing usage file count as an empty result, not as a failure, and the
// listener still hears once.
TEST_F(SpotlightAppFinderTest, ReportsOnceEvenWhenNothingIsFound) {
    auto spotlight = finder({temp / "Missing"});
    spotlight->start();
    settle();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], SpotlightAppFinder::Results{});
}

TEST_F(SpotlightAppFinderTest, ReportsNothingAfterStopUntilStartedAgain) {
    const auto apps = temp / "Applications";
    makeBundle(apps / "First.app", {});
    auto spotlight = finder({apps});
    spotlight->start();
    // The collection has finished but its report still waits on the main queue, so stopping now
    // has to cancel a delivery already posted.
    queue->runUntilIdle();
    spotlight->stop();
    main.drain();
    EXPECT_TRUE(delivered.empty());  // the report on its way when the finder stopped

    queue->runUntilIdle();
    makeBundle(apps / "Second.app", {});
    queue->advance(1min);
    main.drain();
    EXPECT_TRUE(delivered.empty());

    // Restarting collects afresh, so the bundle added while stopped is included and the earlier
    // report is not replayed.
    spotlight->start();
    settle();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].paths.size(), 2u);
}

TEST_F(SpotlightAppFinderTest, NothingRunsOrReportsOnceTheFinderIsGone) {
    const auto apps = temp / "Applications";
    makeBundle(apps / "First.app", {});
    auto spotlight = finder({apps});
    spotlight->start();
    queue->runUntilIdle();  // collected, the report on its way
    // This second start may leave work on the queue, so destruction is tested with both a pending
    // report and possible queued jobs.
    spotlight->start();
    spotlight.reset();
    queue->advance(1min);
    main.drain();
    EXPECT_TRUE(delivered.empty());
}
