/*
 * Drives an AppCatalog through refreshes, subscriptions, source changes, ejected volumes and file
 * system events, over real bundle folders in a temporary directory. The fixture gives the catalog
 * a manual executor, main queue and clock: background work runs when a test runs the executor, and
 * answers arrive when it drains the main queue. Lists sent to a subscriber gather in a shared
 * vector, so tests count publications as well as compare contents. Mounts come from a text that a
 * test swaps at the same moment as it renames the volume's folder, so that the table and the disk
 * agree.
 */
#include "Bundles.h"
#include "KestraneCore/catalog/AppCatalog.h"
#include "filesystem/MountTable.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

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

// The executor is built from the clock, so the clock has to be declared before it. The callbacks
// write into these members, which outlive the catalogs and subscriptions because those are locals
// of the test bodies.
struct AppCatalogTest : ::testing::Test {
    test::TemporaryDirectory temp;
    ManualClock clock;
    std::shared_ptr<test::ManualExecutor> executor = std::make_shared<test::ManualExecutor>(clock);
    test::ManualMainQueue main;
    std::vector<AppCatalog::Records> published;

    // The system prefix and the language are fixed so that results do not depend on the machine.
    // Depth 3 finds a/b/c/X.app but not a/b/c/d/X.app, which the test of the supplemental paths
    // relies on.
    AppScanner scanner(std::vector<fs::path> sources) const {
        AppScanner result(std::move(sources), 3);
        result.systemPrefix = (temp.path() / "System").string() + "/";
        result.languages = [] { return std::vector<std::string>{"en"}; };
        return result;
    }

    // The mount table that the catalog reads: a fixture whose volumes lie below the test's folder.
    std::string mountinfo = fixture("attached.txt");

    std::string fixture(const std::string& name) const {
        std::string text = test::readFile(std::string(KESTRANE_TEST_FIXTURES) + "/mountinfo/" + name);
        const std::string root = temp.path().string();
        // The search resumes behind the inserted root, not at its start, so the replacement text
        // is never searched itself. The 6 is the length of "@ROOT@".
        for (auto at = text.find("@ROOT@"); at != std::string::npos; at = text.find("@ROOT@", at + root.size())) {
            text.replace(at, 6, root);
        }
        return text;
    }

    std::shared_ptr<AppCatalog> catalog(std::vector<fs::path> sources) {
        AppCatalog::Options options;
        // Parses the member afresh at each call, so assigning another text to mountinfo takes
        // effect the next time the catalog asks, without building a new one.
        options.mountPoints = [this] { return std::optional(MountTable::mountPoints(mountinfo)); };
        options.volumeFolders = {(temp / "Volumes").string(), (temp / "media").string(), (temp / "run/media").string()};
        return AppCatalog::create(scanner(std::move(sources)), executor, main, clock, std::move(options));
    }

    // The callback writes into a local, so the queues have to be run before the return. The list
    // stays empty if no answer comes.
    AppCatalog::Records current(AppCatalog& apps) {
        AppCatalog::Records list;
        apps.refresh([&](AppCatalog::Records records) { list = std::move(records); });
        settle();
        return list;
    }

    // Copies each list, so that earlier publications can still be compared after later ones.
    AppCatalog::Subscription subscribe(AppCatalog& catalog) {
        return catalog.updates([this](const AppCatalog::Records& list) { published.push_back(list); });
    }

    // The order matters: jobs on the executor post their results to the main queue, so draining
    // first would leave them undelivered. Time does not move here, so a refresh waiting for its
    // debounce stays pending.
    void settle() {
        executor->runUntilIdle();
        main.drain();
    }
};

}  // namespace

TEST_F(AppCatalogTest, TheFirstRefreshPublishesEvenAnEmptyListAndEqualListsAreNotRepeated) {
    auto apps = catalog({temp / "Applications"});
    auto subscription = subscribe(*apps);
    apps->refresh();
    // The second refresh finds the same empty list as the first and publishes nothing, hence one
    // publication for two refreshes.
    apps->refresh();
    settle();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_TRUE(published[0].empty());
}

TEST_F(AppCatalogTest, SubscribersGetTheCurrentListAtOnceThenOnlyTheNewest) {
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
    // No refresh follows this subscription; the list it receives is the one the catalog already
    // holds.
    auto lateSubscription = apps->updates([&](const AppCatalog::Records& list) { late.push_back(list); });
    settle();
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(pathsOf(late[0]), std::vector<std::string>{(source / "One.app").string()});

    // Two changed lists before the subscriber runs: it sees only the second.
    makeBundle(source / "Two.app", {});
    apps->refresh();
    // Runs the executor without draining the main queue: the list with two apps is computed, but
    // its delivery is still waiting when the list with three apps takes its place.
    executor->runUntilIdle();
    makeBundle(source / "Three.app", {});
    apps->refresh();
    settle();
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late[1].size(), 3u);
    // One.app alone, then the three apps together; the early subscriber skipped the list between
    // them as well.
    EXPECT_EQ(published.size(), 2u);

    // A dropped subscription receives nothing more.
    lateSubscription.cancel();
    makeBundle(source / "Four.app", {});
    apps->refresh();
    settle();
    EXPECT_EQ(late.size(), 2u);
    // The early subscription still works after the other one is cancelled, and gets the list with
    // Four.app.
    EXPECT_EQ(published.size(), 3u);
}

// Both apps lie one folder below the depth limit, so the first list is empty and they can appear
// only as supplemental paths.
TEST_F(AppCatalogTest, SupplementalPathsRefreshOnceAfterTheDebounce) {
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
    // Restarts the wait of 300 ms. The first call came at 0 ms and this one at 200 ms, so the
    // refresh is due at 500 ms and not at 300 ms.
    apps->setSupplementalPaths({(source / "a/b/c/d/Deep.app").string()});
    executor->runUntilIdle();
    // One job and not two: the second call replaced the wait of the first.
    EXPECT_EQ(executor->pendingDelayedJobs(), 1u);
    executor->advance(299ms);
    main.drain();
    // This is 499 ms after the first call. Had its wait survived, a list would have been published
    // at 300 ms.
    EXPECT_EQ(published.size(), 1u);
    executor->advance(1ms);
    main.drain();
    ASSERT_EQ(published.size(), 2u);
    // Other.app is missing because a new set replaces the previous one instead of adding to it.
    EXPECT_EQ(pathsOf(published[1]), std::vector<std::string>{(source / "a/b/c/d/Deep.app").string()});

    // The same set again asks for nothing.
    apps->setSupplementalPaths({(source / "a/b/c/d/Deep.app").string(), (source / "a/b/c/d/Deep.app").string()});
    executor->runUntilIdle();
    // The path given twice counts once, so the set equals the current one and no wait begins.
    EXPECT_EQ(executor->pendingDelayedJobs(), 0u);
}

TEST_F(AppCatalogTest, SetSourcesRescansOnlyWhenTheListDiffers) {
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

    // C.app is on disk but in no published list, so a needless rescan would show up as a second
    // publication.
    makeBundle(first / "C.app", {});
    apps->setSources({first, second});
    settle();
    EXPECT_EQ(published.size(), 1u);

    // The order of the sources is part of the list: the same two folders swapped count as a
    // change, and the records follow the new order, with B.app from the second folder first. The
    // rescan also picks up C.app.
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

TEST_F(AppCatalogTest, AppsOnAnEjectedVolumeStayUnavailable) {
    // A disk mounted straight below the volume folder, with no user folder between.
    const auto volume = temp / "media" / "usb0";
    const auto local = temp / "Applications";
    makeBundle(volume / "Apps" / "Game.app", {});
    makeBundle(local / "Mail.app", {});
    auto apps = catalog({local, volume / "Apps"});
    const std::string game = (volume / "Apps" / "Game.app").string();
    const std::string mail = (local / "Mail.app").string();
    ASSERT_EQ(pathsOf(current(*apps)), (std::vector<std::string>{mail, game}));

    // An eject takes both steps, since the mount point leaves the table and its files leave the
    // disk. With only the files gone, the volume would still count as mounted and its app would be
    // dropped.
    auto eject = [&] {
        fs::rename(volume, temp / "Unplugged");
        mountinfo = fixture("ejected.txt");
    };
    auto plugIn = [&] {
        fs::rename(temp / "Unplugged", volume);
        mountinfo = fixture("attached.txt");
    };
    eject();
    // The second round starts from a record that is already unavailable, so it shows that such a
    // record is carried from one refresh to the next and not just kept once.
    for (int refresh = 0; refresh < 2; ++refresh) {
        const auto list = current(*apps);
        ASSERT_EQ(pathsOf(list), (std::vector<std::string>{mail, game}));
        EXPECT_TRUE(list[0].isAvailable);
        EXPECT_FALSE(list[1].isAvailable);
    }
    std::optional<std::string> named;
    apps->volumeRoot(game, [&](std::optional<std::string> root) { named = std::move(root); });
    settle();
    EXPECT_EQ(named, volume.string());  // the volume it was found on, though it is gone
    plugIn();
    // The app is found again at its old path, and its record becomes available without a change of
    // sources.
    EXPECT_TRUE(current(*apps)[1].isAvailable);

    // Out of the sources while ejected: still kept, until the disk returns without it.
    eject();
    apps->setSources({local});
    settle();
    const auto kept = current(*apps);
    ASSERT_EQ(pathsOf(kept), (std::vector<std::string>{mail, game}));
    EXPECT_FALSE(kept[1].isAvailable);
    plugIn();
    // With the disk mounted again, nothing speaks for keeping the record: its folder is no longer
    // a source, so the scan does not find it.
    EXPECT_EQ(pathsOf(current(*apps)), std::vector<std::string>{mail});

    // An app that vanishes from a disk that is still there, or from elsewhere, goes at once.
    apps->setSources({local, volume / "Apps"});
    settle();
    ASSERT_EQ(current(*apps).size(), 2u);
    fs::remove_all(volume / "Apps" / "Game.app");
    fs::remove_all(local / "Mail.app");
    EXPECT_TRUE(current(*apps).empty());
}

TEST_F(AppCatalogTest, TheVolumeOfAnAppIsTheMountThatHoldsIt) {
    // A plain folder below the volume folder, a disk, and a second disk mounted inside it.
    const auto folder = temp / "Volumes" / "Folder";
    const auto disk = temp / "media" / "ann" / "Disk";
    const auto inner = disk / "inner";
    makeBundle(folder / "Local.app", {});
    makeBundle(disk / "Outer.app", {});
    makeBundle(disk / "Gone.app", {});
    makeBundle(inner / "Inner.app", {});
    // The third source lies inside the second, yet the list has four records: Inner.app is reached
    // from both and counted once.
    auto apps = catalog({folder, disk, inner});
    ASSERT_EQ(current(*apps).size(), 4u);

    // Deleted while everything is attached: they leave at once.
    fs::remove_all(folder / "Local.app");
    fs::remove_all(disk / "Gone.app");
    EXPECT_EQ(pathsOf(current(*apps)),
              (std::vector<std::string>{(disk / "Outer.app").string(), (inner / "Inner.app").string()}));

    // The inner disk ejected, the outer one still there.
    fs::rename(inner, temp / "Unplugged");
    mountinfo = fixture("ejected.txt");
    // The path of Inner.app lies below both disks, and the innermost mount decides. If the outer
    // disk counted as its volume, Inner.app would be treated as deleted, because that disk is
    // still attached.
    const auto list = current(*apps);
    ASSERT_EQ(pathsOf(list), (std::vector<std::string>{(disk / "Outer.app").string(), (inner / "Inner.app").string()}));
    EXPECT_TRUE(list[0].isAvailable);
    EXPECT_FALSE(list[1].isAvailable);
    // The outer disk is attached, so its app is dropped at once, while the app of the ejected
    // inner disk stays.
    fs::remove_all(disk / "Outer.app");
    EXPECT_EQ(pathsOf(current(*apps)), std::vector<std::string>{(inner / "Inner.app").string()});
}

// Without a table, the existence of the volume's folder decides. A missing folder means ejected,
// and the record is kept as unavailable; an existing one means mounted, and an app not found in it
// is gone.
TEST_F(AppCatalogTest, WithoutAMountTableAVolumeFolderThatExistsCountsAsMounted) {
    const auto volume = temp / "media" / "usb0";
    makeBundle(volume / "Game.app", {});
    AppCatalog::Options options;
    bool readable = true;
    options.mountPoints = [&]() -> std::optional<std::vector<std::string>> {
        if (readable) return MountTable::mountPoints(fixture("attached.txt"));
        return std::nullopt;
    };
    options.volumeFolders = {(temp / "media").string()};
    auto apps = AppCatalog::create(scanner({volume}), executor, main, clock, options);
    ASSERT_EQ(current(*apps).size(), 1u);
    readable = false;
    fs::rename(volume, temp / "Unplugged");
    EXPECT_FALSE(current(*apps).at(0).isAvailable);
    // The new folder is empty, so the volume counts as present and Game.app as deleted from it.
    fs::create_directories(volume);
    EXPECT_TRUE(current(*apps).empty());
}

TEST_F(AppCatalogTest, NothingRunsOrAnswersOnceTheCatalogIsGone) {
    const auto source = temp / "Applications";
    makeBundle(source / "One.app", {});
    auto apps = catalog({source});
    auto subscription = subscribe(*apps);
    apps->start();
    settle();
    ASSERT_EQ(published.size(), 1u);

    // A refresh waiting for its debounce, an operation not yet run, one whose answer is on its way.
    bool answered = false;
    apps->setSupplementalPaths({(source / "One.app").string()});
    apps->refresh([&](AppCatalog::Records) { answered = true; });
    // Runs the refresh above but leaves its answer in the main queue. The supplemental paths keep
    // their delayed job, as no time passes.
    executor->runUntilIdle();
    // This request and the refresh below are queued on the executor and have not run when the
    // catalog goes away.
    apps->records([&](AppCatalog::Records) { answered = true; });
    makeBundle(source / "Two.app", {});
    apps->refresh();
    ASSERT_EQ(executor->pendingDelayedJobs(), 1u);
    // Gives up the test's reference before any of the waiting work goes on. The ten seconds that
    // follow are far longer than the debounce, so the delayed job comes due as well.
    apps.reset();
    executor->advance(10s);
    main.drain();
    EXPECT_FALSE(answered);
    EXPECT_EQ(published.size(), 1u);
}

TEST_F(AppCatalogTest, InstallsUpdatesAndRemovalsReachTheRunningCatalog) {
    // Real inotify, so the waits for the kernel's events are bounded; the catalog's and the
    // watcher's time moves only as the test says.
    const auto source = temp / "Applications";
    fs::create_directories(source);
    auto apps = catalog({source});
    auto subscription = subscribe(*apps);
    // Each round moves the manual time by 100 ms and delivers what is ready, while waitUntil gives
    // the kernel real time to report events. The emptiness check has to come first, because back()
    // on an empty vector is undefined.
    auto latest = [&](const std::function<bool(const AppCatalog::Records&)>& condition) {
        return test::waitUntil([&] {
            executor->advance(100ms);
            main.drain();
            return !published.empty() && condition(published.back());
        });
    };
    apps->start();
    ASSERT_TRUE(latest([](const auto& list) { return list.empty(); }));

    // Installed the usual way: built elsewhere, then moved in.
    makeBundle(temp / "staging" / "Notes.app", {{"CFBundleName", "Notes"}});
    // A rename puts the finished bundle into the source in one step, so the watcher does not meet
    // a half-written one.
    fs::rename(temp / "staging" / "Notes.app", source / "Notes.app");
    ASSERT_TRUE(latest([](const auto& list) { return list.size() == 1 && list[0].bundleName == "Notes"; }));

    // Writes into the installed bundle this time, so the change lies below the source folder and
    // not in its own entries.
    makeBundle(source / "Notes.app", {{"CFBundleName", "Notizen"}});
    ASSERT_TRUE(latest([](const auto& list) { return list.size() == 1 && list[0].bundleName == "Notizen"; }));

    fs::remove_all(source / "Notes.app");
    ASSERT_TRUE(latest([](const auto& list) { return list.empty(); }));

    // A burst of installs gives one refresh with all of them: none runs before the debounce.
    executor->advance(10s);
    const std::size_t before = published.size();
    for (int i = 0; i < 10; ++i) {
        const auto name = "App" + std::to_string(i) + ".app";
        makeBundle(temp / "staging" / name, {});
        fs::rename(temp / "staging" / name, source / name);
    }
    ASSERT_TRUE(latest([](const auto& list) { return list.size() == 10; }));
    executor->advance(10s);
    main.drain();
    // Ten installs add one publication. A refresh for each move would have published lists of one,
    // two and more apps on the way.
    EXPECT_EQ(published.size(), before + 1);
}

TEST_F(AppCatalogTest, DesktopEntriesJoinTheBundlesAndAreWatched) {
    // Real inotify, so the waits for the kernel's events are bounded; the catalog's time moves
    // only as the test says.
    const auto source = temp / "Applications";
    const auto home = temp / "home" / "applications";
    const auto system = temp / "system" / "applications";
    makeBundle(source / "Notes.app", {{"CFBundleName", "Notes"}});
    test::writeFile(system / "org.example.Files.desktop",
                    "[Desktop Entry]\nType=Application\nName=Files\nExec=files\n");
    // The fourth line has no equals sign, which is the error expected at the end of the test.
    test::writeFile(system / "broken.desktop", "[Desktop Entry]\nType=Application\nName=Broken\nExec broken\n");
    AppCatalog::Options options;
    options.mountPoints = [this] { return std::optional(MountTable::mountPoints(mountinfo)); };
    // The user's folder comes before the system's, which lets an entry there stand in for the
    // system's entry of the same name.
    DesktopEntryScanner entries({{home, false}, {system, true}}, {"GNOME"});
    entries.languages = [] { return std::vector<std::string>{"de"}; };
    options.desktopEntries = entries;
    std::vector<std::string> broken;
    // Captures a local by reference, so the vector is declared before the catalog and destroyed
    // after it.
    options.onBrokenEntry = [&](const std::string& path, const std::string& reason) {
        broken.push_back(fs::path(path).filename().string() + ": " + reason);
    };
    auto apps = AppCatalog::create(scanner({source}), executor, main, clock, std::move(options));
    auto subscription = subscribe(*apps);
    auto names = [](const AppCatalog::Records& list) {
        std::vector<std::string> result;
        for (const auto& record : list) result.push_back(record.displayName);
        return result;
    };
    // Compares the whole list in order, so it also checks that bundles come before desktop entries
    // and where a new entry is sorted in.
    auto latest = [&](std::vector<std::string> expected) {
        return test::waitUntil([&] {
            executor->advance(100ms);
            main.drain();
            return !published.empty() && names(published.back()) == expected;
        });
    };
    apps->start();
    ASSERT_TRUE(latest({"Notes", "Files"}));

    // Installed by a package, in a subfolder: its German name, at once.
    test::writeFile(temp / "staging.desktop",
                    "[Desktop Entry]\nType=Application\nName=Editor\nName[de]=Bearbeiter\nExec=ed\n");
    fs::create_directories(system / "kde");
    // Creating the folder and moving the entry into it are separate steps, so the new subfolder
    // has to be noticed too.
    fs::rename(temp / "staging.desktop", system / "kde" / "editor.desktop");
    ASSERT_TRUE(latest({"Notes", "Bearbeiter", "Files"}));  // "kde" sorts before "org…"
    // The identifier is built from the path below the applications folder, with a hyphen for the
    // slash: kde/editor.desktop gives "kde-editor".
    EXPECT_EQ(published.back()[1].identity.bundleID, "kde-editor");

    // The user hides one with an entry of their own.
    test::writeFile(home / "org.example.Files.desktop", "[Desktop Entry]\nHidden=true\n");
    ASSERT_TRUE(latest({"Notes", "Bearbeiter"}));

    fs::remove(system / "kde" / "editor.desktop");
    ASSERT_TRUE(latest({"Notes"}));
    settle();
    // The broken entry was there through each refresh of this test, yet it is reported once.
    EXPECT_EQ(broken, std::vector<std::string>{"broken.desktop: line 4: a line that is neither a key nor a group"});
}
