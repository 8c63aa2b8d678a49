#include "Bundles.h"
#include "KestraneCore/AppCatalog.h"
#include "filesystem/MountTable.h"
#include "foundation/SerialExecutor.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace kestrane;
using test::makeBundle;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::vector<std::string> pathsOf(const AppCatalog::Records& records) {
    std::vector<std::string> result;
    for (const auto& record : records) result.push_back(record.identity.path);
    return result;
}

struct CatalogTest : ::testing::Test {
    test::TemporaryDirectory temp;
    ManualClock clock;
    std::shared_ptr<test::ManualExecutor> executor = std::make_shared<test::ManualExecutor>(clock);
    test::ManualMainQueue main;
    std::vector<AppCatalog::Records> published;

    AppScanner scanner(std::vector<fs::path> sources) const {
        AppScanner result(std::move(sources), 3);
        result.systemPrefix = (temp.path() / "System").string() + "/";
        result.languages = [] { return std::vector<std::string>{"en"}; };
        return result;
    }

    std::shared_ptr<AppCatalog> catalog(std::vector<fs::path> sources,
                                        AppCatalog::IsMountedFunction isMounted = AppCatalog::defaultIsMounted) {
        return AppCatalog::create(scanner(std::move(sources)), executor, main, &AppCatalog::volumeRoot,
                                  std::move(isMounted));
    }

    AppCatalog::Subscription subscribe(AppCatalog& catalog) {
        return catalog.updates([this](const AppCatalog::Records& list) { published.push_back(list); });
    }

    void settle() {
        executor->runUntilIdle();
        main.drain();
    }
};

}  // namespace

TEST(AppCatalogVolumes, VolumeRootNamesTheVolumeOfAPath) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"/Volumes/Disk/Apps/X.app", "/Volumes/Disk"},
        {"/Volumes/Disk", "/Volumes/Disk"},
        {"/Volumes", std::nullopt},
        {"/volumes/Disk/X.app", std::nullopt},
        {"/Applications/X.app", std::nullopt},
        {"/media/ann/USB/X.app", "/media/ann/USB"},
        {"/media/ann", std::nullopt},
        {"/run/media/ann/USB/Apps/X.app", "/run/media/ann/USB"},
        {"/run/media/ann", std::nullopt},
        {"relative/Volumes/Disk", std::nullopt},
    };
    for (const auto& [path, root] : cases) EXPECT_EQ(AppCatalog::volumeRoot(path), root) << path;
}

TEST(AppCatalogVolumes, TheMountTableListsMountPointsWithTheirEscapesUndone) {
    const std::string mountinfo =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 8:17 / /media/ann/My\\040Disk rw,nosuid shared:20 - vfat /dev/sdb1 rw\n"
        "41 22 0:35 / /run/media/ann/USB rw - exfat /dev/sdc1 rw\n"
        "garbage\n";
    EXPECT_EQ(MountTable::mountPoints(mountinfo),
              (std::vector<std::string>{"/", "/media/ann/My Disk", "/run/media/ann/USB"}));
    EXPECT_TRUE(MountTable::isMounted("/"));
    EXPECT_TRUE(MountTable::isMounted("/proc"));
    EXPECT_FALSE(MountTable::isMounted("/Volumes/Surely Not Mounted Here"));
}

TEST_F(CatalogTest, TheFirstRefreshPublishesEvenAnEmptyListAndEqualListsAreNotRepeated) {
    auto apps = catalog({temp / "Applications"});
    auto subscription = subscribe(*apps);
    apps->refresh();
    apps->refresh();
    settle();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_TRUE(published[0].empty());
}

TEST_F(CatalogTest, SubscribersGetTheCurrentListAtOnceThenOnlyTheNewest) {
    const auto source = temp / "Applications";
    makeBundle(source / "One.app", {});
    auto apps = catalog({source});
    auto early = subscribe(*apps);
    settle();
    EXPECT_TRUE(published.empty());  // nothing before the first refresh
    apps->start();
    settle();
    ASSERT_EQ(published.size(), 1u);

    std::vector<AppCatalog::Records> late;
    auto lateSubscription = apps->updates([&](const AppCatalog::Records& list) { late.push_back(list); });
    settle();
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(pathsOf(late[0]), std::vector<std::string>{(source / "One.app").string()});

    // Two changed lists before the subscriber runs: it sees only the second.
    makeBundle(source / "Two.app", {});
    apps->refresh();
    executor->runUntilIdle();
    makeBundle(source / "Three.app", {});
    apps->refresh();
    settle();
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late[1].size(), 3u);
    EXPECT_EQ(published.size(), 2u);

    // A dropped subscription receives nothing more.
    lateSubscription.cancel();
    makeBundle(source / "Four.app", {});
    apps->refresh();
    settle();
    EXPECT_EQ(late.size(), 2u);
    EXPECT_EQ(published.size(), 3u);
}

TEST_F(CatalogTest, SupplementalPathsRefreshOnceAfterTheDebounce) {
    const auto source = temp / "Applications";
    makeBundle(source / "a" / "b" / "c" / "d" / "Deep.app", {});
    makeBundle(source / "a" / "b" / "c" / "d" / "Other.app", {});
    auto apps = catalog({source});
    auto subscription = subscribe(*apps);
    apps->refresh();
    settle();
    ASSERT_EQ(published.size(), 1u);

    apps->setSupplementalPaths({(source / "a/b/c/d/Other.app").string()});
    executor->advance(200ms);
    apps->setSupplementalPaths({(source / "a/b/c/d/Deep.app").string()});
    executor->runUntilIdle();
    EXPECT_EQ(executor->pendingDelayedJobs(), 1u);
    executor->advance(299ms);
    main.drain();
    EXPECT_EQ(published.size(), 1u);
    executor->advance(1ms);
    main.drain();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(pathsOf(published[1]), std::vector<std::string>{(source / "a/b/c/d/Deep.app").string()});

    // The same set again asks for nothing.
    apps->setSupplementalPaths({(source / "a/b/c/d/Deep.app").string(), (source / "a/b/c/d/Deep.app").string()});
    executor->runUntilIdle();
    EXPECT_EQ(executor->pendingDelayedJobs(), 0u);
}

TEST_F(CatalogTest, SetSourcesRescansOnlyWhenTheListDiffers) {
    const auto first = temp / "First";
    const auto second = temp / "Second";
    makeBundle(first / "A.app", {});
    makeBundle(second / "B.app", {});
    auto apps = catalog({first, second});
    auto subscription = subscribe(*apps);
    apps->start();
    apps->start();  // a second start neither scans nor watches again
    settle();
    ASSERT_EQ(published.size(), 1u);

    makeBundle(first / "C.app", {});
    apps->setSources({first, second});
    settle();
    EXPECT_EQ(published.size(), 1u);

    apps->setSources({second, first});
    settle();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(pathsOf(published[1]), (std::vector<std::string>{(second / "B.app").string(), (first / "A.app").string(),
                                                               (first / "C.app").string()}));
    std::vector<fs::path> sources;
    apps->sources([&](std::vector<fs::path> list) { sources = std::move(list); });
    settle();
    EXPECT_EQ(sources, (std::vector<fs::path>{second, first}));
}

TEST_F(CatalogTest, AppsOnAnEjectedVolumeStayUnavailable) {
    // The test's own volume folder stands in for "/Volumes".
    const auto volume = temp / "Volumes" / "Disk";
    const auto local = temp / "Applications";
    makeBundle(volume / "Apps" / "Game.app", {});
    makeBundle(local / "Mail.app", {});
    auto mounted = std::make_shared<std::atomic<bool>>(true);
    const std::string volumes = (temp / "Volumes").string() + "/";
    auto apps = AppCatalog::create(
        scanner({local, volume / "Apps"}), executor, main,
        [volumes](const std::string& path) -> std::optional<std::string> {
            if (path.rfind(volumes, 0) != 0) return std::nullopt;
            return volumes + path.substr(volumes.size(), path.find('/', volumes.size()) - volumes.size());
        },
        [mounted, volume](const std::string& root) { return root == volume.string() && mounted->load(); });
    auto current = [&] {
        AppCatalog::Records list;
        apps->refresh([&](AppCatalog::Records records) { list = std::move(records); });
        settle();
        return list;
    };
    const std::string game = (volume / "Apps" / "Game.app").string();
    const std::string mail = (local / "Mail.app").string();
    ASSERT_EQ(pathsOf(current()), (std::vector<std::string>{mail, game}));

    auto eject = [&] {
        fs::rename(volume, temp / "Unplugged");
        mounted->store(false);
    };
    auto plugIn = [&] {
        fs::rename(temp / "Unplugged", volume);
        mounted->store(true);
    };
    eject();
    for (int refresh = 0; refresh < 2; ++refresh) {
        const auto list = current();
        ASSERT_EQ(pathsOf(list), (std::vector<std::string>{mail, game}));
        EXPECT_TRUE(list[0].isAvailable);
        EXPECT_FALSE(list[1].isAvailable);
    }
    plugIn();
    EXPECT_TRUE(current()[1].isAvailable);

    // Out of the sources while ejected: still kept, until the disk returns without it.
    eject();
    apps->setSources({local});
    settle();
    const auto kept = current();
    ASSERT_EQ(pathsOf(kept), (std::vector<std::string>{mail, game}));
    EXPECT_FALSE(kept[1].isAvailable);
    plugIn();
    EXPECT_EQ(pathsOf(current()), std::vector<std::string>{mail});

    // An app that vanishes from a disk that is still there, or from elsewhere, goes at once.
    apps->setSources({local, volume / "Apps"});
    settle();
    ASSERT_EQ(current().size(), 2u);
    fs::remove_all(volume / "Apps" / "Game.app");
    fs::remove_all(local / "Mail.app");
    EXPECT_TRUE(current().empty());
}

TEST(AppCatalogWatching, InstallsUpdatesAndRemovalsReachTheRunningCatalog) {
    test::TemporaryDirectory temp;
    const auto source = temp / "Applications";
    fs::create_directories(source);
    test::ManualMainQueue main;  // outlives the executor, whose last jobs may post to it
    auto executor = std::make_shared<SerialExecutor>("catalog");
    AppScanner scanner({source}, 3);
    scanner.languages = [] { return std::vector<std::string>{"en"}; };
    AppCatalog::Options options;
    options.watcherLatency = 0.2;
    options.debounce = 100ms;
    auto apps = AppCatalog::create(scanner, executor, main, &AppCatalog::volumeRoot, AppCatalog::defaultIsMounted, options);

    std::mutex mutex;
    std::vector<AppCatalog::Records> published;
    auto subscription = apps->updates([&](const AppCatalog::Records& list) {
        std::lock_guard lock(mutex);
        published.push_back(list);
    });
    auto latest = [&](const std::function<bool(const AppCatalog::Records&)>& condition) {
        return test::waitUntil([&] {
            main.drain();
            std::lock_guard lock(mutex);
            return !published.empty() && condition(published.back());
        });
    };
    apps->start();
    ASSERT_TRUE(latest([](const auto& list) { return list.empty(); }));

    // Installed the usual way: built elsewhere, then moved in.
    makeBundle(temp / "staging" / "Notes.app", {{"CFBundleName", "Notes"}});
    fs::rename(temp / "staging" / "Notes.app", source / "Notes.app");
    ASSERT_TRUE(latest([](const auto& list) { return list.size() == 1 && list[0].bundleName == "Notes"; }));

    makeBundle(source / "Notes.app", {{"CFBundleName", "Notizen"}});
    ASSERT_TRUE(latest([](const auto& list) { return list.size() == 1 && list[0].bundleName == "Notizen"; }));

    fs::remove_all(source / "Notes.app");
    ASSERT_TRUE(latest([](const auto& list) { return list.empty(); }));

    // A burst of installs gives one refresh with all of them.
    const std::size_t before = [&] {
        std::lock_guard lock(mutex);
        return published.size();
    }();
    for (int i = 0; i < 10; ++i) {
        const auto name = "App" + std::to_string(i) + ".app";
        makeBundle(temp / "staging" / name, {});
        fs::rename(temp / "staging" / name, source / name);
    }
    ASSERT_TRUE(latest([](const auto& list) { return list.size() == 10; }));
    executor->drain();
    main.drain();
    std::lock_guard lock(mutex);
    EXPECT_EQ(published.size(), before + 1);
}
