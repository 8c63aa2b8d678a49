// The launcher from outside, on a real X server with a window manager that follows EWMH, so
// that its window states and the activation requests are really handled: Xvfb with openbox, a
// fixture window of another program that has the keyboard, and the probe program that opens
// the launcher over a fixture desktop picture. Skips, saying why, where Xvfb or openbox cannot
// run.
#include "foundation/Process.h"
#include "support/LauncherFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

using kestrane::test::ChildProcess;

std::optional<std::string> find(const std::string& program) { return kestrane::test::findProgram(program); }

class LauncherControllerX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xprop", "xdotool", "xmessage"}) {
            if (!find(tool)) GTEST_SKIP() << "needs " << tool << " (a real X server with an EWMH window manager)";
        }
        int ready[2];
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        const bool started = server_.start({*find("Xvfb"), "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                            "1280x800x24", "-nolisten", "tcp", "-noreset"},
                                           {}, "/dev/null", ready[1]);
        ::close(ready[1]);
        std::string number;
        pollfd fd{ready[0], POLLIN, 0};
        while (started && ::poll(&fd, 1, 10000) > 0) {
            char c;
            if (::read(ready[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(ready[0]);
        if (number.empty()) GTEST_SKIP() << "Xvfb did not start";
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);

        ASSERT_TRUE(openbox_.start({*find("openbox"), "--sm-disable"}, {"DISPLAY=" + display_}));
        if (!waitFor([] {
                const auto root = x({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
                return root && root->find("window id") != std::string::npos;
            }))
            GTEST_SKIP() << "openbox did not start on " << display_;

        ASSERT_TRUE(fixtureWindow_.start({*find("xmessage"), "-name", "kestrane-fixture", "a window of another app"},
                                         {"DISPLAY=" + display_}));
        ASSERT_TRUE(waitFor(
            [this] {
                const auto found = x({"xdotool", "search", "--classname", "kestrane-fixture"});
                fixture_ = found ? std::strtoul(found->c_str(), nullptr, 10) : 0;
                return fixture_ != 0;
            },
            10s))
            << "the fixture window never appeared";
        // The window manager may not focus a new window by itself: it is the active one before
        // the launcher opens.
        ASSERT_TRUE(waitFor(
            [this] {
                x({"xdotool", "windowactivate", std::to_string(fixture_)});
                return activeWindow() == fixture_;
            },
            10s))
            << "the fixture window never became active";

        picture_ = folder_.path().toStdString() + "/desktop.png";
        ASSERT_TRUE(kestrane::test::fixtureWallpaper(QSize(1280, 800), true).save(QString::fromStdString(picture_)));
        log_ = folder_.path().toStdString() + "/probe.log";
    }

    void TearDown() override {
        probe_.stop();
        fixtureWindow_.stop();
        openbox_.stop();
        server_.stop();
    }

    static std::optional<std::string> x(const std::vector<std::string>& arguments) {
        return kestrane::Process::output(arguments, 5s, 64 * 1024);
    }
    static unsigned long activeWindow() {
        const auto text = x({"xdotool", "getactivewindow"});
        return text ? std::strtoul(text->c_str(), nullptr, 10) : 0;
    }
    template <class Predicate>
    static bool waitFor(Predicate predicate, std::chrono::milliseconds timeout = 5s) {
        const auto deadline = SteadyClock::now() + timeout;
        while (SteadyClock::now() < deadline) {
            if (predicate()) return true;
            std::this_thread::sleep_for(25ms);
        }
        return predicate();
    }
    std::string log() const {
        std::ifstream file(log_);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // Opens the launcher and returns its window.
    // `typeAtOnce`: typed the moment the launcher was asked to show, before it has the focus.
    unsigned long openLauncher(bool windowed, const char* typeAtOnce = nullptr) {
        std::vector<std::string> arguments = {KESTRANE_LAUNCHER_PROBE, "run", picture_};
        if (windowed) arguments.emplace_back("windowed");
        arguments.insert(arguments.end(), {"-KNDebugLog", "YES"});
        EXPECT_TRUE(probe_.start(arguments, {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb"}, log_, -1, true));
        // Where to click comes first.
        auto shown = probe_.readLine(20s);
        for (; shown && shown->starts_with("point "); shown = probe_.readLine(20s)) {
            std::istringstream point(*shown);
            std::string word, name;
            int px = 0, py = 0;
            if (point >> word >> name >> px >> py) points_[name] = {px, py};
        }
        EXPECT_TRUE(shown && *shown == "shown") << (shown ? *shown : "no answer") << "\n" << log();
        if (typeAtOnce) x({"xdotool", "type", "--delay", "1", typeAtOnce});
        auto line = probe_.readLine(20s);
        for (; line && line->starts_with("text "); line = probe_.readLine(20s)) typed_ = line->substr(5);
        EXPECT_TRUE(line && line->starts_with("open ")) << (line ? *line : "no answer") << "\n" << log();
        return line && line->starts_with("open ") ? std::strtoul(line->c_str() + 5, nullptr, 10) : 0;
    }

    // Reads what the probe reports until `done` holds of it, or `timeout` has passed.
    bool until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
        const auto deadline = SteadyClock::now() + timeout;
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
            if (left.count() <= 0) return false;
            const auto line = probe_.readLine(left);
            if (!line) return done();
            heard_.push_back(*line);
            if (line->starts_with("text "))
                typed_ = line->substr(5);
            else if (*line == "text")
                typed_.clear();
            else if (line->starts_with("editing "))
                editing_ = *line == "editing 1";
            else if (line->starts_with("folder "))
                folderOpen_ = *line == "folder 1";
            else if (line->starts_with("open "))
                shown_ = true;
            else if (*line == "hidden")
                shown_ = false;
        }
        return true;
    }
    std::string heard() const {
        std::string all;
        for (const auto& line : heard_) all += line + " | ";
        return all;
    }
    // xdotool with these arguments, to its end.
    static bool xdo(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        return x(arguments).has_value();
    }
    bool clickAt(const std::string& point, const char* button = "1") {
        const auto [px, py] = points_.at(point);
        return xdo({"mousemove", std::to_string(px), std::to_string(py), "sleep", "0.1", "click", button});
    }
    // Types the letters and waits until the launcher's search holds exactly `expected`.
    bool typeInto(const std::string& letters, const std::string& expected) {
        xdo({"type", "--delay", "20", letters});
        return until([&] { return typed_ == expected; });
    }

    QTemporaryDir folder_;
    std::map<std::string, std::pair<int, int>> points_;
    std::vector<std::string> heard_;
    bool editing_ = false;
    bool folderOpen_ = false;
    bool shown_ = true;
    std::string display_;
    std::string picture_;
    std::string log_;
    ChildProcess server_;
    ChildProcess openbox_;
    ChildProcess fixtureWindow_;
    ChildProcess probe_;
    unsigned long fixture_ = 0;
    // What the launcher's key input holds, as last reported.
    std::string typed_;
};

}  // namespace

TEST_F(LauncherControllerX11Test, OpensAboveEverythingTakesTheKeyboardAndHandsItBack) {
    const unsigned long launcher = openLauncher(false);
    ASSERT_NE(launcher, 0u);
    EXPECT_TRUE(std::regex_search(log(), std::regex(R"(present: first frame committed in \d+\.\d ms)"))) << log();
    EXPECT_NE(log().find("backdrop: blurred desktop picture ready"), std::string::npos) << log();

    const auto states = x({"xprop", "-id", std::to_string(launcher), "_NET_WM_STATE", "_NET_WM_DESKTOP"});
    ASSERT_TRUE(states);
    for (const char* state :
         {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        EXPECT_NE(states->find(state), std::string::npos) << state << " in " << *states;
    // On every workspace (openbox keeps stickiness as the desktop "all").
    EXPECT_NE(states->find("_NET_WM_DESKTOP(CARDINAL) = 4294967295"), std::string::npos) << *states;

    EXPECT_TRUE(waitFor([&] { return activeWindow() == launcher; })) << "the launcher never got the keyboard";

    ASSERT_TRUE(probe_.send("hide"));
    const auto hidden = probe_.readLine(10s);
    ASSERT_TRUE(hidden && *hidden == "hidden") << (hidden ? *hidden : "no answer") << "\n" << log();
    EXPECT_TRUE(waitFor([&] { return activeWindow() == fixture_; }))
        << "active: " << activeWindow() << ", the fixture: " << fixture_;
    probe_.send("quit");
}

TEST_F(LauncherControllerX11Test, TheWindowedLauncherIsNotFullScreenAndSwitchesWhileOpen) {
    const unsigned long launcher = openLauncher(true);
    ASSERT_NE(launcher, 0u);
    const auto states = x({"xprop", "-id", std::to_string(launcher), "_NET_WM_STATE"});
    ASSERT_TRUE(states);
    EXPECT_NE(states->find("_NET_WM_STATE_ABOVE"), std::string::npos) << *states;
    EXPECT_EQ(states->find("_NET_WM_STATE_FULLSCREEN"), std::string::npos) << *states;
    // 72 % × 80 % of the 1280 × 800 screen, centred; no compositor, so no margin for a shadow.
    const auto geometry = x({"xdotool", "getwindowgeometry", std::to_string(launcher)});
    ASSERT_TRUE(geometry);
    EXPECT_NE(geometry->find("Geometry: 922x640"), std::string::npos) << *geometry;
    EXPECT_NE(geometry->find("Position: 179,80"), std::string::npos) << *geometry;
    EXPECT_TRUE(waitFor([&] { return activeWindow() == launcher; }));

    // Switched while open: at once full screen, and back.
    ASSERT_TRUE(probe_.send("fullscreen"));
    EXPECT_TRUE(waitFor([&] {
        const auto g = x({"xdotool", "getwindowgeometry", std::to_string(launcher)});
        const auto s = x({"xprop", "-id", std::to_string(launcher), "_NET_WM_STATE"});
        return g && s && g->find("Geometry: 1280x800") != std::string::npos &&
               s->find("_NET_WM_STATE_FULLSCREEN") != std::string::npos;
    }));
    ASSERT_TRUE(probe_.send("windowed"));
    EXPECT_TRUE(waitFor([&] {
        const auto g = x({"xdotool", "getwindowgeometry", std::to_string(launcher)});
        return g && g->find("Geometry: 922x640") != std::string::npos;
    }));
    probe_.send("quit");
}

// As the settings switch it: while the launcher is hidden, any number of times. Each showing
// is what the setting says, in the window manager's states as on the screen.
TEST_F(LauncherControllerX11Test, SwitchedWhileHiddenItShowsInTheModeChosenEveryTime) {
    const unsigned long launcher = openLauncher(false);
    ASSERT_NE(launcher, 0u);
    const auto shows = [&](bool windowed) {
        const auto g = x({"xdotool", "getwindowgeometry", std::to_string(launcher)});
        const auto s = x({"xprop", "-id", std::to_string(launcher), "_NET_WM_STATE"});
        if (!g || !s) return false;
        const bool full = s->find("_NET_WM_STATE_FULLSCREEN") != std::string::npos;
        return windowed ? !full && g->find("Geometry: 922x640") != std::string::npos &&
                              g->find("Position: 179,80") != std::string::npos
                        : full && g->find("Geometry: 1280x800") != std::string::npos;
    };
    const auto describe = [&] {
        return x({"xdotool", "getwindowgeometry", std::to_string(launcher)}).value_or("?") +
               x({"xprop", "-id", std::to_string(launcher), "_NET_WM_STATE"}).value_or("?");
    };
    for (int round = 0; round < 3; ++round) {
        for (const bool windowed : {true, false}) {
            SCOPED_TRACE(std::string(windowed ? "windowed" : "full screen") + ", round " + std::to_string(round));
            ASSERT_TRUE(probe_.send("hide"));
            ASSERT_TRUE(until([&] { return !shown_; }, 10s)) << heard();
            ASSERT_TRUE(probe_.send(windowed ? "windowed" : "fullscreen"));
            ASSERT_TRUE(probe_.send("show"));
            ASSERT_TRUE(until([&] { return shown_; }, 10s)) << heard();
            EXPECT_TRUE(waitFor([&] { return shows(windowed); })) << describe();
            EXPECT_TRUE(waitFor([&] { return activeWindow() == launcher; }));
        }
    }
    probe_.send("quit");
}

// xdotool presses Shift for every capital, as a hand does: the name comes out whole.
TEST_F(LauncherControllerX11Test, ARenameTypedWithShiftForTheCapitalsKeepsThemAll) {
    const unsigned long launcher = openLauncher(false);
    ASSERT_NE(launcher, 0u);
    ASSERT_TRUE(waitFor([&] { return activeWindow() == launcher; }));
    probe_.send("rename");
    std::this_thread::sleep_for(500ms);
    xdo({"type", "--delay", "40", "Address Book"});
    // Control-A, then typing, replaces it all; Control alone on the way ends nothing.
    xdo({"key", "--delay", "40", "Control_L", "ctrl+a"});
    xdo({"type", "--delay", "40", "My Tools"});
    xdo({"key", "Return"});
    ASSERT_TRUE(until([&] { return heard().find("renamed ") != std::string::npos; })) << heard();
    EXPECT_NE(heard().find("renamed My Tools |"), std::string::npos) << heard();
    // Nothing of it went to the search.
    EXPECT_EQ(typed_, "");
    probe_.send("quit");
}

TEST_F(LauncherControllerX11Test, AnAlertOverTheLauncherKeepsItOpenAndGivesTheKeyboardBack) {
    const unsigned long launcher = openLauncher(false);
    ASSERT_NE(launcher, 0u);
    ASSERT_TRUE(waitFor([&] { return activeWindow() == launcher; }));
    ASSERT_TRUE(probe_.send("alert"));
    unsigned long alert = 0;
    ASSERT_TRUE(waitFor([&] {
        alert = activeWindow();
        return alert != 0 && alert != launcher;
    })) << "the alert never got the keyboard";
    // Above the launcher in the window manager's stacking order.
    const auto stacking = x({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
    ASSERT_TRUE(stacking);
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", alert);
    char launcherHex[32];
    std::snprintf(launcherHex, sizeof launcherHex, "0x%lx", launcher);
    EXPECT_GT(stacking->find(hex), stacking->find(launcherHex)) << *stacking;

    ASSERT_TRUE(x({"xdotool", "key", "Return"}));
    const auto answered = probe_.readLine(5s);
    ASSERT_TRUE(answered && *answered == "answered") << (answered ? *answered : "no answer") << "\n" << log();
    EXPECT_TRUE(waitFor([&] { return activeWindow() == launcher; })) << "the launcher never got the keyboard back";
    // Still open: losing the keyboard to its own alert did not close it.
    EXPECT_FALSE(probe_.readLine(500ms));
    probe_.send("quit");
}

TEST_F(LauncherControllerX11Test, KeysTypedAtOnceReachTheLauncherNotThePreviousWindow) {
    const unsigned long launcher = openLauncher(false, "abc");
    ASSERT_NE(launcher, 0u);
    while (typed_.size() < 3) {
        const auto line = probe_.readLine(5s);
        ASSERT_TRUE(line && line->starts_with("text ")) << (line ? *line : "no answer") << ", typed: " << typed_ << "\n"
                                                        << log();
        typed_ = line->substr(5);
    }
    EXPECT_EQ(typed_, "abc");
    probe_.send("quit");
}

// Every click and menu of the grid leaves the keyboard with the launcher: typing searches and
// Escape steps back, without first clicking the search field.
TEST_F(LauncherControllerX11Test, ClicksAndMenusLeaveTheKeyboardWithTheLauncher) {
    const unsigned long launcher = openLauncher(false);
    ASSERT_NE(launcher, 0u);
    ASSERT_TRUE(waitFor([&] { return activeWindow() == launcher; }));
    for (const char* point : {"icon0", "icon1", "icon2", "folder", "more", "dot0", "dot1"})
        ASSERT_TRUE(points_.count(point)) << point << "\n" << log();

    // A long press begins editing; keys search, Escape ends editing and then clears.
    const auto [lx, ly] = points_.at("icon0");
    xdo({"mousemove", std::to_string(lx), std::to_string(ly), "mousedown", "1", "sleep", "0.8", "mouseup", "1"});
    ASSERT_TRUE(until([&] { return editing_; })) << heard();
    EXPECT_TRUE(typeInto("ab", "ab")) << heard();
    xdo({"key", "Escape"});
    EXPECT_TRUE(until([&] { return !editing_; })) << heard();
    EXPECT_EQ(typed_, "ab");
    xdo({"key", "Escape"});
    EXPECT_TRUE(until([&] { return typed_.empty(); })) << heard();

    // A click on an icon.
    ASSERT_TRUE(clickAt("icon1"));
    EXPECT_TRUE(until([&] { return !heard_.empty() && heard_.back().starts_with("activate "); })) << heard();
    EXPECT_TRUE(typeInto("cd", "cd")) << heard();
    xdo({"key", "Escape"});
    EXPECT_TRUE(until([&] { return typed_.empty(); })) << heard();

    // The context menu and the more button's menu, closed by Escape and by a click.
    for (const char* opener : {"icon2", "more"}) {
        for (const bool byClick : {false, true}) {
            SCOPED_TRACE(std::string(opener) + (byClick ? ", closed by a click" : ", closed by Escape"));
            ASSERT_TRUE(clickAt(opener, std::string(opener) == "more" ? "1" : "3"));
            std::this_thread::sleep_for(400ms);
            if (byClick)
                clickAt("dot0");
            else
                xdo({"key", "Escape"});
            std::this_thread::sleep_for(300ms);
            EXPECT_TRUE(typeInto("ef", "ef")) << heard();
            xdo({"key", "Escape"});
            EXPECT_TRUE(until([&] { return typed_.empty(); })) << heard();
        }
    }

    // A page dot.
    ASSERT_TRUE(clickAt("dot1"));
    EXPECT_TRUE(typeInto("g", "g")) << heard();
    xdo({"key", "Escape"});
    EXPECT_TRUE(until([&] { return typed_.empty(); })) << heard();
    ASSERT_TRUE(clickAt("dot0"));
    std::this_thread::sleep_for(600ms);

    // A folder opened by a click: typing searches, Escape closes the folder.
    ASSERT_TRUE(clickAt("folder"));
    ASSERT_TRUE(until([&] { return folderOpen_; })) << heard();
    EXPECT_TRUE(typeInto("kl", "kl")) << heard();
    xdo({"key", "Escape"});
    EXPECT_TRUE(until([&] { return !folderOpen_; })) << heard();
    EXPECT_EQ(typed_, "kl");
    // Still open all along.
    EXPECT_TRUE(shown_);
    EXPECT_EQ(activeWindow(), launcher);
    probe_.send("quit");
}

// Closed and at once opened again, ten times: each time it is open with the keyboard; so too
// when a trigger toggles it twice 0.2 to 0.6 s apart (closing, then opening, perhaps halfway).
TEST_F(LauncherControllerX11Test, ReopeningRightAfterAClosePutsTheKeyboardOnTheLauncher) {
    const unsigned long launcher = openLauncher(false);
    ASSERT_NE(launcher, 0u);
    ASSERT_TRUE(waitFor([&] { return activeWindow() == launcher; }));
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("close then reopen, round " + std::to_string(round + 1));
        probe_.send("hide");
        ASSERT_TRUE(until([&] { return !shown_; })) << heard();
        probe_.send("show");
        ASSERT_TRUE(until([&] { return shown_; })) << heard();
        EXPECT_TRUE(waitFor([&] { return activeWindow() == launcher; }, 2s)) << "active: " << activeWindow();
        EXPECT_TRUE(typeInto("x", "x")) << heard();
    }
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("toggled twice, round " + std::to_string(round + 1));
        probe_.send("toggle");
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + 40 * round));
        probe_.send("toggle");
        // Open, and staying so: a late loss of the keyboard from the close does not hide it.
        // (Reversed halfway, the search keeps what it had.)
        until([] { return false; }, 700ms);
        EXPECT_TRUE(shown_) << heard() << log();
        EXPECT_FALSE(until([&] { return !shown_; }, 500ms)) << heard();
        EXPECT_TRUE(waitFor([&] { return activeWindow() == launcher; }, 2s)) << "active: " << activeWindow();
        EXPECT_TRUE(typeInto("y", typed_ + "y")) << heard();
    }
    probe_.send("quit");
}

// Renaming in the launcher while the user clicks another window: the launcher closes, and
// what is typed then lands in that window, not in the launcher.
TEST_F(LauncherControllerX11Test, ARenameEndedByAClickElsewhereLeavesTheKeyboardThere) {
    ChildProcess typist;
    ASSERT_TRUE(typist.start({KESTRANE_LAUNCHER_PROBE, "typist"}, {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb"},
                             "/dev/null", -1, true));
    unsigned long other = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            const auto found = x({"xdotool", "search", "--name", "kestrane-typist"});
            other = found ? std::strtoul(found->c_str(), nullptr, 10) : 0;
            return other != 0;
        },
        10s));
    xdo({"windowmove", std::to_string(other), "0", "0"});
    std::this_thread::sleep_for(300ms);
    // Windowed, so the other window shows beside it.
    const unsigned long launcher = openLauncher(true);
    ASSERT_NE(launcher, 0u);
    ASSERT_TRUE(waitFor([&] { return activeWindow() == launcher; }));
    probe_.send("rename");
    std::this_thread::sleep_for(500ms);
    // Typed right after the click, while the launcher is still closing.
    xdo({"mousemove", "60", "20", "click", "1", "sleep", "0.1", "type", "--delay", "30", "zq"});
    ASSERT_TRUE(until([&] { return !shown_; })) << heard();
    EXPECT_TRUE(waitFor([&] { return activeWindow() == other; }, 2s)) << "active: " << activeWindow();
    std::optional<std::string> line;
    std::string typedThere;
    for (line = typist.readLine(3s); line; line = typedThere == "zq" ? std::nullopt : typist.readLine(3s))
        if (line->starts_with("typed ")) typedThere = line->substr(6);
    EXPECT_EQ(typedThere, "zq");
    EXPECT_FALSE(until([&] { return !typed_.empty(); }, 300ms)) << heard();
    EXPECT_NE(heard().find("renamed "), std::string::npos) << heard();
    probe_.send("quit");
}

// A real input method: IBus with the Hangul engine, on a bus of the test's own. A syllable
// composed when the launcher hides never comes back: typed after reopening, only the new one
// shows. Skips, saying why, without IBus or its Hangul engine.
TEST_F(LauncherControllerX11Test, ACompositionUnderWayWhenHidingStaysGoneWithIBusHangul) {
    for (const char* tool : {"ibus-daemon", "ibus", "dbus-daemon"})
        if (!find(tool)) GTEST_SKIP() << "needs " << tool << " (apt packages ibus and ibus-hangul)";
    const std::string home = folder_.path().toStdString() + "/home";
    std::filesystem::create_directories(home + "/config/glib-2.0/settings");
    {
        // Hangul from the first key, without a switch key.
        std::ofstream settings(home + "/config/glib-2.0/settings/keyfile");
        settings << "[org/freedesktop/ibus/engine/hangul]\ninitial-input-mode='hangul'\n";
    }
    ChildProcess bus;
    ASSERT_TRUE(
        bus.start({*find("dbus-daemon"), "--session", "--nofork", "--print-address=1"}, {}, "/dev/null", -1, true));
    const auto address = bus.readLine(10s);
    if (!address || address->empty()) GTEST_SKIP() << "the session bus (dbus-daemon) did not start";
    const kestrane::test::ScopedEnvironment environment[] = {
        {"DBUS_SESSION_BUS_ADDRESS", *address},        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/config"},         {"XDG_CACHE_HOME", home + "/cache"},
        {"GSETTINGS_BACKEND", std::string("keyfile")},
    };
    std::vector<std::string> variables;
    for (const char* name :
         {"DBUS_SESSION_BUS_ADDRESS", "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "GSETTINGS_BACKEND"})
        variables.push_back(std::string(name) + "=" + std::getenv(name));
    variables.push_back("DISPLAY=" + display_);
    std::vector<std::string> daemonArguments{*find("ibus-daemon"), "--panel=disable", "--replace"};
    if (::access("/usr/libexec/ibus-memconf", X_OK) == 0)
        daemonArguments.emplace_back("--config=/usr/libexec/ibus-memconf");
    ChildProcess ibus;
    ASSERT_TRUE(ibus.start(daemonArguments, variables, folder_.path().toStdString() + "/ibus.log"));
    std::optional<std::string> ibusAddress;
    if (!waitFor(
            [&] {
                ibusAddress = x({"ibus", "address"});
                return ibusAddress && ibusAddress->find("unix:") != std::string::npos;
            },
            10s))
        GTEST_SKIP() << "ibus-daemon did not start";
    while (!ibusAddress->empty() && (ibusAddress->back() == '\n' || ibusAddress->back() == ' '))
        ibusAddress->pop_back();
    const auto engines = x({"ibus", "list-engine"});
    if (!engines || engines->find("hangul") == std::string::npos)
        GTEST_SKIP() << "needs the Hangul engine (ibus-hangul)";
    ASSERT_TRUE(waitFor(
        [&] {
            x({"ibus", "engine", "hangul"});
            const auto engine = x({"ibus", "engine"});
            return engine && engine->find("hangul") != std::string::npos;
        },
        10s));

    std::vector<std::string> arguments = {KESTRANE_LAUNCHER_PROBE, "run", picture_};
    std::vector<std::string> probeVariables = variables;
    probeVariables.insert(probeVariables.end(),
                          {"QT_QPA_PLATFORM=xcb", "QT_IM_MODULE=ibus", "IBUS_ADDRESS=" + *ibusAddress});
    ASSERT_TRUE(probe_.start(arguments, probeVariables, log_, -1, true));
    ASSERT_TRUE(until([&] { return !heard_.empty() && heard_.back().starts_with("open "); }, 20s)) << heard() << log();
    unsigned long launcher = std::strtoul(heard_.back().c_str() + 5, nullptr, 10);
    ASSERT_TRUE(waitFor([&] { return activeWindow() == launcher; }));

    // g k s on the two-set keyboard: 한, still being composed.
    xdo({"type", "--delay", "60", "gks"});
    ASSERT_TRUE(until([&] { return typed_ == "한"; })) << heard() << log();
    probe_.send("hide");
    ASSERT_TRUE(until([&] { return !shown_; })) << heard();
    probe_.send("show");
    ASSERT_TRUE(until([&] { return shown_; })) << heard();
    ASSERT_TRUE(waitFor([&] { return activeWindow() == launcher; }));
    // d j: 어.
    xdo({"type", "--delay", "60", "dj"});
    EXPECT_TRUE(until([&] { return typed_ == "어"; })) << heard() << log();
    // Nothing comes later either.
    EXPECT_FALSE(until([&] { return typed_ != "어"; }, 700ms)) << heard();
    probe_.send("quit");
}
