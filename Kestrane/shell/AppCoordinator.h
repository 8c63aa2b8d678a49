#pragma once

#include "Kestrane/common/PinchRecognizerSettings.h"
#include "Kestrane/common/Preferences.h"
#include "Kestrane/common/QtMainQueue.h"
#include "Kestrane/common/SettingsPane.h"
#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/layout/LauncherLayoutHost.h"
#include "Kestrane/layout/LayoutController.h"
#include "Kestrane/menus/AppActions.h"
#include "Kestrane/menus/DockMenu.h"
#include "Kestrane/menus/LauncherMenu.h"
#include "Kestrane/menus/MenuBarItem.h"
#include "Kestrane/settings/SettingsWindowController.h"
#include "Kestrane/triggers/PinchTrigger.h"
#include "Kestrane/triggers/Triggers.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/catalog/AppCatalog.h"
#include "KestraneCore/catalog/SpotlightAppFinder.h"
#include "KestraneCore/icons/IconStore.h"
#include "KestraneCore/layout/LayoutStore.h"
#include "foundation/Lifetime.h"
#include "foundation/SerialExecutor.h"
#include "foundation/ThreadPool.h"
#include "windowing/WindowSystem.h"
#include "workspace/IconThemeWatcher.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QMessageBox;

namespace kestrane {

// The one object that assembles the running application: it makes the services (the app
// catalog, the icon store, the layout store, the usage finder), the launcher and the layout
// controller, owns them for the life of the process, connects them, applies the settings and
// starts the background work. Apps chosen anywhere are opened here, and the records of every
// new app list go from the catalog to the layout and the search.
//
// Main thread only. Nothing it starts outlives it: its destructor stops the background work
// (the catalog's folder watcher, the usage finder, renderings, the verdicts of a list) before
// the objects that work reaches go.
class AppCoordinator final : public QObject {
public:
    // Where it keeps and finds things; `standard()` is the user's.
    struct Locations {
        // The layout file and its backups.
        std::filesystem::path layoutDirectory;
        // The icon cache.
        std::filesystem::path iconDirectory;
        // Where uses of apps are recorded (and the usage finder reads them).
        std::filesystem::path usageFile;
        // The user's home: its folders are scanned for app bundles.
        std::filesystem::path home;
        // The touchpads the pinch reads; none: the system's.
        std::shared_ptr<MultitouchBridge::DeviceSource> touchpads;
        // Where the blurred desktop picture is kept for the next start; empty: nowhere.
        std::filesystem::path wallpaperCache;

        static Locations standard();
    };

    // The app's own identifier among the apps it finds: its desktop entry's ID, which
    // `hidesKestrane` keeps out of the grid.
    static constexpr const char* ownBundleIdentifier = "kestrane";
    static constexpr int iconMemoryCapacity = 160;
    static constexpr int scanDepth = 3;
    // Hot corners: the delay before a corner fires and its size in points.
    static constexpr double hotCornerDelay = 0.25;
    static constexpr double hotCornerSize = 4;

    // $XDG_DATA_HOME/Kestrane (default ~/.local/share/Kestrane).
    static std::filesystem::path defaultLayoutDirectory();

    // Builds and wires everything, idle until `start`. The settings store outlives it.
    AppCoordinator(Locations locations, Preferences& preferences, QObject* parent = nullptr);
    ~AppCoordinator() override;
    AppCoordinator(const AppCoordinator&) = delete;
    AppCoordinator& operator=(const AppCoordinator&) = delete;

    // Applies the settings, loads the layout, follows the catalog, starts it and the usage
    // finder. Called once.
    void start(bool listenToTrackpad);
    // The application's icon (every window's) follows the settings; a start that shows the
    // launcher holds it back until its first frame is out, then releases it.
    void holdWindowIcon() { windowIconHeld_ = true; }
    void releaseWindowIcon();

    // Settings

    // Pushes every setting into the objects that use them; an unchanged setting changes nothing.
    void applyPreferences();
    // The launcher apps kept out of the grid and the search; a change applies the last list again.
    void setHiddenLaunchers(std::set<std::string> bundleIDs);
    const std::set<std::string>& hiddenLaunchers() const { return hiddenLaunchers_; }
    // The catalog's last list holds the system's launcher app (a bundle brought from a Mac).
    bool systemLauncherInstalled() const { return systemLauncherInstalled_; }
    // The pinch thresholds for a sensitivity (clamped to 0.5...1.5).
    static PinchRecognizerSettings pinchSettings(double sensitivity);
    const PinchRecognizerSettings& currentPinchSettings() const { return pinchSettings_; }

    // Records, launching, usage

    // A list the catalog published: without the hidden launcher apps to the layout (with the
    // uninstall verdicts, read off the main thread) and the search; icons of apps that are gone
    // are pruned.
    void apply(const std::vector<AppRecord>& records);
    // Opens an app and closes the launcher; an app on a disconnected volume gets an alert.
    void launch(const AppRecord& record);
    // Marked apps together; ends editing.
    void launch(const std::vector<AppRecord>& records);
    // Usage data from the finder: extra app paths for the catalog, dates and counts for sorting.
    void takeUsage(const SpotlightAppFinder::Results& results);
    // The later of the finder's date and a launch from here; none when neither knows one.
    std::optional<Date> lastUsed(const std::string& path) const;
    std::optional<std::int64_t> useCount(const std::string& path) const;

    // What a launch of the record does: its bundle's program or its desktop entry's command.
    // Exposed for tests; `done` runs on the main thread, with the reason when it failed.
    using LaunchFailure = QString;
    static void open(const AppRecord& record, std::function<void(std::optional<LaunchFailure>)> done);

    // Language, appearance, menus, alerts

    // Starts a new copy in the newly chosen language (reopening the settings) and quits once it
    // started; at most once per process.
    void restartInNewLanguage();
    bool hasRestarted() const { return restarting_; }
    // How the new copy is started (false and the reason when it could not be) and how this one
    // then ends; tests replace them.
    std::function<bool(const QString& program, const QStringList& arguments, QString& error)> startCopy;
    std::function<void()> quit;
    // The arguments the new copy gets: those this copy was started with, less the ones that
    // belong to one start (the pane to show, hiding, the copy to wait for), then this start's.
    std::vector<std::string> relaunchArguments() const;
    static std::vector<std::string> relaunchArguments(const std::vector<std::string>& startedWith, pid_t pid,
                                                      SettingsPane pane);
    void checkForUpdates();
    // At launch, when the system's own gestures compete with the pinch: the hint instead of the
    // launcher. False: nothing shown.
    bool showGestureHintIfNeeded();
    // Closes the launcher and shows the settings window.
    void openSettings();
    void showSettings(std::optional<SettingsPane> pane);
    // The settings window is part of this build.
    bool hasSettingsWindow() const;
    // The settings window's model and its controller, made with the coordinator.
    SettingsModel& settingsModel() const { return *settingsModel_; }
    SettingsWindowController& settings() const { return *settings_; }
    // The dock menu's apps ("Recently Opened" or "Apps" under their header), owned by `owner`;
    // empty when the setting lists none or no app qualifies.
    std::vector<QAction*> dockMenuItems(QObject* owner);
    // What the dock menu shows may have changed (apps, uses, names, settings).
    std::function<void()> onDockMenuChange;
    // The launcher menu: the tray icon's (with "Open Kestrane" and "Quit Kestrane") or the
    // more button's.
    std::unique_ptr<QMenu> launcherMenu(bool forMenuBar);
    // The inline rename field of an app's title, over the grid that shows it.
    bool showRenameField(const AppActions::RenameRequest& request);
    // At start: the launcher shows once its first frame can be whole (pages, picture, icons).
    void showLauncherWhenWhole();
    // The toggle of every discrete trigger: opening or open closes (focus back), interactive
    // does nothing, hidden or closing opens.
    void toggle();

    // Parts

    LauncherController& launcher() const { return *launcher_; }
    PinchTrigger& pinch() const { return *pinch_; }
    LayoutController& layout() const { return *layout_; }
    AppActions& actions() const { return *actions_; }
    MenuBarItem& menuBarItem() const { return *menuBar_; }
    // The hot corner, the Launchpad key, the global shortcut and the gesture hint.
    Triggers& triggers() const { return *triggers_; }
    AppCatalog& catalog() const { return *catalog_; }
    IconStore& iconStore() const { return *iconStore_; }
    Preferences& preferences() const { return preferences_; }
    const Locations& locations() const { return locations_; }
    const std::vector<AppRecord>& catalogRecords() const { return catalogRecords_; }
    bool listensToTrackpad() const { return listenToTrackpad_; }

    // The alert for an app on a volume that is not connected.
    static QMessageBox* unavailableAlert(const AppRecord& record, const std::optional<std::string>& volumeRoot);
    // The alert for an app that could not be opened.
    static QMessageBox* launchFailedAlert(const AppRecord& record, const QString& reason);

private:
    // Each part is made, then each area wired, in the constructor's order.
    void makeProcessActions();
    void makeCatalog();
    void makeIconStore();
    void makeLauncher();
    void makeLayout();
    void wireLauncher();
    void wireMenus();
    void wirePreferences();
    void wireMenuBar();
    void wireTriggers();
    // The pinch trigger runs with at least one trackpad.
    bool pinchRunsOnATrackpad() const;
    // The settings window, its model and what they reach of the rest.
    void wireSettings();
    // The pinch trigger's status callback; its settings are applied with the others.
    void wirePinch();
    void pinchStatusChanged();
    void wireUninstaller();
    // An uninstall that a kill or crash cut short is finished, or reported.
    void finishInterruptedUninstall();
    void dockMenuChanged();
    void observeIconStyle();
    void updateIconStyle();
    // A new icon theme in the desktop's settings: icons are looked up and drawn again.
    void observeIconTheme();
    // The grid of the folder open in the launcher, if one is.
    GridView* openFolderGrid() const;
    void present(QMessageBox* alert);
    void launchOne(const AppRecord& record);
    void launchFailed(const AppRecord& record, const QString& reason);
    // Runs on the main queue while this coordinator lasts.
    void onMain(std::function<void()> job);

    Locations locations_;
    Preferences& preferences_;
    QtMainQueue mainQueue_;

    // Executors first, so that they outlive every service that posts to them.
    std::shared_ptr<SerialExecutor> catalogExecutor_;
    std::shared_ptr<SerialExecutor> iconExecutor_;
    std::shared_ptr<ThreadPool> iconRenderers_;
    std::shared_ptr<ThreadPool> titleRenderer_;
    std::shared_ptr<SerialExecutor> wallpaperExecutor_;
    std::shared_ptr<SerialExecutor> layoutStoreExecutor_;
    std::shared_ptr<SerialExecutor> layoutTimer_;
    std::shared_ptr<SerialExecutor> spotlightExecutor_;
    // Verdicts of new lists and writes of the usage file, one at a time.
    std::shared_ptr<SerialExecutor> work_;

    std::unique_ptr<WindowSystem> windowSystem_;
    std::unique_ptr<IconStore> iconStore_;
    std::shared_ptr<AppCatalog> catalog_;
    std::unique_ptr<LauncherController> launcher_;
    std::unique_ptr<PinchTrigger> pinch_;
    std::unique_ptr<LauncherLayoutHost> layoutHost_;
    std::unique_ptr<LayoutStore> layoutStore_;
    std::unique_ptr<LayoutController> layout_;
    std::shared_ptr<SpotlightAppFinder> spotlight_;
    std::unique_ptr<AppActions> actions_;
    std::unique_ptr<MenuBarItem> menuBar_;
    // Before the launcher goes: their toggles reach it.
    std::unique_ptr<Triggers> triggers_;
    std::unique_ptr<DockMenu> dockMenu_;
    AppCatalog::Subscription updates_;

    bool listenToTrackpad_ = true;
    bool started_ = false;
    bool windowIconHeld_ = false;
    std::vector<AppRecord> catalogRecords_;
    std::set<std::string> hiddenLaunchers_;
    bool systemLauncherInstalled_ = false;
    PinchRecognizerSettings pinchSettings_;
    std::vector<std::filesystem::path> sources_;
    // Each list's verdicts are read in turn; only the newest list's are applied.
    std::uint64_t listGeneration_ = 0;
    bool restarting_ = false;
    QMetaObject::Connection iconStyleConnection_;
    std::unique_ptr<IconThemeWatcher> iconThemeWatcher_;

    // The settings window goes first, then its model; the model holds its view of the
    // coordinator weakly, so nothing it does after that reaches the rest.
    std::shared_ptr<SettingsCoordinator> settingsBridge_;
    std::unique_ptr<SettingsModel> settingsModel_;
    std::unique_ptr<SettingsWindowController> settings_;

    // Last: guards the answers of work on other threads; ended first thing in the destructor.
    Lifetime lifetime_;
};

}  // namespace kestrane
