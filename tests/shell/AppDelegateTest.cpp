/*
 * Drives the application delegate inside the test process: builds it from a temporary home, the
 * words of a command line and a set of options, then calls its entry points directly. The
 * decisions that need no window, such as reading arguments, dating the log-in or picking a
 * language, are checked by tables of cases. The rest is asynchronous, so those tests launch first,
 * take the coordinator only after that, and run the event loop until the launcher, the settings or
 * the bus reaches the expected state. Environment variables, the window icon and signal delivery
 * are shared by the whole process, so tests set them up for themselves.
 */
#include "Kestrane/shell/AppDelegate.h"
#include "Kestrane/shell/CommandLine.h"
#include "Kestrane/shell/Version.h"
#include "session/LogInTime.h"
#include "windowing/X11Display.h"

#include "Kestrane/triggers/GestureHintView.h"
#include "KestraneCore/layout/LayoutEngine.h"
#include "ShellApplication.h"
#include "pinch/TouchpadStreams.h"
#include "support/PrivateBusConfiguration.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "support/TimerEvents.h"
#include "support/XSession.h"
#include "workspace/PrivateBus.h"

#include <QAction>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QProcess>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <utmpx.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>

using namespace kestrane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The arguments stand in for the command line, so cases can share one folder and differ only in
// the words they pass.
UserDefaults defaultsWith(const test::TemporaryDirectory& folder, const std::vector<std::string>& arguments) {
    return UserDefaults(folder.path(), "Kestrane", arguments);
}

// A temporary home with one app bundle, for the delegate's start-up and its way out in this
// process.
class AppDelegateTest : public ::testing::Test {
protected:
    // The home and XDG paths all point below the temporary folder, so a scan finds the one bundle
    // made here and not the applications of whoever runs the tests. The share folder named as
    // XDG_DATA_DIRS is not created by the fixture.
    AppDelegateTest()
        : home_("HOME", (temp / "home").string()),
          data_("XDG_DATA_HOME", (temp / "home/.local/share").string()),
          dataDirs_("XDG_DATA_DIRS", (temp / "share").string()),
          config_("XDG_CONFIG_HOME", (temp / "home/.config").string()),
          cache_("XDG_CACHE_HOME", (temp / "home/.cache").string()) {
        // Windows, icons and the event loop need an application object before a delegate is built.
        // Some tests call this again, so it has to bear repetition.
        test::ensureShellApplication();
        fs::create_directories(temp / "home/Applications/Alpha.app/Contents");
        // This is the single app that the layout test later waits for as exactly one record; a
        // second bundle here would keep that wait from ending.
        test::writeFile(temp / "home/Applications/Alpha.app/Contents/Info.plist",
                        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                        "<string>org.example.alpha</string></dict></plist>\n");
    }

    // Builds fresh options on each call, so a test can change its copy, as the touchpad and bus
    // tests do, without touching another's. The instance folder lies in the temporary home, which
    // keeps the claim apart from a copy running on the same desktop.
    AppDelegate::Options options() const {
        AppDelegate::Options options;
        options.instanceFolder = temp / "run";
        options.locations = AppCoordinator::Locations{
            .layoutDirectory = temp / "home/.local/share/Kestrane",
            .iconDirectory = temp / "home/.cache/Kestrane/Icons",
            .usageFile = temp / "home/.local/share/Kestrane/usage.json",
            .home = temp / "home",
            .touchpads = {},
            .wallpaperCache = {},
        };
        // No log-in time is reported. With the machine's real one, a test run within 90 seconds of
        // logging in would count as a launch at log-in.
        options.logInDate = [] { return std::nullopt; };
        return options;
    }

    // Declared before the environment members because members are built in this order: their
    // initializers already use its path. Destruction runs the other way, so the folder outlives
    // them.
    test::TemporaryDirectory temp;
    test::ScopedEnvironment home_, data_, dataDirs_, config_, cache_;
};

TEST_F(AppDelegateTest, LaunchArgumentsAreReadAsTheDefaultsConvertThem) {
    const test::TemporaryDirectory folder;
    struct Case {
        std::vector<std::string> arguments;
        std::optional<pid_t> relaunchedFrom;
        bool hidden;
        std::optional<SettingsPane> pane;
    };
    // The number must be a positive process id: 0, -5 and text give nothing, and 99999999999, too
    // large for a 32-bit id, is refused instead of being cut down to some other process. Pane
    // names match by case, so "apps" is found and "Apps" is not. The hidden flag takes "1" as well
    // as "YES".
    const std::vector<Case> cases{
        // As the language restart passes them: the number and YES are text on the command line.
        {{"-KNStartHidden", "YES", "-KNRelaunchedFrom", "1234", "-KNShowSettingsPane", "apps"},
         1234,
         true,
         SettingsPane::apps},
        {{"-KNRelaunchedFrom", "0"}, std::nullopt, false, std::nullopt},
        {{"-KNRelaunchedFrom", "-5"}, std::nullopt, false, std::nullopt},
        {{"-KNRelaunchedFrom", "abc"}, std::nullopt, false, std::nullopt},
        {{"-KNRelaunchedFrom", "99999999999"}, std::nullopt, false, std::nullopt},
        {{"-KNStartHidden", "NO", "-KNShowSettingsPane", "Apps"}, std::nullopt, false, std::nullopt},
        {{"-KNStartHidden", "1", "-KNShowSettingsPane", "nothing"}, std::nullopt, true, std::nullopt},
        {{"-KNShowSettingsPane", "about"}, std::nullopt, false, SettingsPane::about},
        {{}, std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const UserDefaults defaults = defaultsWith(folder, c.arguments);
        // Arguments come in pairs of name and value, so a list that is not empty has a second word
        // to show.
        const std::string label = c.arguments.empty() ? "none" : c.arguments.front() + " " + c.arguments[1];
        EXPECT_EQ(AppDelegate::relaunchedFrom(defaults), c.relaunchedFrom) << label;
        EXPECT_EQ(AppDelegate::startsHidden(defaults), c.hidden) << label;
        EXPECT_EQ(AppDelegate::settingsPane(defaults), c.pane) << label;
    }
    EXPECT_TRUE(AppDelegate::launchedAsLoginItem(defaultsWith(folder, {"-KNLaunchedAsLoginItem", "YES"})));
    EXPECT_FALSE(AppDelegate::launchedAsLoginItem(defaultsWith(folder, {})));
}

TEST_F(AppDelegateTest, ALaunchCountsAsAtLogInForTheLoginItemOrWithin90SecondsOfLoggingIn) {
    // A fixed present keeps the ages exact, whatever the clock of the machine says.
    const Date now{std::chrono::seconds(1'800'000'000)};
    struct Case {
        bool loginItem;
        std::optional<std::chrono::seconds> ago;
        bool expected;
    };
    // The window includes 0 and excludes 90: an age of 89 s counts, 90 s does not. A log-in one
    // second in the future (-1 s) does not count either. The login item flag decides alone, even
    // with no known time or one 600 s old.
    const std::vector<Case> cases{
        {true, std::nullopt, true}, {false, std::nullopt, false}, {false, 0s, true},  {false, 89s, true},
        {false, 90s, false},        {false, -1s, false},          {true, 600s, true},
    };
    for (const auto& c : cases) {
        const std::optional<Date> logIn = c.ago ? std::optional<Date>(now - *c.ago) : std::nullopt;
        EXPECT_EQ(AppDelegate::launchedAtLogIn(c.loginItem, logIn, now), c.expected)
            << c.loginItem << " " << (c.ago ? c.ago->count() : -999);
    }
}

// Records are filtered first and the latest of the rest wins. For ada that leaves 1000 (:0), 3000
// (a terminal whose host is :1) and 2000 (console), so the answer is 3000, although her text
// console at 5000 and her ended session at 9500 are later.
TEST_F(AppDelegateTest, TheLogInRecordIsTheUsersLatestOnTheConsoleOrAnXDisplay) {
    test::TemporaryDirectory folder;
    const fs::path file = folder / "utmp";
    const auto entry = [](short type, const char* user, const char* line, const char* host, long seconds) {
        // Zeroing the whole record matters because its raw bytes go to the file, and strncpy
        // leaves a text unterminated when it fills the field.
        utmpx record{};
        record.ut_type = type;
        std::strncpy(record.ut_user, user, sizeof record.ut_user);
        std::strncpy(record.ut_line, line, sizeof record.ut_line);
        std::strncpy(record.ut_host, host, sizeof record.ut_host);
        // The field is narrower than long on some platforms, so the cast takes the field's own
        // type.
        record.ut_tv.tv_sec = static_cast<decltype(record.ut_tv.tv_sec)>(seconds);
        return record;
    };
    const std::vector<utmpx> records{
        entry(USER_PROCESS, "ada", "tty2", "", 5000),  // a text console: not graphical
        entry(USER_PROCESS, "ada", ":0", ":0", 1000),
        entry(USER_PROCESS, "ada", "pts/1", ":1", 3000),  // a terminal on an X display
        entry(USER_PROCESS, "bob", ":1", ":1", 9000),     // someone else
        entry(DEAD_PROCESS, "ada", ":2", ":2", 9500),     // a session that ended
        entry(USER_PROCESS, "ada", "console", "", 2000),
    };
    {
        // The inner scope closes the stream, so the records are on disk before the lookups read
        // the file.
        std::ofstream out(file, std::ios::binary);
        for (const auto& record : records) out.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
    EXPECT_EQ(LogInTime::utmpxLogInDate("ada", file.string()), Date(std::chrono::seconds(3000)));
    EXPECT_EQ(LogInTime::utmpxLogInDate("bob", file.string()), Date(std::chrono::seconds(9000)));
    EXPECT_EQ(LogInTime::utmpxLogInDate("eve", file.string()), std::nullopt);
    // A file that cannot be opened gives the same empty answer as a user without records.
    EXPECT_EQ(LogInTime::utmpxLogInDate("ada", (folder / "missing").string()), std::nullopt);
}

TEST_F(AppDelegateTest, TheSessionStartComesFromLogind) {
    test::ensureShellApplication();
    test::PrivateBus bus;
    if (bus.address().isEmpty()) GTEST_SKIP() << "needs dbus-daemon for a bus of the test's own";
    // The fake stands at the "auto" session path, so the lookup without a session id must ask
    // there to be answered. A property read returns a variant, hence the QDBusVariant around the
    // 64-bit count of microseconds.
    test::FakeService logind(
        bus.address(), QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
        [](const QDBusMessage& call) {
            if (call.member() != QStringLiteral("Get")) return call.createErrorReply("x.No", "no");
            return call.createReply(QVariant::fromValue(QDBusVariant(qulonglong(1'700'000'000'123'456))));
        });
    ASSERT_TRUE(logind.isRegistered());
    const QDBusConnection connection = bus.connect(QStringLiteral("delegate-logind"));
    EXPECT_EQ(LogInTime::logindSessionStart(connection, std::nullopt),
              Date(std::chrono::microseconds(1'700'000'000'123'456)));
    // One call is enough for the answer, and its arguments show which property of which interface
    // was asked for.
    ASSERT_EQ(logind.calls().size(), 1u);
    EXPECT_EQ(logind.calls().front().arguments,
              (QVariantList{QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Timestamp")}));
    // No logind on a bus: nothing, and the utmpx records decide.
    const QDBusConnection none = bus.connect(QStringLiteral("delegate-none"));
    EXPECT_EQ(LogInTime::logindSessionStart(none, std::string("c7")), std::nullopt);
}

TEST_F(AppDelegateTest, TheInterfaceLanguageIsTheFirstPreferredOneItIsTranslatedInto) {
    // A region without its own translation falls back to the bare language: "de-CH" is not on
    // offer, "de" is, and it wins over the later "fr".
    EXPECT_EQ(AppDelegate::localization({"de-CH", "fr"}, {"en", "de", "fr"}), "de");
    // An exact match comes before the bare language, so "pt-BR" is chosen although "pt" is offered
    // too.
    EXPECT_EQ(AppDelegate::localization({"pt-BR"}, {"en", "pt-BR", "pt"}), "pt-BR");
    EXPECT_EQ(AppDelegate::localization({"ja", "fr"}, {"en", "fr"}), "fr");
    EXPECT_EQ(AppDelegate::localization({"ja"}, {"en"}), "en");
    // With no preference at all, as with none that matches, English is the answer.
    EXPECT_EQ(AppDelegate::localization({}, {"en"}), "en");
    // The eleven interface languages, as a session names them.
    struct Case {
        std::vector<std::string> preferred;
        const char* expected;
    };
    // Chinese is chosen by script: TW and HK lead to Hant, CN and a bare "zh" to Hans. "pt-PT"
    // takes the Brazilian text, a sibling region and not a bare language. The order of preference
    // holds, so "en-GB" before "de" stays English and "nl" is passed over for "fr-CA".
    const Case cases[] = {
        {{"zh-TW"}, "zh-Hant"}, {{"zh-HK"}, "zh-Hant"}, {{"zh-CN"}, "zh-Hans"},  {{"zh"}, "zh-Hans"},
        {{"pt-PT"}, "pt-BR"},   {{"de-AT"}, "de"},      {{"en-GB", "de"}, "en"}, {{"nl", "fr-CA"}, "fr"},
        {{"sv"}, "en"},         {{"ja-JP"}, "ja"},      {{"ko-KR"}, "ko"},       {{"ru"}, "ru"},
    };
    for (const auto& c : cases) {
        // Called without a list of translations, the function uses its own built-in one, which is
        // what these cases test.
        EXPECT_EQ(AppDelegate::localization(c.preferred), c.expected) << c.preferred.front();
    }
}

TEST_F(AppDelegateTest, AProcessThatEndedIsNotRunningEvenBeforeItIsCollected) {
    EXPECT_TRUE(AppDelegate::isRunning(::getpid()));
    // To kill(), 0 and -1 mean groups of processes and not one process, so a probe by signal could
    // succeed for them; they must be turned away as ids.
    EXPECT_FALSE(AppDelegate::isRunning(0));
    EXPECT_FALSE(AppDelegate::isRunning(-1));
    const pid_t child = ::fork();
    // The child leaves by _exit so that it runs none of the exit handlers it inherited from the
    // test runner and flushes none of its buffers.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    // Ended, not yet collected: a zombie.
    ASSERT_TRUE(test::waitForZombie(child));
    // A zombie still holds its process id and accepts signal 0, so a probe by signal alone would
    // take it for running.
    EXPECT_FALSE(AppDelegate::isRunning(child));
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(AppDelegate::isRunning(child));
}

TEST_F(AppDelegateTest, WithoutADisplayItSaysWhatToSet) {
    test::ensureShellApplication();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // The running application chose its platform when it was created, so this changes only what
    // the check reads. The check looks at the environment anew on each call, which lets one
    // process walk through three answers.
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_EQ(X11Display::problem(),
              "kestrane: no X display; set DISPLAY to the X server to show the launcher on (for example DISPLAY=:0)");
    qputenv("DISPLAY", "/nonexistent/socket:0");
    ASSERT_TRUE(X11Display::problem());
    EXPECT_TRUE(X11Display::problem()->starts_with("kestrane: cannot open the X display"));
    // The offscreen platform needs no X server, so the unusable DISPLAY still set here no longer
    // matters.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EXPECT_EQ(X11Display::problem(), std::nullopt);
    qputenv("QT_QPA_PLATFORM", platform);
    // qgetenv gives an empty array for an unset variable, so an empty value is put back by
    // unsetting it.
    if (display.isEmpty()) {
        qunsetenv("DISPLAY");
    } else {
        qputenv("DISPLAY", display);
    }
}

}  // namespace

namespace {

TEST_F(AppDelegateTest, StartsHiddenAnswersReopenAndSavesAnUnsavedLayoutOnTheWayOut) {
    AppDelegate delegate(UserDefaults(temp / "defaults", "Kestrane", {"-KNStartHidden", "YES"}), options());
    // Before launching there is no launcher to open, and the call has to bear that. It returns
    // false here and after launching alike, so the launcher's phase, not the result, tells whether
    // something happened.
    EXPECT_FALSE(delegate.applicationShouldHandleReopen());  // nothing to toggle yet
    delegate.applicationDidFinishLaunching();
    ASSERT_NE(delegate.coordinator(), nullptr);
    EXPECT_TRUE(delegate.instance().isClaimed());
    LauncherController& launcher = delegate.coordinator()->launcher();
    EXPECT_EQ(launcher.phase(), LauncherController::Phase::hidden);

    EXPECT_FALSE(delegate.applicationShouldHandleReopen());
    EXPECT_EQ(launcher.phase(), LauncherController::Phase::opening);
    // Heard before the keyboard arrived: the loss of an earlier presentation.
    delegate.applicationDidResignActive();
    EXPECT_EQ(launcher.phase(), LauncherController::Phase::opening);
    // Until the keyboard has arrived, a loss of focus counts as stale and is ignored. Only after
    // this wait does the same call close the launcher.
    ASSERT_TRUE(test::processEventsUntil([&] { return !launcher.focusLossIsStale(); }));
    delegate.applicationDidResignActive();
    EXPECT_EQ(launcher.phase(), LauncherController::Phase::closing);

    LayoutController& layout = delegate.coordinator()->layout();
    // The scan runs with the events: one record is the Alpha bundle, and the document needs a page
    // before there is something to hide.
    ASSERT_TRUE(
        test::processEventsUntil([&] { return layout.records().size() == 1 && !layout.document().pages.empty(); }));
    // A change not yet written when the end comes is written on the way out, at once.
    LayoutDocument hidden = layout.document();
    // The change is made on a copy, and the layout learns of it only through the commit.
    LayoutEngine::hide({layout.records().front().identity}, hidden, LayoutEngine::Capacity(35, 21));
    layout.commit(hidden, true);
    // The commit must still be waiting to be written, otherwise the check after termination would
    // prove nothing.
    ASSERT_TRUE(layout.hasUnsavedChanges());
    // No events run between this call and reading the file, so the write has to be finished when
    // it returns.
    delegate.applicationWillTerminate();
    EXPECT_FALSE(layout.hasUnsavedChanges());
    std::ifstream file(layout.store().fileURL());
    // With exceptions turned off, a broken file gives a discarded value, which the next line
    // reports as a test failure.
    const auto stored = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(stored["hidden"].size(), 1u);
}

// The main menu and the window icon are no part of the first frame: a start that shows the
// launcher builds and sets them after that frame is painted, and the menu's keys then work on
// the launcher window; a start that shows nothing has them at once.
TEST_F(AppDelegateTest, TheMainMenuAndWindowIconFollowTheFirstFrameAndTheMenusKeysReachTheLauncher) {
    // Collects the shortcuts of the launcher window's actions as portable text, which does not
    // change with the language. The set also keeps them sorted, as std::includes requires of both
    // ranges.
    const auto keys = [](AppDelegate& delegate) {
        std::set<QString> found;
        for (const QAction* action : delegate.coordinator()->launcher().window().actions())
            found.insert(action->shortcut().toString(QKeySequence::PortableText));
        return found;
    };
    const std::set<QString> menuKeys{QStringLiteral("Ctrl+,"), QStringLiteral("Ctrl+Q")};
    {
        // The window icon belongs to the application and outlives a delegate, so one set by an
        // earlier test would spoil the check for a null icon.
        QGuiApplication::setWindowIcon(QIcon());
        AppDelegate delegate(UserDefaults(temp / "defaults", "Kestrane", {}), options());
        delegate.applicationDidFinishLaunching();
        ASSERT_NE(delegate.coordinator(), nullptr);
        EXPECT_EQ(delegate.mainMenu(), nullptr);
        EXPECT_TRUE(QGuiApplication::windowIcon().isNull());
        LauncherController& launcher = delegate.coordinator()->launcher();
        std::optional<bool> menuAtFirstFrame, iconAtFirstFrame;
        // The handler already installed is kept and called after the new one has looked, so
        // whatever hangs on the first frame still runs, but only once the state at that moment is
        // recorded.
        auto painted = launcher.onFirstFramePainted;
        launcher.onFirstFramePainted = [&] {
            // The optional is filled once, so later calls cannot overwrite what held at the first
            // frame.
            if (!menuAtFirstFrame) menuAtFirstFrame = delegate.mainMenu() != nullptr;
            if (!iconAtFirstFrame) iconAtFirstFrame = !QGuiApplication::windowIcon().isNull();
            if (painted) painted();
        };
        ASSERT_TRUE(test::processEventsUntil([&] { return delegate.mainMenu() != nullptr; }));
        EXPECT_EQ(menuAtFirstFrame, std::optional<bool>(false));
        EXPECT_EQ(iconAtFirstFrame, std::optional<bool>(false));
        EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
        EXPECT_NE(launcher.phase(), LauncherController::Phase::hidden);
        std::set<QString> found = keys(delegate);
        // Tests for inclusion and not equality, since the window may carry other shortcuts besides
        // those of the menu.
        EXPECT_TRUE(std::includes(found.begin(), found.end(), menuKeys.begin(), menuKeys.end()));
        delegate.applicationWillTerminate();
    }
    QGuiApplication::setWindowIcon(QIcon());
    AppDelegate hidden(UserDefaults(temp / "defaults", "Kestrane", {"-KNStartHidden", "YES"}), options());
    hidden.applicationDidFinishLaunching();
    ASSERT_NE(hidden.coordinator(), nullptr);
    // No events have run since launching, so menu and icon must have been made within that call.
    EXPECT_NE(hidden.mainMenu(), nullptr);
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    std::set<QString> found = keys(hidden);
    EXPECT_TRUE(std::includes(found.begin(), found.end(), menuKeys.begin(), menuKeys.end()));
}

TEST_F(AppDelegateTest, ASecondStartNamingAPaneOpensTheSettingsThereAndAnythingElseReopens) {
    AppDelegate delegate(UserDefaults(temp / "defaults", "Kestrane", {"-KNStartHidden", "YES"}), options());
    delegate.applicationDidFinishLaunching();
    ASSERT_NE(delegate.coordinator(), nullptr);
    AppCoordinator& coordinator = *delegate.coordinator();
    EXPECT_FALSE(coordinator.settings().isVisible());
    EXPECT_TRUE(coordinator.hasSettingsWindow());

    // The words are those of the second start's command line. Naming a pane shows the settings and
    // leaves the launcher hidden.
    delegate.reopen({"-KNShowSettingsPane", "advanced"});
    EXPECT_TRUE(coordinator.settings().isVisible());
    EXPECT_EQ(coordinator.settingsModel().selectedPane(), SettingsPane::advanced);
    EXPECT_EQ(coordinator.launcher().phase(), LauncherController::Phase::hidden);
    // The language restart reopens the pane that is showing.
    const auto arguments = coordinator.relaunchArguments();
    // The pane stands last in the relaunch arguments, after its option.
    EXPECT_EQ(arguments.back(), "advanced");

    // A word that names no pane: the usual reopen, which opens the launcher.
    for (const auto& other : std::vector<std::vector<std::string>>{{"-KNShowSettingsPane", "Advanced"}, {}}) {
        // The launcher is hidden first and the wait lets it finish, so the opening phase seen
        // afterwards can come only from this reopen.
        coordinator.launcher().hide(false);
        test::processEventsUntil([&] { return coordinator.launcher().phase() == LauncherController::Phase::hidden; });
        delegate.reopen(other);
        EXPECT_EQ(coordinator.launcher().phase(), LauncherController::Phase::opening);
    }
    // "Advanced" names no pane because case counts, so the selection made before is left alone.
    EXPECT_EQ(coordinator.settingsModel().selectedPane(), SettingsPane::advanced);
    // The desktop's token of the second start, good or not, still reopens.
    for (const auto& token : std::vector<std::vector<std::string>>{
             {"-KNActivationToken", "gnome-shell-1-host-kestrane-0_TIME4242"}, {"-KNActivationToken", "a b"}}) {
        coordinator.launcher().hide(false);
        test::processEventsUntil([&] { return coordinator.launcher().phase() == LauncherController::Phase::hidden; });
        delegate.reopen(token);
        EXPECT_EQ(coordinator.launcher().phase(), LauncherController::Phase::opening);
    }
    // "Settings…" from a menu closes the launcher and shows the window.
    delegate.openSettings();
    EXPECT_EQ(coordinator.launcher().phase(), LauncherController::Phase::closing);
    EXPECT_TRUE(coordinator.settings().isVisible());
    coordinator.settings().window()->close();
    // With the settings closed the relaunch falls back to "general", even though "advanced" was
    // the last pane selected.
    EXPECT_EQ(coordinator.relaunchArguments().back(), "general");
}

TEST(AppCoordinatorRelaunch, TheNewCopyKeepsTheArgumentsItWasStartedWithButThoseOfOneStart) {
    // This tail is the same in all the cases. It ends with an option whose value, the pane, is
    // appended in the loop, and 42 is the process id passed to the call.
    const std::vector<std::string> added{"-KNStartHidden", "YES", "-KNRelaunchedFrom", "42", "-KNShowSettingsPane"};
    struct Case {
        std::vector<std::string> startedWith;
        std::vector<std::string> kept;
    };
    // The list is read in pairs. From "-KNRelaunchedFrom 7 -rows 4 -KNShowSettingsPane general"
    // the first and third pair go, and "-rows 4" stays. Dropping words by name alone would tear
    // "-KNStartHidden" out of the pair where it is the value of "-languageOverride" and shift what
    // follows.
    const std::vector<Case> cases{
        {{}, {}},
        {{"-KNDebugLog", "YES"}, {"-KNDebugLog", "YES"}},
        {{"-KNDebugLog", "YES", "-columns", "8", "-platform", "xcb"},
         {"-KNDebugLog", "YES", "-columns", "8", "-platform", "xcb"}},
        // Those of one start go, wherever they stand, with their values.
        {{"-KNShowSettingsPane", "apps", "-KNDebugLog", "YES", "-KNStartHidden", "NO"}, {"-KNDebugLog", "YES"}},
        {{"-KNRelaunchedFrom", "7", "-rows", "4", "-KNShowSettingsPane", "general"}, {"-rows", "4"}},
        // A value that reads like one of them is a value.
        {{"-languageOverride", "-KNStartHidden", "-KNDebugLog", "YES"},
         {"-languageOverride", "-KNStartHidden", "-KNDebugLog", "YES"}},
    };
    for (const Case& c : cases) {
        auto expected = c.kept;
        expected.insert(expected.end(), added.begin(), added.end());
        expected.emplace_back("about");
        EXPECT_EQ(AppCoordinator::relaunchArguments(c.startedWith, 42, SettingsPane::about), expected);
    }
}

// touchégg runs with a four-finger pinch bound and the pinch listens to a touchpad: the launch
// shows the gesture hint instead of the launcher.
TEST_F(AppDelegateTest, ALaunchWithAGestureProgramCompetingShowsTheGestureHintNotTheLauncher) {
    test::writeFile(temp / "home/.config/touchegg/touchegg.conf",
                    R"(<touchégg><application name="All"><gesture type="PINCH" fingers="4" direction="IN">)"
                    R"(<action type="SHOW_DESKTOP"/></gesture></application></touchégg>)");
    const fs::path program = temp / "bin/touchegg";
    fs::create_directories(program.parent_path());
    // The kernel names a process after the file it runs, so a copy of sleep called touchegg passes
    // for the gesture program without that being installed. Its 600 seconds outlast the test.
    fs::copy_file("/bin/sleep", program);
    test::ChildProcess touchegg;
    ASSERT_TRUE(touchegg.start({program.string(), "600"}, {}));
    const fs::path comm = "/proc/" + std::to_string(touchegg.pid()) + "/comm";
    // Until the child has replaced itself with the program, its name is still that of the test. A
    // delegate launched sooner could look and find no competitor. The kernel ends the name with a
    // newline.
    ASSERT_TRUE(test::processEventsUntil([&] { return test::readFile(comm) == "touchegg\n"; }));
    // One device is added before the launch, and the count of 1 in the pinch's status below is
    // that device. Without a touchpad the pinch would have nothing to listen to.
    auto touchpads = std::make_shared<test::PipeDevices>();
    touchpads->add();
    AppDelegate::Options competing = options();
    competing.locations.touchpads = touchpads;

    AppDelegate delegate(UserDefaults(temp / "defaults", "Kestrane", {}), competing);
    delegate.applicationDidFinishLaunching();
    ASSERT_NE(delegate.coordinator(), nullptr);
    AppCoordinator& coordinator = *delegate.coordinator();
    EXPECT_EQ(coordinator.pinch().status(), PinchTrigger::Status::running(1));
    GestureHintController& hint = coordinator.triggers().gestureHint();
    // The hint comes with the events and not within the launch call; only once it is there does a
    // hidden launcher show that it was replaced and not just late.
    ASSERT_TRUE(test::processEventsUntil([&] { return hint.isShown(); }));
    EXPECT_EQ(coordinator.launcher().phase(), LauncherController::Phase::hidden);
    EXPECT_FALSE(coordinator.launcher().window().isVisible());
    hint.view()->close();
}

TEST_F(AppDelegateTest, TerminationSignalsReachTheEventLoop) {
    AppDelegate delegate(UserDefaults(temp / "defaults", "Kestrane", {}), options());
    std::vector<int> received;
    // Set before the signals are raised, this handler only notes the numbers. The delegate is
    // never launched here, so the watch works without a coordinator.
    delegate.onSignal = [&](int number) { received.push_back(number); };
    // Must come before the signals are raised: by default SIGTERM and SIGINT end the process, and
    // the tests with it.
    delegate.watchSignals();
    ::raise(SIGTERM);
    ::raise(SIGINT);
    // Nothing happens inside the handler: the numbers arrive with the events.
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(test::processEventsUntil([&] { return received.size() == 2; }));
    // The order is kept too: SIGTERM was raised first and is heard first.
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
}

}  // namespace

TEST(CommandLineTest, AnswersHelpAndVersionAndRefusesWhatNobodyKnows) {
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string text;  // a refusal's line; help and version are checked below
    };
    // A single dash is required for the KN options, while Qt's take one or two. A known option
    // swallows the next word, so "-KNDebugLog --help" runs. Text that is not UTF-8 is refused even
    // when help is asked for. In the refusal only the bad bytes are escaped: in "-\xC3\xA9t\xC3"
    // the first two form a letter and stay, while the last C3 starts a character that never ends
    // and is spelled out.
    const std::vector<Case> cases{
        {{}, Action::run, ""},
        {{"-KNStartHidden", "YES", "-KNDebugLog", "YES"}, Action::run, ""},
        {{"-AppleLanguages", "(de)"}, Action::run, ""},
        // Qt's own, in each form Qt takes.
        {{"-platform", "offscreen", "--style", "fusion", "-style=fusion", "-reverse", "--nograb"}, Action::run, ""},
        {{"--help"}, Action::help, ""},
        {{"-h"}, Action::help, ""},
        {{"-KNStartHidden", "YES", "--version"}, Action::version, ""},
        {{"--bogus"}, Action::refuse, "kestrane: unknown option “--bogus”; kestrane --help lists the options\n"},
        {{"--help=me"}, Action::refuse, "kestrane: unknown option “--help=me”; kestrane --help lists the options\n"},
        {{"-9"}, Action::refuse, "kestrane: unknown option “-9”; kestrane --help lists the options\n"},
        {{"--KNStartHidden", "YES"},
         Action::refuse,
         "kestrane: unknown option “--KNStartHidden”; kestrane --help lists the options\n"},
        {{"-KNStartHidden"}, Action::refuse, "kestrane: option “-KNStartHidden” needs a value\n"},
        {{"--platform"}, Action::refuse, "kestrane: option “--platform” needs a value\n"},
        {{"Files.desktop"},
         Action::refuse,
         "kestrane: unexpected argument “Files.desktop”; kestrane --help lists the options\n"},
        {{"-"}, Action::refuse, "kestrane: unexpected argument “-”; kestrane --help lists the options\n"},
        {{"--"}, Action::refuse, "kestrane: unexpected argument “--”; kestrane --help lists the options\n"},
        // A value is never taken for an option, even one that looks like it.
        {{"-KNDebugLog", "--help"}, Action::run, ""},
        // Bytes that are no text, in a value or a name, before or after help: refused, shown.
        {{"-KNStartHidden", "Y\xFF\xFEs"}, Action::refuse, "kestrane: argument “Y\\xFF\\xFEs” is not UTF-8 text\n"},
        {{"-\xC3\xA9t\xC3", "1", "--help"}, Action::refuse, "kestrane: argument “-\xC3\xA9t\\xC3” is not UTF-8 text\n"},
        {{"--help", "-KNStartHidden", "\xE6\x97"},
         Action::refuse,
         "kestrane: argument “\\xE6\\x97” is not UTF-8 text\n"},
        // Text in any script is no fault.
        {{"-languageOverride", "\xE6\x97\xA5\xE6\x9C\xAC"}, Action::run, ""},
    };
    for (const Case& c : cases) {
        std::string written;
        for (const auto& argument : c.arguments) written += argument + " ";
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << written;
        // Help and version are left out because the table holds no text for them.
        if (c.action == Action::refuse || c.action == Action::run) {
            EXPECT_EQ(line.text, c.text) << written;
        }
    }
    const std::string help = CommandLine::parse({"--help"}).text;
    EXPECT_TRUE(help.starts_with("Usage: kestrane [--help] [--version] [-Name value …]\n")) << help;
    EXPECT_NE(help.find("-KNStartHidden YES"), std::string::npos) << help;
    const std::string version = CommandLine::parse({"--version"}).text;
    // The macro is a string literal, joined with its neighbours into "Kestrane ", the version and
    // " (".
    EXPECT_TRUE(version.starts_with("Kestrane " KESTRANE_VERSION " (")) << version;
    // A build number, never the "?" of a build that knows none.
    EXPECT_EQ(version.find('?'), std::string::npos) << version;
    EXPECT_TRUE(version.ends_with(")\n")) << version;
}

// A dbus-daemon of the test's own at a fixed socket, so that it can be stopped and started
// again there, as a session bus that drops its clients.
class RestartableBus {
public:
    // The daemon's configuration and the address for clients are made from the same socket path,
    // so a client finds the restarted daemon where the first one was.
    explicit RestartableBus(const fs::path& socket)
        : configuration_("unix:path=" + socket.string()), address_("unix:path=" + socket.string()) {}
    // Runs before the members go, so the daemon has been stopped while its configuration and
    // process object still exist.
    ~RestartableBus() { stop(); }

    // Returns false when the daemon is not installed, does not start within 5 seconds, or prints
    // no address in up to 100 waits of 100 ms, about 10 seconds. The printed line is used only as
    // the sign that it accepts clients.
    bool start() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) return false;
        process_.start(daemon, {QString::fromStdString(configuration_.argument()), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address")});
        if (!process_.waitForStarted(5000)) return false;
        for (int i = 0; i < 100 && !process_.canReadLine(); ++i) process_.waitForReadyRead(100);
        return process_.canReadLine();
    }
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        // A kill gives the daemon no chance to say goodbye, so clients see a dropped connection.
        // Waiting for its end matters because a QProcess cannot be started again while it is
        // running.
        process_.kill();
        process_.waitForFinished(5000);
    }
    QString address() const { return QString::fromStdString(address_); }

private:
    test::PrivateBusConfiguration configuration_;
    std::string address_;
    QProcess process_;
};

TEST_F(AppDelegateTest, TheQuickListGoesBackOnTheBusWhenTheConnectionIsLost) {
    RestartableBus bus(temp / "bus");
    if (!bus.start()) GTEST_SKIP() << "needs dbus-daemon for a bus of the test's own";
    AppDelegate::Options withBus = options();
    std::vector<QString> names;
    // Qt keeps connections by name and hands back the old one for a name it knows, so a lost
    // connection can be replaced only under a new name. The list also tells the test how often the
    // delegate has asked.
    withBus.sessionBus = [&](int connection) {
        names.push_back(QStringLiteral("quicklist-%1").arg(connection));
        return QDBusConnection::connectToBus(bus.address(), names.back());
    };
    {
        AppDelegate delegate(UserDefaults(temp / "defaults", "Kestrane", {"-KNStartHidden", "YES"}), withBus);
        delegate.applicationDidFinishLaunching();
        ASSERT_NE(delegate.quicklist(), nullptr);
        ASSERT_EQ(names.size(), 1u);
        {
            // While the bus stands nothing asks after it: a hidden copy is not woken for it.
            test::processEventsUntil([] { return false; }, 1s);
            test::TimerEvents timers;
            // The wait is a quarter longer than the check interval, so a check repeated at that
            // interval would fire at least once and be counted.
            test::processEventsUntil([] { return false; }, AppDelegate::busCheck * 5 / 4);
            EXPECT_EQ(timers.count(), 0) << timers.receivers();
        }

        // The bus goes away and comes back (a daemon restarted, or one that dropped us).
        bus.stop();
        // Qt notices the loss while events run. The daemon returns only after that, so the
        // delegate has really lost its connection.
        ASSERT_TRUE(test::processEventsUntil([&] { return !QDBusConnection(names.front()).isConnected(); }, 10s));
        ASSERT_TRUE(bus.start());
        // The delegate may need more than one attempt, so the count is a lower bound and the
        // newest name is the one examined.
        ASSERT_TRUE(test::processEventsUntil(
            [&] {
                return delegate.quicklist() != nullptr && names.size() >= 2 &&
                       QDBusConnection(names.back()).isConnected();
            },
            10s));

        // The reader has a connection of its own, so the call travels over the restarted bus. It
        // addresses the delegate's unique bus name, which shows that the list is served by the new
        // connection.
        QDBusConnection reader = QDBusConnection::connectToBus(bus.address(), QStringLiteral("quicklist-reader"));
        QDBusMessage call = QDBusMessage::createMethodCall(
            QDBusConnection(names.back()).baseService(), QStringLiteral("/org/kestrane/Kestrane/quicklist"),
            QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
        // Asks for the menu from its root, 0, to unlimited depth, -1, with an empty list of
        // property names to get them all.
        call << 0 << -1 << QStringList();
        // The delegate that must answer lives in this same thread. Blocking without running events
        // would leave the call unanswered until its 5 seconds were over.
        const QDBusMessage reply = reader.call(call, QDBus::BlockWithGui, 5000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    // Named connections stay in Qt's own table until they are dropped. This waits until the
    // delegate is gone and comes before the bus is stopped.
    QDBusConnection::disconnectFromBus(QStringLiteral("quicklist-reader"));
    for (const QString& name : names) QDBusConnection::disconnectFromBus(name);
}
