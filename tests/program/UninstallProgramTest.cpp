// Uninstalling from the running program, as a user does it: Xvfb with openbox and a session bus
// of its own, a temporary home with an app bundle and what it left in the XDG folders, a right
// click, "Move to Trash…", "All" and Return; then the home Trash is read as GIO and the file
// managers lay it out. It needs a real X server, a bus and xdotool, so it says why and skips
// where they cannot start.
#include "support/ProgramSession.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

using namespace kestrane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::string unquoted(const std::string& encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            out.push_back(static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(encoded[i]);
        }
    }
    return out;
}

// Every entry under a folder with its inode, but for the folders given.
std::map<std::string, ino_t> snapshot(const fs::path& root, const std::vector<fs::path>& skipped) {
    std::map<std::string, ino_t> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const bool skip = std::any_of(skipped.begin(), skipped.end(), [&](const fs::path& folder) {
            const std::string path = it->path().string();
            return path == folder.string() || path.starts_with(folder.string() + "/");
        });
        if (skip) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0) entries[it->path().string()] = info.st_ino;
    }
    return entries;
}

class UninstallProgramTest : public ::testing::Test, protected test::ProgramSession {
protected:
    void SetUp() override {
        const std::string problem = start();
        if (!problem.empty()) GTEST_SKIP() << problem;
        fs::create_directories(temp / "share");
        // The app, whose program keeps running until it is ended, and another that stays.
        bundle(app, "Example", "com.example.app");
        bundle(home / "Applications" / "Other.app", "Other", "org.other.app");
        // What it left behind, and what is not its own.
        test::writeFile(home / ".cache/com.example.app/cache.db", "cache");
        test::writeFile(home / ".config/com.example.app/settings.ini", "settings");
        test::writeFile(home / ".local/share/Example/data", "data");
        test::writeFile(home / ".local/state/com.example.app.log", "state");
        test::writeFile(home / ".config/org.other.app/settings.ini", "not ours");
        test::writeFile(home / "Documents/letter.txt", "keep");
        leftovers = {home / ".local/share/Example", home / ".cache/com.example.app", home / ".config/com.example.app",
                     home / ".local/state/com.example.app.log"};
    }

    // An app whose program keeps running until it is ended.
    static void bundle(const fs::path& at, const std::string& name, const std::string& identifier) {
        test::writeAppBundle(at, name, identifier, "#!/bin/sh\nwhile :; do sleep 1; done\n");
    }

    std::vector<std::string> environment() const {
        return ProgramSession::environment(temp / "share", "en", "C.UTF-8");
    }

    void launch(test::ChildProcess& copy) {
        ASSERT_TRUE(copy.start({KESTRANE_PROGRAM, "-KNDebugLog", "YES", "-AppleLanguages", "(en)"}, environment(),
                               log.string()));
    }

    // Right click on an app (the first: Example), then the context menu's last item ("Move to Trash…").
    void chooseMoveToTrash(int index = 0) {
        std::this_thread::sleep_for(1s);
        const auto [x, y] = test::iconCentre(index);
        EXPECT_EQ(xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.3", "click", "3", "sleep",
                           "0.8", "key", "Up", "Return"}),
                  0);
    }

    // The first window with this name: its id, and x, y, width, height.
    std::optional<std::array<int, 4>> window(const std::string& name, std::string* windowID = nullptr) {
        std::string ids;
        if (xdotool({"search", "--name", name}, &ids) != 0 || ids.empty()) return std::nullopt;
        const std::string id = ids.substr(0, ids.find('\n'));
        if (windowID) *windowID = id;
        std::string shell;
        if (xdotool({"getwindowgeometry", "--shell", id}, &shell) != 0) return std::nullopt;
        std::array<int, 4> frame{};
        for (const auto& [key, index] :
             std::vector<std::pair<std::string, int>>{{"X=", 0}, {"Y=", 1}, {"WIDTH=", 2}, {"HEIGHT=", 3}}) {
            const auto at = shell.find("\n" + key) != std::string::npos ? shell.find("\n" + key) + 1 : shell.find(key);
            if (at == std::string::npos) return std::nullopt;
            frame[static_cast<std::size_t>(index)] = std::stoi(shell.substr(at + key.size()));
        }
        return frame;
    }

    // In the sheet of the app: "All" (at the left of the footer), then Return.
    void chooseAllAndConfirm(const std::string& name, std::optional<std::array<int, 4>>& sheet) {
        std::string sheetID;
        ASSERT_TRUE(test::waitUntil(
            [&] { return (sheet = window("Move “" + name + "” to the Trash?", &sheetID)).has_value(); }, 10s));
        // Its title is its question alone, without the program's name after it.
        std::string title;
        EXPECT_EQ(xdotool({"getwindowname", sheetID}, &title), 0);
        EXPECT_EQ(title, "Move “" + name + "” to the Trash?\n");
        EXPECT_EQ(xdotool({"mousemove", "--window", sheetID, "34", std::to_string((*sheet)[3] - 27), "sleep", "0.3",
                           "click", "1", "sleep", "0.3", "key", "Return"}),
                  0);
    }

    fs::path app = home / "Applications" / "Example.app";
    std::vector<fs::path> leftovers;
};

}  // namespace

TEST_F(UninstallProgramTest, TheAppAndEverythingItLeftGoToTheTrashAndItsIconLeaves) {
    test::ChildProcess copy;
    launch(copy);
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return arrangement().size() == 2; }, 20s)) << logText();
    const auto before = snapshot(home, {home / ".local/share/Kestrane", home / ".local/share/Trash"});

    chooseMoveToTrash();
    ASSERT_TRUE(test::waitUntil([&] { return logHas("uninstall: Example — "); }, 10s)) << logText();
    EXPECT_TRUE(logHas("uninstall: Example — Application 1, Data 1, Cached Files 1, Configuration Files 1, State 1"))
        << logText();
    std::optional<std::array<int, 4>> sheet;
    chooseAllAndConfirm("Example", sheet);
    const auto [x, y, width, height] = *sheet;
    ASSERT_TRUE(test::waitUntil([&] { return logHas("uninstall: moved 5 item(s) to the Trash for Example"); }, 10s))
        << "sheet at " << x << "," << y << " " << width << "x" << height << "\n"
        << logText();

    // The home Trash as file managers read it: one information file per item, its path the
    // original's, the item there with its inode, nothing else.
    const fs::path trash = home / ".local/share/Trash";
    std::map<std::string, ino_t> trashed;
    for (const auto& info : fs::directory_iterator(trash / "info")) {
        const std::string text = test::readFile(info.path());
        ASSERT_TRUE(text.starts_with("[Trash Info]\nPath=")) << text;
        const auto start = text.find("Path=") + 5;
        const std::string original = unquoted(text.substr(start, text.find('\n', start) - start));
        const fs::path item = trash / "files" / info.path().stem();
        struct stat status {};
        ASSERT_EQ(::lstat(item.c_str(), &status), 0) << item;
        trashed[original] = status.st_ino;
    }
    std::map<std::string, ino_t> expected{{app.string(), before.at(app.string())}};
    for (const auto& leftover : leftovers) expected[leftover.string()] = before.at(leftover.string());
    EXPECT_EQ(trashed, expected);
    auto remaining = before;
    std::erase_if(remaining, [&](const auto& entry) {
        return std::any_of(expected.begin(), expected.end(), [&](const auto& gone) {
            return entry.first == gone.first || entry.first.starts_with(gone.first + "/");
        });
    });
    EXPECT_EQ(snapshot(home, {home / ".local/share/Kestrane", trash}), remaining);

    // The catalog sees the app go, and the layout drops it.
    EXPECT_TRUE(test::waitUntil(
        [&] { return arrangement() == std::vector<std::string>{(home / "Applications/Other.app").string()}; }, 10s))
        << logText();
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

TEST_F(UninstallProgramTest, ARunningAppIsRefusedAndNothingMoves) {
    test::ChildProcess running;
    ASSERT_TRUE(running.start({(app / "Contents/MacOS/Example").string()}, {"HOME=" + home.string()}));
    test::ChildProcess copy;
    launch(copy);
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return arrangement().size() == 2; }, 20s)) << logText();
    const auto before = snapshot(home, {home / ".local/share/Kestrane"});

    chooseMoveToTrash();
    EXPECT_TRUE(test::waitUntil([&] { return window("“Example” is open").has_value(); }, 10s)) << logText();
    EXPECT_FALSE(logHas("uninstall: Example — "));
    EXPECT_EQ(snapshot(home, {home / ".local/share/Kestrane"}), before);
    EXPECT_FALSE(fs::exists(home / ".local/share/Trash/files"));
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

TEST_F(UninstallProgramTest, ADesktopEntryAndItsLeftoversGoTooAndItsIconLeaves) {
    const fs::path entry = home / ".local/share/applications/org.example.Tool.desktop";
    test::writeFile(entry, "[Desktop Entry]\nType=Application\nName=Tool\nExec=/bin/true\n");
    test::writeFile(home / ".config/org.example.Tool/tool.conf", "conf");
    test::writeFile(home / ".var/app/org.example.Tool/data/x", "x");
    test::writeFile(home / ".config/autostart/org.example.Tool.desktop",
                    "[Desktop Entry]\nType=Application\nName=Tool helper\nExec=/bin/true\n");
    const std::vector<fs::path> gone = {entry, home / ".config/org.example.Tool", home / ".var/app/org.example.Tool",
                                        home / ".config/autostart/org.example.Tool.desktop"};
    test::ChildProcess copy;
    launch(copy);
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return arrangement().size() == 3; }, 20s)) << logText();
    const auto before = snapshot(home, {home / ".local/share/Kestrane", home / ".local/share/Trash"});

    chooseMoveToTrash(2);
    ASSERT_TRUE(test::waitUntil([&] { return logHas("uninstall: Tool — "); }, 10s)) << logText();
    EXPECT_TRUE(
        logHas("uninstall: Tool — Application 1, Configuration Files 1, Containers 1, Login and Background Items 1"))
        << logText();
    std::optional<std::array<int, 4>> sheet;
    chooseAllAndConfirm("Tool", sheet);
    ASSERT_TRUE(test::waitUntil([&] { return logHas("uninstall: moved 4 item(s) to the Trash for Tool"); }, 10s))
        << logText();
    for (const auto& path : gone) EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    auto remaining = before;
    std::erase_if(remaining, [&](const auto& item) {
        return std::any_of(gone.begin(), gone.end(), [&](const fs::path& g) {
            return item.first == g.string() || item.first.starts_with(g.string() + "/");
        });
    });
    EXPECT_EQ(snapshot(home, {home / ".local/share/Kestrane", home / ".local/share/Trash"}), remaining);
    EXPECT_EQ(std::distance(fs::directory_iterator(home / ".local/share/Trash/info"), fs::directory_iterator()), 4);
    EXPECT_TRUE(test::waitUntil([&] { return arrangement().size() == 2; }, 10s)) << logText();
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

// Linux apps as users install them: "mytool.desktop" (an ID without a dot) running a script in
// ~/.local/bin, "org.example.Notepad.desktop" running a program in ~/Applications, each with what
// it left in the four XDG folders, and an entry that runs a script through python3. Each sheet
// lists the entry, its program and every leftover; the python3 entry offers its entry alone.
// After the moves the Trash holds exactly those, each with a valid information file.
TEST_F(UninstallProgramTest, LinuxAppsGoWithTheirProgramsAndWhatTheyLeftInEveryFolder) {
    const fs::path applications = home / ".local/share/applications";
    auto program = [](const fs::path& file) {
        test::writeFile(file, "#!/bin/sh\nexit 0\n");
        fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    };
    program(home / ".local/bin/mytool");
    program(home / "Applications/NotepadApp/notepad");
    test::writeFile(home / "tool.py", "print('tool')\n");
    const fs::path mytool = applications / "mytool.desktop";
    const fs::path notepad = applications / "org.example.Notepad.desktop";
    const fs::path pytool = applications / "tool.desktop";
    test::writeFile(
        mytool, "[Desktop Entry]\nType=Application\nName=My Tool\nExec=" + home.string() + "/.local/bin/mytool %U\n");
    test::writeFile(notepad, "[Desktop Entry]\nType=Application\nName=Notepad\nExec=\"" + home.string() +
                                 "/Applications/NotepadApp/notepad\" %F\n");
    test::writeFile(pytool,
                    "[Desktop Entry]\nType=Application\nName=Py Tool\nExec=python3 " + home.string() + "/tool.py\n");
    std::vector<fs::path> gone = {pytool, mytool, home / ".local/bin/mytool", notepad,
                                  home / "Applications/NotepadApp/notepad"};
    for (const char* folder :
         {".config/mytool", ".cache/mytool", ".local/share/mytool", ".local/state/mytool", ".config/notepad",
          ".cache/notepad", ".local/share/org.example.Notepad", ".local/state/notepad"}) {
        test::writeFile(home / folder / "file", folder);
        gone.push_back(home / folder);
    }
    // Not theirs: a folder whose name begins with theirs.
    test::writeFile(home / ".config/mytool-extra/file", "keep");

    test::ChildProcess copy;
    launch(copy);
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return arrangement().size() == 5; }, 20s)) << logText();
    // Kestrane's own folders (its icon cache drops the icons of apps gone) aside.
    const std::vector<fs::path> own = {home / ".local/share/Kestrane", home / ".cache/Kestrane",
                                       home / ".local/share/Trash"};
    const auto before = snapshot(home, own);

    // Example, My Tool, Notepad, Other, Py Tool: by name.
    struct Step {
        int index;
        std::string name;
        std::string groups;
        int moved;
    };
    const std::vector<Step> steps = {
        {4, "Py Tool", "Application 1", 1},
        {2, "Notepad", "Application 2, Data 1, Cached Files 1, Configuration Files 1, State 1", 6},
        {1, "My Tool", "Application 2, Data 1, Cached Files 1, Configuration Files 1, State 1", 6},
    };
    std::size_t left = 5;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        chooseMoveToTrash(step.index);
        ASSERT_TRUE(test::waitUntil([&] { return logHas("uninstall: " + step.name + " — "); }, 10s)) << logText();
        EXPECT_TRUE(logHas("uninstall: " + step.name + " — " + step.groups)) << logText();
        std::optional<std::array<int, 4>> sheet;
        if (step.moved == 1) {
            // The entry alone, checked from the start: "All" would uncheck it.
            ASSERT_TRUE(test::waitUntil(
                [&] { return (sheet = window("Move “" + step.name + "” to the Trash?")).has_value(); }, 10s));
            std::this_thread::sleep_for(500ms);
            EXPECT_EQ(xdotool({"key", "Return"}), 0);
        } else {
            chooseAllAndConfirm(step.name, sheet);
        }
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return logHas("uninstall: moved " + std::to_string(step.moved) + " item(s) to the Trash for " +
                              step.name);
            },
            10s))
            << logText();
        --left;
        ASSERT_TRUE(test::waitUntil([&] { return arrangement().size() == left; }, 10s)) << logText();
    }

    // Each item in the Trash with an information file as the freedesktop Trash lays it out.
    const fs::path trash = home / ".local/share/Trash";
    const std::regex date(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})");
    std::map<std::string, ino_t> trashed;
    for (const auto& info : fs::directory_iterator(trash / "info")) {
        const std::string text = test::readFile(info.path());
        SCOPED_TRACE(text);
        ASSERT_TRUE(text.starts_with("[Trash Info]\nPath=/"));
        const auto start = text.find("Path=") + 5;
        const auto end = text.find('\n', start);
        ASSERT_TRUE(text.substr(end + 1).starts_with("DeletionDate="));
        const auto stamp = text.substr(end + 1 + 13, text.find('\n', end + 1) - end - 1 - 13);
        EXPECT_TRUE(std::regex_match(stamp, date)) << stamp;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
        struct stat status {};
        const fs::path item = trash / "files" / info.path().stem();
        ASSERT_EQ(::lstat(item.c_str(), &status), 0) << item;
        trashed[unquoted(text.substr(start, end - start))] = status.st_ino;
    }
    std::map<std::string, ino_t> expected;
    for (const auto& path : gone) expected[path.string()] = before.at(path.string());
    EXPECT_EQ(trashed, expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(trash / "files"), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(gone.size()));
    // Nothing else moved.
    auto remaining = before;
    std::erase_if(remaining, [&](const auto& entry) {
        return std::any_of(gone.begin(), gone.end(), [&](const fs::path& g) {
            return entry.first == g.string() || entry.first.starts_with(g.string() + "/");
        });
    });
    EXPECT_EQ(snapshot(home, own), remaining);
    EXPECT_TRUE(fs::exists(home / "tool.py"));
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}
