/*
 * Builds Library and desktop folders in temporary directories and checks what UninstallPlanner
 * would offer to remove with an app. A layout is a list of folders, each with a category and a
 * rule. leftovers goes through them in order and picks entries by the app's identifier or name, or
 * login items that run a program inside the app, and it leaves out what another known identifier
 * claims more closely. entryProgram decides whether the program of a desktop entry goes too, and
 * size adds up allocated bytes without following links. Many cases are near misses, since offering
 * too much would cost the user data.
 */
#include "KestraneCore/uninstall/UninstallPlanner.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

using namespace kestrane;
using Category = UninstallPlanner::Category;
using Leftover = UninstallPlanner::Leftover;
namespace fs = std::filesystem;

namespace {

// The missing parent folders are made along with the file; callers rely on that for paths several
// levels deep.
void touch(const fs::path& path, const std::string& bytes = "x") { test::writeFile(path, bytes); }

// A launch agent as an XML property list. An empty argument leaves its key out altogether. program
// is plain text, but arguments is the XML inside the array, so that a test can put an integer
// among the strings.
std::string agent(const std::string& program, const std::string& arguments) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>Label</key><string>x</string>" +
           (program.empty() ? std::string() : "<key>Program</key><string>" + program + "</string>") +
           (arguments.empty() ? std::string() : "<key>ProgramArguments</key><array>" + arguments + "</array>") +
           "</dict></plist>\n";
}

// A binary property list of { "Program": <text> } (bplist00), made by hand.
std::string binaryAgent(const std::string& program) {
    std::string out = "bplist00";
    // Positions in this format count from the start of the file, header included, so each one is
    // taken from the size just before its object is written.
    const std::size_t dict = out.size();
    out += '\xD1';  // dictionary of one
    out += '\x01';  // key: object 1
    out += '\x02';  // value: object 2
    const std::size_t key = out.size();
    out += '\x57';  // ASCII string of 7
    out += "Program";
    const std::size_t value = out.size();
    out += '\x5F';  // ASCII string, length follows
    out += '\x10';
    // The length is a single byte, and so are the positions below. The offset table starts at 22
    // plus the length of the program, which has to stay below 256, so the path may have at most
    // 233 bytes.
    out += static_cast<char>(program.size());
    out += program;
    const std::size_t offsets = out.size();
    out += static_cast<char>(dict);
    out += static_cast<char>(key);
    out += static_cast<char>(value);
    // The trailer ends the file, and its larger numbers are big-endian over eight bytes, which is
    // why a small value goes into the last byte of its field. The number of the root object stays
    // 0, which is the dictionary.
    std::string trailer(32, '\0');
    trailer[6] = 1;   // offset size
    trailer[7] = 1;   // reference size
    trailer[15] = 3;  // objects
    trailer[31] = static_cast<char>(offsets);
    return out + trailer;
}

// Relative paths keep the random name of the temporary folder out of the expectations. The order
// of the list is kept, so a comparison checks the order of the results as well.
std::vector<std::pair<std::string, Category>> relative(const std::vector<Leftover>& list, const fs::path& base) {
    std::vector<std::pair<std::string, Category>> out;
    for (const auto& item : list) out.emplace_back(item.url.lexically_relative(base).string(), item.category);
    return out;
}

using Expected = std::vector<std::pair<std::string, Category>>;

}  // namespace

TEST(UninstallLeftoversTest, EveryRuleOfTheLibraryFolder) {
    test::TemporaryDirectory temp;
    const fs::path library = temp / "Library";
    // The test creates no app at this path, so finding an agent by its program cannot depend on
    // the program being there.
    const std::string app = "/Applications/Example.app";
    // Each entry: the path under the Library, and whether it is one of the app's.
    for (const char* path : {
             "Application Support/com.example.app",
             "Application Support/Notes Pro",
             "Application Support/notes pro",
             "Application Support/com.example.application",
             "Application Support/No",
             "Application Scripts/com.example.app.helper",
             "Application Scripts/Notes Pro",
             "Caches/Com.Example.App",
             "Caches/com.example.app.cache",
             "Preferences/Com.Example.App.plist",
             "Preferences/ByHost/com.example.app.ABCD.plist",
             "Containers/com.example.app",
             "Group Containers/group.com.example.app",
             "Group Containers/TEAM1.com.example.app",
             "Group Containers/com.example.app",
             "Saved Application State/com.example.app.savedState",
             "Saved Application State/com.example.app",
             "HTTPStorages/com.example.app",
             "WebKit/com.example.app",
             "Cookies/com.example.app.binarycookies",
             "Cookies/com.example.app.cookies",
             "Logs/Notes Pro",
             "Logs/.hidden",
         })
        touch(library / path);
    // Four of these agents are expected: com.example.app.agent.plist by its file name, whatever it
    // contains, and other, binary and mixed-program because they run something inside the app. All
    // the rest must be passed over.
    const fs::path agents = library / "LaunchAgents";
    touch(agents / "com.example.app.agent.plist", "not even a property list");
    touch(agents / "other.plist", agent("", "<string>" + app + "/Contents/MacOS/agent</string>"));
    touch(agents / "binary.plist", binaryAgent(app + "/Contents/MacOS/b"));
    // Program names another file and the array mixes types, so the app's path inside the array
    // does not count. The next agent has the app's path in Program and is found in spite of a
    // similar array.
    touch(agents / "mixed.plist", agent("/usr/bin/true", "<string>" + app + "/x</string><integer>3</integer>"));
    touch(agents / "mixed-program.plist", agent(app + "/p", "<string>a</string><integer>3</integer>"));
    // Example.app2 begins with the text of the app's path but is a different bundle, so the
    // comparison has to end at a path separator.
    touch(agents / "neighbour.plist", agent("/Applications/Example.app2/agent", ""));
    touch(agents / "broken.plist", "<plist><dict><key>Program</key>");
    touch(agents / "array.plist", "<plist version=\"1.0\"><array><string>" + app + "/a</string></array></plist>");
    // The extension is compared with its case, so this file is no agent, and neither is the next
    // one, which has a fitting name but no .plist.
    touch(agents / "UPPER.PLIST", agent(app + "/u", ""));
    touch(agents / "com.example.app.agent", agent(app + "/u", ""));
    // Spaces after the closing tag keep the XML valid, so the size of more than 2 MiB is the only
    // reason to pass over this agent.
    touch(agents / "huge.plist", agent(app + "/h", "") + std::string(2 * 1024 * 1024, ' '));
    // Opening a FIFO for reading waits for a writer and /dev/zero has no end, so reading either of
    // these two as an ordinary file would hang the test.
    ASSERT_EQ(::mkfifo((agents / "fifo.plist").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", agents / "zero.plist");

    const auto found = UninstallPlanner::leftovers("Com.Example.App", "Notes Pro", app, library);
    // Rows come in the order of the layout, and entries within a row are sorted by bytes, which
    // puts capitals first: Notes Pro, com.example.app, notes pro. com.example.application is
    // absent because the identifier must be followed by a dot or by the end of the name.
    const Expected expected = {
        {"Application Support/Notes Pro", Category::applicationSupport},
        {"Application Support/com.example.app", Category::applicationSupport},
        {"Application Support/notes pro", Category::applicationSupport},
        {"Application Scripts/com.example.app.helper", Category::applicationSupport},
        {"Caches/Com.Example.App", Category::caches},
        {"Caches/com.example.app.cache", Category::caches},
        {"Preferences/Com.Example.App.plist", Category::preferences},
        {"Preferences/ByHost/com.example.app.ABCD.plist", Category::preferences},
        {"Containers/com.example.app", Category::containers},
        {"Group Containers/TEAM1.com.example.app", Category::groupContainers},
        {"Group Containers/group.com.example.app", Category::groupContainers},
        {"Saved Application State/com.example.app.savedState", Category::savedState},
        {"HTTPStorages/com.example.app", Category::webData},
        {"WebKit/com.example.app", Category::webData},
        {"Cookies/com.example.app.binarycookies", Category::webData},
        {"Logs/Notes Pro", Category::logs},
        {"LaunchAgents/binary.plist", Category::loginItems},
        {"LaunchAgents/com.example.app.agent.plist", Category::loginItems},
        {"LaunchAgents/mixed-program.plist", Category::loginItems},
        {"LaunchAgents/other.plist", Category::loginItems},
    };
    EXPECT_EQ(relative(found, library), expected);

    // Without an app path the agents are judged by their names alone.
    const auto byName = UninstallPlanner::leftovers("com.example.app", std::nullopt, std::nullopt, library);
    // The one left is com.example.app.agent.plist; other.plist and its like are tied to the app
    // only through the path.
    EXPECT_EQ(std::count_if(byName.begin(), byName.end(),
                            [](const Leftover& l) { return l.category == Category::loginItems; }),
              1);
}

TEST(UninstallLeftoversTest, IdentifiersAndNamesThatFindNothing) {
    test::TemporaryDirectory temp;
    const fs::path library = temp / "Library";
    for (const char* path : {"Caches/a.b", "Caches/abcde", "Caches/Go", "Caches/ab.cd", "LaunchAgents/a.b.plist"})
        touch(library / path);
    struct Case {
        std::string id;
        std::optional<std::string> name;
        std::size_t count;
    };
    // Files that fit a.b exactly exist, both in Caches and in LaunchAgents, so its zero comes from
    // the length rule and not from an empty folder.
    const std::vector<Case> cases = {
        {"a.b", "Go", 0},            // three characters: nothing at all, launch agents included
        {"abcde", "abcde", 0},       // no dot
        {"ab.cd", std::nullopt, 1},  // five characters with a dot
        {"xx.yy.zz", "Go", 0},       // a name of two characters matches nothing
        {"../../etc", "..", 0},      // identifiers only ever compare names
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(UninstallPlanner::leftovers(c.id, c.name, std::nullopt, library).size(), c.count);
    }
    // Characters are what the user sees: "é.éé" written decomposed has seven code points but
    // four characters, too short; "é.ééé" has five.
    touch(library / "Caches" / "\xC3\xA9.\xC3\xA9\xC3\xA9");
    touch(library / "Caches" / "\xC3\xA9.\xC3\xA9\xC3\xA9\xC3\xA9");
    // The literals are split because a hex escape takes in every hex digit that follows: the e
    // after \x81 would otherwise become part of the number.
    EXPECT_TRUE(UninstallPlanner::leftovers("e\xCC\x81.e\xCC\x81"
                                            "e\xCC\x81",
                                            std::nullopt, std::nullopt, library)
                    .empty());
    EXPECT_EQ(UninstallPlanner::leftovers("e\xCC\x81.e\xCC\x81"
                                          "e\xCC\x81"
                                          "e\xCC\x81",
                                          std::nullopt, std::nullopt, library)
                  .size(),
              1u);
}

TEST(UninstallLeftoversTest, CaseAndComposedFormsMatchButNamesStayAsListed) {
    test::TemporaryDirectory temp;
    const fs::path library = temp / "Library";
    const std::string composed = "\xC3\x84rger";               // Ärger
    const std::string decomposed = "A\xCC\x88rger";            // A + combining diaeresis, rger
    const std::string dotted = "\xC4\xB0stanbul.example.app";  // İstanbul.example.app
    touch(library / "Caches" / decomposed);
    // This entry shares the end of the identifier but not its beginning, so it must not be found.
    touch(library / "Caches" / "zz.example.app");
    touch(library / "Containers" / "i\xCC\x87stanbul.example.app");  // its full lower-case form
    touch(library / "Logs" / ("\xC3\xA4rger\xFF"));                  // not UTF-8: kept as bytes, matched by nothing
    const auto found = UninstallPlanner::leftovers(dotted, composed, std::nullopt, library);
    ASSERT_EQ(found.size(), 2u);
    // The path has to keep the bytes that the folder lists. On a file system that compares names
    // by bytes, the composed spelling would name no file at all.
    EXPECT_EQ(found[0].url, library / "Caches" / decomposed);
    EXPECT_EQ(found[1].url, library / "Containers" / "i\xCC\x87stanbul.example.app");

    // A name that is not UTF-8 is matched through its readable part and kept byte for byte.
    touch(library / "Caches" / "com.example.app.\xFF");
    const auto bytes = UninstallPlanner::leftovers("com.example.app", std::nullopt, std::nullopt, library);
    ASSERT_EQ(bytes.size(), 1u);
    EXPECT_EQ(bytes[0].url.filename().string(), "com.example.app.\xFF");
}

TEST(UninstallLeftoversTest, ShortIdentifiersLeaveOtherAppsTheirData) {
    test::TemporaryDirectory temp;
    const fs::path library = temp / "Library";
    for (const char* path :
         {"Containers/org.gnome", "Containers/org.gnome.Maps", "Containers/org.gnome.maps.cache",
          "Containers/org.gnome.Other", "Group Containers/team.foo.co.uk", "Group Containers/group.co.uk"})
        touch(library / path);
    // As the rules stand, the short identifier takes everything under it ...
    EXPECT_EQ(UninstallPlanner::leftovers("org.gnome", std::nullopt, std::nullopt, library).size(), 4u);
    // ... but what another installed app's identifier names more specifically stays its own.
    const auto layout = UninstallPlanner::libraryLayout(library);
    // The list includes the app being asked about, whose own identifier must not count against it.
    const std::vector<std::string> known = {"org.gnome", "org.gnome.Maps", "foo.co.uk", "co.uk"};
    // org.gnome.maps.cache goes to org.gnome.Maps in spite of the different case. org.gnome.Other
    // stays, because no longer identifier in the list covers it.
    EXPECT_EQ(relative(UninstallPlanner::leftovers("org.gnome", std::nullopt, std::nullopt, layout, known), library),
              (Expected{{"Containers/org.gnome", Category::containers},
                        {"Containers/org.gnome.Other", Category::containers}}));
    // team.foo.co.uk ends in co.uk and also in foo.co.uk. The longer identifier wins, which leaves
    // only group.co.uk.
    EXPECT_EQ(relative(UninstallPlanner::leftovers("co.uk", std::nullopt, std::nullopt, layout, known), library),
              (Expected{{"Group Containers/group.co.uk", Category::groupContainers}}));
    // The longer identifier keeps its own.
    EXPECT_EQ(
        relative(UninstallPlanner::leftovers("org.gnome.Maps", std::nullopt, std::nullopt, layout, known), library),
        (Expected{{"Containers/org.gnome.Maps", Category::containers},
                  {"Containers/org.gnome.maps.cache", Category::containers}}));
}

TEST(UninstallLeftoversTest, MissingAndBrokenFoldersContributeNothing) {
    test::TemporaryDirectory temp;
    const fs::path library = temp / "Library";
    // Several kinds of trouble meet here: a file in place of a folder, a folder that is closed,
    // and folders of the layout that do not exist. Each of them counts as empty, and the search of
    // Caches must go on regardless.
    touch(library / "Logs", "a file where a folder should be");
    touch(library / "Caches" / "com.example.app");
    fs::create_directories(library / "Preferences");
    ::chmod((library / "Preferences").c_str(), 0);
    const auto found = UninstallPlanner::leftovers("com.example.app", std::nullopt, std::nullopt, library);
    // As root the closed folder is still listed; either way the others run.
    ASSERT_GE(found.size(), 1u);
    EXPECT_EQ(found[0].url, library / "Caches" / "com.example.app");
    ::chmod((library / "Preferences").c_str(), 0755);
    EXPECT_TRUE(UninstallPlanner::leftovers("com.example.app", std::nullopt, std::nullopt, temp / "nowhere").empty());
}

// ---- The desktop's folders ----

namespace {

// Stands in for the process environment, so the tests control every variable that the layout
// reads. A name that is not in the map counts as unset.
struct FakeEnvironment {
    std::map<std::string, std::string> values;
    StandardFolders::Environment function() const {
        // The map is copied into the closure, so the function remains usable after the struct is
        // gone.
        return [values = values](std::string_view name) -> std::optional<std::string> {
            const auto found = values.find(std::string(name));
            if (found == values.end()) return std::nullopt;
            return found->second;
        };
    }
};

}  // namespace

TEST(UninstallLeftoversTest, EveryRuleOfTheDesktopFolders) {
    test::TemporaryDirectory temp;
    const fs::path home = temp / "home";
    const fs::path app = home / "Applications" / "Example.app";
    for (const char* path : {
             ".local/share/com.example.app",
             ".local/share/example",
             ".local/share/fonts",
             ".local/share/Trash",
             ".local/share/applications",
             ".local/share/kestrane",
             ".local/share/mime",
             ".cache/example",
             ".cache/com.example.app.thumbs",
             ".cache/thumbnails",
             ".config/com.example.app",
             ".config/example",
             ".config/autostart/unrelated.desktop",
             ".var/app/com.example.app",
             ".var/app/com.example.application",
             ".local/state/example",
         })
        touch(home / path);
    // An autostart entry belongs to the app by its file name, or because Exec or TryExec names a
    // program inside the app.
    const fs::path autostart = home / ".config" / "autostart";
    touch(autostart / "com.example.app.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/true\n");
    // The path in quotes contains a space. Cutting the line at spaces without regard to the quotes
    // would give the wrong program, and the option and %U after it must not matter.
    touch(autostart / "helper.desktop",
          "[Desktop Entry]\nType=Application\nName=H\nExec=\"" + app.string() + "/bin/the helper\" --hidden %U\n");
    touch(autostart / "tryexec.desktop",
          "[Desktop Entry]\nType=Application\nName=T\nTryExec=" + app.string() + "/t\nExec=t\n");
    // Here the 2 joins the end of the app's path, which makes it a neighbouring bundle.
    touch(autostart / "neighbour.desktop",
          "[Desktop Entry]\nType=Application\nName=N\nExec=" + app.string() + "2/bin/x\n");
    // Exec stands before any group header, so it does not belong to a desktop entry and is not
    // read.
    touch(autostart / "broken.desktop", "Exec=" + app.string() + "/bin/x\n");
    // As with launch agents, the extension counts only in lower case.
    touch(autostart / "helper.DESKTOP", "[Desktop Entry]\nExec=" + app.string() + "/bin/x\n");
    ASSERT_EQ(::mkfifo((autostart / "fifo.desktop").c_str(), 0644), 0);

    // The XDG base directory rules have relative paths ignored, so the state folder falls back to
    // .local/state in the home, where the entry named example is expected.
    FakeEnvironment environment{{{"HOME", home.string()}, {"XDG_STATE_HOME", "relative/ignored"}}};
    const auto layout = UninstallPlanner::desktopLayout(environment.function());
    // Apart from Example, each of these is also the name of a reserved folder created above, in
    // some cases with different case. An app of that name must not bring such a folder into the
    // list.
    for (const char* name : {"Example", "Fonts", "Trash", "applications", "Kestrane", "mime", "thumbnails"}) {
        SCOPED_TRACE(name);
        const auto found = UninstallPlanner::leftovers("com.example.app", std::string(name), app.string(), layout);
        // These are found by the identifier or by the program they run, so they are the same for
        // every name in the loop.
        Expected expected = {
            {".local/share/com.example.app", Category::applicationSupport},
            {".cache/com.example.app.thumbs", Category::caches},
            {".config/com.example.app", Category::preferences},
            {".var/app/com.example.app", Category::containers},
            {".config/autostart/com.example.app.desktop", Category::loginItems},
            {".config/autostart/helper.desktop", Category::loginItems},
            {".config/autostart/tryexec.desktop", Category::loginItems},
        };
        if (std::string(name) == "Example") {
            // The positions depend on each other: each is right only after the earlier insertions.
            // Position 7, for example, then falls behind .var/app and ahead of the autostart
            // entries.
            expected.insert(expected.begin() + 1, {".local/share/example", Category::applicationSupport});
            expected.insert(expected.begin() + 3, {".cache/example", Category::caches});
            // Configuration folders go by the program's name, as most Linux programs name them.
            expected.insert(expected.begin() + 5, {".config/example", Category::preferences});
            expected.insert(expected.begin() + 7, {".local/state/example", Category::savedState});
        }
        EXPECT_EQ(relative(found, home), expected);
    }
}

TEST(UninstallLeftoversTest, TheDesktopLayoutNamesEachFolderOnceAndNeverItself) {
    test::TemporaryDirectory temp;
    const fs::path home = temp / "home";
    // Data and cache in one folder, and the config folder inside it.
    FakeEnvironment environment{{{"HOME", home.string()},
                                 {"XDG_DATA_HOME", (home / "stuff").string()},
                                 {"XDG_CACHE_HOME", (home / "stuff/").string()},
                                 {"XDG_CONFIG_HOME", (home / "stuff" / "example").string()}}};
    const auto layout = UninstallPlanner::desktopLayout(environment.function());
    std::set<fs::path> folders;
    // insert reports whether the folder was new, so a folder that appears in two rows fails here.
    for (const auto& row : layout.rows) EXPECT_TRUE(folders.insert(row.folder).second) << row.folder;
    touch(home / "stuff" / "example" / "com.example.app" / "x");
    touch(home / "stuff" / "Mine" / "Example.app" / "bin");
    touch(home / "stuff" / "com.example.app.data");
    // The data and cache variables name one folder, the latter with a slash at the end. Its entry
    // must come up once, under the category of the data row.
    const auto found = UninstallPlanner::leftovers("com.example.app", "Example", std::nullopt, layout);
    // The config folder is found in its own row, never offered as data named "example".
    EXPECT_EQ(relative(found, home), (Expected{{"stuff/com.example.app.data", Category::applicationSupport},
                                               {"stuff/example/com.example.app", Category::preferences}}));
    // A folder that holds the app is not the app's leftover.
    const auto holding =
        UninstallPlanner::leftovers("org.mine.app", "Mine", (home / "stuff/Mine/Example.app").string(), layout);
    EXPECT_TRUE(holding.empty());
    // Without a home there are no folders.
    FakeEnvironment none;
    // With HOME unset there is nothing to build the default folders on, and the layout stays empty
    // instead of pointing at relative paths.
    EXPECT_TRUE(UninstallPlanner::desktopLayout(none.function()).rows.empty());
}

// Identifiers with and without a dot, and names, over the desktop's folders: a desktop ID such
// as "mytool" or "gimp" is a name, matched exactly (letter case and composed forms alike) where
// names are, never as a prefix, from three characters on, the reserved folders kept out.
TEST(UninstallLeftoversTest, TheDesktopLayoutByIdentifierAndName) {
    test::TemporaryDirectory temp;
    const fs::path home = temp / "home";
    for (const char* path : {
             ".config/mytool",
             ".cache/mytool",
             ".local/share/mytool",
             ".local/state/MyTool",
             ".config/mytool.d",
             ".cache/mytoolbox",
             ".local/share/mytool-extra",
             ".var/app/mytool",
             ".config/autostart/mytool.desktop",
             ".config/autostart/mytool-helper.desktop",
             ".config/notepad",
             ".cache/notepad",
             ".local/share/org.example.Notepad",
             ".local/state/notepad",
             ".config/org.example.Notepad.conf",
             ".cache/notepadqq",
             ".local/share/fonts",
             ".cache/thumbnails",
             ".config/autostart/fonts.desktop",
             ".config/dconf",
             ".config/vi",
             ".cache/vi",
             ".local/share/caf\u00e9",
             ".config/cafe\u0301",
             ".config/my tool",
         })
        touch(home / path);
    FakeEnvironment environment{{{"HOME", home.string()}}};
    const auto layout = UninstallPlanner::desktopLayout(environment.function());

    struct Case {
        const char* id;
        std::optional<std::string> name;
        Expected expected;
    };
    // What is missing from the expectations matters as much as what is there. mytool must not
    // bring in mytool.d, mytoolbox, mytool-extra or mytool-helper.desktop, and .var/app/mytool is
    // left alone as well. Results follow the rows for data, cache, configuration, state and
    // autostart, sorted by bytes within each.
    const std::vector<Case> cases = {
        {"mytool",
         std::nullopt,
         {{".local/share/mytool", Category::applicationSupport},
          {".cache/mytool", Category::caches},
          {".config/mytool", Category::preferences},
          {".local/state/MyTool", Category::savedState},
          {".config/autostart/mytool.desktop", Category::loginItems}}},
        // Its other names are names too.
        {"mytool",
         "My Tool",
         {{".local/share/mytool", Category::applicationSupport},
          {".cache/mytool", Category::caches},
          {".config/my tool", Category::preferences},
          {".config/mytool", Category::preferences},
          {".local/state/MyTool", Category::savedState},
          {".config/autostart/mytool.desktop", Category::loginItems}}},
        {"MyTool",
         std::nullopt,
         {{".local/share/mytool", Category::applicationSupport},
          {".cache/mytool", Category::caches},
          {".config/mytool", Category::preferences},
          {".local/state/MyTool", Category::savedState},
          {".config/autostart/mytool.desktop", Category::loginItems}}},
        // With a dot: the identifier's rules, and its name in the configuration folder too.
        {"org.example.Notepad",
         "Notepad",
         {{".local/share/org.example.Notepad", Category::applicationSupport},
          {".cache/notepad", Category::caches},
          {".config/notepad", Category::preferences},
          {".config/org.example.Notepad.conf", Category::preferences},
          {".local/state/notepad", Category::savedState}}},
        {"org.example.Notepad",
         std::nullopt,
         {{".local/share/org.example.Notepad", Category::applicationSupport},
          {".config/org.example.Notepad.conf", Category::preferences}}},
        // Reserved folders belong to the desktop, whoever is named so; its own autostart entry
        // is the app's.
        {"fonts", std::nullopt, {{".config/autostart/fonts.desktop", Category::loginItems}}},
        {"thumbnails", std::nullopt, {}},
        {"dconf", "Fonts", {}},
        // Two characters are no name.
        {"vi", std::nullopt, {}},
        {"vi", "vi", {}},
        // Composed and decomposed forms are one name; the entries keep their own bytes.
        {"caf\u00e9",
         std::nullopt,
         {{".local/share/caf\u00e9", Category::applicationSupport}, {".config/cafe\u0301", Category::preferences}}},
        {"cafe\u0301",
         std::nullopt,
         {{".local/share/caf\u00e9", Category::applicationSupport}, {".config/cafe\u0301", Category::preferences}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.name.value_or("(no name)"));
        EXPECT_EQ(relative(UninstallPlanner::leftovers(c.id, c.name, std::nullopt, layout), home), c.expected);
    }

    // Another app named exactly so keeps its own folders from an app that finds them by name.
    EXPECT_EQ(relative(UninstallPlanner::leftovers("org.example.Notepad", "Notepad", std::nullopt, layout,
                                                   {"org.example.Notepad", "notepad"}),
                       home),
              (Expected{{".local/share/org.example.Notepad", Category::applicationSupport},
                        {".config/org.example.Notepad.conf", Category::preferences}}));
    // A Library folder keeps its rules: an identifier without a dot finds nothing there.
    touch(temp / "Library/Application Support/mytool");
    // The name fits the folder exactly and is passed too, so the empty result shows that an
    // identifier without a dot also switches off the search by name here.
    EXPECT_TRUE(UninstallPlanner::leftovers("mytool", "mytool", std::nullopt, temp / "Library").empty());
}

namespace {

// A desktop entry running `exec`.
fs::path entryRunning(const fs::path& file, const std::string& exec) {
    // exec is written as it stands: callers add their own quotes, and an empty text leaves Exec
    // without a value.
    touch(file, "[Desktop Entry]\nType=Application\nName=E\nExec=" + exec + "\n");
    return file;
}

fs::path executable(const fs::path& file, const std::string& bytes = "#!/bin/sh\nexit 0\n") {
    touch(file, bytes);
    // The mode is 0744. Only the owner may execute the file, and the owner is the user who runs
    // the test.
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    return file;
}

}  // namespace

// The program an entry runs goes with it only when it is the entry's alone: a file of the
// user's in the home, not an interpreter, run by no other entry.
TEST(UninstallEntryProgramTest, TheProgramAnEntryRunsGoesWithItWhenItIsItsAlone) {
    test::TemporaryDirectory temp;
    const fs::path home = temp / "home";
    const fs::path applications = home / ".local/share/applications";
    const fs::path autostart = home / ".config/autostart";
    // The system's entries are rebuilt under the temporary folder, so the entries of the real
    // machine have no influence.
    const fs::path system = temp / "usr/share/applications";
    executable(home / ".local/bin/mytool");
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // as part of the escape.
    executable(home / "Applications/NotepadApp/notepad",
               "\x7f"
               "ELF AppImage");
    executable(home / "bin/shared");
    executable(home / "bin/startup");
    executable(home / "miniconda/bin/python3");
    executable(home / "bin/runner");
    executable(home / "real/tool");
    fs::create_directories(home / "bin/links");
    // The link leads to an executable that belongs to the user and lies in the home, so being a
    // link is what sets this case apart.
    fs::create_symlink(home / "real/tool", home / "bin/links/tool");
    executable(temp / "usr/bin/python3");
    executable(temp / "opt/tool/tool");
    touch(home / "tool.py", "print('hi')\n");
    // Another entry runs "shared"; only the app's own autostart entry runs "startup".
    entryRunning(system / "other.desktop", home.string() + "/bin/shared --other");
    entryRunning(autostart / "startup.desktop", home.string() + "/bin/startup --hidden");

    // Everything that the decision depends on is passed in: where bare names are looked up, whose
    // files count, and which folders may hold other entries that run the same program. The entry
    // in question lies in one of those folders itself and must not count as another entry using
    // its program.
    UninstallPlanner::ProgramSearch search;
    search.searchPath = (home / ".local/bin").string() + ":" + (temp / "usr/bin").string();
    search.home = home;
    search.user = static_cast<std::uint32_t>(::getuid());
    search.entryFolders = {applications, system, autostart};

    struct Case {
        const char* name;
        std::string exec;
        std::optional<fs::path> program;
        // Entries that are removed together with the app; they are no reason to keep the program.
        // The two cases that run startup differ only in this list.
        std::vector<fs::path> alsoGoing = {};
    };
    // Options and field codes such as %U do not disturb finding the program, and a bare name is
    // looked up in searchPath. When the arguments hand the program a script or a module, the
    // program is a runner for something else and stays, even if its own name is not that of an
    // interpreter, as with runner.
    const std::vector<Case> cases = {
        {"absolute", home.string() + "/.local/bin/mytool %U", home / ".local/bin/mytool"},
        {"by the search path", "mytool --new-window", home / ".local/bin/mytool"},
        {"an AppImage", "\"" + home.string() + "/Applications/NotepadApp/notepad\" %F",
         home / "Applications/NotepadApp/notepad"},
        {"an interpreter outside the home", "python3 " + home.string() + "/tool.py", std::nullopt},
        {"an interpreter inside the home", home.string() + "/miniconda/bin/python3 " + home.string() + "/tool.py",
         std::nullopt},
        {"a program handed a module", home.string() + "/bin/runner -m tool", std::nullopt},
        {"a program handed a script", home.string() + "/bin/runner " + home.string() + "/tool.py", std::nullopt},
        {"outside the home", (temp / "opt/tool/tool").string(), std::nullopt},
        {"a link", home.string() + "/bin/links/tool", std::nullopt},
        {"run by two entries", home.string() + "/bin/shared", std::nullopt},
        {"run by the app's own autostart entry",
         home.string() + "/bin/startup",
         home / "bin/startup",
         {autostart / "startup.desktop"}},
        {"run by an autostart entry that stays", home.string() + "/bin/startup", std::nullopt},
        {"missing", home.string() + "/bin/gone", std::nullopt},
        {"no command", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes the same file again. A separate file for each would leave earlier
        // entries behind, and those would count as others running the program.
        const fs::path entry = entryRunning(applications / "app.desktop", c.exec);
        EXPECT_EQ(UninstallPlanner::entryProgram(entry, search, c.alsoGoing), c.program);
    }
    // Another user's program is not the user's to remove.
    if (::geteuid() == 0) {
        // Giving a file to another user needs root, so this part runs only then. The program is
        // otherwise the one accepted in the case found by the search path.
        ASSERT_EQ(::chown((home / ".local/bin/mytool").c_str(), 65534, 65534), 0);
        EXPECT_EQ(UninstallPlanner::entryProgram(entryRunning(applications / "app.desktop", "mytool"), search),
                  std::nullopt);
    }
    // Without a home nothing is offered.
    search.home.clear();
    // An empty home must not be taken as the beginning of every path.
    EXPECT_EQ(UninstallPlanner::entryProgram(entryRunning(applications / "app.desktop", "mytool"), search),
              std::nullopt);
}

TEST(UninstallLeftoversTest, AMountPointIsNeverOffered) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root (CI runs as root)";
    test::TemporaryDirectory temp;
    const fs::path data = temp / "share";
    // This folder fits the identifier exactly and becomes the mount point. The file beside it fits
    // as well and shows that the rest of the folder is still searched.
    fs::create_directories(data / "com.example.app");
    touch(data / "com.example.app.kept");
    // Even root can be refused a mount, for instance in a container, so a failure skips the test.
    if (::mount("kestrane-test", (data / "com.example.app").c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    UninstallPlanner::Layout layout;
    // A single row made by hand limits the search to this folder and to the rule for identifiers.
    layout.rows = {{data, Category::applicationSupport, UninstallPlanner::Test::byID, {}}};
    const auto found = UninstallPlanner::leftovers("com.example.app", std::nullopt, std::nullopt, layout);
    // Sizes never cross into it either.
    touch(data / "com.example.app" / "inside", std::string(8192, 'x'));
    // Both results are collected before the unmount and checked only after it, so a failed
    // assertion cannot leave the mount in place while the temporary folder is being removed.
    const auto size = UninstallPlanner::size(data);
    ::umount2((data / "com.example.app").c_str(), MNT_DETACH);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].url, data / "com.example.app.kept");
    struct stat kept {};
    ASSERT_EQ(::lstat((data / "com.example.app.kept").c_str(), &kept), 0);
    // st_blocks counts units of 512 bytes whatever block size the file system uses. The 8192 bytes
    // inside the mount must be absent from the sum, and the folder itself adds nothing.
    EXPECT_EQ(size, kept.st_blocks * 512);
}

TEST(UninstallLeftoversTest, LoginItemReadersOnOddInput) {
    const std::string app = "/opt/Example.app";
    EXPECT_FALSE(UninstallPlanner::launchAgentRunsInside("", app));
    EXPECT_FALSE(UninstallPlanner::launchAgentRunsInside(agent("/opt/Example.app", ""), app));  // the bundle itself
    // A slash at the end of the app's path changes nothing. The program counts because it lies
    // below the bundle, unlike the bundle path in the check before.
    EXPECT_TRUE(UninstallPlanner::launchAgentRunsInside(agent("/opt/Example.app/x", ""), app + "/"));
    // A quote that is not closed leaves no command to read, so the entry is not taken for the
    // app's.
    EXPECT_FALSE(UninstallPlanner::autostartEntryRunsInside("[Desktop Entry]\nExec=\"unterminated\n", app));
    EXPECT_FALSE(UninstallPlanner::autostartEntryRunsInside("[Desktop Entry]\nExec=/opt/Example.appx/y\n", app));
    // The program of the app counts although env stands before it on the command line.
    EXPECT_TRUE(UninstallPlanner::autostartEntryRunsInside("[Desktop Entry]\nExec=env /opt/Example.app/y\n", app));
}

// ---- Sizes ----

TEST(UninstallSizeTest, AllocatedBytesOfFilesLinksAndFolders) {
    test::TemporaryDirectory temp;
    std::mt19937 random(7);
    const fs::path folder = temp / "folder";
    for (const char* name : {"a", "b", "sub/c"}) {
        std::string bytes(4096, '\0');
        // Random bytes keep a file system that compresses data from storing the file in fewer
        // blocks, which would upset the exact sums below. The fixed seed gives the same bytes on
        // each run.
        for (auto& byte : bytes) byte = static_cast<char>(random());
        touch(folder / name, bytes);
    }
    fs::create_directories(folder / "empty");
    // Three files of 4096 bytes make 12288. The folders, including sub and the empty one, add
    // nothing of their own.
    EXPECT_EQ(UninstallPlanner::size(folder), 12288);
    EXPECT_EQ(UninstallPlanner::size(folder / "a"), 4096);
    EXPECT_EQ(UninstallPlanner::size(folder / "empty"), 0);
    // A path that does not exist has size 0 and is not an error.
    EXPECT_EQ(UninstallPlanner::size(temp / "missing"), 0);

    { std::ofstream sparse(temp / "sparse"); }
    // Growing the file without writing leaves a hole of 1 GiB with no blocks behind it, so a sum
    // of file lengths would show up at once.
    fs::resize_file(temp / "sparse", 1ull << 30);
    EXPECT_EQ(UninstallPlanner::size(temp / "sparse"), 0);

    // A link counts itself, never what it leads to; inside a folder too.
    fs::create_directory_symlink("/usr", folder / "usr");
    struct stat link {};
    // lstat describes the link itself, where stat would describe /usr. The expected value is read
    // from the system because a short link may need no blocks at all on some file systems.
    ASSERT_EQ(::lstat((folder / "usr").c_str(), &link), 0);
    EXPECT_EQ(UninstallPlanner::size(folder / "usr"), link.st_blocks * 512);
    EXPECT_EQ(UninstallPlanner::size(folder), 12288 + link.st_blocks * 512);
    fs::create_symlink(temp / "nowhere", folder / "dangling");
    // A link to nowhere must not stop the sum. Its own blocks vary, so only a lower bound is
    // checked.
    EXPECT_GE(UninstallPlanner::size(folder), 12288);
}

namespace {

// A chain of `depth` folders named "d", made and removed one open folder at a time (the
// standard library's recursive removal would run out of descriptors or stack).
class DeepTree {
public:
    // Each folder is made and opened relative to its open parent, so no path has to spell out the
    // whole chain, which would be far longer than the system accepts. Only a few descriptors are
    // open at once, however deep the chain gets.
    DeepTree(const fs::path& root, int depth) : root_(root) {
        fs::create_directories(root);
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < depth && fd >= 0; ++i) {
            ::mkdirat(fd, "d", 0755);
            const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
            // Only the deepest folder receives a file, so the size of the whole tree is the size
            // of this leaf, and a walk that stops earlier arrives at 0.
            if (i == depth - 1 && next >= 0) {
                const int leaf = ::openat(next, "leaf", O_CREAT | O_WRONLY, 0644);
                std::string bytes(4096, '\0');
                std::mt19937 random(3);
                for (auto& byte : bytes) byte = static_cast<char>(random());
                EXPECT_EQ(::write(leaf, bytes.data(), bytes.size()), 4096);
                ::close(leaf);
            }
            ::close(fd);
            // If a folder could not be opened this is -1, which ends the loop by its condition and
            // skips the close after it.
            fd = next;
        }
        if (fd >= 0) ::close(fd);
    }
    // Removal has to go from the bottom up because a folder must be empty first. The first loop
    // therefore descends to the deepest folder, and the second climbs back and removes one level
    // at a time.
    ~DeepTree() {
        int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY);
        int levels = 0;
        // The levels are counted from what is on disk and not taken from the constructor, so a
        // chain that was cut short is removed too.
        for (int next; fd >= 0 && (next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY)) >= 0; ++levels) {
            ::close(fd);
            fd = next;
        }
        ::unlinkat(fd, "leaf", 0);
        for (; levels > 0 && fd >= 0; --levels) {
            // No list of parents is kept, so the way up is the entry .. of the open folder. It has
            // to be opened before the child is closed, and the child is then removed by its name
            // through the parent.
            const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = parent;
            ::unlinkat(fd, "d", AT_REMOVEDIR);
        }
        // The descriptor left at the end is that of root_, which stays in place, empty, for the
        // caller to remove.
        if (fd >= 0) ::close(fd);
    }

private:
    fs::path root_;
};

}  // namespace

TEST(UninstallSizeTest, ATreeAHundredThousandFoldersDeepFinishes) {
    // In memory where there is a tmpfs: a disk that discards each freed block on removal takes
    // minutes to remove 100,000 folders.
    fs::path base = "/dev/shm";
    struct stat shm {};
    // The shared memory folder is used only if it exists, is a folder and can be written to;
    // otherwise the usual temporary folder serves.
    if (::stat(base.c_str(), &shm) != 0 || !S_ISDIR(shm.st_mode) || ::access(base.c_str(), W_OK) != 0)
        base = fs::temp_directory_path();
    std::string name = (base / "kestrane-deep-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so the final path can be read from
    // name only after this call.
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    const fs::path root = name;
    {
        // The enclosing block makes the destructor take the chain down before remove_all runs,
        // which then finds only shallow folders.
        const DeepTree tree(root / "deep", 100000);
        // The sum is the 4096 bytes of the one leaf, so it is right only if the walk got all the
        // way down.
        EXPECT_EQ(UninstallPlanner::size(root / "deep"), 4096);
        std::atomic<bool> cancelled{true};
        // The flag is already set when the call begins, so nothing is added up and the result is
        // 0.
        EXPECT_EQ(UninstallPlanner::size(root / "deep", &cancelled), 0);
    }
    std::error_code ignored;
    // The overload with an error code keeps a failed cleanup from throwing and failing the test.
    fs::remove_all(root, ignored);
}
