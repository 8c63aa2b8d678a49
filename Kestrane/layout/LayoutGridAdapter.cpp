/*
 * Passes the layout controller's calls on to a GridView. connect moves the controller's callbacks
 * into the view, and the drag calls go through with their points unchanged. setDragForwarding
 * works the other way, turning the view's mouse events into the plain screen points the controller
 * takes.
 */
#include "Kestrane/layout/LayoutGridAdapter.h"

#include <QMouseEvent>

namespace kestrane {

void LayoutGridAdapter::connect(Slots callbacks) {
    // Only filled slots are moved over. An empty one keeps the view's present callback, so
    // connecting twice with different slots merges them.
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

void LayoutGridAdapter::setBlurred(bool blurred, double duration) { grid_.setBlurred(blurred, duration); }

std::optional<QRectF> LayoutGridAdapter::rectInView(const ItemID& item, const QRectF& inCell) const {
    return grid_.rectInView(item, inCell);
}

void LayoutGridAdapter::beginExternalDrag(const GridView::Item& item, const std::vector<GridView::Item>& carrying,
                                          const Uuid& fromFolder, QPointF screenPoint, QSizeF grabOffset) {
    grid_.beginExternalDrag(item, carrying, fromFolder, screenPoint, grabOffset);
}

void LayoutGridAdapter::continueDrag(QPointF point) { grid_.continueDrag(point); }

void LayoutGridAdapter::endDrag(QPointF point) { grid_.endDrag(point); }

void LayoutGridAdapter::setDragForwarding(std::function<void(QPointF screenPoint, bool ended)> forwarding) {
    // An empty function has to clear the view's hook and not be wrapped: the wrapper would itself
    // count as set, and calling the empty function inside it would throw std::bad_function_call.
    if (!forwarding) {
        grid_.dragForwarding = nullptr;
        return;
    }
    grid_.dragForwarding = [forwarding = std::move(forwarding)](const QMouseEvent& event, bool ended) {
        forwarding(event.globalPosition(), ended);
    };
}

}  // namespace kestrane
