#include "Kestrane/LayoutGridAdapter.h"

#include <QMouseEvent>

namespace kestrane {

void LayoutGridAdapter::connect(Slots callbacks) {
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

// The grid view learns to blur, to report where its cells lie and to carry a drag from one
// grid into another with its pointer input; until then these stand still.
void LayoutGridAdapter::setBlurred(bool, double) {}

std::optional<QRectF> LayoutGridAdapter::rectInView(const ItemID&, const QRectF&) const { return std::nullopt; }

void LayoutGridAdapter::beginExternalDrag(const GridView::Item&, const std::vector<GridView::Item>&, const Uuid&,
                                          QPointF, QSizeF) {}

void LayoutGridAdapter::continueDrag(QPointF) {}

void LayoutGridAdapter::endDrag(QPointF) {}

void LayoutGridAdapter::setDragForwarding(std::function<void(QPointF screenPoint, bool ended)> forwarding) {
    if (!forwarding) {
        grid_.dragForwarding = nullptr;
        return;
    }
    grid_.dragForwarding = [forwarding = std::move(forwarding)](const QMouseEvent& event, bool ended) {
        forwarding(event.globalPosition(), ended);
    };
}

}  // namespace kestrane
