/*
 * Drives the uninstall model without its sheet: how it groups the app with its leftovers, shortens
 * paths, adds up sizes and lists what is chosen. Measuring runs as jobs on a worker. With the
 * manual executor nothing is measured until a test runs it, and a result shows in the groups only
 * after the posted Qt events are delivered. One test uses a real thread pool instead, to let go of
 * the model and the pool while a folder is being walked.
 */
#include "UninstallTestSupport.h"
#include "support/TemporaryDirectory.h"
#include "support/Wait.h"

#include "foundation/ThreadPool.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestrane;
using Category = UninstallPlanner::Category;
namespace fs = std::filesystem;

namespace {

class UninstallModelTest : public ::testing::Test {
protected:
    UninstallModelTest() { test::ensureApplication<QApplication>(); }
    // Must stay above worker, whose initialiser uses it: members are built in the order of their
    // declaration.
    ManualClock clock;
    std::shared_ptr<test::ManualExecutor> worker = std::make_shared<test::ManualExecutor>(clock);
};

}  // namespace

TEST_F(UninstallModelTest, ShownPathsAbbreviateTheHomeByWholeComponents) {
    struct Case {
        QString home;
        std::string path;
        QString shown;
    };
    // A slash at the end of the home changes nothing. "/home/alice" begins with "/home/al" but is
    // another folder, only the home at the start is replaced, and letter case counts. A home of
    // "/" or an empty one shortens nothing.
    const std::vector<Case> cases = {
        {"/home/al", "/home/al/.cache/x", "~/.cache/x"},
        {"/home/al/", "/home/al/.cache/x", "~/.cache/x"},
        {"/home/al", "/home/alice/x", "/home/alice/x"},
        {"/home/al", "/home/al/mnt/home/al/x", "~/mnt/home/al/x"},
        {"/home/Al", "/home/al/x", "/home/al/x"},
        {"/", "/home/al/x", "/home/al/x"},
        {"", "/home/al/x", "/home/al/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home.toStdString() + " " + c.path);
        const UninstallModel model(test::exampleRecord("/opt/Example.app"), {{c.path, Category::caches}}, false, c.home,
                                   worker);
        // The app's own group comes first, so the single leftover is in group 1.
        ASSERT_EQ(model.groups().size(), 2u);
        EXPECT_EQ(model.groups()[1].items[0].path, c.shown);
        EXPECT_EQ(model.groups()[0].items[0].path, "/opt/Example.app");
    }
}

TEST_F(UninstallModelTest, GroupsInCategoryOrderWithTheirEntriesInTheirOrder) {
    const std::vector<UninstallPlanner::Leftover> leftovers = {
        {"/h/Logs/a", Category::logs},
        {"/h/Caches/b/", Category::caches},  // a trailing slash is not part of the path
        {"/h/Caches/c\xFF", Category::caches},
        {"/h/Logs/d", Category::logs},
    };
    const UninstallModel model(test::exampleRecord("/Applications/Example.app"), leftovers, true, "/h", worker);
    const auto& groups = model.groups();
    // The logs are given first yet come last, as the category decides the order. Categories
    // without leftovers get no group, which is why the ids jump from 1 to 7.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].id, -1);
    EXPECT_EQ(groups[0].title, "Application");
    EXPECT_EQ(groups[1].id, 1);
    EXPECT_EQ(groups[1].title, "Cached Files");
    EXPECT_EQ(groups[2].id, 7);
    EXPECT_EQ(groups[2].title, "Logs");
    // With its slash the path would have an empty file name, so the title "b" depends on the slash
    // being dropped.
    EXPECT_EQ(groups[1].items[0].url, fs::path("/h/Caches/b"));
    EXPECT_EQ(groups[1].items[0].title, "b");
    EXPECT_EQ(groups[1].items[0].path, "~/Caches/b");
    // A name that is not UTF-8: shown lossily, moved by its bytes.
    EXPECT_EQ(groups[1].items[1].url.string(), "/h/Caches/c\xFF");
    // The byte FF becomes a replacement character, so the title cannot be turned back into the
    // path. Only url still names the file.
    EXPECT_EQ(groups[1].items[1].title, QString::fromUtf8("c\xFF"));
    EXPECT_EQ(groups[2].items[0].title, "a");
    EXPECT_EQ(groups[2].items[1].title, "d");
    EXPECT_TRUE(model.needsAdministrator());
    for (const auto& group : groups) EXPECT_TRUE(group.expanded);
    // Leftovers start unchecked, so at first the app alone is chosen.
    EXPECT_EQ(model.chosen(), (std::vector<fs::path>{"/Applications/Example.app"}));

    const UninstallModel alone(test::exampleRecord("/a/Example.app"), {}, false, "", worker);
    EXPECT_EQ(alone.groups().size(), 1u);
}

TEST_F(UninstallModelTest, ChosenSizeCountsCheckedMeasuredEntriesOnly) {
    test::TemporaryDirectory temp;
    test::writeFile(temp / "Example.app" / "bin", std::string(4096, 'a'));
    test::writeFile(temp / "cache", std::string(8192, 'c'));
    test::writeFile(temp / "log", std::string(4096, 'l'));
    UninstallModel model(test::exampleRecord((temp / "Example.app").string()),
                         {{temp / "cache", Category::caches}, {temp / "log", Category::logs}}, false, "", worker);
    int changes = 0;
    QObject::connect(&model, &UninstallModel::groupsChanged, [&] { ++changes; });
    EXPECT_EQ(model.chosenSize(), 0);
    // The first argument is the position in groups(), not the group's id: the logs are at 2 here,
    // while their id is 7.
    model.setChecked(2, 0, true);  // the log, not measured yet: nothing added
    EXPECT_EQ(model.chosenSize(), 0);
    bool done = false;
    model.measure([&] { done = true; });
    // One entry at a time, the app first.
    EXPECT_EQ(worker->runUntilIdle(), 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(model.groups()[0].items[0].size, std::optional<std::int64_t>(4096));
    EXPECT_FALSE(model.groups()[1].items[0].size);
    EXPECT_EQ(model.chosenSize(), 4096);
    test::drain(*worker);
    EXPECT_TRUE(done);
    EXPECT_EQ(model.groups()[1].items[0].size, std::optional<std::int64_t>(8192));
    // The app and the log, 4096 each. The cache is measured by now but not checked, so its 8192
    // stays out.
    EXPECT_EQ(model.chosenSize(), 4096 + 4096);
    model.setChecked(0, 0, false);
    EXPECT_EQ(model.chosenSize(), 4096);
    EXPECT_EQ(model.chosen(), (std::vector<fs::path>{temp / "log"}));
    model.setChecked(2, 0, false);
    EXPECT_TRUE(model.chosen().empty());
    // Missing files measure 0, not "unknown".
    UninstallModel gone(test::exampleRecord((temp / "Gone.app").string()), {}, false, "", worker);
    gone.measure();
    test::drain(*worker);
    EXPECT_EQ(gone.groups()[0].items[0].size, std::optional<std::int64_t>(0));
    // A lower bound: three calls of setChecked and three measured entries lie behind it, and the
    // exact number of signals is left open.
    EXPECT_GE(changes, 5);
}

TEST_F(UninstallModelTest, ClosingOrQuittingStopsMeasuringADeepTree) {
    // A deep chain of folders in memory where there is a tmpfs (removing it from a disk that
    // discards each freed block takes long).
    fs::path base = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
    // mkdtemp writes the final name over the X's, so it needs a buffer it may change.
    std::string name = (base / "kestrane-measure-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    const fs::path root = name;
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    // Each level is made relative to the open folder above it. As a path, 20000 levels of "/d"
    // would take 40000 bytes, far more than the 4096 Linux accepts in one call. If a level fails,
    // fd becomes -1 and the loop ends.
    for (int i = 0; i < 20000 && fd >= 0; ++i) {
        ::mkdirat(fd, "d", 0755);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    if (fd >= 0) ::close(fd);
    {
        auto pool = std::make_shared<ThreadPool>("measure", 1);
        auto model = std::make_unique<UninstallModel>(test::exampleRecord(root.string()),
                                                      std::vector<UninstallPlanner::Leftover>{}, false, "", pool);
        model->measure();
        model->stopMeasuring();
        // Measuring counts as over at once, even if the worker is still inside the tree.
        EXPECT_FALSE(model->isMeasuring());
        model->measure();  // stopped for good
        model.reset();     // the sheet and the uninstaller let go while the walk runs
        pool.reset();      // quitting: the worker ends at its next folder
    }
    // Delivers what the worker may have posted for the model, which no longer exists by now.
    QCoreApplication::sendPostedEvents();
    // Remove the chain one open folder at a time.
    fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    int levels = 0;
    // Goes down to the deepest folder and counts the levels, keeping just that folder open.
    for (int next; fd >= 0 && (next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY)) >= 0; ++levels) {
        ::close(fd);
        fd = next;
    }
    // Climbs back, removing each folder from its parent once it is empty. With 3 levels, the first
    // turn opens the second folder and removes the third, and the last turn ends at the root.
    for (; levels > 0 && fd >= 0; --levels) {
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = parent;
        ::unlinkat(fd, "d", AT_REMOVEDIR);
    }
    if (fd >= 0) ::close(fd);
    // Removes an empty folder only, and throws if part of the chain is left.
    fs::remove(root);
}

// A desktop entry's program is the app too: it joins the entry in the app's group, checked, and
// is chosen right after it.
TEST_F(UninstallModelTest, TheProgramOfAnEntryJoinsItInTheAppsGroupChecked) {
    AppRecord record = test::exampleRecord("/h/.local/share/applications/mytool.desktop");
    // The last argument lists the programs that belong to the entry. They go into the app's group,
    // while the cache gets a group of its own.
    const UninstallModel model(record, {{"/h/.cache/mytool", Category::caches}}, false, "/h", worker,
                               {"/h/.local/bin/mytool"});
    ASSERT_EQ(model.groups().size(), 2u);
    const auto& app = model.groups()[0];
    EXPECT_EQ(app.id, -1);
    ASSERT_EQ(app.items.size(), 2u);
    EXPECT_EQ(app.items[1].url, "/h/.local/bin/mytool");
    EXPECT_EQ(app.items[1].title, "mytool");
    EXPECT_EQ(app.items[1].path, "~/.local/bin/mytool");
    EXPECT_TRUE(app.items[1].checked);
    // The cache is missing here because leftovers start unchecked, unlike the program.
    EXPECT_EQ(model.chosen(),
              (std::vector<fs::path>{"/h/.local/share/applications/mytool.desktop", "/h/.local/bin/mytool"}));
}
