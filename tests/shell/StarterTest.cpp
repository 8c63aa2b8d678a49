/*
 * Runs the starter's hand-over in forked children against a running copy played by the test
 * process, and checks exit status, delivered arguments and log. StarterTest::start() builds the
 * options, forks, and then processes events here so that the copy can answer; 0 means handed over,
 * 1 a failed start, and leftToProgram that the starter declined. The child reports through its
 * status and the log file, since its memory is not shared. The last tests check how starter and
 * full program find each other by path.
 */
#include "Kestrane/shell/Starter.h"

#include "Kestrane/common/Program.h"

#include "Kestrane/shell/SingleInstance.h"
#include "ShellApplication.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <thread>

using namespace kestrane;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The starter leaves the start to the full program.
constexpr int leftToProgram = 99;

class StarterTest : public ::testing::Test {
protected:
    void SetUp() override { test::ensureShellApplication(); }

    // Runs the starter's hand-over in a child process (the lock names this process, and a copy
    // never hands over to itself) and gives its exit status. This process, the running copy,
    // answers only after `answersAfter`: until then its events wait, as a busy copy's do.
    int start(const std::vector<std::string>& arguments, std::map<std::string, std::string> environment,
              std::chrono::milliseconds answersAfter = 0ms) {
        // Everything the starter consults is replaced here: folder, settings file, time limit,
        // environment and log.
        Starter::Options options;
        options.instanceFolder = folder;
        options.defaultsFile = defaults;
        options.timeout = 1000ms;
        // Looks in the given map and nowhere else, so variables of the session running the tests
        // have no effect. Captured by value, as the options may outlive the argument.
        options.environment = [environment](std::string_view name) -> std::optional<std::string> {
            const auto found = environment.find(std::string(name));
            if (found == environment.end()) return std::nullopt;
            return found->second;
        };
        const fs::path logFile = log;
        // Appends, so lines of several starts in one test add up. The stream is a temporary that
        // closes with the statement; the text is therefore on disk before _exit(), which would not
        // flush it.
        options.log = [logFile](int priority, const std::string& message, bool echo) {
            std::ofstream(logFile, std::ios::app)
                << (priority == LOG_ERR ? "ERROR " : "") << message << (echo ? " (echoed)" : "") << "\n";
        };
        const pid_t child = ::fork();
        // An empty result is turned into 99, so that declining can be told from 0 and 1.
        if (child == 0) ::_exit(Starter::handOver(arguments, options).value_or(leftToProgram));
        // A plain sleep: no events are processed, so the copy stays deaf for this long.
        std::this_thread::sleep_for(answersAfter);
        // If the child has not ended within 10 seconds this stays -1, which WIFEXITED() does not
        // take for a normal exit, so the result is -1 too.
        int status = -1;
        test::processEventsUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10s);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A log that was never written reads as empty, which tests use to show that nothing was
    // reported.
    std::string logText() const {
        std::ifstream in(log);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Declared first because the paths below are built from it.
    test::TemporaryDirectory temp;
    fs::path folder = temp / "runtime";
    fs::path defaults = temp / "config/kestrane/Kestrane.plist";
    fs::path log = temp / "log";
    std::map<std::string, std::string> display{{"DISPLAY", ":0"}};
};

TEST_F(StarterTest, HandsItsArgumentsAndTheDesktopsTokenToARunningCopyThatAnswersLate) {
    SingleInstance instance(folder);
    ASSERT_TRUE(instance.claim());
    std::vector<std::vector<std::string>> heard;
    // Both callbacks write to one list, so it shows the order and kind of the requests; {"plain"}
    // marks one without arguments.
    instance.onReopenWithArguments = [&](const std::vector<std::string>& arguments) { heard.push_back(arguments); };
    instance.onReopen = [&] { heard.push_back({"plain"}); };

    auto environment = display;
    environment["XDG_ACTIVATION_TOKEN"] = "gnome-shell/kestrane/1234-5-host_TIME99";
    // 400 ms of silence lie within the starter's limit of 1000 ms, so a late answer still counts.
    EXPECT_EQ(start({"-KNShowSettingsPane", "advanced", "-KNDebugLog", "YES"}, environment, 400ms), 0) << logText();
    ASSERT_EQ(heard.size(), 1u);
    // The token travels as two more arguments after the user's own.
    EXPECT_EQ(heard[0], (std::vector<std::string>{"-KNShowSettingsPane", "advanced", "-KNDebugLog", "YES",
                                                  "-KNActivationToken", "gnome-shell/kestrane/1234-5-host_TIME99"}));
    // Compares the whole log, so it has to come before the next start adds a line.
    EXPECT_EQ(logText(), "launch: another Kestrane is running (pid " + std::to_string(::getpid()) +
                             "); handing over and quitting (echoed)\n");

    // A startup id goes before an activation token, and a plain start asks with it alone.
    environment["DESKTOP_STARTUP_ID"] = "kestrane-test-1_TIME4242";
    // The environment still holds the activation token; the result shows which of the two is used.
    EXPECT_EQ(start({}, environment), 0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], (std::vector<std::string>{"-KNActivationToken", "kestrane-test-1_TIME4242"}));
    // Nothing at all to hand: the plain request.
    EXPECT_EQ(start({}, display), 0);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2], (std::vector<std::string>{"plain"}));
}

TEST_F(StarterTest, LeavesToTheFullProgramWhatNeedsMoreThanAHandOver) {
    SingleInstance instance(folder);
    ASSERT_TRUE(instance.claim());
    int heard = 0;
    instance.onReopenWithArguments = [&](const std::vector<std::string>&) { ++heard; };
    instance.onReopen = [&] { ++heard; };
    auto noDisplay = display;
    noDisplay.erase("DISPLAY");
    auto offscreen = noDisplay;
    offscreen["QT_QPA_PLATFORM"] = "offscreen";
    // One row per start: its arguments, its environment and the exit status expected of it.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        int status;
    } cases[] = {
        {"help", {"--help"}, display, leftToProgram},
        {"version", {"--version"}, display, leftToProgram},
        {"a word that is no option", {"mango"}, display, leftToProgram},
        {"bytes that are no text", {"-KNStartHidden", "\xff"}, display, leftToProgram},
        {"an option without its value", {"-KNStartHidden"}, display, leftToProgram},
        {"a relaunch, which waits first", {"-KNRelaunchedFrom", "1"}, display, leftToProgram},
        {"a debug log setting of another form", {"-KNDebugLog", "<true/>"}, display, leftToProgram},
        {"no display to check", {}, noDisplay, leftToProgram},
        {"another platform needs no display", {}, offscreen, 0},
        {"the debug log off", {"-KNDebugLog", "NO"}, display, 0},
    };
    // Running total of the starts that should have reached the copy. Comparing it after each row
    // shows that a declined start sent nothing, not merely that its status was right.
    int handed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(start(c.arguments, c.environment), c.status);
        if (c.status == 0) ++handed;
        EXPECT_EQ(heard, handed);
    }
    // The settings file's own debug log setting is read by the full program alone.
    fs::create_directories(defaults.parent_path());
    std::ofstream(defaults) << "<plist version=\"1.0\"><dict><key>KNDebugLog</key><true/></dict></plist>\n";
    // No arguments and a display, which would otherwise be handed over; the file alone makes the
    // difference.
    EXPECT_EQ(start({}, display), leftToProgram);
    // Opening the stream again replaces the content. A settings file without the debug log key
    // does not stop a hand-over.
    std::ofstream(defaults) << "<plist version=\"1.0\"><dict><key>columns</key><integer>7</integer></dict></plist>\n";
    EXPECT_EQ(start({}, display), 0);
    EXPECT_EQ(heard, handed + 1);
}

TEST_F(StarterTest, LeavesToTheFullProgramWhenNoLiveCopyHoldsTheLockOrListens) {
    // Nobody: no lock, no socket.
    EXPECT_EQ(start({}, display), leftToProgram);
    // The lock of a copy that has ended, and the socket it left.
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    // Claims and leaves through _exit(), so the destructor does not run and cannot tidy up the
    // copy's files.
    const pid_t ended = ::fork();
    if (ended == 0) {
        SingleInstance copy(folder);
        ::_exit(copy.claim() ? 0 : 1);
    }
    int status = -1;
    ::waitpid(ended, &status, 0);
    // The raw status is 0 just when the child exited normally with 0, so this confirms the claim
    // had worked.
    ASSERT_EQ(status, 0);
    // Writes the ended child's id in place of whatever the lock held; the child has been
    // collected, so the id names no process.
    std::ofstream(folder / ("kestrane-" + std::to_string(::getuid()) + ".lock")) << ended << "\nkestrane\nhost\n";
    EXPECT_EQ(start({}, display), leftToProgram);
    // A live holder whose socket is gone: the full program says so.
    std::ofstream(folder / ("kestrane-" + std::to_string(::getuid()) + ".lock")) << ::getpid() << "\nkestrane\nhost\n";
    // The id is now alive, but no process listens on the socket, so there is nobody to hand over
    // to.
    EXPECT_EQ(start({}, display), leftToProgram);
    // Declining is silent: neither a hand-over nor an error was logged in the three starts.
    EXPECT_EQ(logText(), "");
}

TEST_F(StarterTest, ACopyThatTakesTheRequestButNeverAnswersFailsTheStart) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    // Written by hand with this process's id: a live holder, but with no SingleInstance here to
    // answer.
    std::ofstream(folder / ("kestrane-" + std::to_string(::getuid()) + ".lock")) << ::getpid() << "\nkestrane\nhost\n";
    // Listens, but never reads or answers.
    const fs::path socket = folder / ("kestrane-" + std::to_string(::getuid()) + ".socket");
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections into this queue without accept(), so the starter can
    // connect and send, then waits in vain.
    ASSERT_EQ(::listen(server, 4), 0);
    // The full second passes first. The status is 1 and not 99: a copy that holds the lock and
    // took the connection is not bypassed by starting the full program.
    EXPECT_EQ(start({"-KNDebugLog", "YES"}, display), 1);
    // The hand-over is announced before the request, so both lines appear, the second as an error
    // naming the socket.
    EXPECT_EQ(logText(), "launch: another Kestrane is running (pid " + std::to_string(::getpid()) +
                             "); handing over and quitting (echoed)\nERROR launch: the running Kestrane (pid " +
                             std::to_string(::getpid()) + ") did not answer the reopen request at " + socket.string() +
                             "; quitting (echoed)\n");
    ::close(server);
}

TEST_F(StarterTest, TheFullProgramLivesWhereTheBuildAndTheInstallPutIt) {
    // Two steps up from the starter, then down again: "/usr/bin/kestrane" gives "/usr", and
    // "libexec/kestrane/kestrane" is added. The prefix is free, as the next line shows.
    EXPECT_EQ(Starter::programBeside("/usr/bin/kestrane"), fs::path("/usr/libexec/kestrane/kestrane"));
    EXPECT_EQ(Starter::programBeside("/opt/k/bin/kestrane"), fs::path("/opt/k/libexec/kestrane/kestrane"));
}

// The autostart entry and the desktop's keybindings run the starter, not the full program.
TEST_F(StarterTest, TheFullProgramNamesTheStarterBesideItAsTheCommand) {
    const fs::path program = temp / "prefix/libexec/kestrane/kestrane";
    const fs::path starter = temp / "prefix/bin/kestrane";
    // Both files exist from here on but are not executable yet, which lets the permission be
    // tested apart from existence.
    for (const auto& file : {program, starter}) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#!/bin/sh\n";
    }
    fs::permissions(program, fs::perms::owner_all);
    // Not runnable: no starter.
    EXPECT_EQ(Program::command(program), program);
    fs::permissions(starter, fs::perms::owner_all);
    // With the permission set, the same call now gives the starter, as a resolved path, hence
    // canonical().
    EXPECT_EQ(Program::command(program), fs::canonical(starter));
    // Where the build puts the two.
    const fs::path built = temp / "build/libexec/kestrane/kestrane";
    // The build tree keeps the starter in "Kestrane" where an installation has "bin"; the full
    // program's place under the prefix is the same in both.
    const fs::path builtStarter = temp / "build/Kestrane/kestrane";
    for (const auto& file : {built, builtStarter}) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#!/bin/sh\n";
        fs::permissions(file, fs::perms::owner_all);
    }
    EXPECT_EQ(Program::command(built), fs::canonical(builtStarter));
    // A program with no starter beside it is its own command (a test, a copy run by hand).
    EXPECT_EQ(Program::command(temp / "elsewhere/kestrane"), temp / "elsewhere/kestrane");
}

}  // namespace
