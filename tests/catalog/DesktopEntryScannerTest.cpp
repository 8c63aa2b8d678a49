/*
 * Runs the desktop entry scanner over a private copy of the fixture folders, with languages and
 * current desktop set by the test instead of the machine. examine reports an outcome for each
 * entry, while scan returns just the records of the shown ones; both take the records known from
 * an earlier run. Further tests add files of their own for single rules, and the last two call the
 * detail functions directly.
 */
#include "KestraneCore/catalog/DesktopEntryScanner_p.h"

#include "KestraneCore/catalog/DesktopCategories.h"
#include "foundation/Process.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <map>

using namespace kestrane;
namespace fs = std::filesystem;
using Outcome = DesktopEntryScanner::Outcome;

namespace {

const fs::path fixtures = fs::path(KESTRANE_TEST_FIXTURES) / "desktop-entries";

// Each test gets a fresh copy of the fixtures and may change or delete files freely. temp must
// stay declared first: home and system are built from it, and members are initialised in
// declaration order.
struct DesktopEntryScannerTest : ::testing::Test {
    test::TemporaryDirectory temp;
    fs::path home = temp / "home" / "applications";
    fs::path system = temp / "system" / "applications";

    DesktopEntryScannerTest() { fs::copy(fixtures, temp.path(), fs::copy_options::recursive); }

    DesktopEntryScanner scanner(std::vector<std::string> languages = {"de-CH"}) const {
        // The flag becomes isSystem of the records. The user's folder comes first, so its entries
        // shadow those with the same ID in the system folder; the absent one shows that a missing
        // folder is passed over.
        DesktopEntryScanner result({{home, false}, {system, true}, {temp / "absent" / "applications", true}},
                                   {"GNOME"});
        result.languages = [languages] { return languages; };
        // The search path is fixed, so the TryExec results do not change with the PATH of whoever
        // runs the tests.
        result.programExists = [](const std::string& program) {
            return Process::findProgram(program, "/usr/bin:/bin").has_value();
        };
        return result;
    }
};

// What a table row expects: the display name of a shown entry, the reason of a broken one.
struct Row {
    std::string id;
    Outcome outcome;
    std::string detail;
    friend bool operator==(const Row&, const Row&) = default;
};

// GoogleTest uses this to print rows in a readable form when the lists differ.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.id << " " << DesktopEntryScanner::describe(row.outcome) << " " << row.detail;
}

}  // namespace

TEST_F(DesktopEntryScannerTest, DecidesEveryEntryOfTheFixtureFolders) {
    // 2 << 20 is 2097152 bytes for the comment alone, twice the limit of 1048576 that the expected
    // reason names.
    test::writeFile(system / "huge.desktop", "[Desktop Entry]\nType=Application\nName=Huge\nExec=huge\nComment=" +
                                                 std::string(2 << 20, 'x') + "\n");
    // A plain open of a FIFO for reading waits until someone writes, so the scanner has to turn it
    // away without blocking.
    ASSERT_EQ(::mkfifo((system / "fifo.desktop").c_str(), 0644), 0);
    test::writeFile(system / "no-name.desktop", "[Desktop Entry]\nType=Application\nComment=Nameless\nExec=nameless\n");

    std::vector<Row> rows;
    for (const auto& examined : scanner().examine({})) {
        const std::string detail = examined.record ? examined.record->displayName : examined.reason;
        rows.push_back({examined.id, examined.outcome, detail});
        EXPECT_EQ(examined.record.has_value(), examined.outcome == Outcome::shown) << examined.id;
    }
    // The order counts: first the user's folder, then the system folder, each sorted by ID. An ID
    // joins subfolder and file name with a hyphen. The user's removed.desktop is hidden itself yet
    // still shadows the system's entry, so that app does not appear at all.
    const std::vector<Row> expected{
        {"localized.desktop", Outcome::shown, "Dateie"},
        {"removed.desktop", Outcome::hidden, ""},
        {"shadowing.desktop", Outcome::shown, "My Own Editor"},
        {"dbus.desktop", Outcome::shown, "Activated"},
        {"fifo.desktop", Outcome::broken, "not a regular file"},
        {"huge.desktop", Outcome::broken, "larger than 1048576 bytes"},
        {"kde-subfolder.desktop", Outcome::shown, "Konsole Legacy"},
        {"link.desktop", Outcome::notApplication, ""},
        {"malformed.desktop", Outcome::broken, "line 4: a line that is neither a key nor a group"},
        {"no-exec.desktop", Outcome::broken, "no Exec"},
        {"no-name.desktop", Outcome::broken, "no Name"},
        {"nodisplay.desktop", Outcome::noDisplay, ""},
        {"non-utf8-translation.desktop", Outcome::shown, "Coffee"},
        {"non-utf8.desktop", Outcome::broken, "Name is not valid UTF-8"},
        {"notshowin.desktop", Outcome::notShownHere, ""},
        {"onlyshowin-here.desktop", Outcome::shown, "Tweaks"},
        {"onlyshowin.desktop", Outcome::notShownHere, ""},
        {"removed.desktop", Outcome::shadowed, ""},
        {"shadowing.desktop", Outcome::shadowed, ""},
        {"tryexec-found.desktop", Outcome::shown, "Shell"},
        {"tryexec-missing.desktop", Outcome::tryExecMissing, ""},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(DesktopEntryScannerTest, FillsTheRecordFromTheEntry) {
    const auto records = scanner({"de-CH", "fr"}).scan({});
    std::map<std::string, AppRecord> byID;
    // The bundle ID is the entry's ID without .desktop. Shadowed entries are not returned, so
    // emplace meets no ID twice.
    for (const auto& record : records) byID.emplace(*record.identity.bundleID, record);
    ASSERT_EQ(records.size(), 7u);

    const AppRecord& files = byID.at("localized");
    EXPECT_EQ(files.identity.path, (home / "localized.desktop").string());
    EXPECT_EQ(files.displayName, "Dateie");
    EXPECT_EQ(files.bundleName, "Files");
    // The plain name and one name per preferred language, without the one shown: Swiss German
    // is shown, so German adds nothing; Serbian is no language of the user's.
    EXPECT_EQ(files.localizedNames, (std::vector<std::string>{"Files", "Fichiers"}));
    EXPECT_EQ(files.fileName, "localized");
    EXPECT_EQ(files.categoryUTI, "public.app-category.utilities");
    EXPECT_FALSE(files.isSystem);
    EXPECT_TRUE(files.isAvailable);
    EXPECT_EQ(files.kind, AppRecord::Kind::mac);
    struct stat info {};
    ASSERT_EQ(::stat(files.identity.path.c_str(), &info), 0);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(files.modificationDate.time_since_epoch()).count(),
              info.st_mtim.tv_sec);

    const AppRecord& konsole = byID.at("kde-subfolder");
    EXPECT_EQ(konsole.identity.path, (system / "kde" / "subfolder.desktop").string());
    // The file name is the plain stem, unlike the ID, which is kde-subfolder.
    EXPECT_EQ(konsole.fileName, "subfolder");
    EXPECT_TRUE(konsole.isSystem);
    EXPECT_EQ(konsole.categoryUTI, "public.app-category.utilities");  // Qt and KDE are no main categories

    // Name[de] (not UTF-8) is left out, so French is the first preferred language it has.
    EXPECT_EQ(byID.at("non-utf8-translation").displayName, "Café");
    EXPECT_EQ(byID.at("non-utf8-translation").localizedNames, std::vector<std::string>{"Coffee"});
    EXPECT_EQ(byID.at("non-utf8-translation").categoryUTI, "public.app-category.games");
    EXPECT_EQ(byID.at("dbus").categoryUTI, "public.app-category.entertainment");
    EXPECT_EQ(byID.at("shadowing").categoryUTI, std::nullopt);
    EXPECT_EQ(byID.at("shadowing").identity.path, (home / "shadowing.desktop").string());
}

TEST_F(DesktopEntryScannerTest, AnEmptyTranslationGivesWayToTheNextLanguageOrThePlainName) {
    // The fixtures are removed so that the comparison below sees these two entries alone.
    fs::remove_all(home);
    fs::remove_all(system);
    test::writeFile(home / "empty-de.desktop",
                    "[Desktop Entry]\nType=Application\nName=Files\nName[de]=\nExec=files\n");
    test::writeFile(home / "empty-de-fr.desktop",
                    "[Desktop Entry]\nType=Application\nName=Coffee\nName[de]=\nName[fr]=Café\nExec=coffee\n");
    std::map<std::string, std::string> shown;
    for (const auto& record : scanner({"de", "fr"}).scan({}))
        shown.emplace(*record.identity.bundleID, record.displayName);
    // An empty Name[de] counts as missing: the first entry has no French name and falls back to
    // Files, the second goes on to Café.
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"empty-de", "Files"}, {"empty-de-fr", "Café"}}));
}

TEST_F(DesktopEntryScannerTest, ReusesAKnownRecordWhileItsFileIsUnchanged) {
    auto records = scanner().scan({});
    DesktopEntryScanner::Known known;
    for (auto record : records) {
        // The marks make reuse visible: a freshly read record would have neither this name nor
        // isAvailable false. Known is keyed by the path of the file.
        record.localizedNames = {"from before"};
        record.isAvailable = false;
        known.emplace(record.identity.path, record);
    }
    test::writeFile(home / "shadowing.desktop", "[Desktop Entry]\nType=Application\nName=Renamed\nExec=editor\n");
    // UTIME_OMIT leaves the access time alone. The modification time is set by hand because a
    // rewrite within the clock's resolution could leave it equal to the recorded one, and the
    // change might go unseen.
    const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (home / "shadowing.desktop").c_str(), later, 0), 0);

    for (const auto& record : scanner().scan(known)) {
        if (record.identity.bundleID == "shadowing") {
            EXPECT_EQ(record.displayName, "Renamed");
            EXPECT_TRUE(record.localizedNames.empty());
        } else {
            EXPECT_EQ(record.localizedNames, std::vector<std::string>{"from before"}) << record.displayName;
        }
        // Availability is decided anew, even for a reused record that carried false.
        EXPECT_TRUE(record.isAvailable);
    }
}

// A file from outside with 30,000 translated names (well under the size limit): the record
// keeps a bounded number of them, and the user's language is still found after them all.
TEST_F(DesktopEntryScannerTest, AnEntryWithTensOfThousandsOfTranslationsKeepsABoundedNumber) {
    std::string text = "[Desktop Entry]\nType=Application\nName=Flood\nExec=sh\n";
    // The modulus leaves 7000 different names, so repeats occur as well. At about 24 bytes a line
    // the text stays near 700 KB.
    for (int i = 0; i < 30'000; ++i)
        text += "Name[x" + std::to_string(i) + "]=Flood " + std::to_string(i % 7000) + "\n";
    text += "Name[de]=Flut\n";
    ASSERT_LT(text.size(), DesktopEntry::maximumSize);
    test::writeFile(home / "flood.desktop", text);
    const auto records = scanner({"de"}).scan({});
    const auto flood = std::find_if(records.begin(), records.end(),
                                    [](const AppRecord& record) { return record.identity.bundleID == "flood"; });
    ASSERT_NE(flood, records.end());
    EXPECT_EQ(flood->displayName, "Flut");
    // One more than the limit leaves room for the plain name, which is listed because Flut is the
    // one shown.
    EXPECT_LE(flood->localizedNames.size(), DesktopEntryScanner::maximumTranslations + 1);
}

TEST_F(DesktopEntryScannerTest, SurvivesLinkLoopsAndStopsAtTheDepthLimit) {
    // The link points back to its own parent, so following it without a check would never end.
    fs::create_directory_symlink(system, system / "loop");
    // An entry four folders down is still found, one in a fifth is not.
    test::writeFile(system / "a/b/c/d/deep.desktop", "[Desktop Entry]\nType=Application\nName=Deep\nExec=deep\n");
    test::writeFile(system / "a/b/c/d/e/deeper.desktop",
                    "[Desktop Entry]\nType=Application\nName=Deeper\nExec=deeper\n");
    std::vector<std::string> ids;
    for (const auto& examined : scanner().examine({})) ids.push_back(examined.id);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "a-b-c-d-deep.desktop"), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "a-b-c-d-e-deeper.desktop"), ids.end());
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](const std::string& id) { return id.starts_with("loop-"); }), 0);
}

TEST_F(DesktopEntryScannerTest, FoldersComeFromTheDataVariables) {
    using Folder = DesktopEntryScanner::Folder;
    auto folders = [](std::map<std::string, std::string> environment) {
        // A map stands in for the environment; a name it lacks gives nullopt, which differs from a
        // variable set to the empty string.
        return DesktopEntryScannerDetail::defaultFolders([&](std::string_view name) -> std::optional<std::string> {
            const auto found = environment.find(std::string(name));
            if (found == environment.end()) return std::nullopt;
            return found->second;
        });
    };
    using List = std::vector<Folder>;
    EXPECT_EQ(folders({{"HOME", "/home/u"}}), (List{{"/home/u/.local/share/applications", false},
                                                    {"/usr/local/share/applications", true},
                                                    {"/usr/share/applications", true}}));
    // The slash after /data goes. From the list, the relative and the empty item are dropped,
    // /b/../c becomes /c, and /a/ is the same folder as /a and is not repeated.
    EXPECT_EQ(
        folders({{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/data/"}, {"XDG_DATA_DIRS", "/a:relative::/b/../c:/a/"}}),
        (List{{"/data/applications", false}, {"/a/applications", true}, {"/c/applications", true}}));
    // A relative XDG_DATA_HOME and an empty XDG_DATA_DIRS both give way to the defaults.
    EXPECT_EQ(folders({{"HOME", "/home/u"}, {"XDG_DATA_HOME", "relative"}, {"XDG_DATA_DIRS", ""}}),
              (List{{"/home/u/.local/share/applications", false},
                    {"/usr/local/share/applications", true},
                    {"/usr/share/applications", true}}));
    EXPECT_EQ(folders({}), (List{{"/usr/local/share/applications", true}, {"/usr/share/applications", true}}));
    EXPECT_EQ(DesktopEntryScannerDetail::desktopsFrom("ubuntu:GNOME"), (std::vector<std::string>{"ubuntu", "GNOME"}));
    EXPECT_TRUE(DesktopEntryScannerDetail::desktopsFrom(std::nullopt).empty());
}

TEST_F(DesktopEntryScannerTest, TheFirstCurrentDesktopNamedDecides) {
    struct Case {
        std::string keys;
        std::vector<std::string> desktops;
        bool shown;
    };
    // The desktops are tried in order, and the first one named in either key decides: with
    // X-Cinnamon before GNOME, OnlyShowIn matches first and the entry is shown; in the other order
    // NotShowIn hides it. When none is named, an OnlyShowIn key hides the entry, and otherwise it
    // is shown.
    const std::vector<Case> cases{
        {"", {}, true},
        {"OnlyShowIn=GNOME;", {}, false},
        {"OnlyShowIn=GNOME;", {"GNOME"}, true},
        {"OnlyShowIn=GNOME;", {"ubuntu", "GNOME"}, true},
        {"OnlyShowIn=GNOME;", {"KDE"}, false},
        {"OnlyShowIn=gnome;", {"GNOME"}, false},  // names are case-sensitive
        {"NotShowIn=KDE;", {"KDE"}, false},
        {"NotShowIn=KDE;", {"GNOME"}, true},
        {"NotShowIn=KDE;", {}, true},
        {"OnlyShowIn=X-Cinnamon;\nNotShowIn=GNOME;", {"X-Cinnamon", "GNOME"}, true},
        {"OnlyShowIn=X-Cinnamon;\nNotShowIn=GNOME;", {"GNOME", "X-Cinnamon"}, false},
    };
    for (const auto& c : cases) {
        // The parser does not ask for Type, Name or Exec, so a case needs only the keys under
        // test.
        const auto entry = DesktopEntry::parse("[Desktop Entry]\n" + c.keys + "\n");
        ASSERT_TRUE(entry);
        EXPECT_EQ(DesktopEntryScannerDetail::isShownIn(*entry, c.desktops), c.shown) << c.keys;
    }
}
