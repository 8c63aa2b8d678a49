/*
 * Builds the parts of the launcher program, connects them through callbacks and keeps them in step
 * with the preferences. Construction makes and wires everything on the main thread; start then
 * applies the preferences, starts the layout and subscribes to the catalog. An app list passes
 * from the catalog through the filter of hidden launchers to a worker that reads which apps can be
 * removed, then back to the main thread, into the layout and the search input. Usage reports come
 * in separately and have the layout sort again. The jobs that lead back to this object carry a
 * lifetime guard, which the destructor ends before it takes anything down.
 */
#include "Kestrane/shell/AppCoordinator.h"
#include "Kestrane/common/MainThread.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/StartupTrace.h"
#include "Kestrane/launcher/RenameField.h"
#include "Kestrane/layout/LayoutFolderAdapter.h"
#include "KestraneCore/catalog/AppScanner.h"
#include "KestraneCore/catalog/AppUsage.h"
#include "KestraneCore/catalog/DesktopEntryScanner.h"
#include "KestraneCore/catalog/LauncherApps.h"
#include "desktop/DesktopSettings.h"
#include "desktop/DockFavorites.h"
#include "desktop/WidgetPalette.h"
#include "foundation/StandardFolders.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <utility>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// Without a usable $HOME there is no user folder; a private one under the temporary folder keeps
// the program working (and writes nowhere it should not).
fs::path orFallback(const std::optional<fs::path>& folder, const char* name) {
    if (folder) return *folder;
    // The user id keeps the folders of two users apart: user 1000 without a cache folder gets
    // kestrane-1000/cache under the temporary folder.
    return fs::temp_directory_path() / ("kestrane-" + std::to_string(::getuid())) / name;
}

}  // namespace

AppCoordinator::Locations AppCoordinator::Locations::standard() {
    return Locations{
        .layoutDirectory = defaultLayoutDirectory(),
        .iconDirectory = orFallback(StandardFolders::cacheHome(), "cache") / "Kestrane" / "Icons",
        .usageFile = orFallback(StandardFolders::dataHome(), "data") / "Kestrane" / "usage.json",
        .home = orFallback(StandardFolders::home(), "home"),
        .touchpads = {},
        .wallpaperCache = orFallback(StandardFolders::cacheHome(), "cache") / "Kestrane" / "Backdrop",
    };
}

fs::path AppCoordinator::defaultLayoutDirectory() {
    return orFallback(StandardFolders::dataHome(), "data") / "Kestrane";
}

// Construction

AppCoordinator::AppCoordinator(Locations locations, Preferences& preferences, QObject* parent)
    : QObject(parent),
      locations_(std::move(locations)),
      preferences_(preferences),
      mainQueue_(this),
      catalogExecutor_(std::make_shared<SerialExecutor>("catalog")),
      iconExecutor_(std::make_shared<SerialExecutor>("icons")),
      iconRenderers_(std::make_shared<ThreadPool>("icon-renderers", IconStore::renderingThreads())),
      titleRenderer_(std::make_shared<ThreadPool>("titles", 2)),
      wallpaperExecutor_(std::make_shared<SerialExecutor>("wallpaper")),
      layoutStoreExecutor_(std::make_shared<SerialExecutor>("layout-store")),
      layoutTimer_(std::make_shared<SerialExecutor>("layout-timer")),
      spotlightExecutor_(std::make_shared<SerialExecutor>("usage-finder")),
      work_(std::make_shared<SerialExecutor>("coordinator")),
      windowSystem_(WindowSystem::create()) {
    // The order of these steps matters. The catalog comes first so that its scan runs while the
    // rest is built; the launcher is handed the icon store, the layout is handed the launcher, and
    // the wiring steps dereference both without a check.
    requireMainThread("AppCoordinator");
    makeProcessActions();
    makeCatalog();
    makeIconStore();
    makeLauncher();
    makeLayout();
    wireLauncher();
    wireMenus();
    wireUninstaller();
    wireTriggers();
    wireSettings();
    wirePreferences();
    wirePinch();
    wireMenuBar();
    observeIconStyle();
    observeIconTheme();
    WidgetPalette::follow(DesktopSettings::shared());
}

void AppCoordinator::makeProcessActions() {
    // The copy is started detached so that it goes on after this process exits. `error` is written
    // only when the start fails.
    startCopy = [](const QString& program, const QStringList& arguments, QString& error) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        if (process.startDetached()) return true;
        error = process.errorString();
        return false;
    };
    // Not quit(), which asks the launcher window to close first (it never does).
    quit = [] { QCoreApplication::exit(0); };
}

void AppCoordinator::makeCatalog() {
    AppCatalog::Options options;
    options.desktopEntries = DesktopEntryScanner::fromEnvironment();
    options.onBrokenEntry = [](const std::string& path, const std::string& reason) {
        Log::info("catalog: skipped " + path + ": " + reason);
    };
    // With the folders the settings add, as the preferences would ask for them at start.
    sources_ = AppScanner::defaultSources(locations_.home);
    // Built the same way and in the same order as in applyPreferences, so that with unchanged
    // settings the comparison there finds no difference at start and the running scan keeps its
    // sources.
    for (const auto& extra : preferences_.extraSources()) sources_.emplace_back(extra);
    catalog_ = AppCatalog::create(AppScanner(sources_, scanDepth), catalogExecutor_, mainQueue_, SystemClock::shared(),
                                  std::move(options));
    // Scanned on the catalog's thread while the launcher and the rest are made: the list is
    // there, or nearly, when start asks for it.
    catalog_->start();

    // Both launchers count as hidden until applyPreferences reads the real settings in start. No
    // list has arrived by then, so that correction filters nothing twice.
    hiddenLaunchers_ = LauncherApps::bundleIDs(std::string(ownBundleIdentifier), true, true);
}

void AppCoordinator::makeIconStore() {
    iconStore_ = std::make_unique<IconStore>(locations_.iconDirectory, iconMemoryCapacity, Workspace::iconImage,
                                             iconExecutor_, iconRenderers_, mainQueue_);
    // The theme is asked for on each call, not captured once, as observeIconTheme can change it
    // while the program runs.
    iconStore_->setIconSource([](const fs::path& file, int pixelSize) {
        return Workspace::iconSource(file, pixelSize, *Workspace::iconTheme());
    });
    // The icon theme's folders are listed while the rest starts, not when the first page asks.
    iconExecutor_->post([] { Workspace::iconTheme()->prepare(); });
    iconStore_->discardOtherVersions([](std::size_t count) {
        if (count >= 1)
            Log::info("icons: removed " + std::to_string(count) + " renderings from older renderer versions");
    });
}

void AppCoordinator::makeLauncher() {
    launcher_ = std::make_unique<LauncherController>(LauncherController::Services{
        .grid = GridView::Services{*iconStore_, mainQueue_, *titleRenderer_},
        .windowSystem = *windowSystem_,
        .mainQueue = mainQueue_,
        .wallpaperExecutor = wallpaperExecutor_,
        .reportedPicture = {},
        .wallpaperCache = locations_.wallpaperCache,
        .reducesMotion = {},
    });
    pinch_ = std::make_unique<PinchTrigger>(*launcher_, locations_.touchpads);
}

void AppCoordinator::makeLayout() {
    layoutStore_ = std::make_unique<LayoutStore>(locations_.layoutDirectory, layoutStoreExecutor_, mainQueue_,
                                                 SystemClock::shared());
    layoutHost_ = std::make_unique<LauncherLayoutHost>(*launcher_);
    layout_ = std::make_unique<LayoutController>(
        *layoutHost_, *layoutStore_,
        LayoutController::Services{mainQueue_, *layoutTimer_, UninstallPlanner::FileManager::system(), {}});
    // Launches chosen in a menu go through the coordinator's own launch, the same way as a click
    // in the grid or a choice in the search.
    actions_ = std::make_unique<AppActions>(
        *launcher_, *layout_, [this](const AppRecord& record) { launch(record); },
        [this](const std::vector<AppRecord>& records) { launch(records); },
        AppActions::Desktop{.showInFileManager = {}, .showInfo = {}, .favorites = DockFavorites::gnome(), .log = {}});
}

void AppCoordinator::wireMenuBar() {
    // Each call of this callback builds a new menu, here with the entries to open the launcher and
    // to quit.
    menuBar_ = std::make_unique<MenuBarItem>([this] { return launcherMenu(true); });
}

AppCoordinator::~AppCoordinator() {
    requireMainThread("AppCoordinator");
    // Nothing that runs elsewhere may reach what goes next: the answers of our own work, the
    // lists of the catalog, the usage finder's reports.
    lifetime_.end();
    menuBar_.reset();
    updates_.cancel();
    spotlight_.reset();
    // Disconnected by hand because Qt does it by itself only in QObject's destructor, which runs
    // after this class's members are gone.
    QObject::disconnect(iconStyleConnection_);
    // The preferences belong to someone else and can outlive the coordinator; both callbacks
    // capture `this`, so they must not stay behind.
    preferences_.onChange = nullptr;
    preferences_.onLanguageChange = nullptr;
}

// A job can still wait in the main queue when the coordinator is destroyed. The guard ties it to
// lifetime_, so jobs that capture `this` have to be posted through here and not to mainQueue_
// directly.
void AppCoordinator::onMain(std::function<void()> job) { mainQueue_.post(lifetime_.guard(std::move(job))); }

bool AppCoordinator::showRenameField(const AppActions::RenameRequest& request) {
    // The name is edited in the launcher's grid or, for a request from a folder, in the grid of
    // the open folder's overlay. When that folder has closed in the meantime the answer is false,
    // and nothing has been created or changed yet.
    GridView* grid = &launcher_->grid();
    if (request.inFolder) {
        const auto* adapter = dynamic_cast<const LayoutFolderAdapter*>(layout_->openFolder());
        FolderOverlay* overlay = adapter ? adapter->overlay() : nullptr;
        if (!overlay) return false;
        grid = &overlay->grid();
    }
    LauncherWindow& window = launcher_->window();
    auto* field = new RenameField(request.name, request.fontSize, request.nameFrame, request.maxWidth,
                                  request.flatSurface ? RenameField::Surface::flat : RenameField::Surface::glass);
    // The field can outlive both (it commits when the window that holds it goes).
    const QPointer<AppActions> actions(actions_.get());
    // Stays null for the launcher's own grid, so the renaming item is set and cleared here for a
    // folder's grid only.
    const QPointer<GridView> folderGrid(request.inFolder ? grid : nullptr);
    auto showTitle = [folderGrid] {
        if (folderGrid) folderGrid->setRenamingItem(std::nullopt);
    };
    // Both endings give the title back first and then tell the actions. The two pointers are
    // tested separately, since either the folder's grid or the actions may be gone while the other
    // is still there.
    field->onCommit = [actions, showTitle](const QString& text) {
        showTitle();
        if (actions) actions->commitRenaming(text);
    };
    field->onCancel = [actions, showTitle] {
        showTitle();
        if (actions) actions->cancelRenaming();
    };
    if (folderGrid) folderGrid->setRenamingItem(request.item);
    field->attach(window, grid->rootLayer());
    field->begin(&window);
    return true;
}

// The launcher's and the layout's callbacks into each other and into launching.
void AppCoordinator::wireLauncher() {
    LauncherController& launcher = *launcher_;
    GridView& grid = launcher.grid();
    LayoutController& layout = *layout_;

    launcher.onActivate = [this](const AppRecord& record) { launch(record); };
    // An open folder and the editing mode end with the launcher, so the next show begins with
    // neither.
    launcher.onHidden = [this] {
        layout_->closeFolder(false);
        layout_->setEditing(false);
        layoutHost_->restoreDragHost();
    };
    layout.onLaunch = [this](const AppRecord& record) { launch(record); };
    grid.onBackgroundClick = [this] {
        // While editing, a click on empty space only ends the editing and the launcher stays open;
        // the next such click finds editing off and hides the launcher, if the preference allows
        // it.
        if (layout_->isEditing()) {
            layout_->setEditing(false);
        } else if (preferences_.closesOnEmptyClick()) {
            launcher_->hide(true);
        }
    };
    InputController& input = launcher.input();
    input.onOpenFolder = [this](const Uuid& folder) { layout_->open(folder); };
    input.stepBack = [this] { return layout_->stepBack(); };
    input.onSearchBegins = [this] {
        layout_->closeFolder(true);
        layout_->setEditing(false);
    };
    input.onOptionKey = [this](bool down) { layout_->optionKey(down); };
    input.onActivateSeveral = [this](const std::vector<AppRecord>& records) { launch(records); };
    // `input` refers to an object inside launcher_, so this callback may run only while the
    // launcher exists.
    layout.onNamesChanged = [this, &input](const LayoutController::Names& custom,
                                           const LayoutController::Identities& hidden) {
        input.setLayoutNames(custom, hidden);
        dockMenuChanged();
    };
    grid.onDragToDock = [] { Log::info("dock: dragging an app out to the Dock"); };
}

// The context menus of both grids, the rename field, the more button's menu and the dock menu.
void AppCoordinator::wireMenus() {
    GridView& grid = launcher_->grid();
    grid.contextMenu = [this](const std::vector<GridView::Item>& items) { return actions_->menu(items); };
    layout_->folderContextMenu = [this](const std::vector<GridView::Item>& items) { return actions_->menu(items); };
    actions_->showRenameField = [this](const AppActions::RenameRequest& request) { return showRenameField(request); };
    grid.onMoreButtonClick = [this](QRectF frame) {
        GridView& grid = launcher_->grid();
        // popup returns at once while the menu stays open, so the unique_ptr has to let go of it
        // here; WA_DeleteOnClose then makes Qt delete the menu when it closes. Without the release
        // the menu would vanish at the end of this function.
        QMenu* menu = launcherMenu(false).release();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(grid.mapToGlobal(frame.bottomLeft().toPoint()));
    };
    // The first two sources are used by the dock menu itself, which this object owns. The launch
    // callback also goes into actions made for an owner the caller picks, which may outlast the
    // coordinator, hence its QPointer.
    dockMenu_ = std::make_unique<DockMenu>(DockMenu::Sources{
        .placedApps = [this] { return layout_->placedApps(); },
        .lastUsed = [this](const AppIdentity& app) { return launcher_->input().lastUsed(app); },
        .launch =
            [self = QPointer<AppCoordinator>(this)](const AppRecord& record) {
                if (self) self->launch(record);
            },
    });
}

// Settings changes, the grid's new shape and the usage the sorted orders read.
void AppCoordinator::wirePreferences() {
    // The callback does not say which setting changed, so applyPreferences goes through all of
    // them and compares with the present state where a needless repeat would cost work.
    preferences_.onChange = [this] { applyPreferences(); };
    preferences_.onLanguageChange = [this] { restartInNewLanguage(); };
    launcher_->onMetricsChanged = [this] { layout_->repaginate(); };
    // The layout pulls usage through these two callbacks and is not told of new figures, which is
    // why takeUsage has to ask for a fresh order after storing them.
    layout_->lastOpened = [this](const AppIdentity& identity) { return lastUsed(identity.path); };
    layout_->useCount = [this](const AppIdentity& identity) { return useCount(identity.path); };
}

void AppCoordinator::start(bool listenToTrackpad) {
    requireMainThread("AppCoordinator");
    // A second call does nothing, so the subscription, the usage finder and the triggers are set
    // up once.
    if (started_) return;
    started_ = true;
    listenToTrackpad_ = listenToTrackpad;
    // Preferences go first, so that the layout starts with the user's grid shape and order. The
    // subscription to the catalog follows the layout's start, so that the first list meets a
    // layout already running.
    applyPreferences();
    layout_->start();
    finishInterruptedUninstall();
    updates_ = catalog_->updates([this](const AppCatalog::Records& records) { apply(records); });
    catalog_->start();

    SpotlightAppFinder::Options options = SpotlightAppFinder::defaultOptions();
    options.usageFile = locations_.usageFile;
    spotlight_ = SpotlightAppFinder::create(
        AppScanner::defaultSources(locations_.home),
        [this](const SpotlightAppFinder::Results& results) { takeUsage(results); }, spotlightExecutor_, mainQueue_,
        SystemClock::shared(), options);
    spotlight_->start();

    // The triggers listen from now on: the global shortcut's key events among them.
    triggers_->start();
}

void AppCoordinator::showLauncherWhenWhole() {
    // The launcher may ask this condition later, when the coordinator could be gone; the answer is
    // then no.
    launcher_->showWhenWhole([self = QPointer<AppCoordinator>(this)] { return self && self->layout_->hasPages(); });
}

void AppCoordinator::toggle() {
    // Opening counts as open and closing as hidden, so a toggle in the middle of either turns it
    // round: pressed while the launcher is closing, it shows it again. In the interactive phase
    // the toggle is ignored and the outcome is left to whatever drives that phase.
    switch (launcher_->phase()) {
    case LauncherController::Phase::opening:
    case LauncherController::Phase::open:
        launcher_->hide(true);
        break;
    case LauncherController::Phase::interactive:
        break;
    case LauncherController::Phase::hidden:
    case LauncherController::Phase::closing:
        launcher_->show();
        break;
    }
}

// Settings

PinchRecognizerSettings AppCoordinator::pinchSettings(double sensitivity) {
    // NaN is caught before the clamp, which cannot bring it into range, and counts as the middle
    // setting. A sensitivity of 1 gives 2, 0.7 and 1.5; 0.5 gives 4, 0.4 and 2; 1.5 gives about
    // 1.33, 0.8 and 1.33. A higher sensitivity thus moves the last two values closer to 1. The
    // lower bound of 0.5 also keeps the divisions away from zero.
    const double s = std::isnan(sensitivity) ? 1.0 : std::clamp(sensitivity, 0.5, 1.5);
    return PinchRecognizerSettings{2 / s, 1 - 0.3 / s, 1 + 0.5 / s};
}

void AppCoordinator::applyPreferences() {
    requireMainThread("AppCoordinator");
    Preferences& p = preferences_;
    LauncherController& launcher = *launcher_;
    GridView& grid = launcher.grid();

    // Grid shape and icon size, only when they changed: a new shape repaginates.
    const LauncherController::GridShape shape{static_cast<int>(p.columns()), static_cast<int>(p.rows())};
    const double iconScale = p.iconScale();
    if (!(shape == launcher.gridShape) || !(iconScale == launcher.iconScale)) {
        // Both values are stored before launcher.metrics is called below: it is given only the
        // screen, so it has to find the shape and the scale in the launcher.
        launcher.gridShape = shape;
        launcher.iconScale = iconScale;
        // A visible launcher is measured for the screen it is on, a hidden one for the screen it
        // would be presented on.
        const QScreen* screen =
            launcher.window().isVisible() ? launcher.window().screen() : launcher.presentationScreen();
        grid.setMetrics(launcher.metrics(screen));
        layout_->repaginate();
    }
    grid.setScrollsVertically(p.scrollsVertically());
    launcher.setWindowed(p.opensAsWindow());
    layout_->setOrder(p.layoutOrder());
    if (menuBar_) menuBar_->setShown(p.showsMenuBarIcon());
    // While the icon is held the preference is not lost: releaseWindowIcon reads it again when the
    // hold ends.
    if (!windowIconHeld_) QGuiApplication::setWindowIcon(p.appIcon().icon());
    launcher.backdrop().setDimOpacity(p.backdropDim());
    const double speed = p.animationSpeed();
    // Only a lower bound is kept here: 0.1 becomes 0.25, while 3 stays 3. NaN is tested separately
    // and also gives 0.25.
    launcher.setAnimationSpeed(std::isnan(speed) ? 0.25 : std::max(speed, 0.25));
    launcher.setBackgroundBlur(p.backgroundBlur());
    // Titles, in the open folder's grid too.
    grid.setShowsTitles(p.showsNames());
    if (GridView* folder = openFolderGrid()) folder->setShowsTitles(p.showsNames());
    launcher.opensOnFirstPage = p.opensOnFirstPage();
    launcher.display = p.launcherDisplay();
    // The thresholds, into every recogniser (the trigger takes its own lock).
    pinchSettings_ = pinchSettings(p.pinchSensitivity());
    pinch_->apply(pinchSettings_);
    const double release = p.pinchReleaseSpeed();
    // Bounded on both sides: 0.1 becomes 0.4 and 5 becomes 2.0, and NaN falls to the lower end.
    launcher.releaseVelocityThreshold = std::isnan(release) ? 0.4 : std::clamp(release, 0.4, 2.0);
    // The pinch on or off, only when listening to the trackpad.
    if (listenToTrackpad_ && p.pinchEnabled() != pinch_->isEnabled()) {
        if (p.pinchEnabled()) {
            pinch_->start();
        } else {
            pinch_->stop();
        }
    }
    // The hot corners and the Launchpad key.
    triggers_->apply(p);
    // This may send the last list through apply again at once, but only when the set of hidden
    // launchers differs from the one in use.
    setHiddenLaunchers(
        LauncherApps::bundleIDs(std::string(ownBundleIdentifier), p.hidesKestrane(), p.hidesSystemLauncher()));

    std::vector<fs::path> sources = AppScanner::defaultSources(locations_.home);
    for (const auto& extra : p.extraSources()) sources.emplace_back(extra);
    // Without this comparison a change of, say, the animation speed would hand the catalog its
    // sources again. The order counts: the same folders listed in another order are a change.
    if (sources != sources_) {
        sources_ = sources;
        catalog_->setSources(std::move(sources));
    }
    // The settings window shows what the settings are now.
    if (settingsModel_) settingsModel_->refresh();
    // The preferences also hold what dockMenuItems passes on to the dock menu, so a change of
    // settings can change that menu too.
    dockMenuChanged();
}

void AppCoordinator::releaseWindowIcon() {
    // The exchange reads the hold and clears it in one step, so only the first call sets the icon;
    // later calls return here and leave the icon to applyPreferences.
    if (!std::exchange(windowIconHeld_, false)) return;
    QGuiApplication::setWindowIcon(preferences_.appIcon().icon());
}

void AppCoordinator::setHiddenLaunchers(std::set<std::string> bundleIDs) {
    if (bundleIDs == hiddenLaunchers_) return;
    hiddenLaunchers_ = std::move(bundleIDs);
    // No new scan is needed: the last full list is filtered again with the new set. apply assigns
    // its argument to catalogRecords_, so it gets a copy and not a reference to that same member.
    // Before the first list there is nothing to filter, and that list will meet the new set when
    // it comes.
    if (!catalogRecords_.empty()) apply(std::vector<AppRecord>(catalogRecords_));
}

// Records and usage

void AppCoordinator::apply(const std::vector<AppRecord>& records) {
    requireMainThread("AppCoordinator");
    StartupTrace::mark("catalog answered");
    // Kept unfiltered, so that a launcher hidden now can be brought back later by
    // setHiddenLaunchers.
    catalogRecords_ = records;
    // The settings offer to hide the system's launcher only while there is one.
    if (const bool installed = LauncherApps::holdsSystemLauncher(records); installed != systemLauncherInstalled_) {
        systemLauncherInstalled_ = installed;
        if (settingsModel_) settingsModel_->refresh();
    }
    std::vector<AppRecord> shown = LauncherApps::removing(records, hiddenLaunchers_);
    const std::size_t shownCount = shown.size();

    // Each verdict costs a few system calls; for thousands of apps they are read here, off the
    // main thread, and the list reaches the layout with them. A newer list overtakes an older
    // one still being read.
    const std::uint64_t generation = ++listGeneration_;
    // The filtered list moves into the job and from there into the answer, so the worker shares no
    // data with the main thread while it reads.
    work_->post(lifetime_.guard([this, generation, shown = std::move(shown)]() mutable {
        auto removable = LayoutController::removability(shown, UninstallPlanner::FileManager::system(),
                                                        std::min(4u, std::thread::hardware_concurrency()));
        onMain([this, generation, shown = std::move(shown), removable = std::move(removable)]() mutable {
            // If list 5 is still being read when list 6 arrives, listGeneration_ is already 6 and
            // the answer carrying 5 stops here. The counter is raised and compared on the main
            // thread only, so it needs no lock.
            if (generation != listGeneration_) return;
            layout_->apply(shown, std::move(removable));
            StartupTrace::mark("apps laid out");
            // The list is moved away only here, after the layout has been given it; swapping the
            // two steps would hand the layout an empty list.
            launcher_->input().setRecords(std::move(shown));
            dockMenuChanged();
        });
    }));

    std::vector<std::string> paths;
    paths.reserve(records.size());
    // Taken from the full list and not from the shown one: a hidden launcher is still installed,
    // and its cached renderings should not be pruned as those of an app that is gone.
    for (const auto& record : records) paths.push_back(record.identity.path);
    iconStore_->prune(std::move(paths), [](std::size_t count) {
        if (count >= 1)
            Log::info("icons: removed " + std::to_string(count) + " cached renderings of apps that are gone");
    });
    Log::info("catalog: " + std::to_string(records.size()) + " apps, " + std::to_string(shownCount) + " shown");
}

void AppCoordinator::takeUsage(const SpotlightAppFinder::Results& results) {
    // The dates and counts must be stored before refreshOrder, since the layout reads them back
    // through lastUsed and useCount while it sorts. The paths go to the catalog instead, for apps
    // the folder scan may not have reached.
    catalog_->setSupplementalPaths(results.paths);
    launcher_->input().setSpotlightLastUsed(results.lastUsed);
    launcher_->input().setSpotlightUseCounts(results.useCounts);
    layout_->refreshOrder();
    dockMenuChanged();
}

std::optional<Date> AppCoordinator::lastUsed(const std::string& path) const {
    // The layout's question is answered by path alone; the other part of the identity is left out.
    return launcher_->input().lastUsed(AppIdentity(std::nullopt, path));
}

std::optional<std::int64_t> AppCoordinator::useCount(const std::string& path) const {
    const auto& counts = launcher_->input().spotlightUseCounts();
    const auto found = counts.find(path);
    // An app without a reported count gives none, which the caller can tell apart from a count of
    // zero.
    if (found == counts.end()) return std::nullopt;
    return found->second;
}

// Menus

void AppCoordinator::dockMenuChanged() {
    // The callback is optional, and changes reported before it is set are simply dropped.
    if (onDockMenuChange) onDockMenuChange();
}

std::vector<QAction*> AppCoordinator::dockMenuItems(QObject* owner) {
    return dockMenu_->items(preferences_.dockMenuApps(), owner);
}

std::unique_ptr<QMenu> AppCoordinator::launcherMenu(bool forMenuBar) {
    LauncherMenu::Actions actions;
    // The caller owns the menu and may keep it longer than the coordinator lives, so every action
    // tests a QPointer first. The quit action also looks up the `quit` member when it is chosen,
    // so a function assigned after the menu was made is the one that runs.
    QPointer<AppCoordinator> self(this);
    if (forMenuBar) {
        actions.open = [self] {
            if (self) self->launcher_->show();
        };
        actions.quit = [self] {
            if (self && self->quit) self->quit();
        };
    }
    actions.openSettings = [self] {
        if (self) self->openSettings();
    };
    actions.checkForUpdates = [self] {
        if (self) self->checkForUpdates();
    };
    return LauncherMenu::make(preferences_, actions);
}

// Appearance

void AppCoordinator::observeIconStyle() {
    // Called once directly, because the signal reports later changes only and the grid would
    // otherwise start without a variant.
    updateIconStyle();
    iconStyleConnection_ = QObject::connect(&DesktopSettings::shared(), &DesktopSettings::appearanceChanged, this,
                                            [this] { updateIconStyle(); });
}

void AppCoordinator::observeIconTheme() {
    iconThemeWatcher_ = IconThemeWatcher::forDesktop();
    iconThemeWatcher_->onChange = [this](const std::string& name) {
        // A false answer ends the matter here, so the icons are reloaded only after the new theme
        // has been taken on.
        if (!Workspace::setIconTheme(name)) return;
        Log::info("icons: icon theme is now " + name + "; rendering again");
        launcher_->grid().reloadIcons();
    };
}

void AppCoordinator::updateIconStyle() {
    const std::string variant = GridView::iconVariant(DesktopSettings::shared().appearance());
    GridView& grid = launcher_->grid();
    // The signal tells of a change in appearance, which can still map to the same variant;
    // returning here avoids rendering the icons again for nothing.
    if (variant == grid.iconVariant()) return;
    // An empty variant marks the first call, made during construction, which is no change to
    // report.
    if (!grid.iconVariant().empty()) Log::info("icons: icon style is now " + variant + "; rendering again");
    grid.setIconVariant(variant);
    if (GridView* folder = openFolderGrid()) folder->setIconVariant(variant);
}

GridView* AppCoordinator::openFolderGrid() const {
    // Gives null when there is no layout, no open folder, a folder of another adapter type or no
    // overlay; dynamic_cast turns a null pointer into null, so the first two need no separate
    // test. The pointer is good only while that folder stays open, so callers ask anew each time
    // and do not keep it.
    const auto* adapter = dynamic_cast<const LayoutFolderAdapter*>(layout_ ? layout_->openFolder() : nullptr);
    FolderOverlay* overlay = adapter ? adapter->overlay() : nullptr;
    return overlay ? &overlay->grid() : nullptr;
}

}  // namespace kestrane
