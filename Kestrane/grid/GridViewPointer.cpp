// The grid under the pointer: presses, marks, the long press into editing, the delete badge, the
// context menu, and the hand-over to a drag (GridViewDrag.cpp).
#include "Kestrane/grid/GridView.h"

#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace kestrane {

// Pointer

QPointF GridView::pointIn(const QMouseEvent& event) const {
    // Every handler here compares points with frames in the root layer's coordinates, so an event
    // position has to pass through this before any hit test.
    return rootLayer_->convertPointFrom(event.position(), nullptr);
}

// Places the button against the right end of the search field, inset and vertically centred.
// Rounding keeps the vertical offset whole: a field 30 high and a button 17 high give 6.5, which
// becomes 7.
QRectF GridView::moreButtonRect() const {
    const QRectF field = searchField_->bounds();
    const double m = searchField_->sizes().moreSide;
    const double x = metrics_.searchFieldFrame.minX() + field.width() - searchField_->sizes().moreInset - m;
    const double y = metrics_.searchFieldFrame.minY() + std::round((field.height() - m) / 2);
    return {x, y, m, m};
}

void GridView::clearMarks() {
    if (marked_.empty()) return;
    marked_.clear();
    applyMarks();
}

// Does nothing while editing is already on, so marking, the long press and a starting drag can
// each call it without asking first, and onBeginEditing runs once per change.
void GridView::beginEditing() {
    if (isEditing_) return;
    setEditing(true);
    if (onBeginEditing) onBeginEditing();
}

// The first area that matches wins, so the order of the tests matters. Areas that act on the press
// itself leave press_ empty, which makes the matching mouseUp() do nothing; badges, items and the
// background store a Press and act on release.
void GridView::mouseDown(const QMouseEvent& event) {
    checkMainThread();
    const QPointF p = pointIn(event);
    if (showsSearchField_) {
        // Tested before the field because the button lies inside the field's frame; the other way
        // round its clicks would go to onSearchFieldClick. The hit area reaches 4 units beyond the
        // button on each side.
        const QRectF more = moreButtonRect();
        if (more.adjusted(-4, -4, 4, 4).contains(p)) {
            // Its menu opens now: nothing else may still be running under it.
            abandonGesture();
            if (onMoreButtonClick) onMoreButtonClick(more);
            return;
        }
        const Rect field = metrics_.searchFieldFrame;
        if (QRectF(field.minX(), field.minY(), field.width(), field.height()).contains(p)) {
            press_.reset();
            if (onSearchFieldClick) onSearchFieldClick();
            return;
        }
    }
    if (!titleLayer_->isHidden() && titleLayer_->frame().adjusted(0, -8, 0, 8).contains(p)) {
        press_.reset();
        if (onTitleClick) onTitleClick();
        return;
    }
    if (!scrollsVertically_) {
        const auto count = static_cast<int>(displayedPages().size());
        if (const auto dot = metrics_.pageDotIndex({p.x(), p.y()}, count)) {
            press_.reset();
            // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp
            // needs a range that isn't reversed.
            settle(std::clamp(*dot, 0, std::max(physics_.pageCount - 1, 0)), 0, true);
            return;
        }
    }
    // A badge overlaps the corner of its icon, so it must be tried before the item or the press
    // would count as one on the icon.
    if (auto badge = badgeHit(p)) {
        press_ = Press{Press::Kind::badge, nullptr, std::move(badge->item), p};
        return;
    }
    if (auto hit = itemHit(p)) {
        const auto modifiers = event.modifiers();
        const bool shift = modifiers.testFlag(Qt::ShiftModifier);
        // Control stands for the Command key of other systems.
        if ((shift || modifiers.testFlag(Qt::ControlModifier)) && onMove && !results_) {
            press_.reset();
            mark(hit->item, shift);
            return;
        }
        // Pressing a marked item keeps the whole set; pressing an unmarked one drops it.
        if (!marked_.count(hit->item.id())) clearMarks();
        if (!isEditing_) hit->layer->setPressed(true);
        // The first click of a double click opened the item already.
        press_ = Press{Press::Kind::item, hit->layer, hit->item, p, event.type() == QEvent::MouseButtonDblClick};
        scheduleLongPress(hit->item);
        return;
    }
    clearMarks();
    press_ = Press{Press::Kind::background, nullptr, Item{}, p};
}

std::optional<GridView::Hit> GridView::badgeHit(QPointF point) const {
    if (!isEditing_ || !onUninstall) return std::nullopt;
    const auto location = locate(point);
    const Pages& shown = displayedPages();
    // The location may name a page that isn't displayed. The negative case is ruled out before the
    // cast to an unsigned index.
    if (!location || location->page < 0 || static_cast<std::size_t>(location->page) >= shown.size())
        return std::nullopt;
    const Rect icon = metrics_.iconFrameInCell();
    const QRectF square(icon.minX(), icon.minY(), metrics_.iconSize, metrics_.iconSize);
    // Uses the same frame function that places the visible badge, then widens it by 4. With an
    // icon size of 100 the badge is 24 wide and starts 6 outside the icon, so hits count from -10
    // to 22 relative to the icon's corner on both axes.
    const QRectF badge = IconLayer::deleteBadgeFrame(square, metrics_.iconSize).adjusted(-4, -4, 4, 4);
    const Page& page = shown[static_cast<std::size_t>(location->page)];
    for (std::size_t i = 0; i < page.size(); ++i) {
        const Item& item = page[i];
        if (!item.canUninstall) continue;
        const Rect cell = metrics_.cellFrame(static_cast<int>(i));
        if (!badge.translated(cell.minX(), cell.minY()).contains(location->point)) continue;
        if (auto layer = iconLayer(item.id())) return Hit{std::move(layer), item};
    }
    return std::nullopt;
}

// With extending set, adds everything between the anchor and the item in display order, across
// pages, and removes nothing. Otherwise, or when the anchor is unset or no longer displayed, it
// toggles the one item. Either way the item becomes the next anchor.
void GridView::mark(const Item& item, bool extending) {
    beginEditing();
    const ItemID id = item.id();
    std::vector<ItemID> ids;
    for (const Page& page : displayedPages())
        for (const Item& shown : page) ids.push_back(shown.id());
    if (extending && markAnchor_) {
        const auto anchor = std::find(ids.begin(), ids.end(), *markAnchor_);
        const auto target = std::find(ids.begin(), ids.end(), id);
        if (anchor != ids.end() && target != ids.end()) {
            // The click may lie before or after the anchor, so the two are sorted first. In A B C
            // D E with anchor D and a click on B, B to D are inserted; last + 1 takes in the far
            // end.
            const auto [first, last] = std::minmax(anchor, target);
            const std::size_t before = marked_.size();
            marked_.insert(first, last + 1);
            if (marked_.size() != before) applyMarks();
            markAnchor_ = id;
            return;
        }
    }
    // erase() returns 0 for an item that wasn't marked, and only then is it inserted.
    if (!marked_.erase(id)) marked_.insert(id);
    applyMarks();
    markAnchor_ = id;
}

// The posted task isn't withdrawn on release. It decides when it runs, by checking that the grid
// still exists, that a press on this item id is current and that no drag has begun.
void GridView::scheduleLongPress(const Item& item) {
    if (isEditing_ || results_ || !onMove) return;
    QPointer<GridView> self(this);
    scheduler_->postAfter(longPressDelay, [self, id = item.id()] {
        if (!self) return;
        auto& press = self->press_;
        if (!press || press->kind != Press::Kind::item || press->item.id() != id || self->drag_) return;
        // The icon stops looking pressed; the press stays, so a release still opens a folder
        // and a move still picks the item up.
        press->layer->setPressed(false);
        self->beginEditing();
    });
}

void GridView::mouseDragged(const QMouseEvent& event) {
    checkMainThread();
    // The event is only lent for this call, so a clone is kept.
    lastMouseEvent_.reset(event.clone());
    if (dragForwarding) {
        dragForwarding(event, false);
        return;
    }
    const QPointF p = pointIn(event);
    if (drag_) {
        continueDrag(p);
        return;
    }
    if (!press_ || press_->kind != Press::Kind::item) return;
    const QPointF moved = p - press_->start;
    if (std::hypot(moved.x(), moved.y()) > dragThreshold && !results_ && onMove && allowsRearranging_) {
        // The press is taken out before editing and the drag begin, so callbacks run from there
        // find no press pending, and neither does a long press task that fires later.
        Press pressed = std::move(*press_);
        press_.reset();
        pressed.layer->setPressed(false);
        beginEditing();
        beginDrag(pressed.item, pressed.layer, p, pressed.start);
        continueDrag(p);
        return;
    }
    // The pressed look follows the pointer on and off the icon.
    const auto hit = itemHit(p);
    press_->layer->setPressed(!isEditing_ && hit && hit->layer == press_->layer);
}

void GridView::mouseUp(const QMouseEvent& event) {
    checkMainThread();
    if (dragForwarding) {
        // Moved to a local and cleared before the call, so the function stays alive while it runs
        // and may install a new forwarder without having it wiped afterwards.
        const auto forward = std::move(dragForwarding);
        dragForwarding = nullptr;
        forward(event, true);
        return;
    }
    const QPointF p = pointIn(event);
    if (drag_) {
        endDrag(p);
        return;
    }
    if (!press_) return;
    const Press pressed = std::move(*press_);
    press_.reset();
    // A click fires only when it ends on what it began on.
    switch (pressed.kind) {
    case Press::Kind::item: {
        pressed.layer->setPressed(false);
        const auto hit = itemHit(p);
        if (!hit || hit->layer != pressed.layer || pressed.repeated) return;
        // Folders open in editing mode too, while apps are activated only outside it.
        if (const auto* folder = pressed.item.folderContent()) {
            if (onOpenFolder) onOpenFolder(folder->id);
        } else if (!isEditing_ && onActivate) {
            onActivate(*pressed.item.appRecord());
        }
        return;
    }
    case Press::Kind::badge: {
        const auto hit = badgeHit(p);
        const auto* record = pressed.item.appRecord();
        if (hit && record && hit->item.id() == pressed.item.id() && onUninstall) onUninstall(*record);
        return;
    }
    case Press::Kind::background:
        if (!itemHit(p) && onBackgroundClick) onBackgroundClick();
        return;
    }
}

// Returns true when the button was used for paging, even at an end: Back on page 0 gives -1,
// clamped to 0. Other buttons, and any press during a drag, return false.
bool GridView::otherMouseUp(const QMouseEvent& event) {
    checkMainThread();
    const Qt::MouseButton button = event.button();
    if (drag_ || dragForwarding || (button != Qt::BackButton && button != Qt::ForwardButton)) return false;
    const int step = button == Qt::BackButton ? -1 : 1;
    settle(std::clamp(currentPage_ + step, 0, std::max(physics_.pageCount - 1, 0)), 0, true);
    return true;
}

// A marked item brings the menu for the whole marked set; an unmarked one clears the marks and
// gets a menu for itself alone.
std::unique_ptr<QMenu> GridView::menu(QPointF point) {
    checkMainThread();
    if (!contextMenu || drag_ || dragForwarding) return nullptr;
    const auto hit = itemHit(point);
    if (!hit) return nullptr;
    const bool isMarked = marked_.count(hit->item.id()) > 0;
    if (!isMarked) clearMarks();
    return contextMenu(isMarked ? markedItems() : std::vector<Item>{hit->item});
}

void GridView::showMenu(const QMouseEvent& event) {
    // No menu over a drag; before one, whatever the pointer was doing ends.
    if (drag_ || dragForwarding) return;
    abandonGesture();
    auto shown = menu(pointIn(event));
    if (!shown) return;
    // popup() returns while the menu is still open, so the unique_ptr must let go here;
    // WA_DeleteOnClose then frees the menu.
    QMenu* popup = shown.release();
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->popup(event.globalPosition().toPoint());
}

// Walks the displayed pages rather than the set, so the result is in display order and leaves out
// marked ids that aren't displayed.
std::vector<GridView::Item> GridView::markedItems() const {
    std::vector<Item> items;
    if (marked_.empty()) return items;
    for (const Page& page : displayedPages())
        for (const Item& item : page)
            if (marked_.count(item.id())) items.push_back(item);
    return items;
}

}  // namespace kestrane
