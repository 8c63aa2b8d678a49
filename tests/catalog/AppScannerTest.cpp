/*
 * Checks how AppScanner reads a single bundle, walks its sources and merges extra paths into a
 * finished scan. The bundles are real folders in a temporary directory, so links, a FIFO and
 * modification times come from the file system itself. Tests of one bundle mostly go through
 * read(), which passes no earlier record and so forces a fresh read; tests of the walk compare the
 * list of paths, because its order is part of the result.
 */
#include "KestraneCore/catalog/AppScanner.h"

#include "Bundles.h"
#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kestrane;
using test::makeBundle;
namespace fs = std::filesystem;

namespace {

// root is initialised from temp, so it has to be declared after it.
struct AppScannerTest : ::testing::Test {
    test::TemporaryDirectory temp;
    fs::path root = temp.path();

    // Replaces the system prefix and the user's languages, so that results do not depend on the
    // machine; the depth of 3 is what the tests of the walk count on.
    AppScanner scanner(std::vector<fs::path> sources, int depth = 3) const {
        AppScanner result(std::move(sources), depth);
        result.systemPrefix = (root / "System").string() + "/";
        result.languages = [] { return std::vector<std::string>{"en"}; };
        return result;
    }

    static std::vector<std::string> paths(const std::vector<AppRecord>& records) {
        std::vector<std::string> result;
        for (const auto& record : records) result.push_back(record.identity.path);
        return result;
    }

    std::optional<AppRecord> read(const fs::path& bundle, std::vector<std::string> languages = {"en"}) const {
        return AppScanner::record(bundle, nullptr, languages, (root / "System").string() + "/");
    }
};

}  // namespace

TEST_F(AppScannerTest, FillsEveryFieldOfARecord) {
    const auto bundle =
        makeBundle(root / "Apps" / "Mail.app", {{"CFBundleIdentifier", "com.example.mail"},
                                                {"CFBundleName", "Mail"},
                                                {"LSApplicationCategoryType", "public.app-category.productivity"}});
    test::setModificationTime(bundle / "Contents" / "Info.plist", 1'700'000'100);
    // The folder is dated 100 seconds before its Info.plist, so the two dates can be told apart in
    // the record below.
    test::setModificationTime(bundle, 1'700'000'000);
    const auto record = read(bundle);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->identity, AppIdentity("com.example.mail", bundle.string()));
    EXPECT_EQ(record->displayName, "Mail");
    EXPECT_EQ(record->fileName, "Mail");
    EXPECT_EQ(record->bundleName, "Mail");
    EXPECT_EQ(record->categoryUTI, "public.app-category.productivity");
    EXPECT_FALSE(record->isSystem);
    EXPECT_EQ(record->kind, AppRecord::Kind::mac);
    EXPECT_TRUE(record->isAvailable);
    EXPECT_EQ(record->modificationDate, Date(std::chrono::seconds(1'700'000'100)));  // the later of the two

    // No identifier, an empty display name preferred over the bundle name, a binary plist,
    // the iOS layout.
    const auto phone = makeBundle(root / "Apps" / "Game.app", {{"CFBundleDisplayName", ""}, {"CFBundleName", "Game"}},
                                  AppRecord::Kind::iOS, true);
    const auto iOS = read(phone);
    ASSERT_TRUE(iOS);
    // A missing identifier does not reject the bundle; the path alone then identifies the app.
    EXPECT_FALSE(iOS->identity.bundleID);
    // The display name is present but empty and still wins over CFBundleName, so the result is ""
    // and not "Game".
    EXPECT_EQ(iOS->bundleName, "");
    EXPECT_EQ(iOS->kind, AppRecord::Kind::iOS);
    EXPECT_FALSE(iOS->categoryUTI);
}

TEST_F(AppScannerTest, DisplayNamesAndKinds) {
    // A bundle named just ".app" shows its file name; both layouts present make a Mac app.
    auto both = makeBundle(root / "Both.app", {});
    // Adds the iOS layout to the existing folder, next to the Mac one.
    makeBundle(both, {}, AppRecord::Kind::iOS);
    EXPECT_EQ(read(both)->kind, AppRecord::Kind::mac);
    EXPECT_EQ(read(both)->displayName, "Both");
    const auto dotApp = makeBundle(root / "x" / ".app", {});
    // Taking the extension off ".app" must not leave an empty name to show.
    EXPECT_EQ(read(dotApp)->displayName, read(dotApp)->fileName);
    EXPECT_FALSE(read(dotApp)->displayName.empty());

    test::writeFile(root / "File.app", "not a folder");
    EXPECT_FALSE(read(root / "File.app"));
    fs::create_directories(root / "Empty.app");
    // A folder with the right extension but no Info.plist is not an app.
    EXPECT_FALSE(read(root / "Empty.app"));
}

TEST_F(AppScannerTest, BackgroundOnlyAppsAreLeftOut) {
    // The value may be a boolean, a number or a string. 2 counts as yes just like 1, "True" just
    // like "YES", and an array counts as no.
    const std::vector<std::pair<PropertyList, bool>> cases = {
        {true, true},
        {std::int64_t{1}, true},
        {std::int64_t{2}, true},
        {"YES", true},
        {"True", true},
        {"1", true},
        {false, false},
        {std::int64_t{0}, false},
        {"no", false},
        {"0", false},
        {PropertyList::Array{}, false},
    };
    int index = 0;
    for (const auto& [value, excluded] : cases) {
        // The name takes the old value of index, so the number printed on a failure is one higher:
        // 1 stands for B0.app.
        const auto bundle = makeBundle(root / ("B" + std::to_string(index++) + ".app"), {{"LSBackgroundOnly", value}});
        EXPECT_EQ(!read(bundle).has_value(), excluded) << index;
    }
    EXPECT_TRUE(read(makeBundle(root / "Plain.app", {})));
}

TEST_F(AppScannerTest, BadInfoPlistsSkipTheBundleWithoutHanging) {
    // Malformed, truncated, not a dictionary, too large, a FIFO and a folder in its place.
    test::writeFile(root / "Bad.app/Contents/Info.plist", "<plist><dict><key>a</key>");
    // Twenty bytes keep the start of the binary plist but lose its trailer, which takes up the
    // last 32 bytes and is needed to find the objects.
    test::writeFile(root / "Cut.app/Contents/Info.plist", test::binaryPlist({{"CFBundleName", "Cut"}}).substr(0, 20));
    test::writeFile(root / "List.app/Contents/Info.plist", PropertyList(PropertyList::Array{}).xml());
    // One byte over the limit, the smallest size that has to be refused.
    test::writeFile(root / "Huge.app/Contents/Info.plist", std::string(PropertyList::maximumFileSize + 1, ' '));
    fs::create_directories(root / "Fifo.app/Contents");
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a plain open would hang the scan.
    ASSERT_EQ(::mkfifo((root / "Fifo.app/Contents/Info.plist").c_str(), 0600), 0);
    fs::create_directories(root / "Folder.app/Contents/Info.plist");
    makeBundle(root / "Good.app", {});
    // Scans them together with a good bundle, which shows that a bad one is skipped and does not
    // end the walk.
    const auto records = scanner({root}).scan({});
    EXPECT_EQ(paths(records), std::vector<std::string>{(root / "Good.app").string()});
}

TEST_F(AppScannerTest, WalksInPathOrderToTheDepthLimit) {
    const auto source = root / "Applications";
    makeBundle(source / "b.app", {});
    makeBundle(source / "A.app", {});
    // Three folders lie between the source and this app, which is just within the depth of 3; the
    // next one has four and is left out.
    makeBundle(source / "a" / "b" / "c" / "Deep.app", {});
    makeBundle(source / "a" / "b" / "c" / "d" / "TooDeep.app", {});
    makeBundle(source / ".Hidden.app", {});
    makeBundle(source / ".hidden" / "InHidden.app", {});
    makeBundle(source / "Kit.framework" / "Inner.app", {});
    // The extension is compared with its case: Caps.APP is not listed as an app, and the app
    // inside it is not found either.
    makeBundle(source / "Caps.APP" / "Inner.app", {});
    makeBundle(source / "Caps.APP", {});
    makeBundle(source / "Outer.app", {});
    // The walk does not go into an app it has found, so helpers inside it are not listed.
    makeBundle(source / "Outer.app" / "Contents" / "Helper.app", {});
    // A name that is not UTF-8 is skipped.
    makeBundle(source / "Bad\xFF.app", {});

    const auto records = scanner({source}).scan({});
    // Capitals sort before small letters, as their codes are lower: A.app and Outer.app come
    // before the folder "a", and b.app comes last.
    EXPECT_EQ(paths(records), (std::vector<std::string>{
                                  (source / "A.app").string(),
                                  (source / "Outer.app").string(),
                                  (source / "a/b/c/Deep.app").string(),
                                  (source / "b.app").string(),
                              }));
}

// Bundles are told apart by their resolved path, while the record keeps the path by which the
// bundle was found first.
TEST_F(AppScannerTest, OverlappingSourcesAndLinksGiveEachBundleOnce) {
    const auto applications = root / "Applications";
    const auto utilities = applications / "Utilities";
    const auto cryptex = root / "System" / "Cryptexes" / "App" / "System" / "Applications";
    makeBundle(utilities / "Terminal.app", {});
    makeBundle(cryptex / "Safari.app", {{"CFBundleIdentifier", "com.apple.Safari"}});
    fs::create_directory_symlink(cryptex / "Safari.app", applications / "Safari.app");
    // A link cycle is walked once.
    fs::create_directory_symlink(applications, utilities / "Loop");

    // Terminal.app is reachable from the first two sources and Safari.app from the first and the
    // third. The first source wins both times, so Safari.app appears under its link.
    const auto records = scanner({applications, utilities, cryptex}).scan({});
    EXPECT_EQ(paths(records), (std::vector<std::string>{(applications / "Safari.app").string(),
                                                        (utilities / "Terminal.app").string()}));
    EXPECT_TRUE(records[0].isSystem);  // its resolved path is below the system prefix
    EXPECT_FALSE(records[1].isSystem);
}

TEST_F(AppScannerTest, KnownRecordsWithAnUnchangedDateAreNotReadAgain) {
    const auto bundle = makeBundle(root / "Apps" / "Notes.app", {{"CFBundleName", "Notes"}});
    test::setModificationTime(bundle / "Contents" / "Info.plist", 1'600'000'000);
    test::setModificationTime(bundle, 1'600'000'000);
    auto known = *read(bundle);
    // A name that stands nowhere in the bundle, so finding it in the result proves that the known
    // record was reused.
    known.localizedNames = {"from before"};
    known.isAvailable = false;
    // Asks for another language than the first read did. The date alone decides on the reuse, so
    // the old names stay.
    const auto again = AppScanner::record(bundle, &known, {"de"});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->localizedNames, std::vector<std::string>{"from before"});
    // Availability is not taken from the known record: the bundle was just found, so it is
    // available.
    EXPECT_TRUE(again->isAvailable);

    // A rewritten Info.plist in an unchanged folder is read again.
    makeBundle(bundle, {{"CFBundleName", "Notizen"}});
    test::setModificationTime(bundle / "Contents" / "Info.plist", 1'600'000'500);
    // Sets the folder's date back, so that the newer date of the Info.plist is the one sign of a
    // change. Looking at the folder alone would miss it.
    test::setModificationTime(bundle, 1'600'000'000);
    const auto changed = AppScanner::record(bundle, &known, {"de"});
    EXPECT_EQ(changed->bundleName, "Notizen");
    // The marker is gone, so the names were read anew and not carried over with the old record.
    EXPECT_TRUE(changed->localizedNames.empty());
}

TEST_F(AppScannerTest, LocalizedNamesFromStringsFilesInEveryEncoding) {
    const auto bundle = makeBundle(root / "Settings.app", {{"CFBundleName", "Settings"}});
    const auto resources = test::resourcesOf(bundle);
    test::writeFile(resources / "en.lproj/InfoPlist.strings", "\"CFBundleDisplayName\" = \"Settings\";");
    test::writeFile(resources / "de.lproj/InfoPlist.strings",
                    test::utf16("/* German */\n\"CFBundleDisplayName\" = \"Einstellungen\";", false));
    test::writeFile(resources / "fr.lproj/InfoPlist.strings",
                    test::utf16("\"CFBundleName\" = \"R\xC3\xA9glages\";", true));
    test::writeFile(resources / "ja.lproj/InfoPlist.strings",
                    test::binaryPlist({{"CFBundleDisplayName", "\xE8\xA8\xAD\xE5\xAE\x9A"}}));
    test::writeFile(resources / "zh_CN.lproj/InfoPlist.strings", "\"CFBundleDisplayName\" = \"\";");  // no name
    test::writeFile(resources / "es.lproj/InfoPlist.strings", "\"CFBundleDisplayName\" = \"broken");
    test::writeFile(resources / "it.lproj/InfoPlist.strings", "\"CFBundleDisplayName\" = \"\xFF\";");

    // "de-CH" and "de" both lead to de.lproj, and its name is listed once. The empty Chinese name
    // and the unreadable Spanish and Italian files add nothing and do not keep English, the last
    // language, from being read.
    const std::vector<std::string> languages = {"de-CH", "de", "fr-FR", "ja", "zh-Hans", "es", "it", "en"};
    EXPECT_EQ(AppScanner::localizedNames(resources, languages),
              (std::vector<std::string>{"Einstellungen", "R\xC3\xA9glages", "\xE8\xA8\xAD\xE5\xAE\x9A", "Settings"}));
    // The record leaves out the name equal to its display name.
    EXPECT_EQ(read(bundle, languages)->localizedNames,
              (std::vector<std::string>{"Einstellungen", "R\xC3\xA9glages", "\xE8\xA8\xAD\xE5\xAE\x9A"}));
}

TEST_F(AppScannerTest, ALocTableTakesPrecedenceOverTheFolders) {
    const auto resources = root / "Res";
    test::writeFile(resources / "de.lproj/InfoPlist.strings", "\"CFBundleName\" = \"Ordner\";");
    // A readable table decides alone, even when empty.
    test::writeFile(resources / "InfoPlist.loctable", test::binaryPlist({}));
    // The folder has a German name, but the empty table was readable and so settles the matter.
    EXPECT_TRUE(AppScanner::localizedNames(resources, {"de"}).empty());
    test::writeFile(resources / "InfoPlist.loctable",
                    test::xmlPlist({{"de", PropertyList::Dictionary{{"CFBundleDisplayName", "Tabelle"}}},
                                    {"fr", "not a dictionary"}}));
    // The French entry is not a dictionary; it is skipped without making the rest of the table
    // unreadable.
    EXPECT_EQ(AppScanner::localizedNames(resources, {"de", "fr"}), std::vector<std::string>{"Tabelle"});
    // An unreadable one falls back to the folders.
    test::writeFile(resources / "InfoPlist.loctable", "garbage");
    EXPECT_EQ(AppScanner::localizedNames(resources, {"de"}), std::vector<std::string>{"Ordner"});
    // A missing folder gives no names and is not an error.
    EXPECT_TRUE(AppScanner::localizedNames(root / "Missing", {"de"}).empty());
}

TEST_F(AppScannerTest, SupplementalPathsJoinWhenTheyQualify) {
    const auto source = root / "Applications";
    makeBundle(source / "Found.app", {});
    makeBundle(source / "a" / "b" / "c" / "d" / "Deep.app", {});
    makeBundle(source / "Outer.app", {});
    makeBundle(source / "Outer.app" / "Contents" / "Inner.app", {});
    makeBundle(source / "Caps.APP", {});
    makeBundle(root / "Elsewhere" / "Outside.app", {});
    makeBundle(source / "Zed.app", {});
    // "Alias.app" sorts before "Found.app", so the walk meets the link first and lists the bundle
    // under that path.
    fs::create_directory_symlink(source / "Found.app", source / "Alias.app");

    const auto scan = scanner({source}, 3);
    auto records = scan.scan({});
    ASSERT_EQ(records.size(), 3u);       // Alias (found before the Found.app it leads to), Outer, Zed
    records.erase(records.begin() + 2);  // Zed joins again through the paths below
    // The first two qualify: Zed.app, and Deep.app, which lies below the depth limit and is
    // written with a "./". The others fail in turn for being nested in an app, having the wrong
    // case, lying outside the sources, being listed already through Alias.app, being no app, and
    // being relative.
    const std::vector<std::string> extra = {
        (source / "Zed.app").string(),
        (source / "a/b/c/d/./Deep.app").string(),
        (source / "Outer.app/Contents/Inner.app").string(),
        (source / "Caps.APP").string(),
        (root / "Elsewhere" / "Outside.app").string(),
        (source / "Found.app").string(),
        source.string(),
        "relative/Thing.app",
    };
    // Deep.app comes out with its path normalised, without the "./" it was given with.
    const auto merged = scan.merging(records, extra);
    EXPECT_EQ(paths(merged),
              (std::vector<std::string>{(source / "Alias.app").string(), (source / "Outer.app").string(),
                                        (source / "Zed.app").string(), (source / "a/b/c/d/Deep.app").string()}));
}

// None of these folders is created; the answer comes from the names in the path. The app's own
// extension does not count, as the last case shows, and neither does a folder whose extension is
// in capitals.
TEST_F(AppScannerTest, AppsInsideOtherBundlesAreKnownByTheFoldersAbove) {
    EXPECT_TRUE(AppScanner::isNestedInBundle("/A/Outer.app/Contents/Inner.app"));
    EXPECT_TRUE(AppScanner::isNestedInBundle("/A/Kit.framework/Inner.app"));
    EXPECT_FALSE(AppScanner::isNestedInBundle("/A/Caps.APP/Inner.app"));
    EXPECT_FALSE(AppScanner::isNestedInBundle("/Applications/Tools/Inner.app"));
}
