/*
 * Tests LayoutStore against real files in a temporary folder: saving with rotating backups,
 * loading, reading and exporting, links in place of files, released stores and processes killed
 * mid-save. The tests share a fixture whose store queues its work on an executor and hands answers
 * to a main queue, so run() drains first the one and then the other. The fixture's clock is set by
 * hand, which makes backup times predictable. The last test forks real processes that save without
 * pause, kills them, and checks from the parent what is left on disk.
 */
#include "KestraneCore/layout/LayoutJSON.h"
#include "KestraneCore/layout/LayoutStore_p.h"
#include "foundation/AtomicFile.h"
#include "foundation/SerialExecutor.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <map>
#include <random>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// One page with a fixed id and apps without bundle ids, so two documents differ exactly when their
// path lists do.
LayoutDocument documentWith(std::initializer_list<const char*> paths) {
    LayoutPage page{*Uuid::parse("3F2B8C1E-7A4D-4E9B-B6C2-1D5E8F0A9C3B"), {}};
    for (const char* path : paths) page.items.push_back(LayoutItem::app(AppIdentity(std::nullopt, path)));
    return LayoutDocument({page}, {}, {}, {});
}

// Every file under a folder with its bytes, to show that nothing on disk changed.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders are listed too, so a newly made empty one also shows up as a difference.
        files[entry.path().string()] = entry.is_regular_file() ? test::readFile(entry.path()) : "<dir>";
    }
    return files;
}

// A store on a real serial executor, with a main queue and a clock driven by hand. The store
// member is declared last because its constructor uses the others, and so that it is destroyed
// before them.
class LayoutStoreTest : public ::testing::Test {
protected:
    LayoutStoreTest() : store(dir / "Kestrane", executor, main, clock) {
        clock.setWallTime(Clock::WallTime(std::chrono::milliseconds(1735787045678)));  // 2025-01-02 03:04:05.678 UTC
    }

    // Runs one asynchronous operation to its end and returns what reached the main queue.
    template <class Result, class Start>
    Result run(Start start) {
        // The optional tells no answer apart from an empty one, such as newestUsableBackup()
        // finding nothing. The executor is drained first since its jobs post the answers that the
        // main queue then delivers; the other way round the main queue could still be empty.
        std::optional<Result> result;
        start([&](Result value) { result = std::move(value); });
        executor->drain();
        main.drain();
        EXPECT_TRUE(result.has_value());
        return std::move(*result);
    }

    // A std::error_code is true when it holds an error, so ASSERT_FALSE(save(...)) means that the
    // save worked.
    std::error_code save(const LayoutDocument& document) {
        return run<std::error_code>([&](auto done) { store.save(document, done); });
    }
    LayoutStore::LoadResult load() {
        return run<LayoutStore::LoadResult>([&](auto done) { store.load(done); });
    }
    LayoutStore::ReadResult read(const fs::path& path) {
        return run<LayoutStore::ReadResult>([&](auto done) { store.read(path, done); });
    }
    std::optional<LayoutDocument> newestBackup() {
        return run<std::optional<LayoutDocument>>([&](auto done) { store.newestUsableBackup(done); });
    }

    test::TemporaryDirectory dir;
    std::shared_ptr<SerialExecutor> executor = std::make_shared<SerialExecutor>("layout-store");
    test::ManualMainQueue main;
    ManualClock clock;
    LayoutStore store;
};

}  // namespace

TEST_F(LayoutStoreTest, FirstSaveCreatesTheFolderAndFileWithoutBackup) {
    EXPECT_FALSE(save(documentWith({"/A.app"})));
    EXPECT_EQ(test::readFile(store.fileURL()), LayoutJSON::encode(documentWith({"/A.app"})));
    // With no earlier file there is nothing to back up, so not even the folder is made.
    EXPECT_FALSE(fs::exists(store.backupsDirectory()));
    EXPECT_EQ(store.fileURL(), dir / "Kestrane/layout.json");
}

TEST_F(LayoutStoreTest, BacksUpOnlyWhenTheBytesChange) {
    const auto first = documentWith({"/A.app"});
    ASSERT_FALSE(save(first));
    const std::string firstBytes = test::readFile(store.fileURL());
    ASSERT_FALSE(save(first));
    EXPECT_TRUE(store.backups().empty());

    ASSERT_FALSE(save(documentWith({"/A.app", "/B.app"})));
    const auto backups = store.backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(test::readFile(backups[0]), firstBytes);
    EXPECT_EQ(test::readFile(store.fileURL()), LayoutJSON::encode(documentWith({"/A.app", "/B.app"})));
}

TEST_F(LayoutStoreTest, BackupNamesCarryUtcTimeAndACounter) {
    EXPECT_EQ(LayoutStoreDetail::backupName(clock.wallNow(), 1), "layout-20250102-030405-678-0001.json");
    // One millisecond before the epoch must round down to 23:59:59.999 of the day before, not
    // towards zero.
    EXPECT_EQ(LayoutStoreDetail::backupName(Clock::WallTime(std::chrono::milliseconds(-1)), 0),
              "layout-19691231-235959-999-0000.json");

    // Three backups in one frozen millisecond: distinct names, consecutive counters.
    ASSERT_FALSE(save(documentWith({"/A.app"})));
    ASSERT_FALSE(save(documentWith({"/B.app"})));
    ASSERT_FALSE(save(documentWith({"/C.app"})));
    ASSERT_FALSE(save(documentWith({"/D.app"})));
    const auto backups = store.backups();
    ASSERT_EQ(backups.size(), 3u);
    // The counter starts at character 27: 7 for "layout-", 9 for the date and its dash, 7 for the
    // time, 4 for the milliseconds. The modulo below lets a step from 9999 to 0000 count as one,
    // since (0 - 9999 + 10000) % 10000 is 1.
    auto counter = [](const fs::path& p) { return std::stoi(p.filename().string().substr(27, 4)); };
    EXPECT_EQ((counter(backups[1]) - counter(backups[0]) + 10000) % 10000, 1);
    EXPECT_EQ((counter(backups[2]) - counter(backups[1]) + 10000) % 10000, 1);
    for (const auto& b : backups) EXPECT_TRUE(b.filename().string().starts_with("layout-20250102-030405-678-"));
}

TEST_F(LayoutStoreTest, PrunesToTenOldestFirstAndLeavesForeignFilesAlone) {
    ASSERT_FALSE(save(documentWith({"/A.app"})));
    const auto backups = store.backupsDirectory();
    // This name has the form of a backup, so it is counted and pruned like one. The three below
    // lack the exact "layout-" start or the ".json" end and must survive.
    test::writeFile(backups / "layout-0-foreign.json", "{}");  // sorts before every real backup
    test::writeFile(backups / "notes.txt", "keep");
    test::writeFile(backups / "layout.json.bak", "keep");
    test::writeFile(backups / "Layout-1.json", "keep");
    // The two paths alternate so that each save changes the bytes. Eleven saves add eleven
    // backups; with the foreign file that makes twelve, and pruning to ten removes the foreign one
    // and the oldest.
    for (int i = 0; i < 11; ++i) {
        clock.advance(std::chrono::milliseconds(1));
        ASSERT_FALSE(save(documentWith({i % 2 ? "/B.app" : "/C.app"})));
    }
    const auto kept = store.backups();
    EXPECT_EQ(kept.size(), LayoutStore::backupLimit);
    EXPECT_FALSE(fs::exists(backups / "layout-0-foreign.json"));
    for (const char* name : {"notes.txt", "layout.json.bak", "Layout-1.json"})
        EXPECT_TRUE(fs::exists(backups / name)) << name;
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
}

TEST_F(LayoutStoreTest, LoadResults) {
    EXPECT_EQ(*load(), std::nullopt);  // first start: no file, no failure

    struct Case {
        std::string bytes;
        std::optional<std::int64_t> newer;  // else unreadable
        std::string message;
    };
    // A newer version is reported as such whatever the rest looks like: the first row's pages are
    // no list and the second row has none.
    const std::vector<Case> cases = {
        {R"({"schemaVersion": 2, "pages": "not even a list"})", 2, ""},
        {R"({"schemaVersion": 9223372036854775807})", INT64_MAX, ""},
        {R"({"schemaVersion": "2", "pages": []})", std::nullopt, "schemaVersion"},
        {"", std::nullopt, "not valid JSON"},
        {"\x89PNG\r\n\x1a\n\x00\x01 random", std::nullopt, "not valid JSON"},
        {R"({"schemaVersion": 1, "pages": [{"id": 12, "items": []}]})", std::nullopt, "pages[0].id"},
        {std::string(5000, '{'), std::nullopt, "nests deeper"},
        // Arrays nested just under the depth limit, side by side: refused before they are built.
        {[] {
             // Each round adds 121 characters and 60 arrays, so about 4 MB of text holds nearly
             // two million arrays.
             std::string text = R"({"schemaVersion": 1, "pages": [)";
             while (text.size() < 4'000'000) text += std::string(60, '[') + std::string(60, ']') + ",";
             // The last [] follows the final comma and keeps the text valid JSON, so a syntax
             // error cannot be the reason for the refusal.
             return text + "[]]}";
         }(),
         std::nullopt, "more values"},
        {std::string(LayoutStore::maximumFileSize + 1, ' '), std::nullopt, "too large"},
    };
    for (const auto& c : cases) {
        test::writeFile(store.fileURL(), c.bytes);
        // Removes the copy left by the previous row before the snapshot is taken; otherwise it
        // would hide whether this load made one.
        fs::remove(store.damagedFile());
        auto before = snapshot(dir.path());
        auto result = load();
        ASSERT_FALSE(result) << c.bytes.substr(0, 80);
        if (c.newer) {
            // For a newer schema the expected snapshot stays as it was: no copy is made of a file
            // that is only too new.
            EXPECT_EQ(result.error(), LayoutStore::LoadError::newerSchema(*c.newer));
        } else {
            EXPECT_EQ(result.error().kind, LayoutStore::LoadError::Case::unreadable);
            EXPECT_NE(result.error().message.find(c.message), std::string::npos) << result.error().message;
            // Only a copy of the unreadable file is added beside it.
            EXPECT_EQ(result.error().keptAs, store.damagedFile());
            before[store.damagedFile().string()] = c.bytes;
        }
        EXPECT_EQ(snapshot(dir.path()), before);
    }

    test::writeFile(store.fileURL(), R"({"schemaVersion": 0, "pages": []})");
    auto old = load();
    ASSERT_TRUE(old && old->has_value());
    EXPECT_EQ((*old)->schemaVersion, 0);

    fs::remove(store.fileURL());
    fs::create_directory(store.fileURL());  // a folder where the file belongs
    auto folder = load();
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().kind, LayoutStore::LoadError::Case::unreadable);
}

// The rotating backups lose an unreadable file ten saves after the first one; its copy beside
// the layout stays until another unreadable file replaces it.
TEST_F(LayoutStoreTest, AnUnreadableFileIsKeptBesideThroughEverySave) {
    const std::string half = LayoutJSON::encode(documentWith({"/A.app", "/B.app", "/C.app"})).substr(0, 60);
    test::writeFile(store.fileURL(), half);
    auto result = load();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().keptAs, dir / "Kestrane/layout.json.damaged");
    EXPECT_EQ(result.error().keepFailure, "");
    // The first save backs the broken file up, since its bytes differ from the new ones. Eleven
    // more saves push that backup out of the ten, so afterwards only damagedFile() still holds
    // those bytes.
    for (int i = 0; i < 12; ++i) {
        clock.advance(std::chrono::milliseconds(1));
        ASSERT_FALSE(save(documentWith({i % 2 ? "/B.app" : "/C.app"})));
    }
    EXPECT_EQ(store.backups().size(), LayoutStore::backupLimit);
    for (const auto& backup : store.backups()) EXPECT_NE(test::readFile(backup), half);
    EXPECT_EQ(test::readFile(store.damagedFile()), half);

    // A later unreadable file takes the place of the earlier copy; a readable one leaves it.
    ASSERT_TRUE(load());
    EXPECT_EQ(test::readFile(store.damagedFile()), half);
    test::writeFile(store.fileURL(), "{ also broken");
    ASSERT_FALSE(load());
    EXPECT_EQ(test::readFile(store.damagedFile()), "{ also broken");

    // Where no copy can be made, the failure says why and nothing else changes.
    fs::remove(store.damagedFile());
    // A folder at the copy's path makes the copying fail, and the reason must come back in
    // keepFailure.
    fs::create_directory(store.damagedFile());
    result = load();
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().keptAs.empty());
    EXPECT_EQ(result.error().keepFailure, std::make_error_code(std::errc::is_a_directory).message());
    EXPECT_EQ(test::readFile(store.fileURL()), "{ also broken");
}

TEST_F(LayoutStoreTest, ReadOfAMissingFileIsUnreadable) {
    // Unlike load(), where a missing file is the normal first start, read() treats a path that
    // leads nowhere as a failure.
    auto result = read(dir / "nowhere.json");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, LayoutStore::LoadError::Case::unreadable);
}

TEST_F(LayoutStoreTest, NewestUsableBackupSkipsNewerSchemaAndGarbage) {
    EXPECT_EQ(newestBackup(), std::nullopt);  // no Backups folder
    const auto backups = store.backupsDirectory();
    // The counter is the only part of the names that differs, so 0005 is the newest. From there
    // back come a folder, a newer schema and garbage, and then Good, which wins over the older
    // Old.
    test::writeFile(backups / "layout-20250101-000000-000-0001.json", LayoutJSON::encode(documentWith({"/Old.app"})));
    test::writeFile(backups / "layout-20250101-000000-000-0002.json", LayoutJSON::encode(documentWith({"/Good.app"})));
    test::writeFile(backups / "layout-20250101-000000-000-0003.json", "not json");
    test::writeFile(backups / "layout-20250101-000000-000-0004.json", R"({"schemaVersion": 2, "pages": []})");
    fs::create_directory(backups / "layout-20250101-000000-000-0005.json");
    EXPECT_EQ(newestBackup(), documentWith({"/Good.app"}));
}

TEST_F(LayoutStoreTest, ExportWritesTheSameTextAndNeverCreatesFolders) {
    const auto document = documentWith({"/A.app"});
    auto exportTo = [&](const fs::path& to) {
        return run<std::error_code>([&](auto done) { store.exportDocument(document, to, done); });
    };
    EXPECT_TRUE(exportTo(dir / "missing/Kestrane Layout.json"));
    EXPECT_FALSE(fs::exists(dir / "missing"));

    ASSERT_FALSE(exportTo(dir / "Kestrane Layout.json"));
    auto back = read(dir / "Kestrane Layout.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, document);
}

// The chosen file may be a link: through it only to a layout of the user's; any other link is
// replaced itself, and nothing but a file or a link is ever replaced.
TEST_F(LayoutStoreTest, AnExportThroughALinkFollowsTheSameRuleAsTheLayout) {
    const auto document = documentWith({"/A.app"});
    auto exportTo = [&](const fs::path& to) {
        return run<std::error_code>([&](auto done) { store.exportDocument(document, to, done); });
    };
    test::writeFile(dir / "dotfiles" / "layout.json", LayoutJSON::encode(documentWith({"/Old.app"})));
    test::writeFile(dir / "notes.txt", "notes");
    fs::create_symlink(dir / "dotfiles" / "layout.json", dir / "Linked.json");
    fs::create_symlink(dir / "notes.txt", dir / "Notes.json");
    // This link leads to a file that holds a layout, so the export goes through it and the link
    // stays. Notes.json leads to other text, so that link itself gives way to a file and notes.txt
    // keeps its bytes.
    ASSERT_FALSE(exportTo(dir / "Linked.json"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "Linked.json")));
    EXPECT_EQ(test::readFile(dir / "dotfiles" / "layout.json"), LayoutJSON::encode(document));
    ASSERT_FALSE(exportTo(dir / "Notes.json"));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir / "Notes.json")));
    EXPECT_EQ(test::readFile(dir / "notes.txt"), "notes");
    // A plain open of a FIFO for reading waits for a writer, so an export that tried that would
    // hang here.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    EXPECT_TRUE(exportTo(dir / "fifo.json"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.json"));
}

TEST_F(LayoutStoreTest, FailedBackupLeavesTheOldFileUntouched) {
    ASSERT_FALSE(save(documentWith({"/A.app"})));
    const std::string before = test::readFile(store.fileURL());
    // With a file at this path the backups folder cannot be made. The save must then fail before
    // it touches the layout, or the old bytes would be lost without a copy.
    test::writeFile(store.backupsDirectory(), "a file where the folder belongs");
    EXPECT_TRUE(save(documentWith({"/B.app"})));
    EXPECT_EQ(test::readFile(store.fileURL()), before);
}

TEST_F(LayoutStoreTest, UnreadableCurrentFileStillTriesTheBackup) {
    // A folder in place of the file: the read fails, the backup is tried and fails too.
    fs::create_directories(store.fileURL());
    EXPECT_TRUE(save(documentWith({"/B.app"})));
    EXPECT_TRUE(fs::is_directory(store.fileURL()));
    // The backups folder is the trace that shows a backup was tried.
    EXPECT_TRUE(fs::exists(store.backupsDirectory()));
}

TEST_F(LayoutStoreTest, SaveNowWinsOverAnOlderSaveStillWaitingOnTheExecutor) {
    ASSERT_FALSE(save(documentWith({"/Initial.app"})));
    std::promise<void> release;
    auto released = release.get_future().share();
    // Blocks the executor's thread so that the next save stays queued behind this job.
    executor->post([released] { released.wait(); });  // the executor is busy

    store.save(documentWith({"/Older.app"}));
    // saveNow() has to finish without the executor, which is still blocked; waiting for it would
    // hang the test. The older save gets its turn only after the release and must not overwrite
    // the newer document.
    ASSERT_FALSE(store.saveNow(documentWith({"/Newest.app"})));
    release.set_value();
    executor->drain();
    main.drain();
    EXPECT_EQ(test::readFile(store.fileURL()), LayoutJSON::encode(documentWith({"/Newest.app"})));
}

TEST_F(LayoutStoreTest, AStoreReleasedBeforeItsJobsRunLeavesThemUndone) {
    // The app makes and drops stores for an import, an export or a reset.
    auto queued = std::make_shared<test::ManualExecutor>(clock);
    auto released = std::make_unique<LayoutStore>(dir / "Released", queued, main, clock);
    int answers = 0;
    released->save(documentWith({"/A.app"}), [&](std::error_code) { ++answers; });
    released->load([&](LayoutStore::LoadResult) { ++answers; });
    released->newestUsableBackup([&](std::optional<LayoutDocument>) { ++answers; });
    released->exportDocument(documentWith({"/A.app"}), dir / "Exported.json", [&](std::error_code) { ++answers; });
    released->read(dir / "Exported.json", [&](LayoutStore::ReadResult) { ++answers; });
    released.reset();
    queued->runUntilIdle();
    main.drain();
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(fs::exists(dir / "Released"));
    EXPECT_FALSE(fs::exists(dir / "Exported.json"));
}

TEST_F(LayoutStoreTest, AStoreMayBeReleasedInItsOwnAnswer) {
    ASSERT_FALSE(save(documentWith({"/A.app"})));
    auto importer = std::make_unique<LayoutStore>(dir / "Other", executor, main, clock);
    std::optional<LayoutStore::ReadResult> imported;
    importer->read(store.fileURL(), [&](LayoutStore::ReadResult result) {
        // The result is a parameter taken by value, so it outlives the store that delivered it.
        importer.reset();  // done with it: the import is in hand
        imported = std::move(result);
    });
    executor->drain();
    main.drain();
    EXPECT_EQ(importer, nullptr);
    ASSERT_TRUE(imported && *imported);
    EXPECT_EQ(**imported, documentWith({"/A.app"}));
}

TEST_F(LayoutStoreTest, ASaveSweepsWhatSavesCutShortLeftBehind) {
    ASSERT_FALSE(save(documentWith({"/A.app"})));
    ASSERT_FALSE(save(documentWith({"/B.app"})));
    const std::string prefix(AtomicFile::temporaryPrefix);
    const auto folder = store.fileURL().parent_path();
    const auto backups = store.backupsDirectory();
    // The leftovers are named by prefix, target name, dash and six characters. The two that belong
    // to the layout and to a backup are swept; the one for usage.json belongs to another file and
    // stays.
    test::writeFile(folder / (prefix + "layout.json-Xy12Z3"), "{\"schemaVe");
    test::writeFile(backups / (prefix + "layout-20250102-030405-678-0002.json-Ab34Cd"), "");
    test::writeFile(folder / (prefix + "usage.json-Ef56Gh"), "another file's");
    test::writeFile(folder / "notes.txt", "keep");

    ASSERT_FALSE(save(documentWith({"/C.app"})));
    EXPECT_EQ(test::fileNames(folder),
              (std::vector<std::string>{prefix + "usage.json-Ef56Gh", "Backups", "layout.json", "notes.txt"}));
    EXPECT_EQ(test::fileNames(backups).size(), 2u);
    for (const auto& backup : store.backups()) EXPECT_TRUE(LayoutJSON::decode(test::readFile(backup))) << backup;
}

namespace {

// A clock that tells, at the moment a backup is named, how many backups are there.
class CountingClock final : public Clock {
public:
    // Store and clock need each other: the store is built with the clock, so the clock takes a
    // reference to a pointer that the test fills in afterwards.
    explicit CountingClock(const LayoutStore*& store) : store_(store) {}
    Instant now() const override { return {}; }
    WallTime wallNow() const override {
        if (store_) mostBackups = std::max(mostBackups, store_->backups().size());
        // Each call is a millisecond later than the last, which keeps backup names distinct and in
        // order.
        return WallTime(std::chrono::milliseconds(1735787045678 + ++calls));
    }
    std::optional<std::chrono::steady_clock::time_point> realDeadline(Instant) const override { return {}; }

    mutable std::size_t mostBackups = 0;
    mutable int calls = 0;

private:
    const LayoutStore*& store_;
};

}  // namespace

TEST_F(LayoutStoreTest, MakesRoomBeforeABackupSoThatTenAreNeverExceeded) {
    const LayoutStore* watched = nullptr;
    CountingClock counting(watched);
    LayoutStore counted(dir / "Counted", executor, main, counting);
    watched = &counted;
    for (int i = 0; i < 15; ++i) ASSERT_FALSE(counted.saveNow(documentWith({i % 2 ? "/A.app" : "/B.app"})));
    // The first of the 15 saves has nothing to back up, and each of the rest asks the time once,
    // for the backup's name.
    EXPECT_EQ(counting.calls, 14);
    // Before each backup lands there are at most nine, so a crash can never leave eleven.
    EXPECT_EQ(counting.mostBackups, LayoutStore::backupLimit - 1);
    EXPECT_EQ(counted.backups().size(), LayoutStore::backupLimit);
}

TEST_F(LayoutStoreTest, ALayoutFileThatIsALinkStaysOne) {
    const auto dotfiles = dir / "dotfiles";
    ASSERT_FALSE(save(documentWith({"/A.app"})));
    fs::create_directories(dotfiles);
    fs::rename(store.fileURL(), dotfiles / "kestrane.json");
    // Resolved from the link's own folder, Kestrane, not from the working directory.
    fs::create_symlink("../dotfiles/kestrane.json", store.fileURL());  // relative, as dotfile managers make them

    ASSERT_FALSE(save(documentWith({"/B.app"})));
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(store.fileURL())));
    EXPECT_EQ(fs::read_symlink(store.fileURL()), "../dotfiles/kestrane.json");
    EXPECT_EQ(test::readFile(dotfiles / "kestrane.json"), LayoutJSON::encode(documentWith({"/B.app"})));
    ASSERT_EQ(store.backups().size(), 1u);
    EXPECT_EQ(test::readFile(store.backups()[0]), LayoutJSON::encode(documentWith({"/A.app"})));
    EXPECT_EQ(test::fileNames(dotfiles), std::vector<std::string>{"kestrane.json"});
    EXPECT_EQ(*load(), documentWith({"/B.app"}));

    // A link to a link to the layout: the file at the end is written, both links kept.
    fs::remove(store.fileURL());
    fs::create_symlink(dotfiles / "current.json", store.fileURL());
    fs::create_symlink("kestrane.json", dotfiles / "current.json");
    ASSERT_FALSE(save(documentWith({"/C.app"})));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dotfiles / "current.json")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(store.fileURL())));
    EXPECT_EQ(test::readFile(dotfiles / "kestrane.json"), LayoutJSON::encode(documentWith({"/C.app"})));
}

// A layout link that does not lead to a layout of the user's (nowhere, to another file, in a
// circle) is replaced by the layout itself: nothing is made or overwritten where it points.
TEST_F(LayoutStoreTest, AnyOtherLinkInTheLayoutsPlaceIsReplacedItself) {
    const auto elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(store.fileURL().parent_path());
    test::writeFile(elsewhere / "notes.txt", "notes");
    struct Case {
        const char* what;
        fs::path target;
    };
    const char* const apps[] = {"/1.app", "/2.app", "/3.app"};
    int n = 0;
    for (const Case& c : {Case{"nowhere", elsewhere / "kestrane.json"}, Case{"another file", elsewhere / "notes.txt"},
                          Case{"a circle", store.fileURL()}}) {
        SCOPED_TRACE(c.what);
        // From the second case on, this removes the plain file that the previous save left, so
        // that a link can take its place.
        fs::remove(store.fileURL());
        fs::create_symlink(c.target, store.fileURL());
        const auto document = documentWith({apps[n++]});
        ASSERT_FALSE(save(document));
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(store.fileURL())));
        EXPECT_EQ(*load(), document);
    }
    EXPECT_EQ(test::fileNames(elsewhere), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(test::readFile(elsewhere / "notes.txt"), "notes");
}

namespace {

// The document of save number `n`: its number in a custom name, and a size that changes.
LayoutDocument numbered(std::uint64_t n) {
    LayoutPage page{*Uuid::parse("3F2B8C1E-7A4D-4E9B-B6C2-1D5E8F0A9C3B"), {}};
    // Save 1000000 gets 27 apps and the next one 28; at multiples of 97 the count drops back to
    // none.
    for (std::uint64_t i = 0; i < n % 97; ++i) {
        page.items.push_back(LayoutItem::app(
            AppIdentity("com.example." + std::to_string(i), "/Applications/App " + std::to_string(i) + ".app")));
    }
    return LayoutDocument({page}, {}, {},
                          {RenamedApp{AppIdentity(std::nullopt, "/Applications/Counter.app"), std::to_string(n)}});
}

std::uint64_t numberOf(const LayoutDocument& document) {
    return document.renamed.empty() ? 0 : std::stoull(document.renamed[0].name);
}

// Saves ever-changing documents from `first` on, through `save` and `saveNow` in turn, and
// writes the number of each finished save to `acks`, until it is killed. It starts no thread
// (the process was forked from one that has several): it runs the store's executor itself.
[[noreturn]] void saveUntilKilled(const fs::path& folder, std::uint64_t first, int acks) {
    try {
        // Only for the manual executor; the store itself gets the system clock, so backup names
        // move on with real time.
        ManualClock unused;
        auto executor = std::make_shared<test::ManualExecutor>(unused);
        test::ManualMainQueue main;
        LayoutStore store(folder, executor, main, SystemClock::shared());
        auto acknowledge = [acks](std::uint64_t n) {
            // A pipe write this small is atomic, so the parent gets a whole number or none.
            // _exit() skips the exit handlers and the buffered output copied from the parent, and
            // its codes let the parent tell an early end from the kill.
            if (::write(acks, &n, sizeof n) != sizeof n) ::_exit(3);
        };
        for (std::uint64_t n = first;; ++n) {
            if (n % 2 == 0) {
                // Acknowledged only after success, so each number in the pipe stands for a save
                // that must survive the kill.
                if (!store.saveNow(numbered(n))) acknowledge(n);
            } else {
                store.save(numbered(n), [&](std::error_code error) {
                    if (!error) acknowledge(n);
                });
                executor->runUntilIdle();
                main.drain();
            }
        }
    } catch (...) {}
    ::_exit(2);
}

}  // namespace

TEST_F(LayoutStoreTest, SurvivesBeingKilledMidSave) {
    // Real processes killed at random moments: the waits that place the kills are real time.
    const auto folder = dir / "Crashing";
    const auto seed = std::random_device{}();
    // The seed repeats the choices of a failed run, not its exact timing.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uint64_t acknowledged = 0;
    const std::string temporaryPrefix(AtomicFile::temporaryPrefix);

    for (std::uint64_t round = 1; round <= 40; ++round) {
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            // Does not return, so the child cannot run on into the parent's checks. Round 2 starts
            // at 2000000, just above the 1999999 with which the parent ends round 1, so numbers
            // rise across rounds.
            saveUntilKilled(folder, round * 1'000'000, acks[1]);
        }
        ::close(acks[1]);
        // Keeps the highest number seen. False means that the wait ran out, the pipe ended or a
        // read came up short; a timeout of 0 takes only what is already there.
        auto readAck = [&](int timeoutMs) {
            pollfd ready{acks[0], POLLIN, 0};
            std::uint64_t n = 0;
            if (::poll(&ready, 1, timeoutMs) <= 0 || ::read(acks[0], &n, sizeof n) != sizeof n) return false;
            acknowledged = std::max(acknowledged, n);
            return true;
        };
        // Right after a save was reported done, or a little later, or at any moment at all.
        const auto how = random() % 3;
        // With 0 the kill comes right after one to four acknowledged saves, with 1 up to 3 ms
        // later, and with 2 after a pause of under 5 ms, perhaps before the first save.
        if (how < 2) {
            const auto saves = 1 + random() % 4;
            for (unsigned i = 0; i < saves; ++i) ASSERT_TRUE(readAck(10'000)) << "the child stopped saving";
            if (how == 1) std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        }
        ::kill(child, SIGKILL);
        // Waiting for the child matters beyond its status: once it has ended it can write nothing
        // more while the files are checked.
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;
        // Numbers written before the kill stay readable after it, and the highest of them is what
        // the file has to live up to.
        while (readAck(0)) {}
        ::close(acks[0]);

        LayoutStore after(folder, executor, main, clock);
        // An early kill in round 1 may come before any save, so then there need be no file.
        if (acknowledged > 0) {
            auto loaded = LayoutStoreDetail::decodeFile(after.fileURL());
            ASSERT_TRUE(loaded) << "round " << round;
            // Greater is fine: the child may have finished a save and been killed before it could
            // report it.
            EXPECT_GE(numberOf(*loaded), acknowledged) << "round " << round;
        }
        // Checked before the next save, which would prune any excess.
        EXPECT_LE(after.backups().size(), LayoutStore::backupLimit);

        // The parent's save takes the last number of this round's range. It also has to sweep the
        // temporary files that the kill left, so none may be listed below.
        acknowledged = round * 1'000'000 + 999'999;
        ASSERT_FALSE(after.saveNow(numbered(acknowledged)));
        for (const auto& name : test::fileNames(folder)) EXPECT_FALSE(name.starts_with(temporaryPrefix)) << name;
        for (const auto& name : test::fileNames(after.backupsDirectory())) {
            EXPECT_FALSE(name.starts_with(temporaryPrefix)) << name;
        }
        const auto backups = after.backups();
        EXPECT_LE(backups.size(), LayoutStore::backupLimit);
        for (const auto& backup : backups) EXPECT_TRUE(LayoutJSON::decode(test::readFile(backup))) << backup;
        // The rounds share one folder, so after a failure later rounds would start from its
        // damage.
        if (HasFailure()) break;
    }
}
