#pragma once

#include "Kestrane/common/InterfaceLanguage.h"
#include "Kestrane/common/SettingsPane.h"
#include "Kestrane/shell/AppCoordinator.h"
#include "Kestrane/shell/SingleInstance.h"
#include "desktop/BusDisconnection.h"
#include "desktop/DBusMenuExporter.h"
#include "desktop/LauncherEntry.h"
#include "foundation/UserDefaults.h"
#include "session/LogInTime.h"
#include "session/LoginItem.h"

#include <QDBusConnection>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// The application's delegate: it finishes launching (one copy per user, a launch at log-in
// recognised, the coordinator made and started, the first thing shown chosen), answers a
// reopen (a second start of `kestrane`) by toggling the launcher, and saves on the way out,
// whether the user quits, the session ends or SIGTERM or SIGINT arrives.
//
// Launch arguments, read through the user defaults (so "-Key value" pairs, converted as the
// defaults convert them):
// - "-KNRelaunchedFrom <pid>": wait up to 5 s for that process to exit first;
// - "-KNShowSettingsPane <pane>": open the settings on that pane at the end of start-up;
// - "-KNStartHidden YES": show nothing at the end of start-up;
// - "-KNLaunchedAsLoginItem YES": the autostart entry's mark of a launch at log-in.
// Main thread only.
class AppDelegate final : public QObject {
public:
    struct Options {
        // Where the single-instance lock and socket live.
        std::filesystem::path instanceFolder = SingleInstance::defaultFolder();
        AppCoordinator::Locations locations = AppCoordinator::Locations::standard();
        // When the user's graphical session began; by default logind's, else utmpx's.
        std::function<std::optional<Date>()> logInDate = LogInTime::consoleLogInDate;
        // The session bus the quick list goes on: the first connection (0), then a new one
        // each time it was lost.
        std::function<QDBusConnection(int connection)> sessionBus = connectSessionBus;
        // The desktop's startup id or activation token of this start (ActivationToken), handed
        // to the running copy with the reopen request.
        std::optional<std::string> activationToken;
    };

    // The autostart entry's mark, as the defaults read it (without its dash).
    static constexpr const char* loginItemArgument = LoginItem::launchArgument + 1;
    // Launched this soon after logging in, it counts as launched at log-in.
    static constexpr std::chrono::seconds logInWindow{90};
    // A relaunched copy waits this long at most for the copy that started it, polling.
    static constexpr std::chrono::milliseconds relaunchWait{5000};
    static constexpr std::chrono::milliseconds relaunchPoll{50};
    // How long a quick list whose bus is gone waits before connecting again, while it is gone.
    static constexpr std::chrono::milliseconds busCheck{2000};

    AppDelegate(UserDefaults defaults, Options options, QObject* parent = nullptr);
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The entry point: the application object, this delegate and the event loop. Without an X
    // display it says so in one line and returns 1.
    static int main(int argc, char** argv);

    // Application events

    void applicationDidFinishLaunching();
    // Toggles the launcher; always false (nothing more to do).
    bool applicationShouldHandleReopen();
    // A second start handed over its launch arguments: the settings on the pane that
    // "-KNShowSettingsPane" names, else the usual reopen.
    void reopen(const std::vector<std::string>& arguments);
    // The launch another start answers: its time goes with the next keyboard request and its
    // name onto the launcher window, which then shows or hides.
    void useActivationToken(const std::string& token);
    void applicationDidResignActive();
    void applicationWillTerminate();
    void openSettings();
    // The Dock menu: the coordinator's app entries, then "Settings…".
    std::unique_ptr<QMenu> applicationDockMenu();

    AppCoordinator* coordinator() const { return coordinator_.get(); }
    SingleInstance& instance() { return instance_; }
    // The quick list on the bus, while it is there.
    const DBusMenuExporter* quicklist() const { return quicklist_.get(); }
    static QDBusConnection connectSessionBus(int connection);
    const UserDefaults& defaults() const { return defaults_; }
    // Built once the first frame is out, or at once when the start shows no launcher.
    const QMenuBar* mainMenu() const { return mainMenu_.get(); }

    // Launch arguments and the log-in test

    // A process id above 0 that fits a pid; none otherwise.
    static std::optional<pid_t> relaunchedFrom(const UserDefaults& defaults);
    static std::optional<SettingsPane> settingsPane(const UserDefaults& defaults);
    static bool startsHidden(const UserDefaults& defaults);
    static bool launchedAsLoginItem(const UserDefaults& defaults);
    static bool launchedAtLogIn(bool asLoginItem, std::optional<Date> logIn, Date now);
    static bool isRunning(pid_t pid);
    // The interface's language: the first preferred language it is translated into.
    static std::string localization(const std::vector<std::string>& preferred,
                                    const std::vector<std::string>& available = InterfaceLanguage::available());
    static std::vector<std::string> preferredLanguages(const UserDefaults& defaults);

    // SIGTERM and SIGINT reach the event loop through a pipe; `onSignal` quits.
    void watchSignals();
    std::function<void(int)> onSignal;

private:
    void finishLaunching(bool atLogin);
    void waitForExit(pid_t pid, std::chrono::steady_clock::time_point deadline, std::function<void()> then);
    bool handOverToRunningInstance();
    std::unique_ptr<QMenuBar> makeMainMenu();
    // The main menu and its commands' keys on the launcher window, once.
    void buildMainMenu();
    // What the first frame does without: the main menu and the window icon.
    void finishAfterFirstFrame();
    void terminate();
    // The dock menu on the bus for docks and task bars (the launcher entry's quick list).
    void exportQuicklist();
    // Puts the quick list on a new connection when the bus dropped the old one.
    void checkQuicklistBus();
    void refreshQuicklist();

    UserDefaults defaults_;
    Options options_;
    SingleInstance instance_;
    std::unique_ptr<QMenuBar> mainMenu_;
    std::unique_ptr<QSocketNotifier> signals_;
    bool wasActive_ = false;
    std::unique_ptr<DBusMenuExporter> quicklist_;
    std::unique_ptr<LauncherEntry> launcherEntry_;
    // The menu whose items the quick list's clicks run.
    std::unique_ptr<QMenu> quicklistMenu_;
    bool quicklistRefreshPending_ = false;
    QDBusConnection quicklistBus_{QString()};
    int busConnections_ = 0;
    bool busLost_ = false;
    // Hears when the quick list's connection is lost; the timer runs only while it is.
    std::unique_ptr<BusDisconnection> busDisconnection_;
    QTimer busWatch_;
    // Last: destroyed first, before the instance lock is let go.
    std::unique_ptr<AppCoordinator> coordinator_;
};

}  // namespace kestrane
