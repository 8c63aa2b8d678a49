#include "Kestrane/shell/AppDelegate.h"
#include "Kestrane/common/ControlStyle.h"
#include "Kestrane/common/InterfaceLanguage.h"
#include "Kestrane/common/MainThread.h"
#include "Kestrane/shell/ActivationToken.h"
#include "windowing/X11StartupNotification.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/Program.h"
#include "Kestrane/common/StartupTrace.h"
#include "Kestrane/shell/CommandLine.h"
#include "Kestrane/shell/Version.h"
#include "KestraneCore/text/PreferredLanguages.h"
#include "session/LogInTime.h"
#include "windowing/X11Display.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFontDatabase>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QSessionManager>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>

namespace kestrane {

namespace {

// The write end of the pipe the signal handler writes to; the read end wakes the event loop.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int number) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

AppDelegate::AppDelegate(UserDefaults defaults, Options options, QObject* parent)
    : QObject(parent),
      defaults_(std::move(defaults)),
      options_(std::move(options)),
      instance_(options_.instanceFolder) {
    instance_.onReopen = [this] { applicationShouldHandleReopen(); };
    instance_.onReopenWithArguments = [this](const std::vector<std::string>& arguments) { reopen(arguments); };
    busWatch_.setSingleShot(true);
    busWatch_.setInterval(busCheck);
    connect(&busWatch_, &QTimer::timeout, this, [this] { checkQuicklistBus(); });
}

AppDelegate::~AppDelegate() {
    // The coordinator, and all the work it started, goes before the lock is let go, so a new
    // copy never meets this one's work in progress.
    coordinator_.reset();
    if (signals_) {
        signals_.reset();
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
    }
}

// Entry point

int AppDelegate::main(int argc, char** argv) {
    StartupTrace::mark("main");
    // Qt's and its plugins' warnings belong in the log, with its prefix and level.
    Log::routeQtMessages();
    // Before the display: --help and --version answer anywhere, as command-line programs do.
    if (const int status = CommandLine::parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc)).print();
        status >= 0) {
        return status;
    }
    if (const auto problem = X11Display::problem()) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    // The launcher window needs X11 (XWayland on a Wayland desktop). Asked of Qt by argument,
    // not in the environment, which every app started from Kestrane would inherit (a Qt app on
    // a Wayland desktop forced onto XWayland).
    std::vector<char*> arguments(argv, argv + argc);
    static char platformOption[] = "-platform";
    static char xcb[] = "xcb";
    const bool platformGiven = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
        return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !platformGiven) {
        arguments.push_back(platformOption);
        arguments.push_back(xcb);
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // Qt takes the startup id out of the environment for its own first window.
    Options options;
    options.activationToken = ActivationToken::fromEnvironment();
    QApplication application(count, arguments.data());
    StartupTrace::mark("Qt application made");
    // Qt reads every installed font's details when the first text is laid out (the launcher's
    // search field): on another thread, while the rest starts.
    const auto fonts = std::async(std::launch::async, [] { (void)QFontDatabase::families(); });
    application.setDesktopFileName(QStringLiteral("kestrane"));
    // Controls that can be seen in dark as in light, before any window is made.
    ControlStyle::install();
    // Before any text is made: menus and windows take their words when they are built.
    InterfaceLanguage::install(localization(preferredLanguages(UserDefaults::standard())));
    StartupTrace::mark("translations installed");
    // No application display name: Qt would add it to every window's title ("Kestrane
    // Settings — Kestrane"). Each window names itself once.
    // The launcher lives on with no window shown.
    application.setQuitOnLastWindowClosed(false);
    // The autostart entry starts Kestrane at log-in; the session manager must never start a
    // second copy beside it.
    const auto neverRestart = [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); };
    QObject::connect(&application, &QGuiApplication::saveStateRequest, neverRestart);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, neverRestart);

    AppDelegate delegate(UserDefaults::standard(), std::move(options));
    delegate.watchSignals();
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &delegate,
                     [&delegate](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) delegate.wasActive_ = true;
                         if (state == Qt::ApplicationInactive && std::exchange(delegate.wasActive_, false)) {
                             delegate.applicationDidResignActive();
                         }
                     });
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    // 0 but for a start that could hand over to nobody.
    return application.exec();
}

void AppDelegate::watchSignals() {
    requireMainThread("AppDelegate");
    if (signals_) return;
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        Log::error(std::string("launch: cannot watch for signals: ") + std::strerror(errno));
        return;
    }
    signals_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(signals_.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(signalPipe[0], &byte, 1) == 1) {
            if (onSignal) {
                onSignal(byte);
            } else {
                Log::info(std::string("launch: ") + (byte == SIGINT ? "SIGINT" : "SIGTERM") + ", quitting");
                terminate();
            }
        }
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// Not quit(): Qt's quit first asks every window to close, and the launcher window never closes
// (a close request hides the launcher), so it would be refused while the launcher was ever shown.
void AppDelegate::terminate() { QCoreApplication::exit(0); }

// Start-up

void AppDelegate::applicationDidFinishLaunching() {
    requireMainThread("AppDelegate");
    StartupTrace::mark("event loop running");
    if (const auto pid = relaunchedFrom(defaults_); pid && isRunning(*pid)) {
        // Neither the log-in test nor the hand-over before the old copy is gone; once it is (or
        // after 5 s), another copy may hold the lock all the same, and then this one hands over.
        waitForExit(*pid, std::chrono::steady_clock::now() + relaunchWait, [this] {
            if (!handOverToRunningInstance()) finishLaunching(false);
        });
        return;
    }
    if (handOverToRunningInstance()) return;
    const auto logIn = options_.logInDate ? options_.logInDate() : std::nullopt;
    finishLaunching(launchedAtLogIn(launchedAsLoginItem(defaults_), logIn, std::chrono::system_clock::now()));
}

void AppDelegate::waitForExit(pid_t pid, std::chrono::steady_clock::time_point deadline, std::function<void()> then) {
    if (!isRunning(pid) || std::chrono::steady_clock::now() >= deadline) {
        then();
        return;
    }
    QTimer::singleShot(relaunchPoll, this, [this, pid, deadline, then = std::move(then)]() mutable {
        waitForExit(pid, deadline, std::move(then));
    });
}

bool AppDelegate::handOverToRunningInstance() {
    if (instance_.claim()) return false;
    if (!instance_.isHeldByAnother()) {
        // No lock can be made here at all (an unwritable folder, one of another user's): this
        // copy runs, but nothing keeps a second one away, and the user should know.
        const std::string message = "launch: cannot take the single-instance lock " + instance_.lockFile().string() +
                                    " (" + instance_.problem() + "); running without it";
        Log::error(message);
        std::fprintf(stderr, "kestrane: %s\n", message.c_str());
        return false;
    }
    const auto holder = instance_.holder();
    const std::string pid = holder ? std::to_string(*holder) : std::string("unknown");
    Log::info("launch: another Kestrane is running (pid " + pid + "); handing over and quitting");
    std::vector<std::string> handed = UserDefaults::processArguments();
    if (options_.activationToken) {
        handed.push_back(std::string("-") + ActivationToken::argument);
        handed.push_back(*options_.activationToken);
    }
    if (!instance_.askToReopen(handed).reopened) {
        // The copy holding the lock cannot be reached; quitting with 0 would pass for a hand-over.
        const std::string message = "launch: the running Kestrane (pid " + pid +
                                    ") did not answer the reopen request at " + instance_.socketFile().string() +
                                    "; quitting";
        Log::error(message);
        std::fprintf(stderr, "kestrane: %s\n", message.c_str());
        QTimer::singleShot(0, this, [] { QCoreApplication::exit(1); });
        return true;
    }
    QTimer::singleShot(0, this, [this] { terminate(); });
    return true;
}

void AppDelegate::finishLaunching(bool atLogin) {
    // The apps' names and the search follow the languages the interface comes from.
    PreferredLanguages::choose(preferredLanguages(defaults_));
    const std::string language = InterfaceLanguage::current();
    Log::info("launch: localization " + language);
    coordinator_ = std::make_unique<AppCoordinator>(options_.locations, Preferences::shared());
    StartupTrace::mark("coordinator made");
    const auto pane = settingsPane(defaults_);
    if (!pane && !atLogin && !startsHidden(defaults_)) {
        // What the launcher will open over is taken while the rest of the start goes on; the
        // window icon is no part of the first frame.
        coordinator_->launcher().prepareToShow();
        coordinator_->holdWindowIcon();
    }
    coordinator_->start(true);
    StartupTrace::mark("coordinator started");
    exportQuicklist();
    SettingsModel::startAtLoginOnFirstLaunch(defaults_, LoginItem(Program::command()));

    bool menuFollowsFrame = false;
    if (pane) {
        Log::info("launch: restarted in " + language + ", showing settings");
        coordinator_->showSettings(pane);
    } else if (atLogin) {
        Log::notice("launch: opened at log-in, staying hidden");
    } else if (!startsHidden(defaults_) && !coordinator_->showGestureHintIfNeeded()) {
        // Neither asked to stay hidden nor showing the gesture hint instead. The main menu and
        // the window icon are no part of the first frame: they follow it, before a key can
        // reach the window.
        menuFollowsFrame = true;
        coordinator_->launcher().onFirstFramePainted = [this] {
            QTimer::singleShot(0, this, [this] { finishAfterFirstFrame(); });
        };
        coordinator_->showLauncherWhenWhole();
    }
    if (!menuFollowsFrame) finishAfterFirstFrame();
    StartupTrace::mark("launch finished");
}

// Events

bool AppDelegate::applicationShouldHandleReopen() {
    requireMainThread("AppDelegate");
    finishAfterFirstFrame();
    if (coordinator_) coordinator_->toggle();
    return false;
}

void AppDelegate::reopen(const std::vector<std::string>& arguments) {
    requireMainThread("AppDelegate");
    // Taken as it came, not read as a value: a token of digits is no number.
    const std::string tokenArgument = std::string("-") + ActivationToken::argument;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == tokenArgument && ActivationToken::isValid(arguments[i + 1])) {
            useActivationToken(arguments[i + 1]);
            break;
        }
    }
    // Read as the launch arguments of a start are: "-KNShowSettingsPane advanced".
    const auto given = UserDefaults::argumentDomain(arguments);
    const auto found = given.find("KNShowSettingsPane");
    const auto raw = found != given.end() ? UserDefaults::toString(found->second) : std::nullopt;
    const auto pane = raw ? kestrane::settingsPane(*raw) : std::nullopt;
    if (!pane || !coordinator_) {
        applicationShouldHandleReopen();
        return;
    }
    Log::info("launch: another start asked for the settings (" + *raw + ")");
    LauncherController& launcher = coordinator_->launcher();
    if (LauncherController::isShowing(launcher.phase())) launcher.hide(false);
    coordinator_->showSettings(pane);
}

void AppDelegate::useActivationToken(const std::string& token) {
    if (!coordinator_) return;
    LauncherController& launcher = coordinator_->launcher();
    if (const auto time = ActivationToken::time(token)) launcher.noteUserEventTime(*time);
    X11StartupNotification::name(static_cast<std::uint32_t>(launcher.window().winId()), token);
    // After the show or hide the reopen brings: the launch is answered either way.
    QTimer::singleShot(0, this, [token] { X11StartupNotification::complete(token); });
}

void AppDelegate::applicationDidResignActive() {
    requireMainThread("AppDelegate");
    if (!coordinator_) return;
    LauncherController& launcher = coordinator_->launcher();
    // An alert of ours may be what took the focus; a deactivation may come late, from the close
    // before a reopen.
    if (launcher.dismissesOnFocusLoss() && !launcher.presentingAlert() &&
        LauncherController::isShowing(launcher.phase()) && !launcher.focusLossIsStale()) {
        launcher.hide(false);
    }
}

void AppDelegate::applicationWillTerminate() {
    requireMainThread("AppDelegate");
    if (!coordinator_) return;
    coordinator_->layout().saveBeforeQuitting();
    coordinator_->triggers().quit();
}

void AppDelegate::openSettings() {
    if (coordinator_) coordinator_->openSettings();
}

std::unique_ptr<QMenu> AppDelegate::applicationDockMenu() {
    auto menu = std::make_unique<QMenu>();
    if (coordinator_) {
        const auto items = coordinator_->dockMenuItems(menu.get());
        for (QAction* item : items) menu->addAction(item);
        if (!items.empty()) menu->addSeparator();
    }
    //: App menu item.
    menu->addAction(QCoreApplication::translate("AppDelegate", "Settings…"), this, [this] { openSettings(); });
    return menu;
}

QDBusConnection AppDelegate::connectSessionBus(int connection) {
    if (connection == 0) return QDBusConnection::sessionBus();
    // Qt keeps its session bus connection for good once lost: a new one under a name of its own.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                         QStringLiteral("kestrane-session-%1").arg(connection));
}

void AppDelegate::checkQuicklistBus() {
    if (quicklist_ && quicklistBus_.isConnected()) {
        // Where the connection cannot tell of its loss, it is asked from time to time instead.
        if (!busDisconnection_ || !busDisconnection_->isWatching()) busWatch_.start();
        return;
    }
    if (!std::exchange(busLost_, true)) Log::error("dock: lost the session bus; connecting again for the quick list");
    busDisconnection_.reset();
    launcherEntry_.reset();
    quicklist_.reset();
    exportQuicklist();
    if (quicklist_) {
        busLost_ = false;
        Log::notice("dock: the quick list is on the session bus again");
        return;
    }
    // The daemon may come back (restarted): tried again after a while, only while it is gone.
    busWatch_.start();
}

void AppDelegate::exportQuicklist() {
    const QString old = quicklistBus_.name();
    QDBusConnection bus = options_.sessionBus ? options_.sessionBus(busConnections_++) : QDBusConnection::sessionBus();
    quicklistBus_ = bus;
    // A connection of our own that was lost is let go (Qt keeps it by name otherwise).
    if (old.startsWith(QLatin1String("kestrane-session-")) && old != bus.name())
        QDBusConnection::disconnectFromBus(old);
    if (!bus.isConnected()) {
        if (!busLost_) Log::info("dock: no session bus; docks get no quick list");
        return;
    }
    quicklist_ = std::make_unique<DBusMenuExporter>(bus, QStringLiteral("/org/kestrane/Kestrane/quicklist"));
    if (!quicklist_->isRegistered()) {
        Log::error("dock: the quick list could not be put on the session bus");
        quicklist_.reset();
        return;
    }
    launcherEntry_ = std::make_unique<LauncherEntry>(bus, QStringLiteral("kestrane.desktop"));
    quicklist_->aboutToShow = [this] { refreshQuicklist(); };
    coordinator_->onDockMenuChange = [this] {
        // Many changes come at once (a new app list, a launch): one refresh after them.
        if (quicklistRefreshPending_) return;
        quicklistRefreshPending_ = true;
        QTimer::singleShot(0, this, [this] {
            quicklistRefreshPending_ = false;
            refreshQuicklist();
        });
    };
    refreshQuicklist();
    launcherEntry_->announceQuicklist(quicklist_->objectPath());
    // A bus that drops us (a message too large for it, a restart of the daemon) must not take
    // the quick list with it until the next start. The connection says when it goes; asking it
    // every few seconds would wake a hidden copy for nothing.
    busDisconnection_ = std::make_unique<BusDisconnection>(bus, [this] {
        // Queued: the watch that tells is replaced there.
        QTimer::singleShot(0, this, [this] { checkQuicklistBus(); });
    });
    if (!busDisconnection_->isWatching()) busWatch_.start();
}

void AppDelegate::refreshQuicklist() {
    if (!quicklist_ || !coordinator_) return;
    auto menu = applicationDockMenu();
    std::vector<DBusMenuItem> items;
    for (QAction* action : menu->actions()) {
        DBusMenuItem item;
        if (action->isSeparator() && action->text().isEmpty()) {
            item.kind = DBusMenuItem::Kind::separator;
        } else if (action->isSeparator()) {
            // A section's header: a label that does nothing.
            item.label = action->text();
            item.enabled = false;
        } else {
            item.label = action->text();
            item.enabled = action->isEnabled();
            item.icon = action->icon();
            item.activate = [action = QPointer<QAction>(action)] {
                if (action) action->trigger();
            };
        }
        items.push_back(std::move(item));
    }
    quicklistMenu_ = std::move(menu);
    if (quicklist_->setItems(std::move(items))) launcherEntry_->announceQuicklist(quicklist_->objectPath());
}

void AppDelegate::finishAfterFirstFrame() {
    if (!coordinator_) return;
    coordinator_->releaseWindowIcon();
    buildMainMenu();
}

void AppDelegate::buildMainMenu() {
    if (mainMenu_ || !coordinator_) return;
    mainMenu_ = makeMainMenu();
    // The main menu's commands work wherever the launcher has the keyboard.
    for (QMenu* menu : mainMenu_->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (!action->shortcut().isEmpty()) coordinator_->launcher().window().addAction(action);
        }
    }
    StartupTrace::mark("main menu made");
}

std::unique_ptr<QMenuBar> AppDelegate::makeMainMenu() {
    auto bar = std::make_unique<QMenuBar>();
    const QString name = QStringLiteral("Kestrane");
    auto* app = bar->addMenu(QString());
    app->addAction(QCoreApplication::translate("AppDelegate", "About %1").arg(name), this, [name] {
        QMessageBox::about(nullptr, name, QString::fromStdString(CommandLine::versionLine()).trimmed());
    });
    app->addSeparator();
    //: App menu item.
    QAction* settings =
        app->addAction(QCoreApplication::translate("AppDelegate", "Settings…"), this, [this] { openSettings(); });
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    app->addSeparator();
    QAction* quit =
        app->addAction(QCoreApplication::translate("AppDelegate", "Quit %1").arg(name), this, [this] { terminate(); });
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Text fields take their own editing keys; these items only name them.
    //: Menu title.
    auto* edit = bar->addMenu(QCoreApplication::translate("AppDelegate", "Edit"));
    //: Edit menu item.
    edit->addAction(QCoreApplication::translate("AppDelegate", "Undo"));
    //: Edit menu item.
    edit->addAction(QCoreApplication::translate("AppDelegate", "Redo"));
    edit->addSeparator();
    //: Edit menu item.
    edit->addAction(QCoreApplication::translate("AppDelegate", "Cut"));
    //: Edit menu item.
    edit->addAction(QCoreApplication::translate("AppDelegate", "Copy"));
    //: Edit menu item.
    edit->addAction(QCoreApplication::translate("AppDelegate", "Paste"));
    //: Edit menu item.
    edit->addAction(QCoreApplication::translate("AppDelegate", "Select All"));
    // The launcher window takes Control-W itself.
    //: Menu title.
    auto* window = bar->addMenu(QCoreApplication::translate("AppDelegate", "Window"));
    //: Window menu item.
    window->addAction(QCoreApplication::translate("AppDelegate", "Close"));
    for (QAction* action : {settings, quit}) action->setShortcutContext(Qt::ApplicationShortcut);
    return bar;
}

// Launch arguments and the log-in test

std::optional<pid_t> AppDelegate::relaunchedFrom(const UserDefaults& defaults) {
    const std::int64_t pid = defaults.integerValue("KNRelaunchedFrom");
    if (pid <= 0 || pid > INT_MAX) return std::nullopt;
    return static_cast<pid_t>(pid);
}

std::optional<SettingsPane> AppDelegate::settingsPane(const UserDefaults& defaults) {
    const auto raw = defaults.stringValue("KNShowSettingsPane");
    if (!raw) return std::nullopt;
    return kestrane::settingsPane(*raw);
}

bool AppDelegate::startsHidden(const UserDefaults& defaults) { return defaults.boolValue("KNStartHidden"); }

bool AppDelegate::launchedAsLoginItem(const UserDefaults& defaults) { return defaults.boolValue(loginItemArgument); }

bool AppDelegate::launchedAtLogIn(bool asLoginItem, std::optional<Date> logIn, Date now) {
    if (asLoginItem) return true;
    if (!logIn) return false;
    const auto elapsed = now - *logIn;
    return elapsed >= Date::duration::zero() && elapsed < logInWindow;
}

bool AppDelegate::isRunning(pid_t pid) {
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM)) return false;
    // A process that has exited but whose parent has not yet collected it has gone all the same.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() || text[close + 2] != 'Z';
}

std::vector<std::string> AppDelegate::preferredLanguages(const UserDefaults& defaults) {
    if (auto chosen = defaults.stringArrayValue("AppleLanguages"); chosen && !chosen->empty()) return *chosen;
    return PreferredLanguages::current();
}

std::string AppDelegate::localization(const std::vector<std::string>& preferred,
                                      const std::vector<std::string>& available) {
    return InterfaceLanguage::choose(preferred, available);
}

}  // namespace kestrane
