/*
 * Forwards the layout controller's folder calls to a FolderOverlay that may delete itself while
 * the adapter still exists. make builds an overlay and attaches it to the window, connect installs
 * the callbacks, and the other calls pass straight through. The QPointer turns null once the
 * overlay is destroyed, so later calls do nothing and isRenaming answers false.
 */
#include "Kestrane/layout/LayoutFolderAdapter.h"

#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/layout/LayoutGridAdapter.h"

namespace kestrane {

LayoutFolderAdapter::LayoutFolderAdapter(FolderOverlay& overlay)
    : overlay_(&overlay), grid_(std::make_unique<LayoutGridAdapter>(overlay.grid())) {}

LayoutFolderAdapter::~LayoutFolderAdapter() {
    // A dismissed overlay finishes on its own; any other would be left with nobody to close it.
    if (overlay_ && !overlay_->isDismissing()) overlay_->remove();
}

std::shared_ptr<LayoutFolderAdapter> LayoutFolderAdapter::make(LauncherController& launcher, const Uuid& folder,
                                                               const QString& name, int appCount) {
    LauncherWindow& window = launcher.window();
    const auto& content = window.contentLayer();
    auto* overlay = new FolderOverlay(folder, name, launcher.gridServices(), launcher.grid().metrics(), appCount,
                                      QRectF(QPointF(0, 0), content->bounds().size()));
    // The overlay can outlive the adapter, so this closure holds a QPointer to the launcher. Once
    // the launcher is gone it answers false instead of following a dangling pointer.
    overlay->reducesMotion = [launcher = QPointer<LauncherController>(&launcher)] {
        return launcher && launcher->reducesMotion();
    };
    overlay->grid().setIconVariant(launcher.grid().iconVariant());
    overlay->setMainGrid(&launcher.grid());
    overlay->attach(window, content);
    return std::make_shared<LayoutFolderAdapter>(*overlay);
}

void LayoutFolderAdapter::connect(Slots callbacks) {
    if (!overlay_) return;
    // An empty slot leaves the overlay's present callback as it was, so connect can replace
    // callbacks but not clear them.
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

bool LayoutFolderAdapter::isRenaming() const { return overlay_ && overlay_->isRenaming(); }

}  // namespace kestrane
