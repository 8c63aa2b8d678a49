#include "filesystem/DirectoryWatcher.h"
#include "support/ManualExecutor.h"
#include "support/TemporaryDirectory.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace kestrane;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::waitUntil;

namespace {

// Real inotify, so the waits for the kernel's events are bounded waits; the watcher's own
// timing runs on the manual clock, and its calls come when the test runs the executor.
struct DirectoryWatcherTest : ::testing::Test {
    test::TemporaryDirectory temp;
    ManualClock clock;
    std::shared_ptr<test::ManualExecutor> executor = std::make_shared<test::ManualExecutor>(clock);
    int calls = 0;

    std::unique_ptr<DirectoryWatcher> watch(std::vector<fs::path> folders, Clock::Duration latency = 0ms) {
        auto watcher =
            std::make_unique<DirectoryWatcher>(std::move(folders), executor, clock, latency, [this] { ++calls; });
        EXPECT_TRUE(watcher->isRunning());
        return watcher;
    }

    // Makes a change and waits until the watcher has reported one more call.
    bool reports(const std::function<void()>& change) {
        const int before = calls;
        change();
        return waitUntil([&] {
            executor->runUntilIdle();
            return calls > before;
        });
    }

    // Waits until the watcher has seen a change whose report waits for the end of its span.
    bool holdsAReport() {
        return waitUntil([&] {
            executor->runUntilIdle();
            return executor->pendingDelayedJobs() == 1;
        });
    }
};

}  // namespace

TEST_F(DirectoryWatcherTest, ReportsChangesAnywhereBelowTheFolders) {
    const auto apps = temp / "Applications";
    test::writeFile(apps / "Mail.app/Contents/Info.plist", "one");
    auto watcher = watch({apps});
    EXPECT_TRUE(reports([&] { test::writeFile(apps / "Mail.app/Contents/Info.plist", "two"); }));
    EXPECT_TRUE(reports([&] { fs::create_directories(apps / "New.app/Contents"); }));
    // The new folders are watched as well.
    EXPECT_TRUE(reports([&] { test::writeFile(apps / "New.app/Contents/Info.plist", "x"); }));
    EXPECT_TRUE(reports([&] { fs::rename(apps / "New.app", apps / "Moved.app"); }));
    EXPECT_TRUE(reports([&] { test::writeFile(apps / "Moved.app/Contents/Info.plist", "y"); }));
    EXPECT_TRUE(reports([&] { fs::remove_all(apps / "Mail.app"); }));
}

TEST_F(DirectoryWatcherTest, NoticesTheFoldersThemselvesComingAndGoing) {
    const auto apps = temp / "Volumes" / "Disk" / "Applications";
    auto watcher = watch({apps});
    EXPECT_TRUE(reports([&] { fs::create_directories(apps); }));
    EXPECT_TRUE(reports([&] { test::writeFile(apps / "A.app/Contents/Info.plist", "x"); }));
    EXPECT_TRUE(reports([&] { fs::rename(temp / "Volumes" / "Disk", temp / "Volumes" / "Gone"); }));
    EXPECT_TRUE(reports([&] { fs::rename(temp / "Volumes" / "Gone", temp / "Volumes" / "Disk"); }));
    EXPECT_TRUE(reports([&] { test::writeFile(apps / "A.app/Contents/Info.plist", "y"); }));
    EXPECT_TRUE(reports([&] { fs::remove_all(apps); }));
}

TEST_F(DirectoryWatcherTest, ReportsTheFirstChangeAtOnceAndGathersTheRestOfTheSpan) {
    const auto folder = temp / "Apps";
    fs::create_directories(folder);
    auto watcher = watch({folder}, 1s);
    ASSERT_TRUE(reports([&] { test::writeFile(folder / "first", "x"); }));  // the clock never moved
    EXPECT_EQ(calls, 1);

    for (int i = 0; i < 20; ++i) test::writeFile(folder / ("file" + std::to_string(i)), "x");
    ASSERT_TRUE(holdsAReport());
    executor->advance(999ms);
    EXPECT_EQ(calls, 1);
    executor->advance(1ms);
    EXPECT_EQ(calls, 2);
}

TEST_F(DirectoryWatcherTest, StopsWhenDestroyed) {
    const auto folder = temp / "Apps";
    fs::create_directories(folder);
    auto watcher = watch({folder}, 1s);
    ASSERT_TRUE(reports([&] { test::writeFile(folder / "a", "x"); }));
    const int reported = calls;

    // A report waiting for the end of its span never comes once the watcher is gone.
    test::writeFile(folder / "b", "x");
    ASSERT_TRUE(holdsAReport());
    watcher.reset();
    executor->advance(2s);
    EXPECT_EQ(calls, reported);

    // Nor does a later change; a second watcher shows that there was one to see.
    int witnessed = 0;
    DirectoryWatcher witness({folder}, executor, clock, 0ms, [&] { ++witnessed; });
    test::writeFile(folder / "c", "x");
    ASSERT_TRUE(waitUntil([&] {
        executor->runUntilIdle();
        return witnessed > 0;
    }));
    EXPECT_EQ(calls, reported);
}
