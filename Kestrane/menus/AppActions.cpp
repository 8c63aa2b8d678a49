/*
 * Builds the context menus for launcher items and carries out the entries chosen from them.
 * Entries capture identities, not records, and look them up again when chosen, since the layout
 * can change while a menu is up. A rename runs in two steps: beginRenaming remembers the app and
 * shows a field, then commitRenaming or cancelRenaming ends it. Adding an app to the dock reads
 * the favourites, asks the user, and reads them again before writing.
 */
#include "Kestrane/menus/AppActions.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/launcher/FileManagerRequest.h"
#include "Kestrane/menus/ActionItem.h"
#include "KestraneCore/catalog/DockTiles.h"
#include "KestraneCore/layout/LayoutEngine.h"
#include "workspace/FileManager.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// Collects copies of the folders in page order, then item order within a page; the folder submenu
// lists them in this order.
std::vector<LayoutFolder> foldersOf(const LayoutDocument& document) {
    std::vector<LayoutFolder> folders;
    for (const auto& page : document.pages)
        for (const auto& item : page.items)
            if (const auto* folder = std::get_if<LayoutFolder>(&item.value)) folders.push_back(*folder);
    return folders;
}

}  // namespace

AppActions::AppActions(LauncherController& launcher, LayoutController& layout,
                       std::function<void(const AppRecord&)> launchOne,
                       std::function<void(const std::vector<AppRecord>&)> launchMany, Desktop desktop)
    : launch(std::move(launchOne)),
      launchSeveral(std::move(launchMany)),
      launcher_(launcher),
      layout_(layout),
      desktop_(std::move(desktop)) {
    // Desktop functions the caller left empty fall back to the file manager. These closures can
    // capture this directly, because they are kept in a member of the same object.
    if (!desktop_.showInFileManager) {
        desktop_.showInFileManager = [this](const fs::path& file) {
            askFileManager(FileManager::Request::showItems, file);
        };
    }
    if (!desktop_.showInfo) {
        desktop_.showInfo = [this](const fs::path& file) {
            askFileManager(FileManager::Request::showItemProperties, file);
        };
    }
}

AppActions::~AppActions() = default;

void AppActions::log(bool error, const std::string& line) const {
    if (desktop_.log) {
        desktop_.log(error, line);
    } else if (error) {
        Log::error(line);
    } else {
        Log::info(line);
    }
}

// Looking up again

const AppRecord* AppActions::current(const AppIdentity& app, const std::string& action) const {
    // The lookup happens at the moment of the action, and a missing app is logged and reported as
    // null. The pointer leads to the layout controller's record, so a caller that goes on to
    // change the layout or close the launcher should copy what it needs first.
    const AppRecord* record = layout_.record(app);
    if (record == nullptr) log(false, "layout: " + app.path + " is gone; not " + action);
    return record;
}

// Returns copies of the apps that still exist, in the order given. Missing ones are logged and
// dropped: three apps of which one is gone yield two records.
std::vector<AppRecord> AppActions::currentApps(const std::vector<AppIdentity>& apps, const std::string& action) const {
    std::vector<AppRecord> found;
    for (const auto& app : apps)
        if (const AppRecord* record = current(app, action)) found.push_back(*record);
    return found;
}

// A menu entry can outlive the folder it names, so folder entries ask here before they act.
bool AppActions::folderExists(const Uuid& folder, const std::string& action) const {
    if (LayoutEngine::folder(folder, layout_.document())) return true;
    log(false, "layout: the folder " + folder.string() + " is gone; not " + action);
    return false;
}

QAction* AppActions::addItem(QMenu& menu, const QString& title, bool enabled, std::function<void(AppActions&)> action) {
    // The menu is the item's parent and deletes it. The menu may outlive this object, in which
    // case the QPointer is null and choosing the item does nothing.
    auto* item = new ActionItem(
        title, enabled,
        [self = QPointer<AppActions>(this), action = std::move(action)] {
            if (self) action(*self);
        },
        &menu);
    menu.addAction(item);
    return item;
}

// Menus

std::unique_ptr<QMenu> AppActions::menu(const std::vector<GridItem>& items) {
    // No items give no menu. Two or more get the group menu even when folders are among them; a
    // single item gets the folder or the app menu.
    if (items.empty()) return nullptr;
    if (items.size() >= 2) return severalMenu(items);
    if (const auto* folder = items.front().folderContent()) return folderMenu(folder->id);
    return appMenu(*items.front().appRecord());
}

std::unique_ptr<QMenu> AppActions::folderMenu(const Uuid& folder) {
    auto menu = std::make_unique<QMenu>();
    menu->setToolTipsVisible(true);
    //: Context menu: open the app or folder.
    addItem(*menu, QCoreApplication::translate("AppActions", "Open"), true, [folder](AppActions& self) {
        if (self.folderExists(folder, "opening it")) self.layout_.open(folder);
    });
    //: Context menu: rename a folder.
    addItem(*menu, QCoreApplication::translate("AppActions", "Rename"), true, [folder](AppActions& self) {
        if (!self.folderExists(folder, "renaming it")) return;
        // The name is edited in the open folder's overlay, so the folder is opened first. If no
        // folder is open afterwards, the entry ends there.
        self.layout_.open(folder);
        if (auto* open = self.layout_.openFolder()) open->beginRenaming();
    });
    menu->addSeparator();
    //: Context menu: ungroup a folder; its apps take its place.
    addItem(*menu, QCoreApplication::translate("AppActions", "Dissolve Folder"), true, [folder](AppActions& self) {
        if (self.folderExists(folder, "dissolving it")) self.layout_.dissolve(folder);
    });
    return menu;
}

std::unique_ptr<QMenu> AppActions::appMenu(const AppRecord& record) {
    // The entries capture this copy, as the record passed in need not last until one of them is
    // chosen.
    const AppIdentity app = record.identity;
    auto menu = std::make_unique<QMenu>();
    menu->setToolTipsVisible(true);
    //: Context menu: open the app or folder.
    addItem(*menu, QCoreApplication::translate("AppActions", "Open"), true, [app](AppActions& self) {
        if (const AppRecord* found = self.current(app, "opening it"); found && self.launch) self.launch(*found);
    });
    menu->addSeparator();
    // The file manager stands in front of the launcher, so it closes first (without handing
    // the keyboard back); the request does not wait for the closing animation.
    //: Context menu: show the app's file selected in the desktop's file manager.
    addItem(*menu, QCoreApplication::translate("AppActions", "Show in File Manager"), true, [app](AppActions& self) {
        const AppRecord* found = self.current(app, "showing it in the file manager");
        if (!found) return;
        // Copied before the launcher closes, so the path stays valid whatever closing does to the
        // record.
        const fs::path path = found->identity.path;
        self.closeLauncher();
        self.desktop_.showInFileManager(path);
    });
    //: Context menu: open the file manager's properties window of the app's file.
    addItem(*menu, QCoreApplication::translate("AppActions", "Properties"), true, [app](AppActions& self) {
        const AppRecord* found = self.current(app, "showing its properties");
        if (!found) return;
        const fs::path path = found->identity.path;
        self.closeLauncher();
        self.desktop_.showInfo(path);
    });
    //: Context menu: give the app another name in the launcher.
    addItem(*menu, QCoreApplication::translate("AppActions", "Rename…"), true, [app](AppActions& self) {
        if (const AppRecord* found = self.current(app, "renaming it")) self.beginRenaming(AppRecord(*found));
    });
    if (layout_.document().customName(app)) {
        //: Context menu: drop the name given in the launcher.
        addItem(*menu, QCoreApplication::translate("AppActions", "Use Original Name"), true, [app](AppActions& self) {
            if (!self.current(app, "dropping its name")) return;
            LayoutDocument copy = self.layout_.document();
            LayoutEngine::rename(app, std::nullopt, copy);
            // The custom name may have been dropped since the menu was built, so commit is told
            // whether the document really differs.
            const bool changed = !(copy == self.layout_.document());
            self.layout_.commit(std::move(copy), changed);
        });
    }
    menu->addSeparator();
    //: Context menu: take the app off the launcher's pages.
    addItem(*menu, QCoreApplication::translate("AppActions", "Hide"), true, [app](AppActions& self) {
        if (self.current(app, "hiding it")) self.layout_.hide({app});
    });
    addFolderSubmenu({app}, *menu);
    addMoveOut({app}, *menu);
    // Only a desktop that keeps its dock's favourites, and only for an app it can name there.
    if (desktop_.favorites && DockTiles::favoriteID(app)) {
        //: Context menu: pin the app to the dock (the desktop's favourite apps).
        addItem(*menu, QCoreApplication::translate("AppActions", "Add to Favorites"), true, [app](AppActions& self) {
            if (const AppRecord* found = self.current(app, "keeping it in the dock"))
                self.keepInDock(AppRecord(*found));
        });
    }
    if (uninstall) {
        menu->addSeparator();
        // A supplied uninstallVerdict takes precedence over the planner's check. The verdict is
        // reached while the menu is built; an app that cannot be removed still gets the entry, but
        // disabled.
        const auto verdict = uninstallVerdict
                                 ? uninstallVerdict(record)
                                 : UninstallPlanner::verdict(record, UninstallPlanner::FileManager::system());
        //: Context menu: uninstall the app.
        QAction* trash = addItem(*menu, QCoreApplication::translate("AppActions", "Move to Trash…"),
                                 verdict.isRemovable(), [app](AppActions& self) {
                                     const AppRecord* found = self.current(app, "moving it to the Trash");
                                     if (found && self.uninstall) self.uninstall(AppRecord(*found));
                                 });
        // Only this reason is explained in a tooltip; for another refusal the entry is simply
        // disabled.
        if (verdict.reason() == UninstallPlanner::Reason::systemApp) {
            //: Why uninstalling is unavailable.
            trash->setToolTip(QCoreApplication::translate(
                "AppActions", "Apps installed for the whole system cannot be removed here."));
        }
    }
    return menu;
}

std::unique_ptr<QMenu> AppActions::severalMenu(const std::vector<GridItem>& items) {
    // Folders in the selection are skipped, so counts and actions cover apps alone. Two apps and
    // one folder give a count of 2; a selection of folders only gives 0, which disables Open and
    // Hide.
    std::vector<AppIdentity> apps;
    for (const auto& item : items)
        if (const AppRecord* record = item.appRecord()) apps.push_back(record->identity);
    const auto count = static_cast<qlonglong>(apps.size());
    auto menu = std::make_unique<QMenu>();
    menu->setToolTipsVisible(true);
    //: Context menu, several apps marked: open them all.
    addItem(*menu, QCoreApplication::translate("AppActions", "Open %n Apps", nullptr, int(count)), count > 0,
            [apps](AppActions& self) {
                auto found = self.currentApps(apps, "opening it");
                if (!found.empty() && self.launchSeveral) self.launchSeveral(found);
            });
    menu->addSeparator();
    //: Context menu, several apps marked.
    addItem(*menu, QCoreApplication::translate("AppActions", "Hide %n Apps", nullptr, int(count)), count > 0,
            [apps](AppActions& self) {
                // Apps that vanished since the menu was built are left out, and hide is not called
                // with an empty list.
                std::vector<AppIdentity> still;
                for (const auto& record : self.currentApps(apps, "hiding it")) still.push_back(record.identity);
                if (!still.empty()) self.layout_.hide(still);
            });
    addFolderSubmenu(apps, *menu);
    addMoveOut(apps, *menu);
    return menu;
}

// Serves one app or several. New Folder needs at least two apps, so for a single app it is shown
// disabled. Existing folders follow below a separator, which is left out when there are none.
void AppActions::addFolderSubmenu(const std::vector<AppIdentity>& apps, QMenu& menu) {
    //: Context menu: submenu of folders.
    QMenu* submenu = menu.addMenu(QCoreApplication::translate("AppActions", "Move to Folder"));
    submenu->setToolTipsVisible(true);
    //: Context menu: make a folder from the selection.
    addItem(*submenu, QCoreApplication::translate("AppActions", "New Folder"), apps.size() >= 2,
            [apps](AppActions& self) {
                std::vector<AppIdentity> still;
                for (const auto& record : self.currentApps(apps, "putting it in a new folder"))
                    still.push_back(record.identity);
                // Counted again because apps may have vanished: if one of two is gone, only one
                // remains and no folder is made.
                if (still.size() >= 2) self.layout_.makeFolder(still);
            });
    const auto folders = foldersOf(layout_.document());
    if (folders.empty()) return;
    submenu->addSeparator();
    for (const auto& folder : folders) {
        const auto inside = folder.apps();
        // A folder that already holds the whole selection is disabled. With apps A and B and a
        // folder holding only A, B is outside and the entry stays enabled. An empty selection
        // disables it too, since any_of over nothing is false.
        const bool anyOutside = std::any_of(apps.begin(), apps.end(), [&](const AppIdentity& app) {
            return std::find(inside.begin(), inside.end(), app) == inside.end();
        });
        // Captures the folder's id and not its contents, which may differ by the time the entry is
        // chosen.
        addItem(*submenu, qtext(folder.name), anyOutside, [apps, id = folder.id](AppActions& self) {
            if (!self.folderExists(id, "moving apps into it")) return;
            std::vector<AppIdentity> still;
            for (const auto& record : self.currentApps(apps, "moving it to a folder")) still.push_back(record.identity);
            if (!still.empty()) self.layout_.add(still, id);
        });
    }
}

void AppActions::addMoveOut(const std::vector<AppIdentity>& apps, QMenu& menu) {
    if (apps.empty()) return;
    // A single app outside a folder leaves the entry out altogether. The empty check above is
    // needed because this loop would pass with no apps and add an entry that has nothing to move.
    for (const auto& app : apps)
        if (!LayoutEngine::folder(app, layout_.document())) return;
    //: Context menu: take the app out of its folder.
    addItem(menu, QCoreApplication::translate("AppActions", "Move Out of Folder"), true, [apps](AppActions& self) {
        std::vector<AppIdentity> still;
        for (const auto& record : self.currentApps(apps, "moving it out of its folder"))
            still.push_back(record.identity);
        if (!still.empty()) self.layout_.moveOutOfFolder(still);
    });
}

void AppActions::closeLauncher() {
    // Hides the launcher only while it is opening or open; in another phase it is left as it is.
    const auto phase = launcher_.phase();
    if (phase == LauncherController::Phase::opening || phase == LauncherController::Phase::open) launcher_.hide(false);
}

// Renaming

void AppActions::beginRenaming(const AppRecord& record) {
    // One rename at a time: while renaming_ is set, further requests are ignored until a commit or
    // cancel clears it. Without a showRenameField callback there is nowhere to type, so nothing
    // starts.
    if (renaming_ || !showRenameField) return;
    const ItemID item = ItemID::app(record.identity);
    // A grid where the app's label might be visible. The open folder's grid is tried before the
    // main one, and the first to return a rectangle is used. The closures hold their grids by
    // reference, so the list must not outlive this call.
    struct Candidate {
        const GridMetrics* metrics;
        std::function<std::optional<QRectF>(const QRectF&)> rectInView;
        bool inFolder;
    };
    std::vector<Candidate> candidates;
    if (auto* folder = layout_.openFolder()) {
        LayoutController::Grid& grid = folder->grid();
        candidates.push_back(
            {&grid.metrics(), [&grid, item](const QRectF& r) { return grid.rectInView(item, r); }, true});
    }
    GridView& main = launcher_.grid();
    candidates.push_back({&main.metrics(), [&main, item](const QRectF& r) { return main.rectInView(item, r); }, false});
    for (const auto& candidate : candidates) {
        const GridMetrics& metrics = *candidate.metrics;
        // The label's frame is relative to its cell; rectInView places it for this item, or
        // returns nothing, and then the next grid is tried.
        const Rect label = metrics.labelFrameInCell();
        const auto frame =
            candidate.rectInView(QRectF(label.origin.x, label.origin.y, label.size.width, label.size.height));
        if (!frame) continue;
        const auto custom = layout_.document().customName(record.identity);
        RenameRequest request{
            .name = qtext(custom ? *custom : record.displayName),
            .fontSize = metrics.labelFontSize,
            .nameFrame = *frame,
            .maxWidth = metrics.cellSize.width + 24,
            .flatSurface = candidate.inFolder,
            .inFolder = candidate.inFolder,
            .item = item,
        };
        // Set before the field is shown, so a commit or cancel arriving during showRenameField
        // already finds it. If the callback answers false, this state and the main grid's mark are
        // both undone. inFolder is remembered because only the main grid is marked, and only then
        // is there a mark to clear at the end.
        renaming_ = Renaming{record.identity, candidate.inFolder};
        if (!candidate.inFolder) launcher_.grid().setRenamingItem(item);
        if (!showRenameField(request)) {
            renaming_.reset();
            if (!candidate.inFolder) launcher_.grid().setRenamingItem(std::nullopt);
        }
        // The search ends at the first grid showing the label, even if the field was refused. If
        // no grid shows it, the loop runs out and no rename begins.
        return;
    }
}

void AppActions::commitRenaming(const QString& text) {
    if (!renaming_) return;
    // Copied and reset before the other steps, so a second commit or a cancel set off by them
    // finds no rename in progress and returns at once.
    const Renaming renaming = *renaming_;
    renaming_.reset();
    if (!renaming.inFolder) launcher_.grid().setRenamingItem(std::nullopt);
    LayoutDocument copy = layout_.document();
    LayoutEngine::rename(renaming.app, text.toStdString(), copy);
    // Confirming a name that leaves the document equal still commits, but with changed false.
    const bool changed = !(copy == layout_.document());
    layout_.commit(std::move(copy), changed);
    launcher_.focusKeyInput();
}

// Ends the rename without touching the document; the grid's mark and the keyboard focus are
// handled as in commitRenaming.
void AppActions::cancelRenaming() {
    if (!renaming_) return;
    const Renaming renaming = *renaming_;
    renaming_.reset();
    if (!renaming.inFolder) launcher_.grid().setRenamingItem(std::nullopt);
    launcher_.focusKeyInput();
}

// The file manager

void AppActions::askFileManager(FileManager::Request request, const fs::path& file) {
    // The request may still log after this object is gone; the QPointer then drops the line.
    const QPointer<AppActions> self(this);
    const bool properties = request == FileManager::Request::showItemProperties;
    // The user asked: a failure is shown, as a failed launch is.
    FileManagerRequest::show(request, file,
                             {.area = properties ? "Properties" : "Show in File Manager",
                              .log =
                                  [self](bool error, const std::string& line) {
                                      if (self) self->log(error, line);
                                  },
                              .failed = FileManagerRequest::alertOver(launcher_)});
}

// Keep in Dock

QMessageBox* AppActions::alreadyInDockAlert(const QString& name) {
    // Created without a parent, like the two message boxes built below; callers pass it on through
    // present.
    auto* alert = new QMessageBox(QMessageBox::Information, QString(), QString(), QMessageBox::Ok);
    //: Alert when the app is already among the dock's favourite apps.
    alert->setText(QCoreApplication::translate("AppActions", "“%1” is already in the favorites").arg(name));
    return alert;
}

QMessageBox* AppActions::keepInDockConfirmation(const QString& name) {
    auto* alert = new QMessageBox(QMessageBox::Question, QString(), QString());
    //: Confirmation title for adding the app to the dock's favourite apps.
    alert->setText(QCoreApplication::translate("AppActions", "Add “%1” to the favorites?").arg(name));
    // The desktop's dock follows its favourites by itself: nothing restarts.
    //: Button that adds the app to the dock's favourite apps.
    QPushButton* keep =
        alert->addButton(QCoreApplication::translate("AppActions", "Add to Favorites"), QMessageBox::AcceptRole);
    // keepInDock recognises the accepting button by this name, which does not change with the
    // translation as its label does.
    keep->setObjectName(QStringLiteral("keep"));
    //: Cancel button.
    alert->addButton(QCoreApplication::translate("AppActions", "Cancel"), QMessageBox::RejectRole);
    alert->setDefaultButton(keep);
    return alert;
}

QMessageBox* AppActions::notKeptInDockAlert(const QString& name, DockFavorites::Failure::Kind why) {
    auto* alert = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok);
    //: Alert when the dock's list of favourite apps could not be read or written.
    alert->setText(QCoreApplication::translate("AppActions", "“%1” could not be added to the favorites").arg(name));
    QString text;
    // Turns the kind of failure into a sentence for the user. The detailed reason goes to the log,
    // written by the callers before they show this alert.
    switch (why) {
    case DockFavorites::Failure::Kind::unusable:
        //: Alert text: the desktop keeps its favourite apps in a form Kestrane cannot use.
        text = QCoreApplication::translate("AppActions",
                                           "This desktop keeps its favorites in a form Kestrane cannot use.");
        break;
    case DockFavorites::Failure::Kind::notStored:
        //: Alert text: the system keeps settings in memory only, so the favourites cannot be saved.
        text = QCoreApplication::translate("AppActions",
                                           "This system keeps no settings, so the favorites cannot be saved.");
        break;
    case DockFavorites::Failure::Kind::locked:
        //: Alert text: the desktop's settings do not allow the favourites to change.
        text = QCoreApplication::translate("AppActions", "The favorites are locked by the system's settings.");
        break;
    case DockFavorites::Failure::Kind::notKept:
        //: Alert text: the desktop's settings store did not keep the new list of favourites.
        text = QCoreApplication::translate("AppActions", "The desktop's settings did not keep the new list.");
        break;
    }
    alert->setInformativeText(text);
    return alert;
}

void AppActions::present(QMessageBox* alert, std::function<void(QMessageBox&)> answered) {
    // The box may be gone by the time the answer arrives, hence the QPointer. The integer result
    // is ignored: a handler asks the box which button was clicked. Without a handler the alert
    // only informs.
    QPointer<QMessageBox> box(alert);
    launcher_.present(alert, [box, answered = std::move(answered)](int) {
        if (box && answered) answered(*box);
    });
}

void AppActions::keepInDock(const AppRecord& record) {
    const auto favoriteID = DockTiles::favoriteID(record.identity);
    if (!desktop_.favorites || !favoriteID) return;
    const QString name = qtext(record.displayName);
    auto list = desktop_.favorites->read();
    if (!list) {
        // Writing over a list that could not be read would lose the user's other tiles.
        log(true, "dock: " + desktop_.favorites->name() + " could not be read (" + list.error().reason +
                      "); not adding " + record.displayName);
        present(notKeptInDockAlert(name, list.error().kind));
        return;
    }
    // Checked before asking, so the user is not made to confirm an addition that would change
    // nothing.
    if (DockTiles::contains(*favoriteID, *list)) {
        present(alreadyInDockAlert(name));
        return;
    }
    // The answer comes later, so the closure keeps the identity and a guarded pointer, and looks
    // the record up again then.
    const AppIdentity app = record.identity;
    present(keepInDockConfirmation(name), [self = QPointer<AppActions>(this), app, id = *favoriteID](QMessageBox& box) {
        // clickedButton can be null when no button was chosen, so it is tested before its name is
        // read. An answer other than the keep button adds nothing.
        if (!self || box.clickedButton() == nullptr || box.clickedButton()->objectName() != QStringLiteral("keep"))
            return;
        if (const AppRecord* found = self->current(app, "keeping it in the dock")) self->addToDock(*found, id);
    });
}

// Runs once the user has agreed. It dereferences desktop_.favorites without a test, relying on
// keepInDock having checked it.
void AppActions::addToDock(const AppRecord& record, const std::string& favoriteID) {
    const QString name = qtext(record.displayName);
    const std::string listName = desktop_.favorites->name();
    // Read again: the list may have changed while the confirmation was up.
    auto list = desktop_.favorites->read();
    if (!list) {
        log(true,
            "dock: " + listName + " could not be read (" + list.error().reason + "); not adding " + record.displayName);
        present(notKeptInDockAlert(name, list.error().kind));
        return;
    }
    // An empty result means the id is already in the list, for instance because it was pinned
    // during the confirmation. The user has what they asked for, so this is logged without an
    // alert and nothing is written.
    const auto added = DockTiles::adding(favoriteID, *list);
    if (!added) {
        log(false, "dock: " + record.displayName + " was already in " + listName);
        return;
    }
    // write returns a failure or nothing, so a filled result is the error path, and success is
    // logged only past this block.
    if (const auto failure = desktop_.favorites->write(*added)) {
        log(true, "dock: " + listName + " could not be written (" + failure->reason + "); " + record.displayName +
                      " was not added");
        present(notKeptInDockAlert(name, failure->kind));
        return;
    }
    log(false, "dock: added " + record.displayName + " to " + listName);
}

}  // namespace kestrane
