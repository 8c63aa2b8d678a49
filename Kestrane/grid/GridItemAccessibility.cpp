/*
 * Presents one grid item to assistive technology as a childless button. Title and kind are fixed
 * at construction, the frame is set from outside, and the grid is held by a QPointer that turns
 * null once the grid is destroyed, so each use checks it first. An action request goes through
 * doAction to press, which finds the item again by id and runs the grid's callback.
 */
#include "Kestrane/grid/GridItemAccessibility.h"
#include "Kestrane/common/MainThread.h"

#include "Kestrane/grid/GridView.h"

#include <QThread>
#include <QWidget>

namespace kestrane {

namespace {}  // namespace

GridItemAccessibility::GridItemAccessibility(const ItemID& id, bool isFolder, const QString& title, GridView* grid)
    : id_(id), isFolder_(isFolder), title_(title), grid_(grid) {}

bool GridItemAccessibility::isValid() const { return !grid_.isNull(); }

QWindow* GridItemAccessibility::window() const {
    if (!grid_) return nullptr;
    return grid_->window()->windowHandle();
}

QAccessibleInterface* GridItemAccessibility::parent() const {
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
}

QString GridItemAccessibility::text(QAccessible::Text t) const {
    requireMainThread("GridItemAccessibility");
    switch (t) {
    case QAccessible::Name:
        return title_;
    case QAccessible::Description:
        if (isFolder_) {
            //: Screen readers: what a folder in the grid is.
            return tr("folder");
        }
        //: Screen readers: what an app in the grid is.
        return tr("app");
    default:
        return {};
    }
}

QAccessible::State GridItemAccessibility::state() const {
    QAccessible::State state;
    // A frame that was never set is an empty QRect, so a new item reports itself invisible until
    // setFrame gives it an area.
    if (!grid_ || rect().isEmpty()) state.invisible = true;
    return state;
}

void* GridItemAccessibility::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters with two base classes: the caller reads the void pointer as the action
    // interface, whose address differs from that of the object's first base.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList GridItemAccessibility::actionNames() const { return {pressAction()}; }

void GridItemAccessibility::doAction(const QString& actionName) {
    if (actionName == pressAction()) press();
}

bool GridItemAccessibility::press() {
    requireMainThread("GridItemAccessibility");
    if (!grid_) return false;
    GridView& grid = *grid_;
    const GridView::Item* found = nullptr;
    for (const auto& page : grid.displayedPages())
        for (const auto& item : page)
            if (!found && item.id() == id_) found = &item;
    if (!found) return false;
    if (const auto* folder = found->folderContent()) {
        if (!grid.onOpenFolder) return false;
        // The id, like the app record below, is copied before the callback, because the found item
        // lives in the grid's pages and the callback may replace them.
        const Uuid id = folder->id;
        grid.onOpenFolder(id);
        return true;
    }
    if (grid.isEditing() || !grid.onActivate) return false;
    const AppRecord record = *found->appRecord();
    grid.onActivate(record);
    return true;
}

}  // namespace kestrane
