/*
 * Drives a LayoutController against a real layout store in a temporary folder, while the grid, the
 * folder overlay and the alerts are fakes that record what they are told. Edits reach the main
 * grid at once but the disk only after a delay of 600 ms, so time and the three job queues are
 * moved by hand, and a test can stop between any two steps of a load or save. A typical test
 * writes a file, starts the controller, lets it read, applies an app list, edits, and then
 * compares the screen, the document and the file in one shared text notation. Files must be in
 * place before the start, since reading is asked for there.
 */
#include "Kestrane/layout/LayoutController.h"
#include "KestraneCore/layout/LayoutJSON.h"
#include "KestraneCore/layout/LayoutStore_p.h"
#include "core/LayoutNotation.h"
#include "foundation/SerialExecutor.h"
#include "launchpad/Fixtures.h"
#include "support/FakeLayoutViews.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/RemovableFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <set>

using namespace kestrane;
using namespace std::chrono_literals;
using test::app;
using test::apps;
using test::describe;
using test::layout;
using test::uuidFor;
namespace fs = std::filesystem;
using LogLevel = LayoutController::LogLevel;

namespace {

using test::FakeFolder;
using test::FakeGrid;
using test::FakeHost;
using test::frame;
using test::metricsFor;

// ---- Records and what the grid shows ----

AppRecord record(const std::string& name, std::optional<std::string> category = std::nullopt) {
    AppRecord r;
    r.identity = app(name);
    r.displayName = name;
    r.fileName = name;
    r.categoryUTI = std::move(category);
    return r;
}

std::vector<AppRecord> records(const std::string& names) {
    std::vector<AppRecord> list;
    for (const auto& name : test::words(names)) list.push_back(record(name));
    return list;
}

// The grid's pages in the notation of the layout tests, with the shown titles.
std::string describeGrid(const GridView::Pages& pages) {
    // Pages are joined with " | " and an empty page adds nothing between its separators, so an
    // empty middle page reads as "|  |" with two spaces. A folder without shown members reads as
    // "{Games:}".
    std::string out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) out += " | ";
        std::string page;
        for (const auto& item : pages[p]) {
            if (!page.empty()) page += ' ';
            if (const auto* folder = item.folderContent()) {
                page += '{' + item.title.toStdString() + ':';
                for (const auto& member : folder->apps) page += ' ' + member.displayName;
                page += '}';
            } else {
                page += item.title.toStdString();
            }
        }
        out += page;
    }
    return out;
}

// Makes app items only; a test that drags a folder has to build its ItemID::folder itself.
std::vector<ItemID> ids(const std::string& names) {
    std::vector<ItemID> out;
    for (const auto& identity : apps(names)) out.push_back(ItemID::app(identity));
    return out;
}

// ---- The fixture: a real store in a temporary folder, time and queues by hand ----

class LayoutControllerTest : public ::testing::Test {
protected:
    // The data directory is redirected into the temporary folder, so the search for an old
    // launcher's database finds only what a test puts there. The store shares the fixture's clock
    // and main queue with the controller.
    LayoutControllerTest()
        : environment("XDG_DATA_HOME", (temp / "data").string()),
          storeExecutor(std::make_shared<test::ManualExecutor>(clock)),
          store(std::make_unique<LayoutStore>(temp / "Kestrane", storeExecutor, main, clock)) {
        clock.setWallTime(Clock::WallTime(std::chrono::milliseconds(1735787045678)));
    }

    // Creates the controller without starting it, so a test can act before or during the reading
    // of the file. Log lines get the prefix "error " or "info ", which lets one string comparison
    // cover both level and text.
    void make() {
        controller = std::make_unique<LayoutController>(
            host, *store,
            LayoutController::Services{main, background, files, [this](LogLevel level, const std::string& line) {
                                           lines.push_back((level == LogLevel::error ? "error " : "info ") + line);
                                       }});
    }

    // Runs every job that can run now, on every queue, until none is left.
    void settle() {
        // The counts are added, not joined with a logical or, so all three queues run in each
        // round even when the first had work. A job on one queue may post to another, so the loop
        // ends only after a round in which none of them ran anything. Time does not move here.
        while (storeExecutor->runUntilIdle() + background.runUntilIdle() + main.drain() > 0) {}
    }
    // Moves time on and then runs whatever became due, along with the jobs that follow from it on
    // the other queues. Tests that need to stop halfway through a save call advance and drain
    // themselves.
    void wait(Clock::Duration duration) {
        background.advance(duration);
        settle();
    }

    // A started controller that has read the layout and applied the list.
    void startWith(const std::vector<AppRecord>& list) {
        // The first settle lets the file be read before the list arrives, which is the plain order
        // of a start. Tests of a list that comes during loading skip this helper.
        make();
        controller->start();
        settle();
        controller->apply(list);
        settle();
    }

    // A failed assertion here leaves only this helper, not the calling test. The first write to an
    // empty folder makes no backup, so tests can count backups from zero afterwards.
    void writeLayout(const LayoutDocument& document) { ASSERT_FALSE(store->saveNow(document)); }
    std::string fileBytes() const { return fs::exists(store->fileURL()) ? test::readFile(store->fileURL()) : ""; }
    // Decodes the file and compares the arrangement, not the bytes. A missing file and an
    // unreadable one both give "<nothing>"; use fileBytes where the exact contents matter.
    std::string onDisk() const {
        if (!fs::exists(store->fileURL())) return "<nothing>";
        auto loaded = LayoutStoreDetail::decodeFile(store->fileURL());
        if (!loaded) return "<nothing>";
        return describe(*loaded);
    }
    std::size_t backupCount() const { return store->backups().size(); }
    std::string shown() const { return describeGrid(host.main.pages); }
    std::string path() const { return store->fileURL().string(); }

    // The order of these members matters. They are built from top to bottom, and the store needs
    // the folder, the clock, its executor and the main queue; the controller comes last, so it is
    // destroyed first, while the store, host and files it refers to still exist.
    test::TemporaryDirectory temp;
    test::ScopedEnvironment environment;
    ManualClock clock;
    test::ManualExecutor background{clock};
    std::shared_ptr<test::ManualExecutor> storeExecutor;
    test::ManualMainQueue main;
    std::unique_ptr<LayoutStore> store;
    test::RemovableFiles files;
    FakeHost host;
    std::vector<std::string> lines;
    std::unique_ptr<LayoutController> controller;
};

}  // namespace

// Loading

TEST_F(LayoutControllerTest, FirstRunLaysTheFirstListOutAlphabeticallyAndWritesItLater) {
    make();
    controller->start();
    settle();
    EXPECT_EQ(lines, std::vector<std::string>{"info layout: none saved yet"});

    controller->apply(records("Notes Calculator Terminal"));
    settle();
    // The data directory set by the fixture is temp/data, so this is the path the importer reports
    // when it finds no database.
    const std::string database = (temp / "data/Kestrane/Darwin/com.apple.dock.launchpad/db/db").string();
    EXPECT_EQ(lines.back(), "info layout: no Launchpad layout to import (notFound(\"" + database + "\"))");
    EXPECT_EQ(shown(), "Calculator Notes Terminal");
    EXPECT_EQ(describe(controller->document()), "Calculator Notes Terminal");
    EXPECT_TRUE(controller->hasUnsavedChanges());

    // The delay is 600 ms: after 599 ms there must be no file, and one more millisecond writes it.
    // No backup results, because there was no earlier file to keep.
    wait(599ms);
    EXPECT_FALSE(fs::exists(store->fileURL()));
    wait(1ms);
    EXPECT_EQ(onDisk(), "Calculator Notes Terminal");
    EXPECT_FALSE(controller->hasUnsavedChanges());
    EXPECT_EQ(backupCount(), 0u);
}

TEST_F(LayoutControllerTest, AFileIsLoadedAndReconciledWithTheFirstList) {
    // Calculator is missing from the file, so reconciling appends it behind Notes. That makes the
    // document differ from the file, which leads to a delayed save and to one backup of the file
    // it replaces.
    writeLayout(layout("Terminal {Games: Chess Mines} Notes"));
    startWith(records("Notes Terminal Chess Mines Calculator"));
    EXPECT_EQ(lines.front(), "info layout: loaded 1 pages from " + path());
    EXPECT_EQ(shown(), "Terminal {Games: Chess Mines} Notes Calculator");
    wait(600ms);
    EXPECT_EQ(onDisk(), "Terminal {Games: Chess Mines} Notes Calculator");
    EXPECT_EQ(backupCount(), 1u);

    // The same list again gives the same layout: shown again, nothing written.
    const int updates = host.main.pageUpdates;
    controller->apply(records("Notes Terminal Chess Mines Calculator"));
    wait(1s);
    EXPECT_EQ(host.main.pageUpdates, updates + 1);
    EXPECT_FALSE(controller->hasUnsavedChanges());
    EXPECT_EQ(backupCount(), 1u);
}

TEST_F(LayoutControllerTest, AnUnreadableFileGivesWayToTheNewestUsableBackup) {
    test::writeFile(store->fileURL(), "{ not json");
    // The expected message is taken from the decoder itself, so this test does not depend on the
    // wording of the parse error.
    const std::string message = LayoutStoreDetail::decodeFile(store->fileURL()).error().message;
    const auto backups = store->backupsDirectory();
    test::writeFile(backups / "layout-20240101-000000-000-0001.json", LayoutJSON::encode(layout("Notes")));
    test::writeFile(backups / "layout-20240102-000000-000-0001.json", LayoutJSON::encode(layout("Terminal Notes")));
    // The latest of the three by name, but "[]" is not a usable layout, so the one of 20240102
    // must be picked: "Terminal Notes", with Calculator appended as the app it does not name.
    test::writeFile(backups / "layout-20240103-000000-000-0001.json", "[]");

    startWith(records("Notes Terminal Calculator"));
    EXPECT_EQ(lines.front(), "error layout: " + path() + " unreadable (" + message + "); kept as " + path() +
                                 ".damaged; using the newest backup");
    EXPECT_EQ(shown(), "Terminal Notes Calculator");

    // Saving stays on: the unreadable file joins the backups before it is replaced.
    wait(600ms);
    EXPECT_EQ(onDisk(), "Terminal Notes Calculator");
    EXPECT_EQ(test::readFile(store->backups().back()), "{ not json");
    EXPECT_EQ(test::readFile(store->damagedFile()), "{ not json");
}

// A layout cut in half survives the rotation of the backups beside the layout, byte for byte.
TEST_F(LayoutControllerTest, ADamagedFileOutlivesTwelveSaves) {
    const std::string whole = LayoutJSON::encode(layout("Terminal {Games: Chess Mines} Notes"));
    const std::string half = whole.substr(0, whole.size() / 2);
    test::writeFile(store->fileURL(), half);
    startWith(records("Notes Terminal Chess Mines"));
    EXPECT_TRUE(lines.front().ends_with("; kept as " + path() + ".damaged; using the newest backup")) << lines.front();
    // Each edit is followed by one second, longer than the 600 ms delay, so the 24 edits are saved
    // one by one instead of being merged. That fills the backups up to their limit and pushes the
    // half file out of them, while the separate copy stays.
    for (int i = 0; i < 12; ++i) {
        controller->hide({app(i % 2 ? "Notes" : "Chess")});
        wait(1s);
        controller->unhide({app(i % 2 ? "Notes" : "Chess")});
        wait(1s);
    }
    EXPECT_EQ(store->backups().size(), LayoutStore::backupLimit);
    for (const auto& backup : store->backups()) EXPECT_NE(test::readFile(backup), half);
    EXPECT_EQ(test::readFile(store->damagedFile()), half);
}

// Without room for the copy, the log says where it could not go.
TEST_F(LayoutControllerTest, ACopyThatCannotBeKeptIsLogged) {
    test::writeFile(store->fileURL(), "{ not json");
    // A directory at the copy's path makes the copying fail with is_a_directory. The start must
    // still go on to the backups after that.
    fs::create_directories(store->damagedFile());
    startWith(records("Notes"));
    EXPECT_TRUE(lines.front().ends_with("; could not keep a copy at " + path() + ".damaged (" +
                                        std::make_error_code(std::errc::is_a_directory).message() +
                                        "); using the newest backup"))
        << lines.front();
}

TEST_F(LayoutControllerTest, AnUnreadableFileWithoutBackupsStartsAlphabeticallyWithoutAnImport) {
    // With no backup to fall back on, the apps are laid out alphabetically. The single log line
    // shows that this is not treated like a first run, which would add a second line about the
    // import.
    test::writeFile(store->fileURL(), "\x01\x02");
    startWith(records("Terminal Notes"));
    ASSERT_EQ(lines.size(), 1u);  // no import of the old launcher's arrangement
    EXPECT_TRUE(lines.front().starts_with("error layout: " + path() + " unreadable ("));
    EXPECT_EQ(shown(), "Notes Terminal");
    wait(600ms);
    EXPECT_EQ(onDisk(), "Notes Terminal");
}

TEST_F(LayoutControllerTest, AFileOfANewerSchemaIsNeverWritten) {
    // Saving is switched off for the whole session once such a file is read. Edits still work on
    // screen, but neither the delay, nor quitting, nor making a backup may touch the disk, hence
    // the comparison of bytes and the check for the backups folder at the end.
    const std::string newer = R"({"schemaVersion": 2, "pages": [], "future": true})";
    test::writeFile(store->fileURL(), newer);
    make();
    controller->start();
    // Changes before the file has been read are no reason to write anything.
    controller->commit(layout("Notes"), true);
    wait(1s);
    storeExecutor->runUntilIdle();
    settle();
    EXPECT_EQ(lines, std::vector<std::string>{"error layout: " + path() +
                                              " is schema 2, newer than this app; not touching it"});
    EXPECT_FALSE(controller->isSavingEnabled());

    controller->apply(records("Terminal Notes"));
    settle();
    EXPECT_EQ(shown(), "Notes Terminal");
    controller->hide({app("Notes")});
    EXPECT_EQ(shown(), "Terminal");
    wait(2s);
    controller->saveBeforeQuitting();
    settle();
    EXPECT_EQ(fileBytes(), newer);
    EXPECT_FALSE(fs::exists(store->backupsDirectory()));
}

TEST_F(LayoutControllerTest, ACommitWhileTheFileIsReadNeverReplacesIt) {
    writeLayout(layout("Terminal Notes"));
    const std::string bytes = fileBytes();
    make();
    controller->start();
    controller->commit(LayoutDocument(), true);  // the empty document of the start
    // Time passes before the store's queue has run, so a delayed save would come due while the
    // file is still unread. Only the settle below lets the reading finish, after which the loaded
    // document takes the place of the empty one.
    background.advance(1s);
    main.drain();
    settle();
    controller->saveBeforeQuitting();
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_EQ(describe(controller->document()), "Terminal Notes");
}

TEST_F(LayoutControllerTest, OfTwoListsWhileLoadingOnlyTheLastIsAppliedOnce) {
    writeLayout(layout("Notes"));
    make();
    controller->start();
    // Neither list may reach the grid before the file is read. Afterwards one page update shows
    // Notes and Calculator; Terminal, which only the first list had, must not appear.
    controller->apply(records("Notes Terminal"));
    controller->apply(records("Notes Calculator"));
    controller->apply({});  // an empty one does not push out a real one
    EXPECT_EQ(host.main.pageUpdates, 0);
    settle();
    EXPECT_EQ(host.main.pageUpdates, 1);
    EXPECT_EQ(shown(), "Notes Calculator");
}

TEST_F(LayoutControllerTest, OfRecordsOfOneIdentityTheFirstCounts) {
    auto list = records("A B");
    // The duplicate stands before C, so dropping it shifts the records behind it. Looking up C as
    // well as A checks that the lookup follows that shift.
    list.push_back(record("A"));
    list.back().displayName = "Second A";
    list.push_back(record("C"));
    startWith(list);
    EXPECT_EQ(shown(), "A B C");
    ASSERT_EQ(controller->records().size(), 3u);
    EXPECT_EQ(controller->record(app("A"))->displayName, "A");
    EXPECT_EQ(controller->record(app("C"))->displayName, "C");
}

// Saving

TEST_F(LayoutControllerTest, TwentyEditsWithinTheDelayMakeOneSave) {
    writeLayout(layout("A B C D"));
    startWith(records("A B C D"));
    ASSERT_EQ(backupCount(), 0u);
    const std::string before = fileBytes();

    // The edits are 25 ms apart and each one starts the 600 ms anew. After the last edit the loop
    // has already waited 25 ms, so 574 + 1 ms remain until the save. The last target slot is 19 %
    // 4 = 3, which puts A at the end.
    for (int i = 0; i < 20; ++i) {
        controller->move({ItemID::app(app("A"))}, LayoutPosition(0, i % 4), GridView::DragSource::grid());
        wait(25ms);
    }
    EXPECT_EQ(shown(), "B C D A");
    wait(574ms);  // 0.6 s after the last edit, less a millisecond
    EXPECT_EQ(fileBytes(), before);
    wait(1ms);
    EXPECT_EQ(onDisk(), "B C D A");
    EXPECT_EQ(backupCount(), 1u);
    wait(5s);
    EXPECT_EQ(backupCount(), 1u);
}

// The save on quit is written within the call, without any queue. The five seconds afterwards
// would let a leftover delayed save run and add a second backup, so the count staying at one shows
// that it was cancelled.
TEST_F(LayoutControllerTest, QuittingWritesAtOnceAndCancelsTheDelayedSave) {
    writeLayout(layout("A B"));
    startWith(records("A B"));
    controller->move({ItemID::app(app("A"))}, LayoutPosition(0, 1), GridView::DragSource::grid());
    wait(300ms);
    controller->saveBeforeQuitting();
    EXPECT_EQ(onDisk(), "B A");  // before any queue has run
    EXPECT_FALSE(controller->hasUnsavedChanges());
    wait(5s);
    EXPECT_EQ(backupCount(), 1u);

    // Nothing unsaved: nothing written.
    const auto bytes = fileBytes();
    controller->saveBeforeQuitting();
    EXPECT_EQ(backupCount(), 1u);
    EXPECT_EQ(fileBytes(), bytes);
}

TEST_F(LayoutControllerTest, QuittingWhileAnOlderSaveWaitsLeavesTheNewerDocument) {
    writeLayout(layout("A B C"));
    startWith(records("A B C"));
    controller->hide({app("A")});
    // Advancing and draining by hand, without the store's queue, leaves the write of "B C" waiting
    // there. A call to wait would have finished it and removed the overlap under test.
    background.advance(600ms);
    main.drain();  // the delayed save has asked the store to write "B C"
    controller->hide({app("B")});
    controller->saveBeforeQuitting();
    EXPECT_EQ(onDisk(), "C");
    settle();  // the older save comes after the newer one and writes nothing
    EXPECT_EQ(onDisk(), "C");
    EXPECT_FALSE(controller->hasUnsavedChanges());
}

TEST_F(LayoutControllerTest, QuittingWhileAnOlderSaveIsBeingWrittenLeavesTheNewerDocument) {
    // The store writes on a thread of its own, racing the save on quit.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        test::TemporaryDirectory folder;
        auto serial = std::make_shared<SerialExecutor>("layout store");
        LayoutStore threaded(folder / "Kestrane", serial, main, clock);
        ASSERT_FALSE(threaded.saveNow(layout("A B C D E F")));
        FakeHost view;
        LayoutController racing(view, threaded, LayoutController::Services{main, background, files, {}});
        racing.start();
        // Draining the store's thread first and the main queue second completes the load, since
        // the result of the reading is delivered on the main queue.
        serial->drain();
        main.drain();
        racing.apply(records("A B C D E F"));
        racing.hide({app("A")});
        background.advance(600ms);
        main.drain();  // "B C D E F" is on its way to the disk
        racing.hide({app("B")});
        racing.saveBeforeQuitting();
        serial->drain();
        main.drain();
        auto loaded = LayoutStoreDetail::decodeFile(threaded.fileURL());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(describe(*loaded), "C D E F");
    }
}

TEST_F(LayoutControllerTest, ASaveThatEndsAfterALaterChangeLeavesThatChangeUnsaved) {
    writeLayout(layout("A B C"));
    startWith(records("A B C"));
    controller->hide({app("A")});
    background.advance(600ms);
    main.drain();  // writing "B C" has been asked for
    // B is hidden after the write of "B C" was requested but before it ran. When that write
    // reports success, the document is already newer, so success must not clear the unsaved state;
    // otherwise "C" would never reach the disk.
    controller->hide({app("B")});
    storeExecutor->runUntilIdle();
    main.drain();  // ... and is done
    EXPECT_EQ(onDisk(), "B C");
    EXPECT_TRUE(controller->hasUnsavedChanges());
    wait(600ms);
    EXPECT_EQ(onDisk(), "C");
    EXPECT_FALSE(controller->hasUnsavedChanges());
}

TEST_F(LayoutControllerTest, AFailedSaveIsLoggedAndTriedAgainOnQuit) {
    writeLayout(layout("A B"));
    startWith(records("A B"));
    // The backups folder cannot be made while a file stands in its place.
    test::writeFile(store->backupsDirectory(), "in the way");
    // Hiding A makes a save necessary, and that save fails because the old file cannot be moved
    // into the backups. The document has to remain unsaved after each failure, since that state is
    // what makes the next quit try again.
    controller->hide({app("A")});
    wait(600ms);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("error layout: saving failed: ")) << lines.back();
    EXPECT_TRUE(controller->hasUnsavedChanges());

    controller->saveBeforeQuitting();
    EXPECT_TRUE(lines.back().starts_with("error layout: saving on quit failed: ")) << lines.back();
    EXPECT_TRUE(controller->hasUnsavedChanges());

    fs::remove(store->backupsDirectory());
    controller->saveBeforeQuitting();
    EXPECT_EQ(onDisk(), "B");
    EXPECT_FALSE(controller->hasUnsavedChanges());
}

// Empty lists

TEST_F(LayoutControllerTest, AnEmptyListKeepsTheArrangementOnScreenAndOnDisk) {
    writeLayout(layout("Terminal {Games: Chess Mines} Notes"));
    startWith(records("Notes Terminal Chess Mines"));
    wait(1s);
    const std::string bytes = fileBytes();
    const auto pages = host.main.pages;
    lines.clear();

    // Two empty lists in a row give one log line, and the pages, the records and the file stay as
    // they were. An empty list must not be taken to mean that all apps were uninstalled.
    controller->apply({});
    controller->apply({});
    wait(1s);
    controller->saveBeforeQuitting();
    EXPECT_EQ(lines, std::vector<std::string>{"info layout: app list is empty; keeping the arrangement"});
    EXPECT_EQ(describe(controller->document()), "Terminal {Games: Chess Mines} Notes");
    EXPECT_EQ(host.main.pages, pages);
    EXPECT_EQ(controller->records().size(), 4u);
    EXPECT_EQ(fileBytes(), bytes);

    // A real list ends the spell; the next empty one is told again.
    controller->apply(records("Notes Terminal Chess"));
    controller->apply({});
    EXPECT_EQ(lines.back(), "info layout: app list is empty; keeping the arrangement");
    EXPECT_EQ(shown(), "Terminal Chess Notes");
}

TEST_F(LayoutControllerTest, AnEmptyListOnFirstRunWaitsForARealOne) {
    make();
    controller->start();
    settle();
    // An empty list starts neither the import nor the alphabetical layout, so no line is added.
    // Both have to wait for a list with apps in it, or the first run would be used up on nothing.
    controller->apply({});
    settle();
    EXPECT_EQ(lines, std::vector<std::string>{"info layout: none saved yet"});
    controller->apply(records("B A"));
    settle();
    EXPECT_TRUE(lines.back().starts_with("info layout: no Launchpad layout to import (notFound("));
    EXPECT_EQ(shown(), "A B");
}

TEST_F(LayoutControllerTest, ImportsAndTheResetWaitForTheLayoutAndTheFirstList) {
    writeLayout(layout("C B A"));
    const fs::path picked = temp / "picked.json";
    test::writeFile(picked, LayoutJSON::encode(layout("{Games: A B} C")));
    make();
    controller->start();

    // Asked for while the file is still being read and no list has come.
    std::optional<std::optional<QString>> answer;
    // In `answer` the outer optional tells whether the callback has run, and the inner one holds
    // the error message, which is empty on success. That keeps "not answered yet" apart from
    // "answered without an error".
    controller->importFile(picked, [&](std::optional<QString> message) { answer = message; });
    settle();
    EXPECT_FALSE(answer.has_value());
    controller->resetToAlphabetical();
    controller->importLaunchpad(true);
    // An empty list does not count as the first list, so the waiting requests stay queued and the
    // stored "C B A" is untouched.
    controller->apply({});
    settle();
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(host.alerts.empty());
    EXPECT_EQ(describe(controller->document()), "C B A");

    // The first real list releases the requests in the order they were made. The import gives
    // "{Games: A B} C", the reset turns that into "A B C", and the search for the old launcher's
    // layout then ends in an alert without changing it.
    controller->apply(records("A B C"));
    settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_EQ(shown(), "A B C");        // the import, then the reset, in the order asked
    EXPECT_EQ(host.alerts.size(), 1u);  // then no arrangement of the old launcher was found
    wait(600ms);
    EXPECT_EQ(onDisk(), "A B C");
}

// Imports

TEST_F(LayoutControllerTest, ImportingAFileReplacesTheLayoutAndKeepsTheOldOneAsABackup) {
    writeLayout(layout("A B C D"));
    startWith(records("A B C D E"));
    // E is not in the file and is appended at the start. Waiting for that save first makes
    // `replaced` the bytes of the settled layout, which the import must later leave as the newest
    // backup.
    wait(600ms);
    const std::string replaced = fileBytes();
    const fs::path picked = temp / "Kestrane Layout.json";
    test::writeFile(picked, LayoutJSON::encode(layout("D {Games: C B} Gone")));

    std::optional<std::optional<QString>> answer;
    const auto before = lines.size();
    controller->importFile(picked, [&](std::optional<QString> message) { answer = message; });
    settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::nullopt);
    // Apps the file names that are not installed vanish; installed ones it does not name join.
    EXPECT_EQ(shown(), "D {Games: C B} A E");
    EXPECT_EQ(lines.size(), before);
    wait(600ms);
    EXPECT_EQ(onDisk(), "D {Games: C B} A E");
    EXPECT_EQ(test::readFile(store->backups().back()), replaced);
}

TEST_F(LayoutControllerTest, AnImportIsReconciledWithTheRecordsOfWhenItArrives) {
    startWith(records("A B"));
    const fs::path picked = temp / "picked.json";
    test::writeFile(picked, LayoutJSON::encode(layout("B A")));
    // The callback is empty, so an import has to work without anyone listening for its result. The
    // list applied next arrives while the file is still unread, and Late must be appended from
    // that newer list.
    controller->importFile(picked, {});
    controller->apply(records("A B Late"));  // before the file has been read
    settle();
    EXPECT_EQ(shown(), "B A Late");
}

TEST_F(LayoutControllerTest, AFileThatCannotBeImportedSaysWhyAndChangesNothing) {
    startWith(records("A B"));
    wait(600ms);
    const fs::path newer = temp / "newer.json";
    test::writeFile(newer, R"({"schemaVersion": 7})");
    const fs::path broken = temp / "broken.json";
    test::writeFile(broken, "{");
    // Taken from the decoder, so the test checks that its message is passed on without fixing the
    // wording. For the missing file below, only a message that is not empty is required.
    const std::string expected = LayoutStoreDetail::decodeFile(broken).error().message;

    std::vector<std::optional<QString>> answers;
    controller->importFile(newer, [&](std::optional<QString> message) { answers.push_back(message); });
    controller->importFile(broken, [&](std::optional<QString> message) { answers.push_back(message); });
    controller->importFile(temp / "missing.json", [&](std::optional<QString> message) { answers.push_back(message); });
    settle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], QString("That file is from a newer version of Kestrane."));
    EXPECT_EQ(answers[1], QString::fromStdString(expected));
    ASSERT_TRUE(answers[2].has_value());
    EXPECT_FALSE(answers[2]->isEmpty());
    EXPECT_EQ(shown(), "A B");
    EXPECT_FALSE(controller->hasUnsavedChanges());
}

namespace {

// The old launcher's database where the importer looks for it, one page of the named apps.
void writeLaunchpadDatabase(const fs::path& dataHome, const std::vector<std::string>& bundleIDs) {
    // The database object lives only inside this function, so it is gone before the importer opens
    // the file. The ids rise from 10 in the order of the names, and the tests expect the apps back
    // in that order.
    test::LaunchpadDatabase db(dataHome / "Kestrane/Darwin/com.apple.dock.launchpad/db/db");
    db.page(2, 1, 0);
    std::int64_t id = 10;
    for (const auto& bundleID : bundleIDs) {
        db.app(id, 2, id, bundleID);
        ++id;
    }
}

}  // namespace

TEST_F(LayoutControllerTest, TheOldLaunchersArrangementIsImportedOnFirstRun) {
    // Other has no installed counterpart and drops out, and B is not in the database and joins at
    // the end: C, Other, A becomes "C A B". The database must exist before the first list, because
    // that list triggers the import.
    writeLaunchpadDatabase(temp / "data", {"com.example.C", "com.example.Other", "com.example.A"});
    make();
    controller->start();
    settle();
    controller->apply(records("A B C"));
    settle();
    EXPECT_EQ(lines.back(), "info layout: imported Launchpad's 1 pages");
    EXPECT_EQ(shown(), "C A B");
    wait(600ms);
    EXPECT_EQ(onDisk(), "C A B");
}

TEST_F(LayoutControllerTest, AnArrangementOfNoInstalledAppIsNoImport) {
    // Apps of another system never match the apps of this one.
    writeLaunchpadDatabase(temp / "data", {"com.apple.Safari", "com.apple.Mail"});
    make();
    controller->start();
    settle();
    controller->apply(records("B A"));
    settle();
    EXPECT_EQ(lines.back(), "info layout: no Launchpad layout to import (empty)");
    EXPECT_EQ(shown(), "A B");

    // Asked for by the user: an alert, and the layout stays.
    controller->move({ItemID::app(app("A"))}, LayoutPosition(0, 1), GridView::DragSource::grid());
    lines.clear();
    controller->importLaunchpad(true);
    settle();
    EXPECT_EQ(lines, std::vector<std::string>{"info layout: no Launchpad layout to import (empty)"});
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0].first, QString("No arrangement from a Mac found"));
    EXPECT_EQ(host.alerts[0].second,
              QString("No arrangement from the Launchpad of macOS 15 or earlier was found. To bring yours over, copy "
                      "the folder “com.apple.dock.launchpad” from the Mac into ") +
                  LayoutController::launchpadFolderText() + ".");
    EXPECT_TRUE(LayoutController::launchpadFolderText().endsWith("/Kestrane/Darwin"));
    EXPECT_EQ(shown(), "B A");
}

TEST_F(LayoutControllerTest, AnInteractiveImportReplacesTheLayout) {
    startWith(records("A B C"));
    // Written after the start, so the first run has already found nothing and laid the apps out
    // alphabetically. The import the user asks for has to look at the disk again: C and B come
    // from the database and A is appended.
    writeLaunchpadDatabase(temp / "data", {"com.example.C", "com.example.B"});
    controller->importLaunchpad(true);
    settle();
    EXPECT_EQ(lines.back(), "info layout: imported Launchpad's 1 pages");
    EXPECT_EQ(shown(), "C B A");
    EXPECT_TRUE(host.alerts.empty());
}

// Edits

TEST_F(LayoutControllerTest, DroppingMakesAndFillsFoldersNamedAfterACategory) {
    auto list = records("A B C D E");
    // B is the only app with a category. It gives the first folder its name, Games, while the
    // later folder of C and D has no category to go by and is called "Folder".
    list[1].categoryUTI = "public.app-category.games";
    startWith(list);
    lines.clear();

    // One app onto another: a folder in the target's slot, target first, named after a category.
    host.main.callbacks.onDrop(ids("A"), ItemID::app(app("B")), GridView::DragSource::grid());
    EXPECT_EQ(shown(), "{Games: B A} C D E");
    EXPECT_EQ(lines.back(), "info layout: drop A onto B");

    // Onto the folder: added at its end.
    const Uuid games = LayoutEngine::folder(app("A"), controller->document())->id;
    host.main.callbacks.onDrop(ids("E"), ItemID::folder(games), GridView::DragSource::grid());
    EXPECT_EQ(shown(), "{Games: B A E} C D");
    EXPECT_EQ(lines.back(), "info layout: drop E onto folder Games");

    // Several onto an app without a category: one folder, the target first.
    host.main.callbacks.onDrop({ItemID::app(app("D")), ItemID::folder(games)}, ItemID::app(app("C")),
                               GridView::DragSource::grid());
    EXPECT_EQ(shown(), "{Games: B A E} {Folder: C D}");
    EXPECT_EQ(lines.back(), "info layout: drop D, folder Games onto C");

    // Folders alone are never dropped into anything.
    const auto count = lines.size();
    // With only a folder in the drag there is nothing to put inside C, so the drop is ignored and
    // not logged either.
    host.main.callbacks.onDrop({ItemID::folder(games)}, ItemID::app(app("C")), GridView::DragSource::grid());
    EXPECT_EQ(lines.size(), count);
    EXPECT_TRUE(controller->hasUnsavedChanges());
}

TEST_F(LayoutControllerTest, EditsLogWhatTheyDo) {
    writeLayout(layout("A {Games: B C D G} E F"));
    startWith(records("A B C D E F G"));
    lines.clear();
    // The target slot counts the items left once the dragged ones are taken out. Without A and E,
    // Games and F remain, so slot 2 is the end of the page and gives "{Games: B C D G} F A E".
    host.main.callbacks.onMove(ids("A E"), LayoutPosition(0, 2), GridView::DragSource::grid());
    EXPECT_EQ(shown(), "{Games: B C D G} F A E");
    // The apps are passed as C, B but land as B, C, in the order they had in the folder. The log
    // line keeps the order of the call.
    controller->moveOutOfFolder(apps("C B"));
    EXPECT_EQ(shown(), "{Games: D G} B C F A E");  // right after their folder, in reading order
    controller->dissolve(uuidFor("Games"));
    controller->hide(apps("A F"));
    EXPECT_EQ(shown(), "D G B C E");
    EXPECT_EQ(lines, (std::vector<std::string>{"info layout: move A, E to page 0 slot 2",
                                               "info layout: move C, B out of their folder",
                                               "info layout: dissolve folder Games", "info layout: hide A, F"}));
    std::vector<std::string> hidden;
    for (const auto& hiddenApp : controller->hiddenApps()) hidden.push_back(hiddenApp.displayName);
    EXPECT_EQ(hidden, (std::vector<std::string>{"A", "F"}));
    // F stays hidden, so A returns between C and E. Showing an app again adds no log line, which
    // is why the count stays at four.
    controller->unhide(apps("A"));
    EXPECT_EQ(shown(), "D G B C A E");  // back where it stood
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(LayoutControllerTest, MakingAFolderAndAddingToIt) {
    startWith(records("A B C D"));
    // The members are stored in reading order, not in the order given, and the folder takes the
    // first slot among them: C, A becomes "{Folder: A C}" in A's place.
    controller->makeFolder(apps("C A"));
    EXPECT_EQ(shown(), "{Folder: A C} B D");
    const Uuid folder = LayoutEngine::folder(app("A"), controller->document())->id;
    controller->add(apps("D"), folder);
    EXPECT_EQ(shown(), "{Folder: A C D} B");
}

TEST_F(LayoutControllerTest, AnAppDraggedOutOfAFolderWhileSortedGoesRightAfterTheFolder) {
    // While the grid is sorted, a shown slot says nothing about the stored arrangement, so the
    // slot of the drop cannot be used there. The app goes right behind its folder instead.
    writeLayout(layout("Z {Games: C D} Y X"));
    startWith(records("Z C D Y X"));
    controller->setOrder(LayoutOrder::nameDescending);
    EXPECT_FALSE(host.main.allowsRearranging);
    EXPECT_EQ(shown(), "Z Y X {Games: C D}");

    // The drop landed on the shown slot 1 of page 0; the stored arrangement has the folder at 1.
    lines.clear();
    // Games is stored at slot 1, so D goes to slot 2 although the drop names slot 1. C is left
    // alone in the folder and becomes a plain app: "Z C D Y X".
    host.main.callbacks.onMove(ids("D"), LayoutPosition(0, 1), GridView::DragSource::fromFolder(uuidFor("Games")));
    EXPECT_EQ(describe(controller->document()), "Z C D Y X");
    EXPECT_EQ(lines.back(), "info layout: move D to page 0 slot 2 (out of a folder)");

    // In the stored order the shown slot is the stored slot.
    controller->setOrder(LayoutOrder::custom);
    EXPECT_TRUE(host.main.allowsRearranging);
    controller->makeFolder(apps("C D"));
    const Uuid folder = LayoutEngine::folder(app("C"), controller->document())->id;
    // In custom order the slot is taken as given. With D removed the page is Z, C, Y, X, so slot 3
    // is the place before X, and the folder again shrinks to the plain app C.
    host.main.callbacks.onMove(ids("D"), LayoutPosition(0, 3), GridView::DragSource::fromFolder(folder));
    EXPECT_EQ(shown(), "Z C Y D X");
}

TEST_F(LayoutControllerTest, RepaginatingFollowsTheGridsShape) {
    // The file holds 13 apps on one page, and the starting shape has room for 12, so M moves to a
    // second page. A shape of 5 by 3 holds 15 and brings them together again.
    writeLayout(layout("A B C D E F G H I J K L M"));
    startWith(records("A B C D E F G H I J K L M"));
    EXPECT_EQ(shown(), "A B C D E F G H I J K L | M");
    host.main.gridMetrics = metricsFor(5, 3);
    controller->repaginate();
    EXPECT_EQ(shown(), "A B C D E F G H I J K L M");
    wait(600ms);
    EXPECT_EQ(onDisk(), "A B C D E F G H I J K L M");
    const auto count = backupCount();
    // Nothing changes the second time, so no save may follow; a further backup would show a
    // needless write.
    controller->repaginate();
    wait(600ms);
    EXPECT_EQ(backupCount(), count);
}

// Editing and the open folder

TEST_F(LayoutControllerTest, EscapeStepsBackOneThingAtATime) {
    writeLayout(layout("A {Games: B C}"));
    startWith(records("A B C"));
    host.main.callbacks.onBeginEditing();
    EXPECT_TRUE(host.main.editing);
    host.main.callbacks.onOpenFolder(uuidFor("Games"));
    auto overlay = host.folder();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->grid().editing);
    // The mark is set inside the folder's grid, not the main one. Stepping back has to clear the
    // innermost state first, so this mark goes before the folder closes and before editing ends.
    overlay->grid().marks = {ItemID::app(app("B"))};

    EXPECT_TRUE(controller->stepBack());  // the folder's mark
    EXPECT_TRUE(overlay->grid().marks.empty());
    overlay->renaming = true;
    // False means that the key was not used up here, so the name field can handle it. The folder
    // must stay open in that case.
    EXPECT_FALSE(controller->stepBack());  // the name is being edited
    overlay->renaming = false;
    EXPECT_TRUE(controller->stepBack());  // the folder closes
    EXPECT_EQ(controller->openFolder(), nullptr);
    EXPECT_TRUE(controller->stepBack());  // editing ends
    EXPECT_FALSE(host.main.editing);
    EXPECT_FALSE(controller->stepBack());
}

TEST_F(LayoutControllerTest, TheOptionKeyEditsWhileHeld) {
    startWith(records("A B"));
    controller->optionKey(true);
    EXPECT_TRUE(controller->isEditing());
    host.main.dragging = true;
    // Letting go of the key during a drag must not end editing under the dragged item. The key
    // released again after the drag does end it.
    controller->optionKey(false);  // mid-drag: editing stays
    EXPECT_TRUE(controller->isEditing());
    host.main.dragging = false;
    controller->optionKey(false);
    EXPECT_FALSE(controller->isEditing());

    // Editing begun by a long press outlasts the Option key.
    host.main.callbacks.onBeginEditing();
    controller->optionKey(true);
    controller->optionKey(false);
    EXPECT_TRUE(controller->isEditing());
}

TEST_F(LayoutControllerTest, AFolderOpensFollowsTheLayoutAndClosesWhenItGoes) {
    writeLayout(layout("A {Games: B C}"));
    startWith(records("A B C"));
    host.main.cells[ItemID::folder(uuidFor("Games"))] = QPointF(200, 0);
    host.events.clear();

    host.main.callbacks.onOpenFolder(uuidFor("Games"));
    auto overlay = host.folder();
    ASSERT_TRUE(overlay);
    // The overlay grows out of the folder's icon, not out of its whole cell, so the icon's offset
    // within the cell is added. The cell's x of 200 is expected as 1200 in the frame handed to the
    // overlay, and its y stays the same.
    const Rect icon = host.main.gridMetrics.iconFrameInCell();
    const std::string iconFrame = frame(QRectF(1200 + icon.minX(), icon.minY(), icon.size.width, icon.size.height));
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"make overlay Games of 2", "present from " + iconFrame, "main blurred 0.1"}));
    EXPECT_EQ(overlay->speed, 2);
    EXPECT_EQ(describeGrid(overlay->grid().pages), "B C");
    EXPECT_EQ(host.main.selection, std::nullopt);
    controller->open(uuidFor("Games"));  // one folder at a time
    EXPECT_EQ(host.made.size(), 1u);

    // Inside the folder: launching, moving, renaming.
    std::vector<std::string> launched;
    controller->onLaunch = [&](const AppRecord& chosen) { launched.push_back(chosen.displayName); };
    overlay->grid().callbacks.onActivate(record("C"));
    EXPECT_EQ(launched, std::vector<std::string>{"C"});
    // The source is the open folder itself, so this reorders its members and does not take C out.
    // The overlay's pages must follow the changed document.
    overlay->grid().callbacks.onMove(ids("C"), LayoutPosition(0, 0),
                                     GridView::DragSource::fromFolder(uuidFor("Games")));
    EXPECT_EQ(describeGrid(overlay->grid().pages), "C B");
    // The spaces around the name are trimmed before it is stored, and both the overlay's title and
    // the main grid show the result.
    overlay->callbacks.onRename(QString("  Play  "));
    EXPECT_EQ(overlay->grid().title, QString("Play"));
    EXPECT_EQ(shown(), "A {Play: C B}");
    overlay->grid().callbacks.onTitleClick();
    EXPECT_TRUE(overlay->renaming);
    overlay->callbacks.keyboardHome();
    EXPECT_EQ(host.keyboardHomes, 1);

    // Hiding one of its two apps turns it into a plain app: the overlay closes.
    host.main.cells.clear();
    host.events.clear();
    controller->hide(apps("B"));
    EXPECT_EQ(controller->openFolder(), nullptr);
    EXPECT_EQ(host.events, (std::vector<std::string>{"main unblurred 0.11", "dismiss animated to none"}));
    // The test's own pointer keeps the overlay alive, so it has to be given up before the end of
    // the overlay can be observed. Draining the main queue then runs what still held it. The event
    // uses the name the overlay was made with, not the later "Play".
    overlay.reset();
    main.drain();
    EXPECT_EQ(host.events.back(), "overlay Games gone");
}

TEST_F(LayoutControllerTest, WithoutAContentViewNoFolderOpensOrCloses) {
    writeLayout(layout("A {Games: B C}"));
    startWith(records("A B C"));
    // Opening and closing both need the content view. Without it a closing request is dropped and
    // the folder stays open, so the controller's state does not run ahead of the screen.
    host.contentView = false;
    controller->open(uuidFor("Games"));
    EXPECT_EQ(controller->openFolder(), nullptr);
    host.contentView = true;
    controller->open(uuidFor("Games"));
    host.contentView = false;
    controller->closeFolder(true);
    EXPECT_NE(controller->openFolder(), nullptr);
}

TEST_F(LayoutControllerTest, ADragLeavingAFolderContinuesOnTheMainGrid) {
    writeLayout(layout("A {Games: B C} D"));
    startWith(records("A B C D"));
    host.main.callbacks.onOpenFolder(uuidFor("Games"));
    auto overlay = host.folder();
    ASSERT_TRUE(overlay);
    host.events.clear();

    const auto carried = GridView::Item::app(record("B"), "B");
    // The controller no longer counts the folder as open from here on, but the overlay is merely
    // hidden: the drag began in its grid, which still has to forward the pointer. It is removed
    // when the drag ends.
    overlay->grid().callbacks.onDragOut(carried, {carried}, QPointF(500, 400), QSizeF(10, 10));
    EXPECT_EQ(controller->openFolder(), nullptr);
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"main unblurred 0.11", "hide for drag out to none", "drag host lifted",
                                        "main takes the drag of B (1 carried) from Games at 500,400"}));
    host.events.clear();
    // Forwarded points are converted to the main grid's coordinates, here 100 less in both
    // directions: 600,400 becomes 500,300. The second argument marks the end of the drag, which
    // also restores the drag host.
    overlay->grid().forwarding(QPointF(600, 400), false);
    overlay->grid().forwarding(QPointF(700, 400), true);
    // The main grid reports where the drag ended.
    host.main.callbacks.onMove(ids("B"), LayoutPosition(0, 3), GridView::DragSource::fromFolder(uuidFor("Games")));
    EXPECT_EQ(host.events, (std::vector<std::string>{"main drag to 500,300", "main drag ends at 600,300",
                                                     "drag host restored", "overlay removed"}));
    // The other app takes the folder's place.
    EXPECT_EQ(shown(), "A C D B");
    EXPECT_EQ(lines.back(), "info layout: move B to page 0 slot 3 (out of a folder)");
    overlay.reset();
    main.drain();
    EXPECT_EQ(host.events.back(), "overlay Games gone");
}

TEST_F(LayoutControllerTest, TheFolderGridGetsTheMenuAndUninstallOfTheMomentItOpens) {
    writeLayout(layout("A {Games: B C}"));
    startWith(records("A B C"));
    int uninstalls = 0;
    controller->folderUninstall = [&](const AppRecord&) { ++uninstalls; };
    controller->open(uuidFor("Games"));
    // Cleared after the folder was opened, yet the call below still counts: the folder's grid took
    // its own copy of the handler on opening. Handlers set later therefore reach only folders
    // opened afterwards. No menu was set, so the grid has none.
    controller->folderUninstall = nullptr;
    host.folder()->grid().callbacks.onUninstall(record("B"));
    EXPECT_EQ(uninstalls, 1);
    EXPECT_FALSE(host.folder()->grid().callbacks.contextMenu);
}

// What the grids show

TEST_F(LayoutControllerTest, TheMainGridShowsTheStoredPagesOrASortedOrder) {
    startWith(records("A B C"));
    // Until the next list, an app the catalog no longer lists is simply not drawn, a folder
    // shows the apps it has records of, and an empty page stays.
    controller->commit(layout("B {Games: C Gone} | | Gone A"), false);
    EXPECT_EQ(shown(), "B {Games: C} |  | A");
    // Sorting rebuilds the shown pages, so the empty page disappears, while the stored document
    // keeps it along with the entries for Gone. Going back to custom order shows that nothing was
    // lost.
    controller->setOrder(LayoutOrder::nameAscending);
    EXPECT_EQ(shown(), "A B {Games: C}");
    EXPECT_EQ(describe(controller->document()), "B {Games: C Gone} |  | Gone A");
    controller->setOrder(LayoutOrder::custom);
    EXPECT_EQ(shown(), "B {Games: C} |  | A");

    // A folder none of whose apps is known still shows, with nothing in it.
    controller->commit(layout("{Games: Gone Lost}"), false);
    EXPECT_EQ(shown(), "{Games:}");
}

TEST_F(LayoutControllerTest, ShownNamesAndUninstallMarks) {
    auto list = records("A B C D");
    // Each of the three changed records loses its mark for another reason: B is unavailable, C
    // belongs to the system, and the file of D is missing. A stays as it is, so the one true mark
    // is meaningful.
    list[1].isAvailable = false;  // on a volume that is not mounted
    list[2].isSystem = true;
    files.missing.insert(list[3].identity.path);
    startWith(list);
    LayoutDocument renamed = controller->document();
    LayoutEngine::rename(app("A"), "Mine", renamed);
    controller->commit(renamed, true);

    std::vector<std::pair<std::string, bool>> cells;
    for (const auto& item : host.main.pages.front()) cells.emplace_back(item.title.toStdString(), item.canUninstall);
    EXPECT_EQ(cells,
              (std::vector<std::pair<std::string, bool>>{{"Mine", true}, {"B", false}, {"C", false}, {"D", false}}));
    // The verdict and the mark on the grid differ for B: the verdict ignores availability, and the
    // mark also requires it. An app without a record is not uninstallable.
    EXPECT_TRUE(controller->isUninstallable(app("A")));
    EXPECT_TRUE(controller->isUninstallable(app("B")));  // though not while its volume is away
    EXPECT_FALSE(controller->isUninstallable(app("C")));
    EXPECT_FALSE(controller->isUninstallable(app("D")));
    EXPECT_FALSE(controller->isUninstallable(app("Unknown")));

    // Entries carry both names, so the renamed app appears as "A" in its record and as "Mine" in
    // what is shown.
    std::vector<std::pair<std::string, std::string>> placed;
    for (const auto& entry : controller->placedApps())
        placed.emplace_back(entry.record.displayName, entry.name.toStdString());
    EXPECT_EQ(placed,
              (std::vector<std::pair<std::string, std::string>>{{"A", "Mine"}, {"B", "B"}, {"C", "C"}, {"D", "D"}}));
}

TEST(LayoutControllerRemovability, SharedAmongThreadsEachVerdictIsReadOnceAndKeepsItsPlace) {
    // Pure answers and a counter safe on several threads: the files are asked from all at once.
    struct Files final : UninstallPlanner::FileManager {
        // The counter is atomic because the checks may come from several threads at once, and
        // mutable because the interface's methods are const.
        mutable std::atomic<int> existenceChecks = 0;
        std::optional<std::string> resolvingSymbolicLinks(const std::string& path) const override { return path; }
        bool fileExists(const std::string& path) const override {
            ++existenceChecks;
            return !path.ends_with("3.app") && !path.ends_with("7.app");
        }
        bool isWritable(const std::string&) const override { return true; }
        std::optional<Status> status(const std::string&, bool) const override { return Status{0, false}; }
        std::uint32_t currentUser() const override { return 0; }
    } files;
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{70}, std::size_t{1000}}) {
        std::vector<AppRecord> list;
        for (std::size_t i = 0; i < count; ++i) {
            list.push_back(record("App" + std::to_string(i)));
            // Every fifth record is a system app, which is decided without asking the files. That
            // leaves count - count / 5 checks, for example 1000 - 200 = 800, and a higher number
            // would mean that some verdict was read twice.
            list.back().isSystem = i % 5 == 4;
        }
        // The result with the default thread count serves as the reference. Missing files at names
        // ending in 3 or 7 mix true and false verdicts, so a result stored at the wrong place
        // shows up in the comparison.
        const auto alone = LayoutController::removability(list, files);
        for (const unsigned threads : {0u, 1u, 3u, 8u}) {
            SCOPED_TRACE(testing::Message() << count << " records on " << threads << " threads");
            files.existenceChecks = 0;
            EXPECT_EQ(LayoutController::removability(list, files, threads), alone);
            EXPECT_EQ(files.existenceChecks, static_cast<int>(count - count / 5));
        }
    }
}

TEST_F(LayoutControllerTest, VerdictsReadBeforehandAreTakenWithTheirListWithoutReadingTheDisk) {
    // Read off the main thread by the owner: the flags go with the list, the first of two
    // records with one identity keeps its own, and a list held back while loading keeps them.
    auto list = records("A B C");
    list.push_back(record("A"));
    // The files would call all four removable, so any false that arrives must come from these
    // flags. The second A is dropped together with its true, and the first A keeps its false.
    const std::vector<bool> removable{false, true, false, true};
    EXPECT_EQ(LayoutController::removability(list, files), (std::vector<bool>{true, true, true, true}));
    make();
    controller->start();
    // Counted after the start and before the list, so a single check of the disk caused by
    // applying it would be noticed. The list comes before the file is read and has to be held back
    // together with its flags.
    const int checks = files.existenceChecks;
    controller->apply(list, removable);
    settle();
    EXPECT_EQ(files.existenceChecks, checks);
    EXPECT_EQ(shown(), "A B C");
    EXPECT_FALSE(controller->isUninstallable(app("A")));
    EXPECT_TRUE(controller->isUninstallable(app("B")));
    EXPECT_FALSE(controller->isUninstallable(app("C")));
    std::vector<bool> badges;
    for (const auto& item : host.main.pages.front()) badges.push_back(item.canUninstall);
    EXPECT_EQ(badges, (std::vector<bool>{false, true, false}));
}

TEST_F(LayoutControllerTest, EveryCommitTellsTheSearchItsNames) {
    startWith(records("A B C"));
    LayoutController::Names names;
    LayoutController::Identities hidden;
    int calls = 0;
    // Set after the start, so the calls counted are those of the two edits below. Each call
    // carries the complete names and hidden apps, not just what changed.
    controller->onNamesChanged = [&](const LayoutController::Names& given, const LayoutController::Identities& gone) {
        names = given;
        hidden = gone;
        ++calls;
    };
    LayoutDocument next = controller->document();
    LayoutEngine::rename(app("A"), "Mine", next);
    next.renamed.push_back(RenamedApp{app("A"), "Later"});  // the first entry counts
    controller->commit(next, true);
    controller->hide(apps("B"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(names, (LayoutController::Names{{app("A"), "Mine"}}));
    EXPECT_EQ(hidden, (LayoutController::Identities{app("B")}));
}

TEST_F(LayoutControllerTest, OnlyOrdersByUseFollowLaunches) {
    startWith(records("A B C"));
    std::unordered_map<std::string, std::int64_t> uses{{"C", 5}, {"A", 2}};
    // B has no count and is shown last, behind C with 5 and A with 2.
    controller->useCount = [&](const AppIdentity& identity) -> std::optional<std::int64_t> {
        const auto found = uses.find(test::nameOf(identity));
        if (found == uses.end()) return std::nullopt;
        return found->second;
    };
    controller->setOrder(LayoutOrder::mostUsed);
    EXPECT_EQ(shown(), "C A B");
    // A changed count alone moves nothing on the grid; the order is worked out again when
    // refreshOrder is called.
    uses["B"] = 9;
    controller->refreshOrder();
    EXPECT_EQ(shown(), "B C A");
    const int updates = host.main.pageUpdates;
    // Of these three calls only the change to names updates the pages. Setting the same order
    // again does nothing, and refreshing has no effect while sorting by name, since launches
    // cannot change that order.
    controller->setOrder(LayoutOrder::mostUsed);
    controller->setOrder(LayoutOrder::nameAscending);
    controller->refreshOrder();
    EXPECT_EQ(host.main.pageUpdates, updates + 1);
    EXPECT_EQ(describe(controller->document()), "A B C");
}
