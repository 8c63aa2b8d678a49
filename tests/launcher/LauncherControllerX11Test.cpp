// The launcher from outside, on a real X server with a window manager that follows EWMH, so
// that its window states and the activation requests are really handled: Xvfb with openbox, a
// fixture window of another program that has the keyboard, and the probe program that opens
// the launcher over a fixture desktop picture. Skips, saying why, where Xvfb or openbox cannot
// run.
#include "foundation/Process.h"
#include "support/LauncherFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::optional<std::string> find(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return folder + "/" + program;
    return std::nullopt;
}

// A program started by the test, ended by its process id when the test is done.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    // `keepOpen`: a descriptor the child keeps (Xvfb's -displayfd). With `pipes`, the child's
    // standard input and output are pipes to the test and its standard error goes to `errorFile`.
    bool start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               int keepOpen = -1, bool pipes = false, const std::string& errorFile = "/dev/null") {
        int in[2] = {-1, -1}, out[2] = {-1, -1};
        if (pipes && (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)) return false;
        pid_ = ::fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            for (const auto& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
            const int devnull = ::open("/dev/null", O_RDWR);
            const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(pipes ? in[0] : devnull, STDIN_FILENO);
            ::dup2(pipes ? out[1] : devnull, STDOUT_FILENO);
            ::dup2(error >= 0 ? error : devnull, STDERR_FILENO);
            if (keepOpen >= 0) ::fcntl(keepOpen, F_SETFD, 0);
            std::vector<char*> argv;
            for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (pipes) {
            ::close(in[0]);
            ::close(out[1]);
            input_ = in[1];
            output_ = out[0];
        }
        return true;
    }

    bool send(const std::string& line) {
        const std::string text = line + "\n";
        return input_ >= 0 && ::write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // The next line of its standard output, or nothing after the timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || output_ < 0) return std::nullopt;
            pollfd fd{output_, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

    void stop() {
        if (input_ >= 0) ::close(input_);
        if (output_ >= 0) ::close(output_);
        input_ = output_ = -1;
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 100 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(20ms);
        if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
};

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
                                           {}, ready[1]);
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
        ASSERT_TRUE(waitFor([this] {
            const auto found = x({"xdotool", "search", "--classname", "kestrane-fixture"});
            fixture_ = found ? std::strtoul(found->c_str(), nullptr, 10) : 0;
            return fixture_ != 0;
        }, 10s)) << "the fixture window never appeared";
        // The window manager may not focus a new window by itself: it is the active one before
        // the launcher opens.
        ASSERT_TRUE(waitFor([this] {
            x({"xdotool", "windowactivate", std::to_string(fixture_)});
            return activeWindow() == fixture_;
        }, 10s)) << "the fixture window never became active";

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
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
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
        EXPECT_TRUE(probe_.start(arguments, {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb"}, -1, true, log_));
        const auto shown = probe_.readLine(20s);
        EXPECT_TRUE(shown && *shown == "shown") << (shown ? *shown : "no answer") << "\n" << log();
        if (typeAtOnce) x({"xdotool", "type", "--delay", "1", typeAtOnce});
        auto line = probe_.readLine(20s);
        for (; line && line->starts_with("text "); line = probe_.readLine(20s)) typed_ = line->substr(5);
        EXPECT_TRUE(line && line->starts_with("open ")) << (line ? *line : "no answer") << "\n" << log();
        return line && line->starts_with("open ") ? std::strtoul(line->c_str() + 5, nullptr, 10) : 0;
    }

    QTemporaryDir folder_;
    std::string display_;
    std::string picture_;
    std::string log_;
    Child server_;
    Child openbox_;
    Child fixtureWindow_;
    Child probe_;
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
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SKIP_TASKBAR",
                              "_NET_WM_STATE_SKIP_PAGER"})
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
        ASSERT_TRUE(line && line->starts_with("text ")) << (line ? *line : "no answer") << ", typed: " << typed_ << "\n" << log();
        typed_ = line->substr(5);
    }
    EXPECT_EQ(typed_, "abc");
    probe_.send("quit");
}
