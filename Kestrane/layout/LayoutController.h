#pragma once

#include "Kestrane/grid/GridView.h"
#include "Kestrane/layout/GridPages.h"
#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/geometry/GridMetrics.h"
#include "KestraneCore/geometry/GridNavigator.h"
#include "KestraneCore/launchpad/LaunchpadImporter.h"
#include "KestraneCore/layout/ItemID.h"
#include "KestraneCore/layout/LayoutDocument.h"
#include "KestraneCore/layout/LayoutEngine.h"
#include "KestraneCore/layout/LayoutOrder.h"
#include "KestraneCore/layout/LayoutPosition.h"
#include "KestraneCore/layout/LayoutStore.h"
#include "KestraneCore/uninstall/UninstallPlanner.h"
#include "foundation/Executor.h"
#include "foundation/Expected.h"
#include "foundation/Lifetime.h"
#include "foundation/Uuid.h"

#include <QMenu>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrane {

class FolderPresenter;

// The live layout of the launcher, and its one writer. Holds the document, the records of the
// last app list and which apps may be uninstalled; turns each new list into the layout
// (reconciled, or alphabetical the first time), each edit of the grids and menus into one engine
// operation, and every change into one `commit`: the main grid and an open folder show it, the
// search learns its names, and the layout file is written 0.6 s after the last change.
//
// It reaches the grids, the launcher window and the folder overlay only through the small
// interfaces below, which the launcher's own views implement (and tests fake). Main thread only.
class LayoutController {
public:
    // A grid as the controller drives it: the launcher's main grid, or an open folder's. The
    // operations are `GridView`'s own of the same names.
    class Grid {
    public:
        // The callback slots the controller serves; `connect` sets each one that is given and
        // leaves the others as they are.
        struct Slots {
            std::function<void(const AppRecord&)> onActivate;
            std::function<void(const Uuid&)> onOpenFolder;
            std::function<void()> onBeginEditing;
            std::function<void(const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&)> onMove;
            std::function<void(const std::vector<ItemID>&, const ItemID&, const GridView::DragSource&)> onDrop;
            std::function<void(const GridView::Item&, const std::vector<GridView::Item>&, QPointF, QSizeF)> onDragOut;
            std::function<void()> onTitleClick;
            std::function<std::unique_ptr<QMenu>(const std::vector<GridView::Item>&)> contextMenu;
            std::function<void(const AppRecord&)> onUninstall;
        };

        virtual ~Grid() = default;
        virtual void connect(Slots callbacks) = 0;

        virtual const GridMetrics& metrics() const = 0;
        virtual void setPages(const GridView::Pages& pages) = 0;
        virtual void setTitle(const std::optional<QString>& title) = 0;
        virtual void setAllowsRearranging(bool allows) = 0;
        virtual bool isEditing() const = 0;
        virtual void setEditing(bool editing) = 0;
        virtual bool showsTitles() const = 0;
        virtual void setShowsTitles(bool shows) = 0;
        virtual const std::unordered_set<ItemID>& marked() const = 0;
        virtual void setMarked(std::unordered_set<ItemID> marked) = 0;
        virtual void setSelection(const std::optional<GridPosition>& selection) = 0;
        // A drag runs in this grid.
        virtual bool isDragging() const = 0;
        // Blurs the grid behind an open folder, or clears the blur, over `duration` seconds.
        virtual void setBlurred(bool blurred, double duration) = 0;
        // A rectangle given in a cell's coordinates, placed in the grid at the cell that shows
        // the item; absent when no cell shows it.
        virtual std::optional<QRectF> rectInView(const ItemID& item, const QRectF& inCell) const = 0;

        // The main grid takes over a drag that left a folder's grid.
        virtual void beginExternalDrag(const GridView::Item& item, const std::vector<GridView::Item>& carrying,
                                       const Uuid& fromFolder, QPointF screenPoint, QSizeF grabOffset) = 0;
        virtual void continueDrag(QPointF point) = 0;
        virtual void endDrag(QPointF point) = 0;
        // While set, the rest of a drag that left this grid is handed over: the pointer in screen
        // coordinates, and whether the drag ended.
        virtual void setDragForwarding(std::function<void(QPointF screenPoint, bool ended)> forwarding) = 0;
    };

    // The open folder: a panel with its own grid over the launcher.
    class Folder {
    public:
        struct Slots {
            std::function<void()> onClose;                 // a click outside the panel
            std::function<void(const QString&)> onRename;  // the user committed a new name
            std::function<void()> keyboardHome;            // renaming ended
        };

        virtual ~Folder() = default;
        virtual void connect(Slots callbacks) = 0;
        virtual Grid& grid() = 0;
        // Durations are divided by the speed.
        virtual void setSpeed(double speed) = 0;
        // Grows the panel out of the folder's icon (a rectangle in the launcher's content).
        virtual void present(const std::optional<QRectF>& from) = 0;
        // Commits a running rename and closes, shrinking into the icon; the overlay takes itself
        // out of the window when it is done (the controller lets go of it at once).
        virtual void dismiss(bool animated, const std::optional<QRectF>& to) = 0;
        // Fades out for a drag that left the panel, staying in the window until `remove`.
        virtual void hideForDragOut(const std::optional<QRectF>& to) = 0;
        virtual void remove() = 0;
        virtual void beginRenaming() = 0;
        // The folder's name is being edited.
        virtual bool isRenaming() const = 0;
    };

    // The launcher as the controller sees it.
    class Host {
    public:
        virtual ~Host() = default;
        virtual Grid& grid() = 0;  // the main grid
        // The launcher window has its content view, where folders open.
        virtual bool hasContentView() const = 0;
        // The animation speed factor; durations are divided by it.
        virtual double animationSpeed() const = 0;
        // A new overlay for the folder over the content view, not yet presented.
        virtual std::shared_ptr<Folder> makeFolder(const Uuid& folder, const QString& name, int appCount) = 0;
        // A rectangle of the main grid in the content view's coordinates.
        virtual QRectF mainGridRectInContent(const QRectF& rect) const = 0;
        // A screen point in the main grid's coordinates; absent when the grid has no window.
        virtual std::optional<QPointF> mainGridPoint(QPointF screenPoint) const = 0;
        // Puts the main grid's dragged icons above the folder overlay while a drag leaves it,
        // and back into the grid (below the search field's glass) when they are elsewhere.
        virtual void liftDragHost() = 0;
        virtual void restoreDragHost() = 0;
        // An alert with one button, as the launcher shows its alerts.
        virtual void presentAlert(const QString& title, const QString& text) = 0;
        // The launcher's key input takes the keyboard again.
        virtual void focusKeyInput() = 0;
    };

    enum class LogLevel { info, error };

    // What the controller needs besides the launcher and the store.
    struct Services {
        MainQueue& main;
        // Where the delay before a save runs (on its clock), and the old launcher's database is read.
        Executor& background;
        const UninstallPlanner::FileManager& files = UninstallPlanner::FileManager::system();
        // Where log lines go; unset, `Log`.
        std::function<void(LogLevel, const std::string&)> log;
    };

    struct PlacedApp {
        AppRecord record;
        QString name;
        friend bool operator==(const PlacedApp&, const PlacedApp&) = default;
    };

    using Names = GridPages::Names;
    using Identities = std::unordered_set<AppIdentity>;

    static constexpr Executor::Duration saveDelay = std::chrono::milliseconds(600);

    // Installs the main grid's folder, editing, move and drop callbacks. The store must outlive
    // the controller.
    LayoutController(Host& host, LayoutStore& store, Services services);
    ~LayoutController();
    LayoutController(const LayoutController&) = delete;
    LayoutController& operator=(const LayoutController&) = delete;

    // Slots set by the owner

    // Every commit: the custom names and the hidden apps, for the search.
    std::function<void(const Names&, const Identities&)> onNamesChanged;
    // An app was chosen in an open folder.
    std::function<void(const AppRecord&)> onLaunch;
    // Handed to an open folder's grid as it opens.
    std::function<std::unique_ptr<QMenu>(const std::vector<GridView::Item>&)> folderContextMenu;
    std::function<void(const AppRecord&)> folderUninstall;
    // Usage, for the sorted orders.
    std::function<std::optional<Date>(const AppIdentity&)> lastOpened;
    std::function<std::optional<std::int64_t>(const AppIdentity&)> useCount;

    // Loading, records, saving

    // Loads the layout file; record lists wait until it has been read.
    void start();
    // The layout has been read and an app list has come: the grid has its pages.
    bool hasPages() const { return isReady(); }
    // A new complete list of the shown apps. The uninstall verdicts read the disk (5 to 7 system
    // calls an app), so the owner asks for them off the main thread with `removability` and
    // hands them over with the list; without them they are read here.
    void apply(std::vector<AppRecord> records);
    void apply(std::vector<AppRecord> records, std::vector<bool> removable);
    // Whether each app of the list may be uninstalled (its verdict allows it), in list order.
    // Reads the disk; safe on any thread.
    static std::vector<bool> removability(const std::vector<AppRecord>& records,
                                          const UninstallPlanner::FileManager& files);
    // The same, the list shared among up to `threads` threads (the calling one among them):
    // thousands of verdicts are otherwise the longest wait between the catalog's list and the
    // first page. `files` is used from all of them at once.
    static std::vector<bool> removability(const std::vector<AppRecord>& records,
                                          const UninstallPlanner::FileManager& files, unsigned threads);
    // Adopts a document and shows it; with `save`, writes it 0.6 s after the last change.
    // Nothing is written before the file has been read, nor ever after it proved to be of a
    // newer schema.
    void commit(LayoutDocument document, bool save);
    // Writes an unsaved layout at once; for the end of the process.
    void saveBeforeQuitting();
    // Imports the old system launcher's arrangement, reconciled with the records current when
    // it has been read. Not interactive, an import that finds nothing lays the apps out
    // alphabetically; interactive, it says so in an alert and changes nothing. Waits for the
    // layout and the first app list.
    void importLaunchpad(bool interactive);
    // Where the user puts the old launcher's database to import it, for the alert ("~/…").
    static QString launchpadFolderText();
    // Replaces the layout by the one in a file the user picked; `done` gets nothing on success,
    // else the reason. Waits for the layout and the first app list.
    void importFile(const std::filesystem::path& file, std::function<void(std::optional<QString>)> done);
    // Replaces the layout by all apps in alphabetical order. Waits for the layout and the first
    // app list.
    void resetToAlphabetical();

    const LayoutDocument& document() const { return document_; }
    // The records of the last list, in its order (the first of equal identities).
    const std::vector<AppRecord>& records() const { return records_; }
    const AppRecord* record(const AppIdentity& identity) const;
    // The app is in the last list and its uninstall verdict lets it be removed.
    bool isUninstallable(const AppIdentity& identity) const;
    LayoutStore& store() const { return store_; }
    bool isLoading() const { return loadState_ == LoadState::loading; }
    bool isSavingEnabled() const { return savingEnabled_; }
    bool hasUnsavedChanges() const { return unsaved_; }

    // Edits

    void move(const std::vector<ItemID>& items, const LayoutPosition& to, const GridView::DragSource& source);
    void drop(const std::vector<ItemID>& items, const ItemID& onto, const GridView::DragSource& source);
    void makeFolder(const std::vector<AppIdentity>& apps);
    void add(const std::vector<AppIdentity>& apps, const Uuid& toFolder);
    void moveOutOfFolder(const std::vector<AppIdentity>& apps);
    void dissolve(const Uuid& folder);
    void hide(const std::vector<AppIdentity>& apps);
    void unhide(const std::vector<AppIdentity>& apps);
    // Edits of the open folder: its apps moved within it, its new name.
    void moveWithinFolder(const std::vector<ItemID>& items, const LayoutPosition& to);
    void renameFolder(const Uuid& folder, const QString& name);
    // After the grid's shape changed: the items over pages of the new size.
    void repaginate();
    // The hidden apps that are installed, in the order they were hidden.
    std::vector<AppRecord> hiddenApps() const;

    // Editing mode and the open folder

    bool isEditing() const { return isEditing_; }
    void setEditing(bool editing);
    void optionKey(bool down);
    // One step back for Escape; false when there was nothing to step back from.
    bool stepBack();
    void open(const Uuid& folder);
    void closeFolder(bool animated);
    Folder* openFolder() const;
    std::optional<Uuid> openFolderID() const;

    // What the grids show

    GridView::Pages gridPages() const;
    GridView::Pages folderPages(const LayoutFolder& folder) const;
    LayoutOrder order() const { return order_; }
    void setOrder(LayoutOrder order);
    // Sorts again when the order depends on use.
    void refreshOrder();
    // Every placed app with its shown name, in reading order.
    std::vector<PlacedApp> placedApps() const;
    // The custom name, else the display name.
    QString shownName(const AppRecord& record) const;

private:
    enum class LoadState { loading, firstRun, loaded };

    void log(LogLevel level, const std::string& line) const;
    LayoutEngine::Capacity capacity() const;

    void finishLoading();
    void takeRecords(std::vector<AppRecord> list, std::vector<bool> removable);
    void scheduleSave();
    void runDelayedSave(std::uint64_t generation);
    // Runs `action` once the layout has been read and an app list has come (now when it has).
    void whenReady(std::function<void()> action);
    bool isReady() const;
    void runWaiting();
    void startLaunchpadImport(bool interactive);
    void finishLaunchpadImport(Expected<LayoutDocument, LaunchpadImporter::Failure> result,
                               LayoutEngine::Capacity capacity, bool interactive);
    // The document of a reconcile with the current records at the capacity, normalized.
    LayoutDocument reconciled(const LayoutDocument& document, const LayoutEngine::Capacity& capacity) const;

    // `commit`, told whether the document differs from the live one.
    void adopt(LayoutDocument document, bool changed, bool save);
    void edit(const std::function<void(LayoutDocument&, const LayoutEngine::Capacity&)>& change);
    std::string describe(const ItemID& item) const;
    std::string describe(const std::vector<ItemID>& items) const;
    QString defaultFolderName(const std::vector<AppIdentity>& apps) const;

    void beginEditing();
    std::optional<std::size_t> indexOf(const AppIdentity& app) const;
    GridPages::Records shownRecords() const;

    Host& host_;
    LayoutStore& store_;
    Services services_;
    Lifetime lifetime_;

    LayoutDocument document_;
    std::vector<AppRecord> records_;
    // Keys point into `records_`, which never grows between two lists.
    struct IdentityHash {
        std::size_t operator()(const AppIdentity* identity) const { return identity->hash(); }
    };
    struct IdentityEqual {
        bool operator()(const AppIdentity* a, const AppIdentity* b) const { return *a == *b; }
    };
    std::unordered_map<const AppIdentity*, std::size_t, IdentityHash, IdentityEqual> recordIndex_;
    std::vector<bool> removable_;  // by the index of `records_`
    LoadState loadState_ = LoadState::loading;
    struct Pending {
        std::vector<AppRecord> records;
        std::vector<bool> removable;
    };
    std::optional<Pending> pendingRecords_;
    bool savingEnabled_ = true;
    bool unsaved_ = false;
    bool emptyListReported_ = false;
    bool firstRunImportRunning_ = false;
    std::vector<std::function<void()>> waiting_;

    // Each scheduled save has its own generation; the one the newest commit scheduled is the
    // only one that runs, and only a write of the newest document clears `unsaved_`.
    std::uint64_t saveGeneration_ = 0;
    std::uint64_t revision_ = 0;
    std::shared_ptr<Cancellable> saveTimer_;

    bool isEditing_ = false;
    bool editingByOption_ = false;
    LayoutOrder order_ = LayoutOrder::custom;
    // Last: the open folder's overlay goes before the rest.
    std::unique_ptr<FolderPresenter> folders_;
};

}  // namespace kestrane
