#pragma once

#include "Kestrane/grid/GridItem.h"
#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/layout/LayoutController.h"
#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/uninstall/UninstallPlanner.h"
#include "desktop/DockFavorites.h"
#include "foundation/Uuid.h"
#include "workspace/FileManager.h"

#include <QMenu>
#include <QObject>
#include <QRectF>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMessageBox;

namespace kestrane {

// The context menu of a grid icon (a right click on an app or a folder, in the main grid or in
// an open folder's grid) and what the user chooses there: open, show in the file manager, its
// properties window, a name of the launcher's own and back, hide, move into or out of folders,
// make and dissolve folders, and keep the app in the desktop's dock.
//
// A menu may stay open while the app list changes: every action looks the app (or folder) up
// again when it is chosen and does nothing, saying so in the log, when it is gone. Handlers
// hold this object weakly; once it is gone a chosen item does nothing. Main thread only.
class AppActions final : public QObject {
public:
    // What the actions reach outside the launcher; tests replace them.
    struct Desktop {
        // Shows the file selected in the desktop's file manager; by default the file manager on
        // the bus, else the folder opener, else an alert.
        std::function<void(const std::filesystem::path&)> showInFileManager;
        // Opens the file's properties window; by default as above, with the file manager's
        // properties request.
        std::function<void(const std::filesystem::path&)> showInfo;
        // The dock's favourites; null where the desktop keeps none, and then no app offers
        // "Add to Favorites" (the dock's favourite apps).
        std::shared_ptr<DockFavorites> favorites;
        // Where log lines go (true for an error); unset, `Log`.
        std::function<void(bool error, const std::string&)> log;
    };

    AppActions(LauncherController& launcher, LayoutController& layout, std::function<void(const AppRecord&)> launch,
               std::function<void(const std::vector<AppRecord>&)> launchSeveral, Desktop desktop);
    ~AppActions() override;
    AppActions(const AppActions&) = delete;
    AppActions& operator=(const AppActions&) = delete;

    std::function<void(const AppRecord&)> launch;
    std::function<void(const std::vector<AppRecord>&)> launchSeveral;
    // Starts an uninstall of the app ("Move to Trash…"); unset, the menu does not offer it.
    std::function<void(const AppRecord&)> uninstall;
    // Whether an app may be uninstalled; unset, the planner's verdict on the real disk.
    std::function<UninstallPlanner::Verdict(const AppRecord&)> uninstallVerdict;

    // The menu for the items a click concerns (the clicked one, or all marked ones); none for
    // no items. Built anew each time.
    std::unique_ptr<QMenu> menu(const std::vector<GridItem>& items);

    // Starts the inline rename of an app's title, in the open folder's grid when it shows the
    // app, else in the main grid; nothing when neither shows its title or a rename is running.
    void beginRenaming(const AppRecord& record);
    bool isRenaming() const { return renaming_.has_value(); }
    // Ends the running rename: a blank text drops the launcher's own name; the keyboard goes
    // back to the search either way.
    void commitRenaming(const QString& text);
    void cancelRenaming();

    // The inline rename field over a grid (the launcher's rename field plugs in here): shows
    // `name` in `nameFrame` of the grid's coordinates and calls `commit` or `cancel` once. False
    // when no field could be shown. Unset, no rename starts.
    struct RenameRequest {
        QString name;
        double fontSize = 0;
        QRectF nameFrame;
        double maxWidth = 0;
        bool flatSurface = false;  // in an open folder's grid
        bool inFolder = false;
        ItemID item;
    };
    std::function<bool(const RenameRequest&)> showRenameField;

    Desktop& desktop() { return desktop_; }

    // The alerts of "Add to Favorites", for an app's display name.
    static QMessageBox* alreadyInDockAlert(const QString& name);
    static QMessageBox* keepInDockConfirmation(const QString& name);
    static QMessageBox* notKeptInDockAlert(const QString& name, DockFavorites::Failure::Kind why);

private:
    std::unique_ptr<QMenu> folderMenu(const Uuid& folder);
    std::unique_ptr<QMenu> appMenu(const AppRecord& record);
    std::unique_ptr<QMenu> severalMenu(const std::vector<GridItem>& items);
    void addFolderSubmenu(const std::vector<AppIdentity>& apps, QMenu& menu);
    void addMoveOut(const std::vector<AppIdentity>& apps, QMenu& menu);
    void keepInDock(const AppRecord& record);
    // Starts closing a shown launcher without handing the keyboard back.
    void closeLauncher();
    void addToDock(const AppRecord& record, const std::string& favoriteID);
    void present(QMessageBox* alert, std::function<void(QMessageBox&)> answered = {});
    // The file manager on the bus, else the folder opener, else an alert.
    void askFileManager(FileManager::Request request, const std::filesystem::path& file);
    // Adds an item whose handler runs `action` on this object while it exists.
    QAction* addItem(QMenu& menu, const QString& title, bool enabled, std::function<void(AppActions&)> action);

    void log(bool error, const std::string& line) const;
    // The app as the last list has it; null (logged with what was not done) when it is gone.
    const AppRecord* current(const AppIdentity& app, const std::string& action) const;
    // The apps among these that are still there, in order (those gone are logged).
    std::vector<AppRecord> currentApps(const std::vector<AppIdentity>& apps, const std::string& action) const;
    // The folder is still in the layout (logged when it is not).
    bool folderExists(const Uuid& folder, const std::string& action) const;

    LauncherController& launcher_;
    LayoutController& layout_;
    Desktop desktop_;
    // The app being renamed and whether in the open folder's grid.
    struct Renaming {
        AppIdentity app;
        bool inFolder = false;
    };
    std::optional<Renaming> renaming_;
};

}  // namespace kestrane
