/*
 * Runs whole uninstalls against a temporary home, with the outside effects of Uninstaller replaced
 * by recorders in the fixture. A test begins an uninstall, lets settle() finish the listing,
 * clicks in the sheet, and settles again to carry the request to the fake Trash and its answer
 * back. Worker and main-thread jobs wait in queues on the test's own thread, so a test can change
 * processes, files or failing between two steps. The tests of the separate workers and of the
 * interrupted uninstall move real files, and therefore point HOME and XDG_DATA_HOME into the
 * temporary folder first.
 */
#include "UninstallTestSupport.h"
#include "support/PseudoTranslation.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include "Kestrane/uninstall/Uninstaller.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <future>
#include <thread>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// Every folder writable except those named: the verdict without real permissions.
class FakeFiles final : public UninstallPlanner::FileManager {
public:
    // Compared as exact strings, without normalising, so an entry must be spelled just as the path
    // that is asked about.
    std::set<std::string> closed;
    // Hands the path back unresolved, so paths in requests and alerts compare equal to those the
    // tests build from temp.
    std::optional<std::string> resolvingSymbolicLinks(const std::string& path) const override { return path; }
    bool fileExists(const std::string& path) const override { return fs::exists(path); }
    bool isWritable(const std::string& path) const override { return !closed.contains(path); }
    // Answers even for a path that does not exist; in this fake only fileExists tells a missing
    // file.
    std::optional<Status> status(const std::string& path, bool) const override {
        return Status{0, false, fs::is_directory(path)};
    }
    // Fixed, so that the outcome does not depend on the account that runs the tests.
    std::uint32_t currentUser() const override { return 0; }
};

// The lambdas in services() capture this, so whatever holds them must not run them after the
// fixture is gone.
class UninstallerTest : public ::testing::Test {
protected:
    // The application object has to exist before the first widget is made. The files are one app,
    // two leftovers under its ID and a neighbour's folder.
    UninstallerTest() {
        test::ensureApplication<QApplication>();
        app = temp / "home" / "Applications" / "Example.app";
        test::writeFile(app / "bin" / "example", "#!/bin/sh\n");
        test::writeFile(temp / "home" / ".cache" / "com.example.app" / "c", "cache");
        test::writeFile(temp / "home" / ".config" / "com.example.app" / "p", "prefs");
        // Belongs to another app: the tests that compare a whole request or the logged counts fail
        // if it is ever matched.
        test::writeFile(temp / "home" / ".config" / "other.app" / "p", "other");
    }
    ~UninstallerTest() override {
        // The presenter below only records the boxes, so the fixture owns them. A test that
        // empties the list early must delete them first, and must clear it so that they are not
        // deleted twice.
        for (auto* box : alerts) delete box;
    }

    // Each call builds a new set, but all sets share the fixture's state through this, so several
    // uninstalls in one test write to the same records.
    Uninstaller::Services services() {
        Uninstaller::Services s;
        s.files = &files;
        // Copies the list at each call, not once here, so a test can let the app start while its
        // sheet is open.
        s.processes = [this] { return processes; };
        s.layout.rows = {
            {temp / "home" / ".cache", UninstallPlanner::Category::caches, UninstallPlanner::Test::byIDOrName, {}},
            {temp / "home" / ".config", UninstallPlanner::Category::preferences, UninstallPlanner::Test::byID, {}}};
        s.home = QString::fromStdString((temp / "home").string());
        s.worker = worker;
        // Queued instead of run at once, so a callback never runs inside the code that posted it;
        // settle() runs it later.
        s.toMain = [this](std::function<void()> job) { mainJobs.push_back(std::move(job)); };
        // Moves no file: the request is recorded at once and only the answer is made up. The app
        // therefore stays on disk, and a test can uninstall it several times in a row.
        s.trash = [this](const std::string&, std::vector<Trash::Item> items, std::function<void(Trash::Result)> done) {
            requests.push_back(items);
            // The answer comes later, as the workspace's does.
            mainJobs.push_back([items, done = std::move(done), this] {
                // Each item is judged alone by its path, and the required flag has no effect here:
                // failing the app would not hold its leftovers back.
                Trash::Result result;
                for (const auto& item : items) {
                    if (failing.contains(item.path)) {
                        // The shared failure serves as a template. Its path stays empty in the
                        // tests and is filled in for each failing item when the answer runs.
                        Trash::Failure failed = failure;
                        failed.path = item.path;
                        result.failures.push_back(failed);
                    } else {
                        result.moved.push_back({item.path, "/trash/" + item.path.filename().string()});
                    }
                }
                done(std::move(result));
            });
        };
        s.reveal = [this](const fs::path& file) { revealed.push_back(file); };
        s.presentAlert = [this](QMessageBox* box) { alerts.push_back(box); };
        // The second argument, a callback, is dropped. The sheet is really shown so that keys and
        // clicks reach a visible widget.
        s.presentSheet = [this](QWidget* sheet, std::function<void()>) {
            sheets.push_back(sheet);
            static_cast<QWidget*>(sheet)->show();
        };
        // Hides without deleting, since the fixture does not own the sheets it records.
        s.dismissSheet = [this](QWidget* sheet) {
            dismissed.push_back(sheet);
            sheet->hide();
        };
        // Keeps each call in order, so a test can tell an allowance that was withdrawn from one
        // that was never given.
        s.allowWindowsAbove = [this](bool allows) { above.push_back(allows); };
        // Only the size is right; the pixels are left unset, and no test looks at them.
        s.icons = [](const fs::path&, int pixels) { return QPixmap(pixels, pixels); };
        // The prefix keeps errors and plain lines in one list, so a comparison checks severity and
        // order together.
        s.log = [this](bool error, const std::string& line) { logs.push_back((error ? "E " : "I ") + line); };
        return s;
    }

    // Runs the worker and the main-thread jobs until nothing is left.
    void settle() {
        // The bound ends the loop when jobs keep posting new ones, where an open loop would hang
        // the test.
        for (int i = 0; i < 1000; ++i) {
            const int ran = worker->runUntilIdle();
            QCoreApplication::sendPostedEvents();
            std::deque<std::function<void()>> jobs;
            // Takes the queue over before running it, because a job may push another one and that
            // would invalidate the iterators of the deque being walked. New jobs wait for the next
            // round.
            jobs.swap(mainJobs);
            for (auto& job : jobs) job();
            // The finished jobs are still in the local queue, so a round that ran any does not
            // count as idle. If round 1 runs a listing and delivers its result, round 2 finds
            // nothing left and returns.
            if (ran == 0 && jobs.empty() && mainJobs.empty()) return;
        }
    }

    AppRecord record() const { return test::exampleRecord(app.string()); }

    // Gives null when the uninstall was refused and no sheet came, so callers assert on the result
    // first. It takes the first active uninstall and therefore suits only one at a time.
    UninstallSheet* start() {
        Uninstaller::begin(record(), services());
        settle();
        return Uninstaller::active().empty() ? nullptr : Uninstaller::active().begin()->second->sheet();
    }

    // Joins title and detail with a bar; an alert without detail still ends in the bar and a
    // space.
    QStringList alertTexts() const {
        QStringList texts;
        for (auto* box : alerts) texts << box->text() + " | " + box->informativeText();
        return texts;
    }

    // Declared first and so destroyed last: the folder is still there while the other members go.
    test::TemporaryDirectory temp;
    fs::path app;
    FakeFiles files;
    std::vector<RunningApps::Process> processes;
    ManualClock clock;
    // Has to stay below clock, which its initialiser uses.
    std::shared_ptr<test::ManualExecutor> worker = std::make_shared<test::ManualExecutor>(clock);
    std::deque<std::function<void()>> mainJobs;
    std::vector<std::vector<Trash::Item>> requests;
    // Paths the fake Trash refuses; while it is empty every item counts as moved.
    std::set<fs::path> failing;
    // What each of `failing` answers.
    Trash::Failure failure{{}, EACCES, "Permission denied", Trash::Failure::Kind::system, {}};
    std::vector<fs::path> revealed;
    std::vector<QMessageBox*> alerts;
    std::vector<QWidget*> sheets;
    std::vector<QWidget*> dismissed;
    std::vector<bool> above;
    std::vector<std::string> logs;
};

// Keeps the order, so one comparison checks which items were asked for, how many and in what
// sequence.
std::vector<fs::path> paths(const std::vector<Trash::Item>& items) {
    std::vector<fs::path> out;
    for (const auto& item : items) out.push_back(item.path);
    return out;
}

}  // namespace

TEST_F(UninstallerTest, TheAppAndTwoLeftoversInOneRequestTheAppFirst) {
    UninstallSheet* sheet = start();
    ASSERT_NE(sheet, nullptr);
    // One item in each of three groups; the neighbour's folder would have made it two
    // configuration files.
    EXPECT_EQ(
        logs,
        (std::vector<std::string>{"I uninstall: Example — Application 1, Cached Files 1, Configuration Files 1"}));
    // The app is checked from the start and the leftovers are not, so this click adds the two
    // leftovers.
    sheet->allBox()->click();
    sheet->moveButton()->click();
    settle();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(paths(requests[0]), (std::vector<fs::path>{app, temp / "home" / ".cache" / "com.example.app",
                                                         temp / "home" / ".config" / "com.example.app"}));
    // The app is moved only as what it was when listed; the rest hang on it.
    EXPECT_TRUE(requests[0][0].required);
    // The identity taken at listing goes with each item, which lets the Trash tell that a path now
    // holds something else.
    EXPECT_TRUE(requests[0][0].identity);
    EXPECT_FALSE(requests[0][1].required);
    EXPECT_TRUE(requests[0][1].identity);
    EXPECT_EQ(logs.back(), "I uninstall: moved 3 item(s) to the Trash for Example");
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(Uninstaller::active().empty());
    EXPECT_EQ(dismissed.size(), 1u);
    // The permission is withdrawn at the end even though nothing was revealed and it was never
    // granted.
    EXPECT_EQ(above, std::vector<bool>{false});
}

TEST_F(UninstallerTest, TheAppUncheckedLeavesItAndMovesTheLeftovers) {
    UninstallSheet* sheet = start();
    ASSERT_NE(sheet, nullptr);
    // Indexes are group, then entry: 0 is the app, 1 the caches, 2 the configuration. This click
    // unchecks the app, the next one checks a leftover, and Return then acts as the move button.
    sheet->entryBox(0, 0)->click();
    sheet->entryBox(2, 0)->click();
    QTest::keyClick(sheet, Qt::Key_Return);
    settle();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(paths(requests[0]), (std::vector<fs::path>{temp / "home" / ".config" / "com.example.app"}));
    // Being first in the request does not make an item required; without the app nothing is.
    EXPECT_FALSE(requests[0][0].required);
}

TEST_F(UninstallerTest, AnAppForAnAdministratorIsRefusedItsLeftoversStillGo) {
    // Closes the folder that holds the app, not the app itself, since taking an entry out of a
    // folder needs write permission on that folder.
    files.closed = {app.parent_path().string()};
    UninstallSheet* sheet = start();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->noteLabel(), nullptr);
    // Chooses the cache only, so the one item of the request proves that the app was left out and
    // the configuration not added.
    sheet->entryBox(1, 0)->click();
    sheet->moveButton()->click();
    settle();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(paths(requests[0]), (std::vector<fs::path>{temp / "home" / ".cache" / "com.example.app"}));
    EXPECT_EQ(alertTexts(), (QStringList{"“Example” could not be moved to the Trash | It was installed for all users: "
                                         "only an administrator can remove it."}));
    // The successful move is logged before the refusal of the app, and the refusal as an error.
    EXPECT_EQ(logs, (std::vector<std::string>{
                        "I uninstall: Example — Application 1, Cached Files 1, Configuration Files 1",
                        "I uninstall: moved 1 item(s) to the Trash for Example",
                        "E uninstall: moving Example to the Trash failed: It was installed for all users: only an "
                        "administrator can remove it.",
                    }));
    // Nothing chosen but the app: no request at all, only the refusal.
    requests.clear();
    // Emptying the list alone would leak the boxes, as the destructor deletes only those still in
    // it.
    for (auto* box : alerts) delete box;
    alerts.clear();
    // The same app can be opened again because the fake Trash left its files in place.
    sheet = start();
    ASSERT_NE(sheet, nullptr);
    sheet->moveButton()->click();
    settle();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(UninstallerTest, CancelAndAWindowManagersCloseMoveNothing) {
    // Way 0 presses Escape, way 1 closes the window as a window manager would. Everything is
    // checked first, so an empty request list cannot come from an empty choice.
    for (int way = 0; way < 2; ++way) {
        UninstallSheet* sheet = start();
        ASSERT_NE(sheet, nullptr);
        sheet->allBox()->click();
        if (way == 0) QTest::keyClick(sheet, Qt::Key_Escape);
        if (way == 1) sheet->close();
        settle();
        EXPECT_TRUE(requests.empty());
        EXPECT_TRUE(Uninstaller::active().empty());
        // The list grows over both rounds: 1 after Escape, 2 after the close. Each sheet is
        // dismissed exactly once.
        EXPECT_EQ(dismissed.size(), static_cast<std::size_t>(way + 1));
    }
    EXPECT_EQ(logs.size(), 2u);  // only the groups, twice
}

// Three apps are refused before any sheet opens: one marked as system, one that is not on disk,
// and one that is running.
TEST_F(UninstallerTest, RefusalsOfForbiddenAndRunningApps) {
    AppRecord system = record();
    system.isSystem = true;
    Uninstaller::begin(system, services());
    settle();
    // Nothing exists at this path, and its alert carries a title but no detail.
    AppRecord gone = test::exampleRecord((temp / "Gone.app").string());
    Uninstaller::begin(gone, services());
    settle();
    // Here the executable itself lies inside the app, which is enough to call it open.
    processes = {{42, 0, (app / "bin" / "example").string(), {}, std::nullopt}};
    Uninstaller::begin(record(), services());
    settle();
    EXPECT_EQ(alertTexts(),
              (QStringList{
                  "“Example” can’t be removed | Apps installed for the whole system cannot be removed here.",
                  "“Example” can’t be removed | ",
                  "“Example” is open | Quit it first, then move it to the Trash.",
              }));
    EXPECT_TRUE(sheets.empty());
    EXPECT_TRUE(requests.empty());
}

TEST_F(UninstallerTest, AnAppStartedWhileTheSheetIsOpenIsRefusedAtTheMove) {
    UninstallSheet* sheet = start();
    ASSERT_NE(sheet, nullptr);
    // Set after the listing had passed, so only a second check at the move can see it. The
    // executable is the shell, outside the app; just the argument points into it, as for any
    // script.
    processes = {{42, 0, "/bin/sh", {"/bin/sh", (app / "bin" / "example").string()}, std::nullopt}};
    sheet->moveButton()->click();
    settle();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(alertTexts(), (QStringList{"“Example” is open | Quit it first, then move it to the Trash."}));
}

TEST_F(UninstallerTest, FailuresAreNeverReportedAsSuccess) {
    failing = {temp / "home" / ".cache" / "com.example.app"};
    UninstallSheet* sheet = start();
    ASSERT_NE(sheet, nullptr);
    sheet->allBox()->click();
    sheet->moveButton()->click();
    settle();
    EXPECT_EQ(logs[1], "I uninstall: moved 2 item(s) to the Trash for Example");
    EXPECT_EQ(logs[2], "E uninstall: moving Example to the Trash failed: " +
                           (temp / "home" / ".cache" / "com.example.app").string() + ": Permission denied");
    // The alert names the file alone, while the log gives its whole path.
    EXPECT_EQ(alertTexts(),
              (QStringList{"“Example” could not be moved to the Trash | “com.example.app”: Permission denied"}));
}

// The failure alert speaks the interface language whatever the reason: the system's errors and
// the Trash's own refusals alike; only the file's name stays as it is.
TEST_F(UninstallerTest, TheFailureAlertSaysWhyInTheInterfaceLanguage) {
    using Kind = Trash::Failure::Kind;
    // Each entry pairs an English reason with an error number and a kind. The reason must not
    // reach the alert, so the text has to come from the other fields; the two system entries
    // differ only in number and reason.
    const std::vector<Trash::Failure> failures{
        {{}, EACCES, "Permission denied", Kind::system, {}},
        {{}, EROFS, "Read-only file system", Kind::system, {}},
        {{}, EINVAL, "it is in the Trash already", Kind::inTrash, {}},
        {{}, ESTALE, "it changed since it was listed", Kind::changed, {}},
        {{}, EBUSY, "a file system is mounted inside it", Kind::mounted, Trash::Obstacle::Kind::mountInside},
        {{}, EPERM, "its volume has no Trash that is safe to use: x", Kind::noTrash, {}},
        {{}, EXDEV, "it lies on another file system than its Trash", Kind::otherFileSystem, {}},
        {{}, ENOSPC, "its information file could not be written: No space left on device", Kind::informationFile, {}},
        {{}, EEXIST, "the Trash holds too many items of that name", Kind::tooManyNames, {}},
        {{}, EINVAL, "its record cannot be read", Kind::unreadableRecord, {}},
        {{}, ECANCELED, "it belongs to an item that could not be moved", Kind::withFailedItem, {}},
    };
    // Installed before the sheets and alerts are made, and kept until the test ends, so that their
    // texts are built in the pseudo language.
    const test::PseudoLanguage pseudo;
    failing = {temp / "home" / ".cache" / "com.example.app"};
    for (const Trash::Failure& each : failures) {
        SCOPED_TRACE(each.reason);
        failure = each;
        // Removes the alert of the round before, so that the single one expected below belongs to
        // this failure.
        for (auto* box : alerts) delete box;
        alerts.clear();
        UninstallSheet* sheet = start();
        ASSERT_NE(sheet, nullptr);
        sheet->allBox()->click();
        sheet->moveButton()->click();
        settle();
        ASSERT_EQ(alerts.size(), 1u);
        const QString text = alerts[0]->informativeText();
        EXPECT_TRUE(text.startsWith("“com.example.app”: ")) << text.toStdString();
        // What is left after taking out the translated parts and the file name must be nothing; an
        // English reason passed through would show up here.
        EXPECT_EQ(test::PseudoLanguage::unmarked(text, {"com.example.app"}), QString()) << text.toStdString();
    }
}

TEST_F(UninstallerTest, RevealLetsWindowsAboveUntilTheEnd) {
    UninstallSheet* sheet = start();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->revealButton(1, 0), Qt::LeftButton);
    // Checked without settling: the click reveals the file directly, not through a queued job.
    EXPECT_EQ(revealed, (std::vector<fs::path>{temp / "home" / ".cache" / "com.example.app"}));
    QTest::keyClick(sheet, Qt::Key_Escape);
    // True came with the reveal and false with the end of the uninstall, again without a settle in
    // between.
    EXPECT_EQ(above, (std::vector<bool>{true, false}));
}

TEST_F(UninstallerTest, AnAppWithoutAnIdentifierListsItselfAlone) {
    AppRecord plain = record();
    // The folders named after the ID are still on disk, but without an ID nothing links them to
    // the app, and only its own group remains.
    plain.identity.bundleID = std::nullopt;
    Uninstaller::begin(plain, services());
    settle();
    ASSERT_EQ(Uninstaller::active().size(), 1u);
    EXPECT_EQ(Uninstaller::active().begin()->second->model()->groups().size(), 1u);
    // Rejecting ends the uninstall within the call; no queued job is needed to remove it from the
    // active ones.
    Uninstaller::active().begin()->second->sheet()->reject();
    EXPECT_TRUE(Uninstaller::active().empty());
}

// The measuring of one sheet may walk a huge folder for minutes; a move confirmed meanwhile
// (in another sheet) goes at once.
TEST(UninstallerWorkersTest, AMoveNeverWaitsBehindMeasuring) {
    test::TemporaryDirectory temp;
    // The workers and the Trash are the real ones here, so the variables keep what they write
    // inside the temporary folder. They are declared after temp and so restored before it is
    // deleted.
    const test::ScopedEnvironment home("HOME", (temp / "home").string());
    const test::ScopedEnvironment data("XDG_DATA_HOME", (temp / "home" / ".local" / "share").string());
    test::writeFile(temp / "home" / "leftover", "x");

    std::promise<void> release;
    std::promise<void> measuring;
    // Occupies the listing worker until release is set, as a long measuring would.
    Uninstaller::listingWorker()->post([released = release.get_future().share(), &measuring] {
        measuring.set_value();
        released.wait();
    });
    // Waits until that job is really running; otherwise the move could slip in ahead of it and the
    // test would prove nothing.
    measuring.get_future().wait();

    std::promise<Trash::Result> answer;
    auto answered = answer.get_future();
    // Main-thread jobs run in place, on whichever thread hands them over, because this thread
    // blocks below and turns no event loop.
    Uninstaller::trashRequests([](std::function<void()> job) { job(); })(
        "Example", {{temp / "home" / "leftover", std::nullopt}},
        [&answer](Trash::Result result) { answer.set_value(result); });
    // The verdict is taken while the listing worker is still held. Releasing it first would let a
    // move stuck behind it finish and hide the wait. The 20 seconds only pass when the test fails.
    const bool moved = answered.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    release.set_value();
    ASSERT_TRUE(moved) << "the move waited for the measuring";
    EXPECT_EQ(answered.get().moved.size(), 1u);
}

// An entry with a file system mounted inside it is shown with the reason it stays, cannot be
// chosen, and is logged.
TEST_F(UninstallerTest, AnEntryWithAMountInsideIsShownAsStayingAndNeverMoves) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root; CI runs as root";
    const fs::path remote = temp / "home" / ".cache" / "com.example.app" / "remote";
    fs::create_directories(remote);
    // A missing mount command and a forbidden mount both give a nonzero status, and either skips
    // the test.
    if (std::system(("mount -t tmpfs kestrane-uninstall-test '" + remote.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    // Unmounts on every way out, failed assertions included, and before the fixture deletes the
    // temporary folder. The lazy unmount works even while something still uses the mount.
    struct Unmount {
        fs::path point;
        ~Unmount() { (void)std::system(("umount -l '" + point.string() + "'").c_str()); }
    } unmount{remote};

    UninstallSheet* sheet = start();
    ASSERT_NE(sheet, nullptr);
    // Refers into the live model, so it is read only before the move ends the uninstall.
    const auto& caches = Uninstaller::active().begin()->second->model()->groups()[1];
    ASSERT_EQ(caches.items.size(), 1u);
    // The mount lies one level below the entry, yet the entry as a whole is refused, since moving
    // it would take the mount point along.
    EXPECT_EQ(caches.items[0].refusal, "Another file system is mounted inside it, so it stays where it is.");
    EXPECT_FALSE(sheet->entryBox(1, 0)->isEnabled());
    EXPECT_TRUE(sheet->refusalLabel(1, 0)->isVisibleTo(sheet));
    EXPECT_NE(std::find(logs.begin(), logs.end(),
                        "I uninstall: " + (temp / "home" / ".cache" / "com.example.app").string() +
                            " stays where it is: a file system is mounted inside it (" + remote.string() + ")"),
              logs.end());
    // "All" takes everything else and leaves it.
    sheet->allBox()->click();
    // Fully checked, not partly: an entry that cannot be chosen does not count against "All".
    EXPECT_EQ(sheet->allBox()->checkState(), Qt::Checked);
    sheet->moveButton()->click();
    settle();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(paths(requests[0]), (std::vector<fs::path>{app, temp / "home" / ".config" / "com.example.app"}));
}

// A desktop entry whose program lies in the home: the sheet lists the entry and the program in
// the app's group, both checked, and the move takes the entry, then the program, then what the
// user chose of the leftovers found by the entry's ID, which has no dot.
TEST_F(UninstallerTest, ADesktopEntryGoesWithItsProgramAndTheLeftoversOfItsName) {
    const fs::path home = temp / "home";
    const fs::path entry = home / ".local/share/applications/mytool.desktop";
    // The Exec line carries the field code %U, which is not part of the path; the program is
    // expected below without it.
    test::writeFile(
        entry, "[Desktop Entry]\nType=Application\nName=My Tool\nExec=" + home.string() + "/.local/bin/mytool %U\n");
    test::writeFile(home / ".local/bin/mytool", "#!/bin/sh\nexit 0\n");
    fs::permissions(home / ".local/bin/mytool", fs::perms::owner_all);
    // One folder in each of the four base folders, so that every kind of leftover gets a group
    // with one item.
    for (const char* folder : {".config/mytool", ".cache/mytool", ".local/share/mytool", ".local/state/mytool"})
        test::writeFile(home / folder / "f", "x");
    AppRecord record;
    record.identity = AppIdentity("mytool", entry.string());
    record.displayName = "My Tool";
    record.fileName = "mytool";
    auto s = services();
    // Only HOME is answered, so the layout falls back to the default folders below it, and the
    // tester's own XDG variables cannot leak in.
    s.layout = UninstallPlanner::desktopLayout([&](std::string_view name) -> std::optional<std::string> {
        if (name == "HOME") return home.string();
        return std::nullopt;
    });
    // Keeps the search for the program inside the temporary home, with the account that has just
    // created the files as its user.
    s.programSearch.home = home;
    s.programSearch.user = static_cast<std::uint32_t>(::getuid());
    s.programSearch.entryFolders = {home / ".local/share/applications"};
    // Called directly because start() would use the example record and the unchanged services.
    Uninstaller::begin(record, s);
    settle();
    ASSERT_EQ(Uninstaller::active().size(), 1u);
    UninstallSheet* sheet = Uninstaller::active().begin()->second->sheet();
    const auto& groups = Uninstaller::active().begin()->second->model()->groups();
    ASSERT_EQ(groups[0].items.size(), 2u);
    EXPECT_EQ(groups[0].items[1].url, home / ".local/bin/mytool");
    EXPECT_TRUE(groups[0].items[1].checked);
    EXPECT_EQ(logs.back(),
              "I uninstall: My Tool — Application 2, Data 1, Cached Files 1, Configuration Files 1, State 1");
    sheet->allBox()->click();
    sheet->moveButton()->click();
    settle();
    ASSERT_EQ(requests.size(), 1u);
    // Six items, two of the app and four leftovers, in the order of the groups in the log line.
    EXPECT_EQ(paths(requests[0]),
              (std::vector<fs::path>{entry, home / ".local/bin/mytool", home / ".local/share/mytool",
                                     home / ".cache/mytool", home / ".config/mytool", home / ".local/state/mytool"}));
    // Only the entry is required; the program shares its group but goes as one of the rest.
    EXPECT_TRUE(requests[0][0].required);
    EXPECT_FALSE(requests[0][1].required);
}

namespace {

// Stands for the program killed in the middle of a move.
struct KilledDuringTheMove {};

}  // namespace

TEST_F(UninstallerTest, AnUninstallCutShortIsFinishedAtTheNextStart) {
    // Set before the journal and the environment are asked for, so that what they derive from
    // these variables stays in the temporary home.
    const test::ScopedEnvironment homeVariable("HOME", (temp / "home").string());
    const test::ScopedEnvironment dataVariable("XDG_DATA_HOME", (temp / "home" / ".local" / "share").string());
    const auto journal = Uninstaller::journalFile();
    ASSERT_TRUE(journal);
    fs::create_directories(journal->parent_path());
    const fs::path cache = temp / "home" / ".cache" / "com.example.app";
    // Killed once the app had gone, its leftover not yet.
    auto environment = *Trash::Environment::current();
    environment.journal = *journal;
    environment.label = "Example";
    int moves = 0;
    // Counts the moves about to start: the first, of the app, goes through, and the second, of the
    // cache, throws. That leaves the app in the Trash, the cache in place and the journal behind.
    environment.beforeMove = [&moves](const fs::path&) {
        if (++moves == 2) throw KilledDuringTheMove{};
    };
    EXPECT_THROW(Trash::move({{app, Trash::identify(app), true}, {cache, Trash::identify(cache)}}, environment),
                 KilledDuringTheMove);
    ASSERT_FALSE(fs::exists(app));

    // Stands for the next start: it has only the journal to tell it what was left undone.
    Uninstaller::finishInterrupted(services());
    const std::string finished =
        "I uninstall: finished the interrupted uninstall of Example: moved 1 item(s) to the Trash";
    // The rest of the move may run on a real thread, so the test polls for the line, settling each
    // time to run the jobs handed back. The pauses add up to 10 seconds at most.
    for (int i = 0; i < 2000 && std::find(logs.begin(), logs.end(), finished) == logs.end(); ++i) {
        settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Nothing else is logged, neither groups nor errors. The count is 1 because the app had gone
    // before the cut.
    EXPECT_EQ(logs, std::vector<std::string>{finished});
    // The fake Trash of the fixture moves no files, so a cache that is gone shows that the real
    // one was used.
    EXPECT_FALSE(fs::exists(cache));
    // With the journal gone, a further start has nothing to finish again.
    EXPECT_FALSE(fs::exists(*journal));
    EXPECT_TRUE(alerts.empty());
}
