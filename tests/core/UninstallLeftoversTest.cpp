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

void touch(const fs::path& path, const std::string& bytes = "x") { test::writeFile(path, bytes); }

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
    out += static_cast<char>(program.size());
    out += program;
    const std::size_t offsets = out.size();
    out += static_cast<char>(dict);
    out += static_cast<char>(key);
    out += static_cast<char>(value);
    std::string trailer(32, '\0');
    trailer[6] = 1;   // offset size
    trailer[7] = 1;   // reference size
    trailer[15] = 3;  // objects
    trailer[31] = static_cast<char>(offsets);
    return out + trailer;
}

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
    const fs::path agents = library / "LaunchAgents";
    touch(agents / "com.example.app.agent.plist", "not even a property list");
    touch(agents / "other.plist", agent("", "<string>" + app + "/Contents/MacOS/agent</string>"));
    touch(agents / "binary.plist", binaryAgent(app + "/Contents/MacOS/b"));
    touch(agents / "mixed.plist", agent("/usr/bin/true", "<string>" + app + "/x</string><integer>3</integer>"));
    touch(agents / "mixed-program.plist", agent(app + "/p", "<string>a</string><integer>3</integer>"));
    touch(agents / "neighbour.plist", agent("/Applications/Example.app2/agent", ""));
    touch(agents / "broken.plist", "<plist><dict><key>Program</key>");
    touch(agents / "array.plist", "<plist version=\"1.0\"><array><string>" + app + "/a</string></array></plist>");
    touch(agents / "UPPER.PLIST", agent(app + "/u", ""));
    touch(agents / "com.example.app.agent", agent(app + "/u", ""));
    touch(agents / "huge.plist", agent(app + "/h", "") + std::string(2 * 1024 * 1024, ' '));
    ASSERT_EQ(::mkfifo((agents / "fifo.plist").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", agents / "zero.plist");

    const auto found = UninstallPlanner::leftovers("Com.Example.App", "Notes Pro", app, library);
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
    touch(library / "Caches" / "zz.example.app");
    touch(library / "Containers" / "i\xCC\x87stanbul.example.app");  // its full lower-case form
    touch(library / "Logs" / ("\xC3\xA4rger\xFF"));                  // not UTF-8: kept as bytes, matched by nothing
    const auto found = UninstallPlanner::leftovers(dotted, composed, std::nullopt, library);
    ASSERT_EQ(found.size(), 2u);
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
    const std::vector<std::string> known = {"org.gnome", "org.gnome.Maps", "foo.co.uk", "co.uk"};
    EXPECT_EQ(relative(UninstallPlanner::leftovers("org.gnome", std::nullopt, std::nullopt, layout, known), library),
              (Expected{{"Containers/org.gnome", Category::containers},
                        {"Containers/org.gnome.Other", Category::containers}}));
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

struct FakeEnvironment {
    std::map<std::string, std::string> values;
    StandardFolders::Environment function() const {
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
    const fs::path autostart = home / ".config" / "autostart";
    touch(autostart / "com.example.app.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/true\n");
    touch(autostart / "helper.desktop",
          "[Desktop Entry]\nType=Application\nName=H\nExec=\"" + app.string() + "/bin/the helper\" --hidden %U\n");
    touch(autostart / "tryexec.desktop",
          "[Desktop Entry]\nType=Application\nName=T\nTryExec=" + app.string() + "/t\nExec=t\n");
    touch(autostart / "neighbour.desktop",
          "[Desktop Entry]\nType=Application\nName=N\nExec=" + app.string() + "2/bin/x\n");
    touch(autostart / "broken.desktop", "Exec=" + app.string() + "/bin/x\n");
    touch(autostart / "helper.DESKTOP", "[Desktop Entry]\nExec=" + app.string() + "/bin/x\n");
    ASSERT_EQ(::mkfifo((autostart / "fifo.desktop").c_str(), 0644), 0);

    FakeEnvironment environment{{{"HOME", home.string()}, {"XDG_STATE_HOME", "relative/ignored"}}};
    const auto layout = UninstallPlanner::desktopLayout(environment.function());
    for (const char* name : {"Example", "Fonts", "Trash", "applications", "Kestrane", "mime", "thumbnails"}) {
        SCOPED_TRACE(name);
        const auto found = UninstallPlanner::leftovers("com.example.app", std::string(name), app.string(), layout);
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
            expected.insert(expected.begin() + 1, {".local/share/example", Category::applicationSupport});
            expected.insert(expected.begin() + 3, {".cache/example", Category::caches});
            expected.insert(expected.begin() + 6, {".local/state/example", Category::savedState});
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
    for (const auto& row : layout.rows) EXPECT_TRUE(folders.insert(row.folder).second) << row.folder;
    touch(home / "stuff" / "example" / "com.example.app" / "x");
    touch(home / "stuff" / "Mine" / "Example.app" / "bin");
    touch(home / "stuff" / "com.example.app.data");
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
    EXPECT_TRUE(UninstallPlanner::desktopLayout(none.function()).rows.empty());
}

TEST(UninstallLeftoversTest, AMountPointIsNeverOffered) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root (CI runs as root)";
    test::TemporaryDirectory temp;
    const fs::path data = temp / "share";
    fs::create_directories(data / "com.example.app");
    touch(data / "com.example.app.kept");
    if (::mount("kestrane-test", (data / "com.example.app").c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    UninstallPlanner::Layout layout;
    layout.rows = {{data, Category::applicationSupport, UninstallPlanner::Test::byID, {}}};
    const auto found = UninstallPlanner::leftovers("com.example.app", std::nullopt, std::nullopt, layout);
    // Sizes never cross into it either.
    touch(data / "com.example.app" / "inside", std::string(8192, 'x'));
    const auto size = UninstallPlanner::size(data);
    ::umount2((data / "com.example.app").c_str(), MNT_DETACH);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].url, data / "com.example.app.kept");
    struct stat kept {};
    ASSERT_EQ(::lstat((data / "com.example.app.kept").c_str(), &kept), 0);
    EXPECT_EQ(size, kept.st_blocks * 512);
}

TEST(UninstallLeftoversTest, LoginItemReadersOnOddInput) {
    const std::string app = "/opt/Example.app";
    EXPECT_FALSE(UninstallPlanner::launchAgentRunsInside("", app));
    EXPECT_FALSE(UninstallPlanner::launchAgentRunsInside(agent("/opt/Example.app", ""), app));  // the bundle itself
    EXPECT_TRUE(UninstallPlanner::launchAgentRunsInside(agent("/opt/Example.app/x", ""), app + "/"));
    EXPECT_FALSE(UninstallPlanner::autostartEntryRunsInside("[Desktop Entry]\nExec=\"unterminated\n", app));
    EXPECT_FALSE(UninstallPlanner::autostartEntryRunsInside("[Desktop Entry]\nExec=/opt/Example.appx/y\n", app));
    EXPECT_TRUE(UninstallPlanner::autostartEntryRunsInside("[Desktop Entry]\nExec=env /opt/Example.app/y\n", app));
}

// ---- Sizes ----

TEST(UninstallSizeTest, AllocatedBytesOfFilesLinksAndFolders) {
    test::TemporaryDirectory temp;
    std::mt19937 random(7);
    const fs::path folder = temp / "folder";
    for (const char* name : {"a", "b", "sub/c"}) {
        std::string bytes(4096, '\0');
        for (auto& byte : bytes) byte = static_cast<char>(random());
        touch(folder / name, bytes);
    }
    fs::create_directories(folder / "empty");
    EXPECT_EQ(UninstallPlanner::size(folder), 12288);
    EXPECT_EQ(UninstallPlanner::size(folder / "a"), 4096);
    EXPECT_EQ(UninstallPlanner::size(folder / "empty"), 0);
    EXPECT_EQ(UninstallPlanner::size(temp / "missing"), 0);

    { std::ofstream sparse(temp / "sparse"); }
    fs::resize_file(temp / "sparse", 1ull << 30);
    EXPECT_EQ(UninstallPlanner::size(temp / "sparse"), 0);

    // A link counts itself, never what it leads to; inside a folder too.
    fs::create_directory_symlink("/usr", folder / "usr");
    struct stat link {};
    ASSERT_EQ(::lstat((folder / "usr").c_str(), &link), 0);
    EXPECT_EQ(UninstallPlanner::size(folder / "usr"), link.st_blocks * 512);
    EXPECT_EQ(UninstallPlanner::size(folder), 12288 + link.st_blocks * 512);
    fs::create_symlink(temp / "nowhere", folder / "dangling");
    EXPECT_GE(UninstallPlanner::size(folder), 12288);
}

namespace {

// A chain of `depth` folders named "d", made and removed one open folder at a time (the
// standard library's recursive removal would run out of descriptors or stack).
class DeepTree {
public:
    DeepTree(const fs::path& root, int depth) : root_(root) {
        fs::create_directories(root);
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < depth && fd >= 0; ++i) {
            ::mkdirat(fd, "d", 0755);
            const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
            if (i == depth - 1 && next >= 0) {
                const int leaf = ::openat(next, "leaf", O_CREAT | O_WRONLY, 0644);
                std::string bytes(4096, '\0');
                std::mt19937 random(3);
                for (auto& byte : bytes) byte = static_cast<char>(random());
                EXPECT_EQ(::write(leaf, bytes.data(), bytes.size()), 4096);
                ::close(leaf);
            }
            ::close(fd);
            fd = next;
        }
        if (fd >= 0) ::close(fd);
    }
    ~DeepTree() {
        int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY);
        int levels = 0;
        for (int next; fd >= 0 && (next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY)) >= 0; ++levels) {
            ::close(fd);
            fd = next;
        }
        ::unlinkat(fd, "leaf", 0);
        for (; levels > 0 && fd >= 0; --levels) {
            const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = parent;
            ::unlinkat(fd, "d", AT_REMOVEDIR);
        }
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
    if (::stat(base.c_str(), &shm) != 0 || !S_ISDIR(shm.st_mode) || ::access(base.c_str(), W_OK) != 0)
        base = fs::temp_directory_path();
    std::string name = (base / "kestrane-deep-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    const fs::path root = name;
    {
        const DeepTree tree(root / "deep", 100000);
        EXPECT_EQ(UninstallPlanner::size(root / "deep"), 4096);
        std::atomic<bool> cancelled{true};
        EXPECT_EQ(UninstallPlanner::size(root / "deep", &cancelled), 0);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
