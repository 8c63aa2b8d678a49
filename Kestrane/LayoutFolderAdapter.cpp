/*
 * Connects the folder overlay to the layout controller's interfaces: FolderGrid passes grid calls
 * straight to the overlay's GridView, and LayoutFolderAdapter does the same for the overlay
 * itself. make() builds the overlay, sets it up from the launcher's grid, attaches it to the
 * window and only then wraps it. The adapter's calls test overlay_ first, so they do nothing once
 * it is null. FolderGrid has no such test: it holds a plain reference and may be used only while
 * the overlay's grid exists.
 */
#include "Kestrane/LayoutFolderAdapter.h"

#include "Kestrane/LauncherController.h"

namespace kestrane {

namespace {

// The folder's grid as the controller drives it: each operation is the view's own.
class FolderGrid final : public LayoutController::Grid {
public:
    explicit FolderGrid(GridView& grid) : grid_(grid) {}

    // Merges rather than replaces: an empty callback leaves the view's present handler in place.
    // Handlers can therefore be connected in several calls, but passing an empty one does not
    // clear an earlier one.
    void connect(Slots callbacks) override {
        if (callbacks.onActivate) grid_.onActivate = std::move(callbacks.onActivate);
        if (callbacks.onOpenFolder) grid_.onOpenFolder = std::move(callbacks.onOpenFolder);
        if (callbacks.onBeginEditing) grid_.onBeginEditing = std::move(callbacks.onBeginEditing);
        if (callbacks.onMove) grid_.onMove = std::move(callbacks.onMove);
        if (callbacks.onDrop) grid_.onDrop = std::move(callbacks.onDrop);
        if (callbacks.onDragOut) grid_.onDragOut = std::move(callbacks.onDragOut);
        if (callbacks.onTitleClick) grid_.onTitleClick = std::move(callbacks.onTitleClick);
        if (callbacks.contextMenu) grid_.contextMenu = std::move(callbacks.contextMenu);
        if (callbacks.onUninstall) grid_.onUninstall = std::move(callbacks.onUninstall);
    }
    const GridMetrics& metrics() const override { return grid_.metrics(); }
    void setPages(const GridView::Pages& pages) override { grid_.setPages(pages); }
    void setTitle(const std::optional<QString>& title) override { grid_.setTitle(title); }
    void setAllowsRearranging(bool allows) override { grid_.setAllowsRearranging(allows); }
    bool isEditing() const override { return grid_.isEditing(); }
    void setEditing(bool editing) override { grid_.setEditing(editing); }
    bool showsTitles() const override { return grid_.showsTitles(); }
    void setShowsTitles(bool shows) override { grid_.setShowsTitles(shows); }
    const std::unordered_set<ItemID>& marked() const override { return grid_.marked(); }
    void setMarked(std::unordered_set<ItemID> marked) override { grid_.setMarked(std::move(marked)); }
    void setSelection(const std::optional<GridPosition>& selection) override { grid_.setSelection(selection); }
    bool isDragging() const override { return grid_.isDragging(); }
    void setBlurred(bool blurred, double duration) override { grid_.setBlurred(blurred, duration); }
    std::optional<QRectF> rectInView(const ItemID& item, const QRectF& inCell) const override {
        return grid_.rectInView(item, inCell);
    }
    void beginExternalDrag(const GridView::Item& item, const std::vector<GridView::Item>& carrying,
                           const Uuid& fromFolder, QPointF screenPoint, QSizeF grabOffset) override {
        grid_.beginExternalDrag(item, carrying, fromFolder, screenPoint, grabOffset);
    }
    void continueDrag(QPointF point) override { grid_.continueDrag(point); }
    void endDrag(QPointF point) override { grid_.endDrag(point); }
    void setDragForwarding(std::function<void(QPointF, bool)> forwarding) override {
        grid_.setDragForwarding(std::move(forwarding));
    }

private:
    GridView& grid_;
};

}  // namespace

LayoutFolderAdapter::LayoutFolderAdapter(FolderOverlay& overlay)
    : overlay_(&overlay), grid_(std::make_unique<FolderGrid>(overlay.grid())) {}

LayoutFolderAdapter::~LayoutFolderAdapter() {
    // A dismissed overlay finishes on its own; any other would be left with nobody to close it.
    if (overlay_ && !overlay_->isDismissing()) overlay_->remove();
}

// Builds a ready overlay but does not show it: present() is a separate call. The adapter never
// deletes the overlay; its destructor at most calls remove().
std::shared_ptr<LayoutFolderAdapter> LayoutFolderAdapter::make(LauncherController& launcher, const Uuid& folder,
                                                               const QString& name, int appCount) {
    LauncherWindow& window = launcher.window();
    const auto& content = window.contentLayer();
    // The overlay's rectangle takes only the size of the content layer's bounds and starts at
    // zero: bounds at (20, 10) measuring 800 by 600 give (0, 0, 800, 600). The metrics come from
    // the launcher's grid, so the folder starts from the same measures.
    auto* overlay = new FolderOverlay(folder, name, launcher.gridServices(), launcher.grid().metrics(), appCount,
                                      QRectF(QPointF(0, 0), content->bounds().size()));
    // The callback stays with the overlay, so it holds the controller through a QPointer. Once the
    // controller is destroyed the answer is false, where a plain reference would dangle.
    overlay->reducesMotion = [launcher = QPointer<LauncherController>(&launcher)] {
        return launcher && launcher->reducesMotion();
    };
    // Set before attach(), so the overlay enters the window with the icon variant the launcher's
    // grid already has.
    overlay->grid().setIconVariant(launcher.grid().iconVariant());
    overlay->attach(window, content);
    return std::make_shared<LayoutFolderAdapter>(*overlay);
}

// Follows the same rule as FolderGrid::connect: only filled callbacks are taken over. With no
// overlay left they are dropped, not kept for later.
void LayoutFolderAdapter::connect(Slots callbacks) {
    if (!overlay_) return;
    if (callbacks.onClose) overlay_->onClose = std::move(callbacks.onClose);
    if (callbacks.onRename) overlay_->onRename = std::move(callbacks.onRename);
    if (callbacks.keyboardHome) overlay_->keyboardHome = std::move(callbacks.keyboardHome);
}

void LayoutFolderAdapter::setSpeed(double speed) {
    if (overlay_) overlay_->setSpeed(speed);
}

void LayoutFolderAdapter::present(const std::optional<QRectF>& from) {
    if (overlay_) overlay_->present(from);
}

void LayoutFolderAdapter::dismiss(bool animated, const std::optional<QRectF>& to) {
    if (overlay_) overlay_->dismiss(animated, to);
}

void LayoutFolderAdapter::hideForDragOut(const std::optional<QRectF>& to) {
    if (overlay_) overlay_->hideForDragOut(to);
}

void LayoutFolderAdapter::remove() {
    if (overlay_) overlay_->remove();
}

void LayoutFolderAdapter::beginRenaming() {
    if (overlay_) overlay_->beginRenaming();
}

// With no overlay the answer is false, the same as for an overlay that is not being renamed.
bool LayoutFolderAdapter::isRenaming() const { return overlay_ && overlay_->isRenaming(); }

}  // namespace kestrane
