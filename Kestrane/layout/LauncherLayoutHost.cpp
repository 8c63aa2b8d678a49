/*
 * Connects the layout controller to the real launcher window. It converts between grid, content
 * and screen coordinates, moves the layer of dragged icons between the grid and the window's
 * content, and passes alerts and keyboard focus on.
 */
#include "Kestrane/layout/LauncherLayoutHost.h"

#include "Kestrane/layout/LayoutFolderAdapter.h"

#include <QMessageBox>

namespace kestrane {

std::shared_ptr<LayoutController::Folder> LauncherLayoutHost::makeFolder(const Uuid& folder, const QString& name,
                                                                         int appCount) {
    return LayoutFolderAdapter::make(launcher_, folder, name, appCount);
}

QRectF LauncherLayoutHost::mainGridRectInContent(const QRectF& rect) const {
    const GridView& grid = launcher_.grid();
    return grid.rootLayer()->convertRectTo(rect, launcher_.window().contentLayer().get());
}

// Empty while the window is not visible. Otherwise the point goes from the screen to the window
// and from there into the grid's root layer.
std::optional<QPointF> LauncherLayoutHost::mainGridPoint(QPointF screenPoint) const {
    const LauncherWindow& window = launcher_.window();
    if (!window.isVisible()) return std::nullopt;
    const QPointF inWindow = window.mapFromGlobal(screenPoint);
    return launcher_.grid().rootLayer()->convertPointFrom(inWindow, nullptr);
}

void LauncherLayoutHost::liftDragHost() {
    // Above everything in the window's content, so dragged icons pass over an open folder.
    launcher_.window().contentLayer()->addSublayer(launcher_.grid().dragHost());
}

void LauncherLayoutHost::restoreDragHost() {
    const GridView& grid = launcher_.grid();
    const auto& host = grid.dragHost();
    // A host already in the grid is left alone, so a call without an earlier lift changes nothing.
    // Otherwise it gets the grid's full size again and its place below the search layer.
    if (host->superlayer() == grid.rootLayer().get()) return;
    host->setFrame(QRectF(QPointF(0, 0), grid.rootLayer()->bounds().size()));
    grid.rootLayer()->insertSublayerBelow(host, grid.glass().searchRoot().get());
}

void LauncherLayoutHost::presentAlert(const QString& title, const QString& text) {
    auto* alert = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok);
    // The title is used twice, as the window's title and as the main text; the longer text goes
    // below it.
    alert->setText(title);
    alert->setInformativeText(text);
    launcher_.present(alert);
}

void LauncherLayoutHost::focusKeyInput() {
    if (QWidget* input = launcher_.keyInput()) input->setFocus(Qt::OtherFocusReason);
}

}  // namespace kestrane
