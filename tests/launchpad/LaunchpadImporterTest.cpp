/*
 * Runs the importer on databases built on disk and compares the outcome as one compact string, so
 * order, nesting and skipped items show in a single check. The fixture gives a test its own folder
 * and points TMPDIR into it, which makes temporary files left by an import visible. Many tests
 * also compare the database files byte for byte before and after. Databases are mostly built in an
 * inner scope so that the connection is closed before the import; the write-ahead log test keeps
 * it open on purpose.
 */
#include "KestraneCore/launchpad/LaunchpadImporter.h"
#include "KestraneCore/launchpad/LaunchpadImporter_p.h"
#include "launchpad/Fixtures.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <set>

using namespace kestrane;
using kestrane::test::BookmarkBuilder;
using kestrane::test::LaunchpadDatabase;
namespace fs = std::filesystem;

namespace {

using Failure = LaunchpadImporter::Failure;
using test::ScopedEnvironment;

// A compact picture of a document without its random ids: pages in brackets, a folder as
// its name (starred when custom) with its pages in braces, an app as bundle@path.
std::string render(const AppIdentity& app) {
    std::string text = app.bundleID ? *app.bundleID : "-";
    if (!app.path.empty()) text += "@" + fs::path(app.path).filename().string();
    return text;
}

// Renders one page inside a folder; an empty page gives "[]".
std::string render(const std::vector<AppIdentity>& apps) {
    std::string text = "[";
    for (std::size_t i = 0; i < apps.size(); ++i) text += (i ? ", " : "") + render(apps[i]);
    return text + "]";
}

std::string render(const LayoutDocument& document) {
    std::string text;
    for (const auto& page : document.pages) {
        // Works as a separator test because even an empty page adds "[]", so the text is empty
        // only before the first page.
        if (!text.empty()) text += " ";
        text += "[";
        for (std::size_t i = 0; i < page.items.size(); ++i) {
            if (i) text += ", ";
            if (const auto* app = page.items[i].asApp()) {
                text += render(*app);
            } else if (const auto* folder = page.items[i].asFolder()) {
                // A custom folder "Games" with two pages gives Games*{[com.c] [com.a]}, and one
                // with neither name nor pages gives {}.
                text += folder->name + (folder->nameIsCustom ? "*" : "") + "{";
                for (std::size_t p = 0; p < folder->pages.size(); ++p)
                    text += (p ? " " : "") + render(folder->pages[p]);
                text += "}";
            }
        }
        text += "]";
    }
    return text;
}

// Keeps duplicates, so a caller can compare the length of the list with the size of a set made
// from it.
std::vector<Uuid> ids(const LayoutDocument& document) {
    std::vector<Uuid> found;
    for (const auto& page : document.pages) {
        found.push_back(page.id);
        for (const auto& item : page.items) {
            if (const auto* folder = item.asFolder()) found.push_back(folder->id);
        }
    }
    return found;
}

// Files that don't exist are left out of the map, so a log or shared-memory file that an import
// creates or removes makes two snapshots differ, just as changed bytes do.
std::map<std::string, std::string> snapshot(const fs::path& database) {
    std::map<std::string, std::string> files;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = database.string() + suffix;
        // Only regular files are read. Opening a FIFO here would block until something wrote to
        // it.
        if (fs::is_regular_file(file)) files[suffix] = test::readFile(file);
    }
    return files;
}

class LaunchpadImporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scratch());
        // Set only once the folder exists, hence the optional: the override can't be an ordinary
        // member built together with the fixture.
        temporary_.emplace("TMPDIR", scratch().string());
    }
    void TearDown() override { temporary_.reset(); }

    // The import's temporary folders go here, so a test can see that none is left behind.
    fs::path scratch() const { return dir / "tmp"; }
    fs::path database() const { return dir / "Darwin/com.apple.dock.launchpad/db/db"; }
    // The order of directory entries is unspecified, which does no harm while the result is
    // compared with an empty list. The names show in the message when a check fails.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch())) names.push_back(entry.path().filename().string());
        return names;
    }
    // Makes an empty folder that stands for an app. A bookmark to it resolves because the folder
    // exists.
    std::string installed(const std::string& name) const {
        fs::create_directories(dir / "Applications" / name);
        return (dir / "Applications" / name).string();
    }
    // Turns a failure into text, so that a comparison that fails prints the reason next to the
    // expected layout.
    std::string imported(const fs::path& from) const {
        const auto result = LaunchpadImporter::importLayout(from);
        if (!result) return "failed: " + result.error().text;
        return render(*result);
    }

    test::TemporaryDirectory dir;

private:
    std::optional<ScopedEnvironment> temporary_;
};

TEST_F(LaunchpadImporterTest, BuildsPagesFoldersAndAppsInTheirOrder) {
    {
        LaunchpadDatabase db(database());
        db.root("1");
        db.item(1, 1, 0, 0);
        // A uuid that starts with HOLDINGPAGE drops the page and the apps on it: com.held is
        // missing from the expected text although its page comes first.
        db.page(2, 1, 0, "HOLDINGPAGE_5D41");
        db.app(30, 2, 0, "com.held");
        // The pages are written out of order. Sorted by ordering they are 4, then 3 and 5, which
        // share ordering 2.
        db.page(3, 1, 2);
        db.page(4, 1, 1);
        db.page(5, 1, 2);                  // same ordering as 3: after it, by rowid
        db.folder(6, 1, 0, "Not a page");  // under the root but not a page
        // An app directly under the root has no page to go on and is left out.
        db.app(31, 1, 1, "com.loose");

        // On this page the folder comes before Safari by ordering, and items 12 and 13 vanish
        // without leaving a gap.
        db.app(10, 4, 1, "com.apple.Safari");
        db.folder(11, 4, 0, "Games");
        db.item(12, 4, 4, 2);  // app item without an app row
        db.item(13, 5, 4, 3);  // a type we do not know
        db.app(14, 4, 4, "com.apple.Mail");

        // The pages of the folder sort to 19, 15 and 23. Page 21 is a holding page and is dropped,
        // while 23 is empty and stays as "[]". Folder 18 sits inside another folder and is
        // dropped.
        db.page(15, 11, 1);
        db.app(16, 15, 1, "com.b");
        db.app(17, 15, 0, "com.a");
        db.folder(18, 15, 2, "Nested");
        db.page(19, 11, 0);
        db.app(20, 19, 0, "com.c");
        db.page(21, 11, 0, "HOLDINGPAGE");
        db.app(22, 21, 0, "com.held.inside");
        db.page(23, 11, 2);

        // Without a groups row, with an empty title or with a NULL title, a folder is kept with an
        // empty name that isn't marked as custom. A folder without pages is kept too.
        db.item(24, 2, 3, 0);  // a folder without a groups row
        db.page(25, 24, 0);
        db.app(26, 25, 0, "com.d");
        db.folder(27, 3, 1, "");
        db.folder(28, 3, 2, std::nullopt);
        db.app(29, 3, 3, "com.e");

        // No item has the id 999, so a walk down from the root never gets to this app.
        db.app(32, 999, 0, "com.unreachable");
    }
    // Taken after the scope above has closed the connection, so later differences can only come
    // from the import.
    const auto before = snapshot(database());

    const auto result = LaunchpadImporter::importLayout(database());
    ASSERT_TRUE(result) << result.error().text;
    // The last "[]" is page 5, which has no items but keeps its place.
    EXPECT_EQ(render(*result),
              "[Games*{[com.c] [com.a, com.b] []}, com.apple.Safari, com.apple.Mail] "
              "[{[com.d]}, {}, {}, com.e] "
              "[]");
    EXPECT_EQ(result->schemaVersion, 1);
    EXPECT_TRUE(result->hidden.empty());
    EXPECT_TRUE(result->hiddenPlaces.empty());
    EXPECT_TRUE(result->renamed.empty());

    EXPECT_EQ(snapshot(database()), before);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});

    // A second import differs only in the new ids.
    const auto again = LaunchpadImporter::importLayout(database());
    ASSERT_TRUE(again);
    EXPECT_EQ(render(*again), render(*result));
    auto all = ids(*result);
    const auto second = ids(*again);
    all.insert(all.end(), second.begin(), second.end());
    // Three pages and four folders give 7 ids per import, so all 14 must be distinct. A set drops
    // repeats and would come out smaller.
    EXPECT_EQ(std::set<Uuid>(all.begin(), all.end()).size(), all.size());
}

TEST_F(LaunchpadImporterTest, EqualOrderingsGoByRowidWhateverTheRowOrder) {
    {
        LaunchpadDatabase db(database());
        // A plain column named rowid, so the rows come back in insertion order, not by id.
        db.exec("DROP TABLE items");
        // A declared column named rowid hides the built-in one, and the fixture's inserts still
        // work because they name their columns.
        db.exec(
            "CREATE TABLE items (rowid INTEGER, uuid VARCHAR, flags INTEGER, type INTEGER, parent_id INTEGER, "
            "ordering INTEGER)");
        // Page 5 is inserted before page 3 and app 11 before app 10, each pair with equal
        // orderings. An import that kept the row order would show com.last first and com.second
        // before com.first.
        db.page(5, 1, 0);
        db.page(3, 1, 0);
        db.app(12, 3, 1, "com.third");
        db.app(11, 3, 0, "com.second");
        db.app(10, 3, 0, "com.first");
        db.app(20, 5, 0, "com.last");
    }
    EXPECT_EQ(imported(database()), "[com.first, com.second, com.third] [com.last]");
}

TEST_F(LaunchpadImporterTest, AppsAreNamedByBundleIdentifierAndResolvedBookmark) {
    const auto both = installed("Both.app");
    const auto plain = installed("Plain.app");
    const auto other = installed("Other.app");
    // Never created, so its bookmark is well formed but leads nowhere.
    const auto gone = (dir / "Applications/Gone.app").string();
    auto truncated = BookmarkBuilder::forPath(plain);
    // Half of the bytes are gone, while the header still states the full length.
    truncated.resize(truncated.size() / 2);
    {
        LaunchpadDatabase db(database());
        db.page(2, 1, 0);
        db.app(10, 2, 0, "com.both", BookmarkBuilder::forPath(both));
        // The app keeps its identifier and only loses the path, since nothing exists there.
        db.app(11, 2, 1, "com.gone", BookmarkBuilder::forPath(gone));
        // An empty identifier counts as missing, just like NULL in the next row, so the path alone
        // names the app.
        db.app(12, 2, 2, "", BookmarkBuilder::forPath(plain));
        db.app(13, 2, 3, std::nullopt, BookmarkBuilder::forPath(other));
        db.app(14, 2, 4, "", BookmarkBuilder::forPath(gone));  // neither: skipped
        db.app(15, 2, 5, std::nullopt, std::nullopt);          // neither: skipped
        // A bookmark that can't be used doesn't cost an app its place when it has an identifier.
        db.app(16, 2, 6, "com.empty.bookmark", std::string());
        db.app(17, 2, 7, "com.junk", std::string("junk that is no bookmark"));
        db.app(18, 2, 8, "com.first");
        db.appRow(18, "com.second");  // a later row for the same item wins
        // Without an identifier and with an unreadable bookmark nothing names the app. It is
        // skipped, which leaves seven of the ten items.
        db.app(19, 2, 9, std::nullopt, truncated);
    }
    EXPECT_EQ(imported(database()),
              "[com.both@Both.app, com.gone, -@Plain.app, -@Other.app, com.empty.bookmark, com.junk, com.second]");
}

TEST_F(LaunchpadImporterTest, ReadsFromTheRootThatDbinfoNames) {
    // An empty list of rows means that the key is absent from dbinfo.
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // SQL values for launchpad_root rows, in order
        const char* expected;
    };
    // The text has to be one whole decimal number with at most one sign. Anything else falls back
    // to root 1 instead of failing the import, and with several rows the first one decides.
    const std::vector<Case> cases = {
        {"no row", {}, "[com.one]"},
        {"decimal", {"'7'"}, "[com.seven]"},
        {"plus sign", {"'+7'"}, "[com.seven]"},
        {"inserted as a number", {"7"}, "[com.seven]"},
        {"first row counts", {"'7'", "'1'"}, "[com.seven]"},
        {"text", {"'abc'"}, "[com.one]"},
        {"NULL", {"NULL"}, "[com.one]"},
        {"empty", {"''"}, "[com.one]"},
        {"leading space", {"' 7'"}, "[com.one]"},
        {"trailing text", {"'7 pages'"}, "[com.one]"},
        {"sign alone", {"'-'"}, "[com.one]"},
        {"too large", {"'99999999999999999999'"}, "[com.one]"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const auto file = dir / ("root" + std::to_string(n++)) / "db";
        {
            LaunchpadDatabase db(file);
            for (const auto& value : c.rows)
                db.exec("INSERT INTO dbinfo (key, value) VALUES ('launchpad_root', " + value + ")");
            // Present in every case, so an import that ignored the key would find a 7 where
            // com.one is expected.
            db.exec("INSERT INTO dbinfo (key, value) VALUES ('other_key', '7')");
            // Both trees are in every database, one page under root 1 and one under root 7, so the
            // app that comes back tells which root was used.
            db.page(100, 1, 0);
            db.app(101, 100, 0, "com.one");
            db.page(200, 7, 0);
            db.app(201, 200, 0, "com.seven");
        }
        EXPECT_EQ(imported(file), c.expected) << c.name;
    }

    // Both ends of the signed 64-bit range are accepted. One past the upper end gives no value
    // rather than wrapping round, and a second sign after the plus is refused.
    EXPECT_EQ(LaunchpadImporterDetail::parseRoot("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(LaunchpadImporterDetail::parseRoot("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(LaunchpadImporterDetail::parseRoot("9223372036854775808"), std::nullopt);
    EXPECT_EQ(LaunchpadImporterDetail::parseRoot("+-1"), std::nullopt);
}

TEST_F(LaunchpadImporterTest, ReadsRowsThatLiveOnlyInTheWriteAheadLog) {
    // Stays open to the end of the test. Closing it would move the log into the main file and
    // remove it, leaving nothing to test.
    LaunchpadDatabase db(database(), /*writeAheadLog=*/true);
    db.page(2, 1, 0);
    db.app(10, 2, 0, "com.early");
    // Moves com.early into the main file and cuts the log to zero bytes, so that com.late is the
    // only app that depends on the log.
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    db.app(11, 2, 1, "com.late");  // stays in the log while `db` is open
    // Checks the setup: without a filled log the rest of the test would prove nothing.
    ASSERT_GT(fs::file_size(database().string() + "-wal"), 0u);
    ASSERT_TRUE(fs::exists(database().string() + "-shm"));

    // The main file alone does not know the late app.
    const auto mainOnly = dir / "main-only/db";
    fs::create_directories(mainOnly.parent_path());
    fs::copy_file(database(), mainOnly);
    // Shows that com.late can only come from the log in the imports below.
    EXPECT_EQ(imported(mainOnly), "[com.early]");

    const auto before = snapshot(database());
    EXPECT_EQ(imported(database()), "[com.early, com.late]");
    EXPECT_EQ(snapshot(database()), before);  // the user's three files, byte for byte
    EXPECT_EQ(leftovers(), std::vector<std::string>{});

    // Without the shared-memory file the log is still read.
    const auto withoutShm = dir / "without-shm/db";
    fs::create_directories(withoutShm.parent_path());
    fs::copy_file(database(), withoutShm);
    // SQLite finds a log by the database's name plus "-wal", so the copy has to keep that pairing.
    // The shared-memory file is only an index of the log and can be rebuilt from it.
    fs::copy_file(database().string() + "-wal", withoutShm.string() + "-wal");
    EXPECT_EQ(imported(withoutShm), "[com.early, com.late]");
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(LaunchpadImporterTest, FailsWithATypedFailureAndLeavesNothingBehind) {
    const auto write = [this](const std::string& name, const std::string& bytes) {
        const auto file = dir / name / "db";
        test::writeFile(file, bytes);
        return file;
    };

    // Not found: nothing is created at all.
    const auto absent = dir / "nowhere/db";
    // The failure carries the path that was asked for, so the whole value is compared and not just
    // its kind.
    EXPECT_EQ(LaunchpadImporter::importLayout(absent).error(), Failure::notFound(absent.string()));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});

    const auto missingTable = dir / "missing-table/db";
    {
        LaunchpadDatabase db(missingTable);
        db.page(2, 1, 0);
        db.app(10, 2, 0, "com.a");
        // The file stays a valid database with usable pages and apps, so the missing table alone
        // must cause the failure.
        db.exec("DROP TABLE groups");
    }
    const auto corrupt = dir / "corrupt/db";
    {
        LaunchpadDatabase db(corrupt);
        db.page(2, 1, 0);
        // Enough rows to fill several pages, so that there is data to damage behind the first one.
        for (int i = 0; i < 400; ++i) db.app(10 + i, 2, i, "com.example.app" + std::to_string(i));
    }
    {
        // Keep the schema page, scribble over every page of data behind it.
        auto bytes = test::readFile(corrupt);
        // Makes sure that more than 12288 bytes, three pages of 4096, are there to work on.
        ASSERT_GT(bytes.size(), 3 * 4096u);
        // The value changes with the position, so the damaged pages aren't one repeated byte.
        for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
        test::writeFile(corrupt, bytes);
    }
    const auto folder = dir / "folder/db";
    // A folder stands where the database file should be.
    fs::create_directories(folder);

    // A FIFO in place of the log must neither hang the import nor be taken for a file.
    const auto fifoLog = dir / "fifo-log/db";
    {
        LaunchpadDatabase db(fifoLog);
        db.page(2, 1, 0);
        db.app(10, 2, 0, "com.a");
    }
    // Made after the connection above is closed, so SQLite never meets it while the database is
    // being written. Opening a FIFO for reading blocks until a writer appears, so a plain copy
    // would hang here.
    ASSERT_EQ(::mkfifo((fifoLog.string() + "-wal").c_str(), 0600), 0);

    const auto allSkipped = dir / "all-skipped/db";
    {
        // Each item is dropped or empty for its own reason: no identifier with an unusable
        // bookmark, no app row, and a folder whose one page has no apps. What remains has no app
        // in it, which counts as empty.
        LaunchpadDatabase db(allSkipped);
        db.page(2, 1, 0);
        db.app(10, 2, 0, std::nullopt, std::string("no bookmark"));
        db.item(11, 4, 2, 1);
        db.folder(12, 2, 2, "Empty");
        db.page(13, 12, 0);
    }
    const auto emptyPages = dir / "empty-pages/db";
    {
        LaunchpadDatabase db(emptyPages);
        // Two pages without items, and the only app sits on a holding page, which is dropped.
        db.page(2, 1, 0);
        db.page(3, 1, 1);
        db.page(4, 1, 2, "HOLDINGPAGE");
        db.app(10, 4, 0, "com.only.on.holding.page");
    }

    struct Case {
        const char* name;
        fs::path file;
        Failure::Case kind;
        const char* message;  // part of an unreadable failure's text
    };
    // SQLite takes a file of zero bytes for a valid database without tables. That case therefore
    // fails on the first missing table and not as something other than a database.
    const std::vector<Case> cases = {
        {"not a database", write("text", std::string(2000, 'x')), Failure::Case::unreadable, "not a database"},
        {"zero bytes", write("zero", ""), Failure::Case::unreadable, "no such table"},
        {"missing table", missingTable, Failure::Case::unreadable, "no such table: groups"},
        {"corrupt", corrupt, Failure::Case::unreadable, "malformed"},
        {"folder", folder, Failure::Case::unreadable, "couldn't be copied"},
        {"log is a FIFO", fifoLog, Failure::Case::unreadable, "\"db-wal\" couldn't be copied"},
        {"every app skipped", allSkipped, Failure::Case::empty, ""},
        {"empty pages", emptyPages, Failure::Case::empty, ""},
    };
    for (const auto& c : cases) {
        const auto before = snapshot(c.file);
        const auto result = LaunchpadImporter::importLayout(c.file);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().kind, c.kind) << c.name << ": " << result.error().text;
        // An empty message is found in every text, so this check says nothing for the two empty
        // cases; the comparison with Failure::empty() below covers them.
        EXPECT_NE(result.error().text.find(c.message), std::string::npos) << c.name << ": " << result.error().text;
        if (c.kind == Failure::Case::empty) {
            EXPECT_EQ(result.error(), Failure::empty()) << c.name;
        }
        EXPECT_EQ(leftovers(), std::vector<std::string>{}) << c.name;
        if (!fs::is_directory(c.file)) {
            EXPECT_EQ(snapshot(c.file), before) << c.name;
        }
    }
}

TEST_F(LaunchpadImporterTest, FailsWhenItCannotMakeItsTemporaryFolder) {
    {
        LaunchpadDatabase db(database());
        db.page(2, 1, 0);
        db.app(10, 2, 0, "com.a");
    }
    const auto before = snapshot(database());
    // A regular file can't hold a folder, so creating one under this TMPDIR fails whatever the
    // permissions are.
    test::writeFile(dir / "not-a-folder", "x");
    // Replaces the fixture's TMPDIR until the end of the test body. It is destroyed before
    // TearDown, so the two overrides are undone in reverse order.
    ScopedEnvironment temporary("TMPDIR", (dir / "not-a-folder").string());
    const auto result = LaunchpadImporter::importLayout(database());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Failure::Case::unreadable) << result.error().text;
    EXPECT_EQ(snapshot(database()), before);
}

// A crafted database must not be able to run anything while it is read: a view or a
// computed column would otherwise keep the first-run import busy for ever.
TEST_F(LaunchpadImporterTest, RunsNothingThatTheDatabaseStores) {
    // An endless recursive query that yields no rows, in place of one table.
    const auto endlessView = [this](const std::string& table, const std::string& columns, const std::string& values) {
        const auto file = dir / ("view-" + table) / "db";
        LaunchpadDatabase db(file);
        db.page(2, 1, 0);
        db.app(10, 2, 0, "com.a");
        // Tables and views share one set of names in SQLite, so the table has to go before a view
        // can take its name.
        db.exec("DROP TABLE " + table);
        // x starts at 1 and counts up, so x < 0 filters out each row and the query never gets to
        // hand one back.
        db.exec("CREATE VIEW " + table + " (" + columns +
                ") AS WITH RECURSIVE n(x) AS "
                "(SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT " +
                values + " FROM n WHERE x < 0");
        return file;
    };
    // Every read of the uuid would build a 100 MB text, slowly.
    const auto computed = dir / "computed/db";
    {
        LaunchpadDatabase db(computed);
        db.exec("DROP TABLE items");
        // A computed column without STORED is worked out on each read and takes no room in the
        // file, so the database stays small however long the text is.
        db.exec(
            "CREATE TABLE items (rowid INTEGER PRIMARY KEY, uuid VARCHAR AS (printf('%.*c', 100000000, 'x')), "
            "type INTEGER, parent_id INTEGER, ordering INTEGER)");
        // A computed column can't be written, so the fixture's item helper, which sets uuid,
        // doesn't work here. The two rows are page 2 under root 1 and app 10 on that page.
        db.exec("INSERT INTO items (rowid, type, parent_id, ordering) VALUES (2, 3, 1, 0), (10, 4, 2, 0)");
        db.appRow(10, "com.a");
    }

    struct Case {
        fs::path file;
        const char* message;  // part of the failure's text
    };
    const std::vector<Case> cases = {
        {endlessView("dbinfo", "key, value", "'launchpad_root', x"), "\"dbinfo\" is a view"},
        {endlessView("items", "rowid, uuid, type, parent_id, ordering", "x, '', 3, 1, 0"), "\"items\" is a view"},
        {endlessView("apps", "item_id, title, bundleid, bookmark", "x, '', '', NULL"), "\"apps\" is a view"},
        {endlessView("groups", "item_id, title", "x, ''"), "\"groups\" is a view"},
        {computed, "\"uuid\" of \"items\""},
    };
    for (const auto& c : cases) {
        const auto before = snapshot(c.file);
        const auto result = LaunchpadImporter::importLayout(c.file);
        ASSERT_FALSE(result) << c.file;
        EXPECT_EQ(result.error().kind, Failure::Case::unreadable) << c.file << ": " << result.error().text;
        // The kind alone isn't enough, because running out of steps is reported as unreadable too.
        // The text proves that the view or column was refused by name.
        EXPECT_NE(result.error().text.find(c.message), std::string::npos) << c.file << ": " << result.error().text;
        EXPECT_EQ(leftovers(), std::vector<std::string>{}) << c.file;
        EXPECT_EQ(snapshot(c.file), before) << c.file;
    }
}

// Whatever else could keep SQLite busy is stopped by a budget of steps.
TEST_F(LaunchpadImporterTest, StopsReadingWhenItsStepBudgetIsSpent) {
    {
        LaunchpadDatabase db(database());
        db.page(2, 1, 0);
        // The items get the ids 10 to 409, well clear of the page's id 2.
        for (int i = 0; i < 400; ++i) db.app(10 + i, 2, i, "com.example.app" + std::to_string(i));
    }
    // 1000 steps are too few for 401 items. The same file is read in full below with the normal
    // budget, so the budget is the only difference.
    const auto spent = LaunchpadImporterDetail::importLayout(database(), 1'000);
    ASSERT_FALSE(spent);
    EXPECT_EQ(spent.error(), Failure::unreadable("The database takes more work to read than any arrangement could."));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});

    const auto read = LaunchpadImporterDetail::importLayout(database(), LaunchpadImporterDetail::stepBudget);
    ASSERT_TRUE(read) << read.error().text;
    // A count of 400 shows that the normal budget doesn't cut the result short.
    EXPECT_EQ(read->allApps().size(), 400u);
}

TEST_F(LaunchpadImporterTest, LooksInTheDarwinFolderUnderTheDataHome) {
    // The part below the data home is the same in all cases; only the folder before it changes.
    const fs::path relative = "Kestrane/Darwin/com.apple.dock.launchpad/db/db";
    {
        ScopedEnvironment data("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(LaunchpadImporter::defaultDatabaseURL(), fs::path("/data/home") / relative);
    }
    {
        ScopedEnvironment home("HOME", "/home/user");
        // Unset, empty and relative values are all ignored, and the data home becomes .local/share
        // under HOME. The folders needn't exist, since only the path is compared.
        for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>(""),
                                                        std::optional<std::string>("relative/data")}) {
            ScopedEnvironment data("XDG_DATA_HOME", value);
            EXPECT_EQ(LaunchpadImporter::defaultDatabaseURL(), fs::path("/home/user/.local/share") / relative);
        }
    }
    {
        // With neither variable there is no folder to start from, so the result is no path at all.
        ScopedEnvironment home("HOME", std::nullopt);
        ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(LaunchpadImporter::defaultDatabaseURL(), std::nullopt);
    }
}

}  // namespace

TEST_F(LaunchpadImporterTest, TextThatIsNotUtf8CountsAsAbsent) {
    const auto plain = installed("Plain.app");
    {
        LaunchpadDatabase db(database());
        db.page(2, 1, 0);
        // The byte FF never occurs in UTF-8, and C3 in the next row starts a two-byte character
        // that is cut off. Both make the whole identifier count as missing; the valid part before
        // the byte isn't used.
        db.app(10, 2, 0, std::string("com.bad\xFF"));                                   // no name at all: skipped
        db.app(11, 2, 1, std::string("com.bad\xC3"), BookmarkBuilder::forPath(plain));  // falls back to the path
        // The title counts as missing, so the folder stays, with an empty name that isn't marked
        // as custom, and keeps its app.
        db.folder(12, 2, 2, std::string("Bad \xFF title"));
        db.page(13, 12, 0);
        db.app(14, 13, 0, "com.inside");
    }
    EXPECT_EQ(imported(database()), "[-@Plain.app, {[com.inside]}]");
}
