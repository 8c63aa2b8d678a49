#include "Bundles.h"
#include "KestraneCore/AppUsage.h"
#include "KestraneCore/SpotlightAppFinder.h"
#include "foundation/SerialExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace kestrane;
using test::makeBundle;
namespace fs = std::filesystem;

namespace {

Date at(long long seconds) { return Date(std::chrono::seconds(seconds)); }

struct FinderTest : ::testing::Test {
    test::TemporaryDirectory temp;
    fs::path usage = temp / "data" / "Kestrane" / "usage.json";
    // The main queue outlives the finder's queue, whose last jobs may still post to it.
    test::ManualMainQueue main;
    std::shared_ptr<SerialExecutor> queue = std::make_shared<SerialExecutor>("spotlight");
    std::vector<SpotlightAppFinder::Results> delivered;

    std::shared_ptr<SpotlightAppFinder> finder(std::vector<fs::path> scopes) {
        SpotlightAppFinder::Options options;
        options.usageFile = usage;
        options.batchingInterval = 0.2;
        return SpotlightAppFinder::create(
            std::move(scopes), [this](SpotlightAppFinder::Results results) { delivered.push_back(std::move(results)); },
            queue, main, options);
    }

    bool deliveries(std::size_t count) {
        return test::waitUntil([&] {
            main.drain();
            return delivered.size() >= count;
        });
    }
};

}  // namespace

TEST(AppUsage, CountsUsesInItsFile) {
    test::TemporaryDirectory temp;
    const auto file = temp / "Kestrane" / "usage.json";
    EXPECT_TRUE(AppUsage::read(file).empty());
    ASSERT_FALSE(AppUsage::recordUse(file, "/Applications/Mail.app", at(1000)));
    ASSERT_FALSE(AppUsage::recordUse(file, "/Applications/Mail.app", at(2000)));
    ASSERT_FALSE(AppUsage::recordUse(file, "/Applications/Notes.app", at(1500)));
    const auto table = AppUsage::read(file);
    EXPECT_EQ(table.at("/Applications/Mail.app"), (AppUsage::Entry{at(2000), 2}));
    EXPECT_EQ(table.at("/Applications/Notes.app"), (AppUsage::Entry{at(1500), 1}));

    EXPECT_TRUE(AppUsage::recordUse(file, "relative/App.app", at(1)));
    EXPECT_TRUE(AppUsage::recordUse(file, "/Applications/\xFF.app", at(1)));

    // Entries that are not well formed are left out; the others still count.
    test::writeFile(file, R"({"apps": {"/A.app": {"lastUsed": "soon", "useCount": 1},
                                        "/B.app": {"lastUsed": 5, "useCount": 2},
                                        "/C.app": {"lastUsed": 1e300, "useCount": 2},
                                        "/D.app": 7}})");
    EXPECT_EQ(AppUsage::read(file), (AppUsage::Table{{"/B.app", {at(5), 2}}}));
    test::writeFile(file, "not json");
    EXPECT_TRUE(AppUsage::read(file).empty());
}

TEST_F(FinderTest, DeliversPathsWithTheirDatesAndCounts) {
    const auto apps = temp / "Applications";
    makeBundle(apps / "Used.app", {});
    makeBundle(apps / "Never.app", {});
    makeBundle(apps / "Zero.app", {});
    makeBundle(apps / "a" / "b" / "c" / "d" / "e" / "Deep.app", {});
    makeBundle(apps / "Used.app" / "Contents" / "Helper.app", {});
    const std::string used = (apps / "Used.app").string();
    const std::string zero = (apps / "Zero.app").string();
    test::writeFile(usage, R"({"apps": {")" + used + R"(": {"lastUsed": 200, "useCount": 2}, ")" + zero +
                               R"(": {"lastUsed": 50, "useCount": 0}}})");

    auto spotlight = finder({apps});
    spotlight->start();
    spotlight->start();
    ASSERT_TRUE(deliveries(1));
    const auto& results = delivered[0];
    EXPECT_EQ(results.paths, (std::vector<std::string>{(apps / "Never.app").string(), used, zero,
                                                       (apps / "a/b/c/d/e/Deep.app").string()}));
    EXPECT_EQ(results.lastUsed, (std::map<std::string, Date>{{used, at(200)}, {zero, at(50)}}));
    EXPECT_EQ(results.useCounts, (std::map<std::string, std::int64_t>{{used, 2}}));
    EXPECT_GT(spotlight->lastCollectDuration(), 0.0);

    // A new use is a change of the results; the second start added no second watch.
    ASSERT_FALSE(AppUsage::recordUse(usage, (apps / "Never.app").string(), at(300)));
    ASSERT_TRUE(deliveries(2));
    EXPECT_EQ(delivered[1].useCounts.at((apps / "Never.app").string()), 1);
    queue->drain();
    main.drain();
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(FinderTest, ReportsOnceEvenWhenNothingIsFound) {
    auto spotlight = finder({temp / "Missing"});
    spotlight->start();
    ASSERT_TRUE(deliveries(1));
    EXPECT_EQ(delivered[0], SpotlightAppFinder::Results{});
}

TEST_F(FinderTest, ReportsNothingAfterStopUntilStartedAgain) {
    const auto apps = temp / "Applications";
    makeBundle(apps / "First.app", {});
    auto spotlight = finder({apps});
    spotlight->start();
    queue->drain();
    spotlight->stop();
    main.drain();
    EXPECT_TRUE(delivered.empty());  // the report on its way when the finder stopped

    queue->drain();
    makeBundle(apps / "Second.app", {});
    queue->drain();
    main.drain();
    EXPECT_TRUE(delivered.empty());

    spotlight->start();
    ASSERT_TRUE(deliveries(1));
    EXPECT_EQ(delivered[0].paths.size(), 2u);
}
