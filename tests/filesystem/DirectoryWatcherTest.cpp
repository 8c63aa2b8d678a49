#include "filesystem/DirectoryWatcher.h"
#include "support/TemporaryDirectory.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace kestrane;
namespace fs = std::filesystem;
using test::waitUntil;

namespace {

struct WatcherTest : ::testing::Test {
    test::TemporaryDirectory temp;
    std::atomic<int> calls{0};

    std::unique_ptr<DirectoryWatcher> watch(std::vector<fs::path> folders, double latency = 0.05) {
        auto watcher = std::make_unique<DirectoryWatcher>(std::move(folders), latency, [this] { ++calls; });
        EXPECT_TRUE(watcher->isRunning());
        return watcher;
    }

    // Makes a change and waits until the watcher has reported one more call.
    bool reports(const std::function<void()>& change) {
        const int before = calls.load();
        change();
        return waitUntil([&] { return calls.load() > before; });
    }
};

}  // namespace

TEST_F(WatcherTest, ReportsChangesAnywhereBelowTheFolders) {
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

TEST_F(WatcherTest, NoticesTheFoldersThemselvesComingAndGoing) {
    const auto apps = temp / "Volumes" / "Disk" / "Applications";
    auto watcher = watch({apps});
    EXPECT_TRUE(reports([&] { fs::create_directories(apps); }));
    EXPECT_TRUE(reports([&] { test::writeFile(apps / "A.app/Contents/Info.plist", "x"); }));
    EXPECT_TRUE(reports([&] { fs::rename(temp / "Volumes" / "Disk", temp / "Volumes" / "Gone"); }));
    EXPECT_TRUE(reports([&] { fs::rename(temp / "Volumes" / "Gone", temp / "Volumes" / "Disk"); }));
    EXPECT_TRUE(reports([&] { test::writeFile(apps / "A.app/Contents/Info.plist", "y"); }));
    EXPECT_TRUE(reports([&] { fs::remove_all(apps); }));
}

TEST_F(WatcherTest, ReportsTheFirstChangeAtOnceAndGathersTheRestOfABurst) {
    const auto folder = temp / "Apps";
    fs::create_directories(folder);
    // A long latency, so the burst below surely falls inside one span.
    auto watcher = watch({folder}, 1.0);
    ASSERT_TRUE(reports([&] { test::writeFile(folder / "first", "x"); }));
    EXPECT_EQ(calls.load(), 1);
    for (int i = 0; i < 20; ++i) test::writeFile(folder / ("file" + std::to_string(i)), "x");
    ASSERT_TRUE(waitUntil([&] { return calls.load() >= 2; }));
    // Once the gathered call has come, one more change gives exactly one more call.
    ASSERT_TRUE(reports([&] { test::writeFile(folder / "last", "x"); }));
    EXPECT_EQ(calls.load(), 3);
}

TEST_F(WatcherTest, StopsWhenDestroyed) {
    const auto folder = temp / "Apps";
    fs::create_directories(folder);
    auto watcher = watch({folder});
    ASSERT_TRUE(reports([&] { test::writeFile(folder / "a", "x"); }));
    watcher.reset();
    const int after = calls.load();
    test::writeFile(folder / "b", "x");
    EXPECT_EQ(calls.load(), after);
}
