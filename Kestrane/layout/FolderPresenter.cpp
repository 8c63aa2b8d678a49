/*
 * Runs one folder overlay at a time over the main grid. Opening builds the overlay through the
 * host, wires its slots to the layout controller, and records it in open_ together with openID_;
 * the two are set and cleared as a pair, and close() and refresh() rely on that. Edits made in the
 * overlay go to the layout controller, whose commit comes back through refresh(). An overlay that
 * a drag has left moves from open_ to draggedOutOf_ and lives there until the drag ends. Overlays
 * are let go through a posted task, since their own callbacks may still be running.
 */
#include "Kestrane/layout/FolderPresenter.h"

#include <utility>

namespace kestrane {

using Folder = LayoutController::Folder;
using Grid = LayoutController::Grid;

FolderPresenter::FolderPresenter(LayoutController& layout, LayoutController::Host& host, MainQueue& main)
    : layout_(layout), host_(host), main_(main) {}

FolderPresenter::~FolderPresenter() { lifetime_.end(); }

// A call while a folder is open does nothing, so a caller that wants another folder has to close
// the first. The members are set only after the overlay was made and presented; the earlier
// returns leave the presenter as it was.
void FolderPresenter::open(const Uuid& folderID) {
    if (open_) return;
    const auto folder = LayoutEngine::folder(folderID, layout_.document());
    if (!folder || !host_.hasContentView()) return;

    const auto overlay =
        host_.makeFolder(folderID, QString::fromStdString(folder->name), static_cast<int>(folder->apps().size()));
    if (!overlay) return;
    Grid& grid = overlay->grid();
    grid.setEditing(layout_.isEditing());
    grid.setShowsTitles(host_.grid().showsTitles());
    grid.setPages(layout_.folderPages(*folder));

    // The slots are stored inside the overlay and its grid, so a strong pointer in them would keep
    // the overlay alive through itself.
    const std::weak_ptr<Folder> weakOverlay = overlay;
    Grid::Slots callbacks;
    callbacks.onActivate = lifetime_.guardCallback([this](const AppRecord& record) {
        if (layout_.onLaunch) layout_.onLaunch(record);
    });
    callbacks.onBeginEditing = lifetime_.guard([this] { layout_.setEditing(true); });
    callbacks.onMove =
        lifetime_.guardCallback([this](const std::vector<ItemID>& items, const LayoutPosition& to,
                                       const GridView::DragSource&) { layout_.moveWithinFolder(items, to); });
    callbacks.onDragOut = lifetime_.guardCallback(
        [this, weakOverlay, folderID](const GridView::Item& item, const std::vector<GridView::Item>& carrying,
                                      QPointF screenPoint, QSizeF grabOffset) {
            dragOut(weakOverlay, folderID, item, carrying, screenPoint, grabOffset);
        });
    callbacks.contextMenu = layout_.folderContextMenu;
    callbacks.onUninstall = layout_.folderUninstall;
    callbacks.onTitleClick = [weakOverlay] {
        if (const auto open = weakOverlay.lock()) open->beginRenaming();
    };
    grid.connect(std::move(callbacks));

    Folder::Slots overlaySlots;
    overlaySlots.onRename =
        lifetime_.guardCallback([this, folderID](const QString& name) { layout_.renameFolder(folderID, name); });
    overlaySlots.onClose = lifetime_.guard([this] { close(true); });
    overlaySlots.keyboardHome = lifetime_.guard([this] { host_.focusKeyInput(); });
    overlay->connect(std::move(overlaySlots));

    const double speed = host_.animationSpeed();
    overlay->setSpeed(speed);
    overlay->present(iconFrame(folderID));
    host_.grid().setBlurred(true, 0.2 / speed);
    open_ = overlay;
    openID_ = folderID;
    host_.grid().setSelection(std::nullopt);
}

// The members are emptied before dismiss() runs, so a nested close() returns at once and the
// layout controller already sees no open folder. The ID is copied first because the icon's frame
// is still needed.
void FolderPresenter::close(bool animated) {
    if (!open_ || !host_.hasContentView()) return;
    auto overlay = std::move(open_);
    const Uuid folderID = *openID_;
    open_.reset();
    openID_.reset();
    // The speed divides the duration: at speed 2 the blur clears in 0.11 seconds.
    host_.grid().setBlurred(false, animated ? 0.22 / host_.animationSpeed() : 0);
    overlay->dismiss(animated, iconFrame(folderID));
    release(std::move(overlay));
}

void FolderPresenter::refresh() {
    if (!open_) return;
    const auto folder = LayoutEngine::folder(*openID_, layout_.document());
    if (!folder) {
        close(true);
        return;
    }
    Grid& grid = open_->grid();
    grid.setTitle(QString::fromStdString(folder->name));
    grid.setPages(layout_.folderPages(*folder));
}

// Goes from the icon's place in its cell to the main grid's view and then to the window's content.
// Empty when the grid gives no rectangle for the folder.
std::optional<QRectF> FolderPresenter::iconFrame(const Uuid& folder) const {
    const Rect icon = host_.grid().metrics().iconFrameInCell();
    const auto rect = host_.grid().rectInView(ItemID::folder(folder),
                                              QRectF(icon.minX(), icon.minY(), icon.size.width, icon.size.height));
    if (!rect) return std::nullopt;
    return host_.mainGridRectInContent(*rect);
}

void FolderPresenter::dragOut(const std::weak_ptr<Folder>& weakOverlay, const Uuid& folderID,
                              const GridView::Item& item, const std::vector<GridView::Item>& carrying,
                              QPointF screenPoint, QSizeF grabOffset) {
    auto overlay = weakOverlay.lock();
    if (!overlay) return;
    // The overlay stops being the open folder but stays in the window, invisible, until the drag ends.
    if (open_ == overlay) {
        open_.reset();
        openID_.reset();
    }
    Grid& main = host_.grid();
    main.setBlurred(false, 0.22 / host_.animationSpeed());
    if (host_.hasContentView()) {
        overlay->hideForDragOut(iconFrame(folderID));
        host_.liftDragHost();
    } else {
        overlay->hideForDragOut(std::nullopt);
    }
    main.beginExternalDrag(item, carrying, folderID, screenPoint, grabOffset);

    // The overlay's grid holds the forwarding, so the forwarding holds the overlay weakly; the
    // presenter keeps it until the drag ends.
    draggedOutOf_ = overlay;
    // Each drag step is translated from the screen into the main grid's coordinates. Without a
    // point the step is skipped, but the clean-up at the end of the drag still runs.
    overlay->grid().setDragForwarding(lifetime_.guardCallback([this, weakOverlay](QPointF screen, bool ended) {
        Grid& grid = host_.grid();
        if (const auto point = host_.mainGridPoint(screen)) {
            if (ended) {
                grid.endDrag(*point);
            } else {
                grid.continueDrag(*point);
            }
        }
        if (!ended) return;
        host_.restoreDragHost();
        if (const auto left = weakOverlay.lock()) {
            left->remove();
            // Another drag may have put its own overlay into draggedOutOf_ by now; that one has to
            // stay until its own drag ends.
            if (draggedOutOf_ == left) release(std::move(draggedOutOf_));
        }
    }));
}

void FolderPresenter::release(std::shared_ptr<Folder> overlay) {
    // The caller may be running inside one of the overlay's own callbacks.
    main_.post([overlay = std::move(overlay)]() mutable { overlay.reset(); });
}

}  // namespace kestrane
