// The hot corner, the Launchpad key and the global shortcut on a real X server: Xvfb with
// openbox, the probe program holding the triggers, and this test as another X client that
// types through XTEST (raw keycodes: xdotool would need a keysym and may remap 212), holds a
// focused window of its own, and grabs keys to play a program that has them already. The
// pointer is moved with xdotool. Skips, saying why, where Xvfb or openbox cannot run.
#include "support/TemporaryDirectory.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace kestrane {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::waitUntil;

constexpr std::uint8_t xLaunchB = 212, xF4 = 70, xF5 = 71, xKeyA = 38, xKeyL = 46, xKeyK = 45;
constexpr std::uint8_t xControlL = 37, xAltL = 64, xNumLock = 77;
constexpr std::uint16_t xCtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

struct XSessionInfo {
    std::string display;
    std::string bus;
};

// Another X client: types through XTEST, owns a window with the focus, grabs keys.
class XClient {
public:
    explicit XClient(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection_) != 0) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~XClient() { xcb_disconnect(connection_); }
    bool ok() const { return root_ != XCB_NONE; }

    void key(std::uint8_t keycode, bool press) {
        xcb_test_fake_input(connection_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, root_, 0,
                            0, 0);
        sync();
    }
    void tap(std::uint8_t keycode) {
        key(keycode, true);
        key(keycode, false);
    }
    void combination(std::uint8_t keycode) {
        key(xControlL, true);
        key(xAltL, true);
        tap(keycode);
        key(xAltL, false);
        key(xControlL, false);
    }
    bool grab(std::uint8_t keycode, std::uint16_t modifiers) {
        xcb_generic_error_t* error = xcb_request_check(
            connection_,
            xcb_grab_key_checked(connection_, 1, root_, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return error == nullptr;
    }
    void ungrab(std::uint8_t keycode, std::uint16_t modifiers) {
        xcb_ungrab_key(connection_, keycode, root_, modifiers);
        sync();
    }
    // A window of this client that has the keyboard's focus.
    void focusWindow() {
        window_ = xcb_generate_id(connection_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root_, 100, 100, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(connection_, window_);
        sync();
        waitUntil(
            [this] {
                xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
                sync();
                auto* reply = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
                const bool focused = reply != nullptr && reply->focus == window_;
                std::free(reply);
                return focused;
            },
            5s);
    }
    // The keycodes of the key events the window received since the last call.
    std::vector<std::uint8_t> receivedKeys() {
        sync();
        std::vector<std::uint8_t> keys;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
                keys.push_back(reinterpret_cast<xcb_key_press_event_t*>(event)->detail);
            std::free(event);
        }
        return keys;
    }

private:
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
};

// The probe, its commands through a FIFO and its lines in a file.
class Probe {
public:
    Probe(const XSessionInfo& session, const std::filesystem::path& home, const std::string& name)
        : fifo_(home / (name + ".fifo")), output_(home / (name + ".log")) {
        ::mkfifo(fifo_.c_str(), 0600);
        started_ = child_.start({KESTRANE_TRIGGERS_PROBE, fifo_.string(), "-KNDebugLog", "YES"},
                                {"DISPLAY=" + session.display, "QT_QPA_PLATFORM=xcb", "HOME=" + home.string(),
                                 "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_SESSION_TYPE=x11",
                                 "DBUS_SESSION_BUS_ADDRESS=" + session.bus, "LC_ALL=C.UTF-8"},
                                output_.string());
        writer_ = ::open(fifo_.c_str(), O_WRONLY);
    }
    ~Probe() {
        send("quit");
        child_.waitForExit(3s);
        if (writer_ >= 0) ::close(writer_);
    }

    bool ready() { return started_ && waitFor("ready"); }
    void send(const std::string& command) {
        const std::string line = command + "\n";
        [[maybe_unused]] const ssize_t written = ::write(writer_, line.data(), line.size());
    }
    std::string output() const { return test::readFile(output_); }
    int count(const std::string& line) const {
        const std::string text = output();
        int n = 0;
        for (std::size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
            if (at == 0 || text[at - 1] == '\n') ++n;
        return n;
    }
    bool waitFor(const std::string& line, int times = 1, std::chrono::milliseconds limit = 10s) const {
        return waitUntil([&] { return count(line) >= times; }, limit);
    }

private:
    std::filesystem::path fifo_;
    std::filesystem::path output_;
    ChildProcess child_;
    bool started_ = false;
    int writer_ = -1;
};

class TriggersX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session_ = new test::XSession();
        problem_ = new std::string(session_->start());
    }
    static void TearDownTestSuite() {
        delete session_;
        delete problem_;
    }
    void SetUp() override {
        if (!problem_->empty()) GTEST_SKIP() << "needs an X server with a window manager: " << *problem_;
        info = {session_->display(), session_->busAddress()};
    }

    void xdotool(const std::vector<std::string>& arguments) {
        const auto program = test::findProgram("xdotool");
        ASSERT_TRUE(program) << "xdotool moves the pointer";
        std::vector<std::string> command{*program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        ChildProcess child;
        child.start(command, {"DISPLAY=" + info.display});
        ASSERT_EQ(child.waitForExit(5s), 0);
    }

    static test::XSession* session_;
    static std::string* problem_;
    XSessionInfo info;
    test::TemporaryDirectory home;
};

test::XSession* TriggersX11Test::session_ = nullptr;
std::string* TriggersX11Test::problem_ = nullptr;

TEST_F(TriggersX11Test, HoldingTheLaunchpadKeyTogglesOnceAndTheFocusedWindowGetsNothing) {
    XClient client(info.display);
    ASSERT_TRUE(client.ok());
    client.focusWindow();
    Probe probe(info, home.path(), "key");
    ASSERT_TRUE(probe.ready()) << probe.output();
    probe.send("key 1 131");
    ASSERT_TRUE(probe.waitFor("status running 131 ")) << probe.output();

    // Held: a press and five repeats, then the release.
    for (int i = 0; i < 6; ++i) client.key(xLaunchB, true);
    client.key(xLaunchB, false);
    ASSERT_TRUE(probe.waitFor("toggle")) << probe.output();
    std::this_thread::sleep_for(300ms);  // a second toggle would come by now
    EXPECT_EQ(probe.count("toggle"), 1);
    EXPECT_TRUE(client.receivedKeys().empty());
    // Another key reaches the window.
    client.tap(xKeyA);
    EXPECT_EQ(client.receivedKeys(), (std::vector<std::uint8_t>{xKeyA, xKeyA}));

    // A change of key follows: F5 toggles, the Launchpad key is let through. (The window
    // manager holds Alt+F4, so F4 with any modifiers is refused.)
    probe.send("key 1 96");
    ASSERT_TRUE(probe.waitFor("status running 96 ")) << probe.output();
    client.tap(xF5);
    ASSERT_TRUE(probe.waitFor("toggle", 2)) << probe.output();
    client.tap(xLaunchB);
    EXPECT_EQ(client.receivedKeys(), (std::vector<std::uint8_t>{xLaunchB, xLaunchB}));
    // "Listening" is said when the key starts being caught, not again for a new key.
    EXPECT_EQ(probe.count("[Kestrane] launchpad key: listening for key code 131"), 1) << probe.output();
    EXPECT_EQ(probe.count("[Kestrane] launchpad key: listening for key code 96"), 0) << probe.output();

    // Recording takes the next key, whatever it is, and swallows it.
    probe.send("record");
    ASSERT_TRUE(probe.waitFor("recording"));
    std::this_thread::sleep_for(100ms);
    client.tap(xKeyK);
    ASSERT_TRUE(probe.waitFor("recorded 40")) << probe.output();
    EXPECT_TRUE(client.receivedKeys().empty());
    // And gives the keyboard back.
    std::this_thread::sleep_for(100ms);
    client.tap(xKeyA);
    EXPECT_EQ(client.receivedKeys(), (std::vector<std::uint8_t>{xKeyA, xKeyA}));

    // Off and on again: caught anew, and said so.
    probe.send("key 0 96");
    ASSERT_TRUE(probe.waitFor("status off 0 ")) << probe.output();
    probe.send("key 1 96");
    ASSERT_TRUE(probe.waitFor("status running 96 ", 2)) << probe.output();
    EXPECT_EQ(probe.count("[Kestrane] launchpad key: listening for key code 96"), 1) << probe.output();
}

TEST_F(TriggersX11Test, AKeyAnotherProgramHoldsIsFailedWithItsText) {
    XClient other(info.display);
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other.grab(xLaunchB, XCB_MOD_MASK_ANY));
    Probe probe(info, home.path(), "taken");
    ASSERT_TRUE(probe.ready()) << probe.output();
    probe.send("key 1 131");
    ASSERT_TRUE(probe.waitFor("status failed 0 The key could not be caught.")) << probe.output();
    // Each attempt that fails says so, not only the first.
    probe.send("key 1 131");
    ASSERT_TRUE(probe.waitFor("status failed 0 The key could not be caught.", 2)) << probe.output();
    EXPECT_EQ(probe.count("[Kestrane] ERROR launchpad key: could not create the event tap"), 2) << probe.output();
    // Recording still works while failed.
    probe.send("record");
    ASSERT_TRUE(probe.waitFor("recording"));
    std::this_thread::sleep_for(100ms);
    other.tap(xF4);
    EXPECT_TRUE(probe.waitFor("recorded 118")) << probe.output();
    other.ungrab(xLaunchB, XCB_MOD_MASK_ANY);
    probe.send("key 1 131");
    EXPECT_TRUE(probe.waitFor("status running 131 ")) << probe.output();
}

TEST_F(TriggersX11Test, TheShortcutTogglesAlsoWithNumLockAndARecordedOneReplacesIt) {
    XClient client(info.display);
    ASSERT_TRUE(client.ok());
    {
        Probe probe(info, home.path(), "shortcut");
        ASSERT_TRUE(probe.ready()) << probe.output();
        probe.send("shortcut");
        ASSERT_TRUE(probe.waitFor("shortcut Control+Alt+L problem=")) << probe.output();
        client.combination(xKeyL);
        ASSERT_TRUE(probe.waitFor("toggle")) << probe.output();
        client.combination(xKeyL);
        ASSERT_TRUE(probe.waitFor("toggle", 2)) << probe.output();
        // A held combination toggles once.
        client.key(xControlL, true);
        client.key(xAltL, true);
        for (int i = 0; i < 6; ++i) client.key(xKeyL, true);
        client.key(xKeyL, false);
        client.key(xAltL, false);
        client.key(xControlL, false);
        ASSERT_TRUE(probe.waitFor("toggle", 3)) << probe.output();
        // NumLock on.
        client.tap(xNumLock);
        client.combination(xKeyL);
        ASSERT_TRUE(probe.waitFor("toggle", 4)) << probe.output();
        client.tap(xNumLock);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(probe.count("toggle"), 4);

        // The recorder takes Control+Alt+K.
        probe.send("recorder");
        ASSERT_TRUE(probe.waitFor("recording"));
        std::this_thread::sleep_for(500ms);  // the window is mapped and focused
        client.combination(xKeyK);
        ASSERT_TRUE(probe.waitFor("recorded Control+Alt+K")) << probe.output();
        client.combination(xKeyK);
        ASSERT_TRUE(probe.waitFor("toggle", 5)) << probe.output();
        client.combination(xKeyL);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(probe.count("toggle"), 5);
    }
    // After a restart with the same settings.
    Probe probe(info, home.path(), "restart");
    ASSERT_TRUE(probe.ready()) << probe.output();
    probe.send("shortcut");
    ASSERT_TRUE(probe.waitFor("shortcut Control+Alt+K problem=")) << probe.output();
    client.combination(xKeyK);
    ASSERT_TRUE(probe.waitFor("toggle")) << probe.output();
    client.combination(xKeyL);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(probe.count("toggle"), 1);
}

// The Launchpad key on L and the shortcut Control+Alt+L grab the same key on the program's one
// X connection: turning the one off or moving it to another key leaves the other alive.
TEST_F(TriggersX11Test, TheShortcutOutlivesTheLaunchpadKeyOnTheSameKey) {
    if (!test::findProgram("xdotool")) GTEST_SKIP() << "needs xdotool to type";
    Probe probe(info, home.path(), "shared-key");
    ASSERT_TRUE(probe.ready()) << probe.output();
    probe.send("shortcut");
    ASSERT_TRUE(probe.waitFor("shortcut Control+Alt+L problem=")) << probe.output();
    probe.send("key 1 37");
    ASSERT_TRUE(probe.waitFor("status running 37 ")) << probe.output();
    xdotool({"key", "ctrl+alt+l"});
    ASSERT_TRUE(probe.waitFor("toggle")) << probe.output();
    xdotool({"key", "l"});
    ASSERT_TRUE(probe.waitFor("toggle", 2)) << probe.output();

    probe.send("key 0 37");
    ASSERT_TRUE(probe.waitFor("status off 0 ")) << probe.output();
    xdotool({"key", "ctrl+alt+l"});
    ASSERT_TRUE(probe.waitFor("toggle", 3)) << probe.output();

    // On L again, then moved to F5: Control+Alt+L still toggles, L alone no longer does.
    probe.send("key 1 37");
    ASSERT_TRUE(probe.waitFor("status running 37 ", 2)) << probe.output();
    probe.send("key 1 96");
    ASSERT_TRUE(probe.waitFor("status running 96 ")) << probe.output();
    xdotool({"key", "ctrl+alt+l"});
    ASSERT_TRUE(probe.waitFor("toggle", 4)) << probe.output();
    xdotool({"key", "l"});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(probe.count("toggle"), 4);
    EXPECT_EQ(probe.output().find("taken by another program"), std::string::npos) << probe.output();
}

TEST_F(TriggersX11Test, AShortcutAnotherProgramHoldsIsLoggedAndShown) {
    XClient other(info.display);
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other.grab(xKeyL, xCtrlAlt));
    Probe probe(info, home.path(), "shortcut-taken");
    ASSERT_TRUE(probe.ready()) << probe.output();
    probe.send("shortcut");
    ASSERT_TRUE(probe.waitFor("shortcut Control+Alt+L problem=Ctrl+Alt+L is taken by another program."))
        << probe.output();
    EXPECT_NE(probe.output().find("[Kestrane] ERROR shortcut: Control+Alt+L is taken by another program\n"),
              std::string::npos)
        << probe.output();
    other.ungrab(xKeyL, xCtrlAlt);
}

TEST_F(TriggersX11Test, TheTopLeftCornerTogglesOnceAfterTheDelayButNotWithAButtonHeldOrAMenuOpen) {
    Probe probe(info, home.path(), "corner");
    ASSERT_TRUE(probe.ready()) << probe.output();
    xdotool({"mousemove", "700", "400"});
    probe.send("corner topLeft 0.25");
    ASSERT_TRUE(probe.waitFor("corner"));
    xdotool({"mousemove", "0", "0"});
    ASSERT_TRUE(probe.waitFor("toggle")) << probe.output();
    const std::string text = probe.output();
    EXPECT_LT(text.find("[Kestrane] hot corner: triggered\n"), text.find("toggle\n"));
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(probe.count("toggle"), 1);

    // A button held (a drag from another program) never toggles; let go, it does.
    xdotool({"mousemove", "700", "400"});
    xdotool({"mousedown", "1"});
    xdotool({"mousemove", "0", "0"});
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(probe.count("toggle"), 1);
    xdotool({"mouseup", "1"});
    ASSERT_TRUE(probe.waitFor("toggle", 2)) << probe.output();

    // While a menu is open, no polls.
    xdotool({"mousemove", "700", "400"});
    std::this_thread::sleep_for(200ms);  // polled outside the corner: the stay ends
    probe.send("menu");
    ASSERT_TRUE(probe.waitFor("menu shown"));
    std::this_thread::sleep_for(200ms);
    xdotool({"mousemove", "0", "0"});
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(probe.count("toggle"), 2);
    probe.send("close-menu");
    ASSERT_TRUE(probe.waitFor("menu closed"));
    EXPECT_TRUE(probe.waitFor("toggle", 3)) << probe.output();
}

}  // namespace
}  // namespace kestrane
