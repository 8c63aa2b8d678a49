// The settings window of the built program as a user meets it on a small screen (1366 × 768,
// Xvfb with openbox and a bus of its own): clicked and dragged with xdotool, closed from the
// keyboard, its title and the titles of the program's other windows read with xprop, and its
// note about a missing tray following a tray that comes and goes. It needs a real X server and a
// bus, so it says why and skips where they cannot start.
#include "support/Application.h"
#include "support/ProgramSession.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QRect>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace kestrane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A StatusNotifierItem watcher, as a panel's tray provides it, with a host registered or not.
class FakeWatcher final : public QDBusVirtualObject {
public:
    bool host = false;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override {
        const QVariantList arguments = call.arguments();
        if (call.member() == QStringLiteral("Get") && arguments.size() == 2 &&
            arguments[1].toString() == QStringLiteral("IsStatusNotifierHostRegistered")) {
            connection.send(call.createReply(QVariant::fromValue(QDBusVariant(host))));
        } else {
            connection.send(call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                  QStringLiteral("Not served here")));
        }
        return true;
    }
};

class SettingsWindowProgramTest : public ::testing::Test, protected test::ProgramSession {
protected:
    static constexpr int screenWidth = 1366;
    static constexpr int screenHeight = 768;

    void SetUp() override {
        const std::string problem = start(screenWidth, screenHeight);
        if (!problem.empty()) GTEST_SKIP() << problem;
        for (const char* name : {"Alpha", "Beta"}) {
            test::writeFile(temp / "share/applications" / (std::string(name) + ".desktop"),
                            std::string("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=true\n");
        }
    }

    // Starts a copy in English with the debug log on; its output goes to `log`.
    void launch(test::ChildProcess& copy, std::vector<std::string> arguments = {},
                std::vector<std::string> variables = {}) {
        std::vector<std::string> command{KESTRANE_PROGRAM, "-KNDebugLog", "YES", "-AppleLanguages", "(en)"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<std::string> all = ProgramSession::environment(temp / "share", "en", "C.UTF-8");
        all.insert(all.end(), variables.begin(), variables.end());
        ASSERT_TRUE(copy.start(command, all, log.string()));
    }

    // Runs an X tool on this session; its output.
    std::string run(const std::string& tool, std::vector<std::string> arguments) {
        const fs::path out = temp / "tool-output";
        fs::remove(out);
        arguments.insert(arguments.begin(), *test::findProgram(tool));
        test::ChildProcess child;
        if (!child.start(arguments, {"DISPLAY=" + session.display()}, out.string())) return {};
        child.waitForExit(10s);
        return test::readFile(out);
    }

    // The title of a window as the window manager reads it (_NET_WM_NAME), or none.
    std::optional<std::string> title(const std::string& id) {
        const std::string text = run("xprop", {"-id", id, "_NET_WM_NAME"});
        const auto open = text.find(" = \"");
        if (open == std::string::npos) return std::nullopt;
        const auto close = text.rfind('"');
        if (close == std::string::npos || close <= open + 4) return std::string();
        return text.substr(open + 4, close - open - 4);
    }

    // Kestrane's mapped windows, with their titles.
    std::vector<std::pair<std::string, std::string>> windows() {
        std::vector<std::pair<std::string, std::string>> found;
        std::istringstream ids(run("xdotool", {"search", "--onlyvisible", "--classname", "kestrane"}));
        for (std::string id; std::getline(ids, id);) {
            if (id.empty()) continue;
            if (const auto name = title(id)) found.emplace_back(id, *name);
        }
        return found;
    }

    std::optional<std::string> windowTitled(const std::string& name) {
        for (const auto& [id, shown] : windows())
            if (shown == name) return id;
        return std::nullopt;
    }

    // x, y, width, height of a window's inside.
    std::optional<std::array<int, 4>> frame(const std::string& id) {
        const std::string shell = "\n" + run("xdotool", {"getwindowgeometry", "--shell", id});
        std::array<int, 4> values{};
        const std::array<const char*, 4> keys{"\nX=", "\nY=", "\nWIDTH=", "\nHEIGHT="};
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto at = shell.find(keys[i]);
            if (at == std::string::npos) return std::nullopt;
            values[i] = std::atoi(shell.c_str() + at + std::string(keys[i]).size());
        }
        return values;
    }

    // The settings window (by the start of its title), once it shows.
    std::optional<std::string> settingsShown() {
        for (const auto& [id, shown] : windows())
            if (shown.rfind("Kestrane Settings", 0) == 0) return id;
        return std::nullopt;
    }
    std::string settingsWindow() {
        std::optional<std::string> id;
        EXPECT_TRUE(test::waitUntil([&] { return (id = settingsShown()).has_value(); }, 20s)) << logText();
        return id.value_or(std::string());
    }

    void xdotool(const std::vector<std::string>& arguments) { EXPECT_EQ(ProgramSession::xdotool(arguments), 0); }
};

}  // namespace

// A click alone (a tap, a remote desktop's click, xdotool's) leaves the window where it is; the
// window moves only with a drag, by as much as the pointer went.
TEST_F(SettingsWindowProgramTest, AClickOnTheBackgroundLeavesTheWindowWhereItIsAndADragMovesIt) {
    test::ChildProcess copy;
    launch(copy, {"-KNShowSettingsPane", "general"});
    const std::string id = settingsWindow();
    ASSERT_FALSE(id.empty());
    std::this_thread::sleep_for(1s);
    const auto before = frame(id);
    ASSERT_TRUE(before);
    // The pane's margin, left of its boxes: the window's background.
    const int x = (*before)[0] + 8;
    const int y = (*before)[1] + 150;
    xdotool({"mousemove",
             std::to_string(x),
             std::to_string(y),
             "sleep",
             "0.3",
             "click",
             "1",
             "sleep",
             "0.5",
             "mousemove_relative",
             "--",
             "300",
             "0",
             "sleep",
             "0.3",
             "mousemove_relative",
             "--",
             "0",
             "100",
             "sleep",
             "1"});
    EXPECT_EQ(frame(id), before) << logText();

    xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.3", "mousedown", "1", "sleep", "0.2"});
    for (int step = 0; step < 5; ++step) xdotool({"mousemove_relative", "--", "20", "0", "sleep", "0.1"});
    xdotool({"sleep", "0.3", "mouseup", "1", "sleep", "0.8"});
    const auto after = frame(id);
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)[0], (*before)[0] + 100);
    EXPECT_EQ((*after)[1], (*before)[1]);
    // Nothing follows the pointer afterwards.
    xdotool({"mousemove_relative", "--", "-200", "50", "sleep", "0.8"});
    EXPECT_EQ(frame(id), after);
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

// Escape and Control-W close the window, as they close a desktop's own preferences; the
// program keeps running.
TEST_F(SettingsWindowProgramTest, EscapeAndControlWEachCloseTheWindow) {
    test::ChildProcess copy;
    launch(copy, {"-KNShowSettingsPane", "general"});
    for (const char* key : {"Escape", "ctrl+w"}) {
        SCOPED_TRACE(key);
        if (std::string(key) != "Escape") {
            // A second start shows the settings of the running copy again.
            test::ChildProcess again;
            launch(again, {"-KNShowSettingsPane", "advanced"});
            EXPECT_EQ(again.waitForExit(20s), 0);
        }
        const std::string id = settingsWindow();
        ASSERT_FALSE(id.empty());
        std::this_thread::sleep_for(500ms);
        xdotool({"windowactivate", "--sync", id});
        xdotool({"key", "--clearmodifiers", key});
        EXPECT_TRUE(test::waitUntil([&] { return !settingsShown(); }, 10s)) << logText();
        EXPECT_FALSE(copy.waitForExit(100ms).has_value());
    }
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

// Every window names the program once: the launcher, the settings, an alert (Properties with
// no file manager and nothing that opens folders).
TEST_F(SettingsWindowProgramTest, EachWindowsTitleNamesTheProgramOnce) {
    const fs::path nothing = temp / "empty-bin";
    fs::create_directories(nothing);
    test::ChildProcess copy;
    launch(copy, {}, {"PATH=" + nothing.string()});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    EXPECT_TRUE(test::waitUntil([&] { return windowTitled("Kestrane").has_value(); }, 10s));
    std::this_thread::sleep_for(1s);
    // The first app's context menu: Open, Show in File Manager, Properties.
    const QRect screen(0, 0, screenWidth, screenHeight);
    const GridMetrics metrics(LauncherGeometry::metricsInput({screen, screen}, false, {}, 1.0));
    const auto cell = metrics.cellFrame(0);
    const auto icon = metrics.iconFrameInCell();
    const int cx = static_cast<int>(cell.minX() + icon.minX() + icon.width() / 2);
    const int cy = static_cast<int>(cell.minY() + icon.minY() + icon.height() / 2);
    xdotool({"mousemove", std::to_string(cx), std::to_string(cy), "sleep", "0.3", "click", "3", "sleep", "0.8", "key",
             "--delay", "60", "Down", "Down", "Down", "Return"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("Properties: could not open the folder of"); }, 20s)) << logText();
    std::vector<std::pair<std::string, std::string>> shown;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            shown = windows();
            for (const auto& [id, name] : shown)
                if (run("xprop", {"-id", id, "_NET_WM_WINDOW_TYPE"}).find("_NET_WM_WINDOW_TYPE_DIALOG") !=
                    std::string::npos)
                    return name == "Kestrane";
            return false;
        },
        10s))
        << logText();
    xdotool({"key", "Return", "sleep", "0.5"});

    test::ChildProcess again;
    launch(again, {"-KNShowSettingsPane", "appearance"});
    EXPECT_EQ(again.waitForExit(20s), 0);
    EXPECT_FALSE(settingsWindow().empty());
    shown = windows();
    ASSERT_FALSE(shown.empty());
    for (const auto& [id, name] : shown) {
        EXPECT_TRUE(name == "Kestrane" || name == "Kestrane Settings") << id << ": " << name;
        EXPECT_EQ(name.find("Kestrane"), name.rfind("Kestrane")) << name;
    }
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

// On a 768-pixel-high screen the Advanced pane's usual 690 points do not fit with the window's
// title bar: the pane is as tall as its content, and the window stays where it was opened
// instead of taking the whole height of the screen.
TEST_F(SettingsWindowProgramTest, OnASmallScreenTheAdvancedPaneIsAsTallAsItsContent) {
    test::ChildProcess copy;
    launch(copy, {"-KNShowSettingsPane", "general"});
    const std::string id = settingsWindow();
    ASSERT_FALSE(id.empty());
    std::this_thread::sleep_for(1s);
    const auto general = frame(id);
    ASSERT_TRUE(general);
    test::ChildProcess again;
    launch(again, {"-KNShowSettingsPane", "advanced"});
    EXPECT_EQ(again.waitForExit(20s), 0);
    std::optional<std::array<int, 4>> advanced;
    EXPECT_TRUE(
        test::waitUntil([&] { return (advanced = frame(id)).has_value() && (*advanced)[3] != (*general)[3]; }, 10s));
    ASSERT_TRUE(advanced);
    EXPECT_LT((*advanced)[3], (*general)[3]) << "the Advanced pane's content is shorter than General's usual height";
    EXPECT_EQ((*advanced)[1], (*general)[1]);
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

// The tray icon switched on, with no tray on the desktop: the settings say so, and follow a
// StatusNotifierItem watcher with a host and an XEmbed tray as they come and go.
TEST_F(SettingsWindowProgramTest, TheTraySwitchFollowsATrayThatComesAndGoes) {
    test::ensureApplication<QCoreApplication>();
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(session.busAddress()),
                                                        QStringLiteral("kestrane-test-tray"));
    ASSERT_TRUE(bus.isConnected());
    const std::string noTray = "settings: a tray for the icon: StatusNotifierItem host no, XEmbed system tray no";
    test::ChildProcess copy;
    launch(copy, {"-showsMenuBarIcon", "YES", "-KNShowSettingsPane", "general"});
    ASSERT_TRUE(test::processEventsUntil([&] { return logHas(noTray); }, 20s)) << logText();

    // A watcher without a host changes nothing; the host it then announces does.
    FakeWatcher watcher;
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    test::processEventsUntil([] { return false; }, 1s);
    EXPECT_EQ(logText().find("StatusNotifierItem host yes"), std::string::npos);
    watcher.host = true;
    bus.send(QDBusMessage::createSignal(QStringLiteral("/StatusNotifierWatcher"),
                                        QStringLiteral("org.kde.StatusNotifierWatcher"),
                                        QStringLiteral("StatusNotifierHostRegistered")));
    EXPECT_TRUE(
        test::processEventsUntil([&] { return logHas("StatusNotifierItem host yes, XEmbed system tray no"); }, 10s))
        << logText();

    // An XEmbed tray takes its screen's selection.
    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(session.display().c_str(), &screenNumber);
    ASSERT_EQ(xcb_connection_has_error(x), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t tray = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, tray, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_set_selection_owner(x, tray, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    xcb_flush(x);
    EXPECT_TRUE(
        test::processEventsUntil([&] { return logHas("StatusNotifierItem host yes, XEmbed system tray yes"); }, 10s))
        << logText();

    bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    EXPECT_TRUE(
        test::processEventsUntil([&] { return logHas("StatusNotifierItem host no, XEmbed system tray yes"); }, 10s))
        << logText();
    // The tray ends without a word: its connection goes.
    xcb_disconnect(x);
    EXPECT_TRUE(test::processEventsUntil(
        [&] {
            const std::string all = logText();
            return all.rfind(noTray) != std::string::npos &&
                   all.rfind(noTray) > all.find("StatusNotifierItem host no, XEmbed system tray yes");
        },
        10s))
        << logText();
    bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}
