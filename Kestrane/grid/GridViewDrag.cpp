// The grid's drag and drop: lifting icons, the gap the others flow around, page turns and
// scrolling at the edges, drop targets, the release, leaving a folder's grid and the hand-off
// of apps to a dock, panel or file manager.
#include "Kestrane/grid/GridView.h"
#include "Kestrane/grid/LayerPlacement.h"

#include "animation/LayerWidget.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

// Where the layer is seen at this moment, which in the middle of an animation differs from its
// model position. A slide that starts from here continues without a jump.
QPointF presentedPosition(const Layer& layer) {
    return layer.hasAnimations() ? layer.presentation().position : layer.position();
}

int count(const GridView::Page& page) { return static_cast<int>(page.size()); }

}  // namespace

// Beginning

void GridView::beginDrag(const Item& item, const std::shared_ptr<IconLayer>& layer, QPointF at, QPointF grabbedAt) {
    checkMainThread();
    if (drag_ || !layer) return;
    settleScrolling();
    const Pages& shown = displayedPages();
    const ItemID grabbed = item.id();
    std::optional<std::size_t> foundPage;
    std::size_t foundIndex = 0;
    std::size_t flatIndex = 0;
    for (std::size_t p = 0; p < shown.size() && !foundPage; ++p) {
        for (std::size_t i = 0; i < shown[p].size(); ++i) {
            if (shown[p][i].id() == grabbed) {
                foundPage = p;
                foundIndex = i;
                break;
            }
        }
        // Pages before the grabbed item's add their whole size: with 20 items on page 0 and the
        // item at index 3 of page 1, flatIndex becomes 23.
        if (!foundPage) flatIndex += shown[p].size();
    }
    if (!foundPage) return;
    flatIndex += foundIndex;

    // Marks of items no longer displayed are never carried.
    std::unordered_set<ItemID> carried{grabbed};
    if (marked_.count(grabbed)) {
        const auto marks = markedItems();
        if (marks.size() > 1)
            for (const Item& m : marks) carried.insert(m.id());
    }

    const auto perPage = static_cast<std::size_t>(itemsPerPage());
    DragSession session;
    session.item = item;
    session.source = DragSource::grid();
    session.layer = layer;
    session.pointer = at;
    std::size_t rank = 0;
    std::size_t flat = 0;
    for (const Page& page : shown) {
        for (const Item& entry : page) {
            if (carried.count(entry.id())) {
                session.items.push_back(entry);
            } else {
                // Packs what stays behind into full pages without holes. rank counts the staying
                // items in front of the grabbed one: at flat index 23 with two carried items
                // before it, rank is 21, which at 20 per page puts the gap at page 1, slot 1.
                if (session.lifted.empty() || session.lifted.back().size() >= perPage) session.lifted.emplace_back();
                session.lifted.back().push_back(entry);
                if (flat < flatIndex) ++rank;
            }
            ++flat;
        }
    }
    session.page = static_cast<int>(rank / perPage);
    session.slot = static_cast<int>(rank % perPage);
    if (!scrollsVertically_ && session.page != currentPage_) {
        // Carried items from earlier pages shift the rest back; the gap still opens on the page
        // on screen (or just after the last lifted page, which the grid then turns to).
        session.page = std::min(currentPage_, static_cast<int>(session.lifted.size()));
        if (session.page == static_cast<int>(session.lifted.size())) session.lifted.emplace_back();
        // The slot is measured from the start of the chosen page and may fall outside it: rank 18
        // at 20 per page, shown on page 1, gives -2, and the gap opens at slot 0.
        const int before = static_cast<int>(rank) - session.page * static_cast<int>(perPage);
        session.slot = std::clamp(before, 0, count(session.lifted[static_cast<std::size_t>(session.page)]));
    } else if (session.page == static_cast<int>(session.lifted.size())) {
        session.lifted.emplace_back();
    }

    // With vertical scrolling the pages lie one content height apart under a moving offset; both
    // are included so that the frame matches what is on screen.
    Rect cell = metrics_.cellFrame(static_cast<int>(foundIndex));
    QRectF frame = toQRect(cell);
    if (scrollsVertically_)
        frame.translate(0, static_cast<double>(*foundPage) * metrics_.contentRect.height() - presentedOffset());
    // From the pointer to the icon's centre. moveDrag() and endDrag() add it to the pointer, so
    // the icon keeps the point by which it was taken.
    const QPointF offset = frame.center() - grabbedAt;
    session.grabOffset = QSizeF(offset.x(), offset.y());

    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        for (const Item& other : session.items) {
            // The other carried items turn invisible where they are; the grabbed layer stands for
            // all of them and shows their number.
            if (other.id() == grabbed) continue;
            if (auto cellLayer = iconLayer(other.id())) cellLayer->setOpacity(0);
        }
        layer->setCount(static_cast<int>(session.items.size()), backingScale_);
    }
    startSession(std::move(session));
}

void GridView::beginExternalDrag(const Item& item, const std::vector<Item>& carrying, const Uuid& fromFolder,
                                 QPointF atScreenPoint, QSizeF grabOffset) {
    checkMainThread();
    if (drag_) return;
    const auto pointer = fromScreen(atScreenPoint);
    if (!pointer || !std::isfinite(pointer->x()) || !std::isfinite(pointer->y())) return;
    settleScrolling();

    auto layer = IconLayer::create();
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        layer->itemID = item.id();
        layer->showsTitle = showsTitles_;
        layer->updateTitleVisibility();
        // The first slot's frame merely gives the new layer its size; moveDrag() at the end brings
        // it under the pointer.
        place(*layer, toQRect(metrics_.cellFrame(0)));
        layoutIconLayer(item, *layer);
        layer->setOpacity(1);
    }
    load(item, layer);

    DragSession session;
    session.item = item;
    // If the list lacks the grabbed item, the list is ignored and the item travels alone, so that
    // session.items contains session.item in either case.
    const bool holdsGrabbed =
        std::any_of(carrying.begin(), carrying.end(), [&](const Item& c) { return c.id() == item.id(); });
    session.items = holdsGrabbed ? carrying : std::vector<Item>{item};
    layer->setCount(static_cast<int>(session.items.size()), backingScale_);
    session.source = DragSource::fromFolder(fromFolder);
    session.layer = layer;
    session.grabOffset = grabOffset;
    session.pointer = *pointer;
    // What is carried lies in the grid no more, though search results may list it: the cells
    // left there would outlive the drag, since its own layer takes the item's place.
    std::unordered_set<ItemID> carried;
    for (const Item& c : session.items) carried.insert(c.id());
    const auto perPage = static_cast<std::size_t>(std::max(itemsPerPage(), 1));
    for (const Page& shownPage : displayedPages()) {
        for (const Item& entry : shownPage) {
            if (carried.count(entry.id())) continue;
            if (session.lifted.empty() || session.lifted.back().size() >= perPage) session.lifted.emplace_back();
            session.lifted.back().push_back(entry);
        }
    }
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        for (const ItemID& id : carried) {
            const auto found = iconLayers_.find(id);
            if (found == iconLayers_.end()) continue;
            found->second->removeFromSuperlayer();
            iconLayers_.erase(found);
        }
    }
    // The gap needs a page to open on, even in a grid without any.
    if (session.lifted.empty()) session.lifted.emplace_back();
    int page = currentPage_;
    if (scrollsVertically_) {
        if (const auto located = locate(*pointer)) page = located->page;
    }
    session.page = std::clamp(page, 0, static_cast<int>(session.lifted.size()) - 1);
    // The gap opens behind the page's last item, where it pushes nothing on that page aside;
    // moveDrag() may then start the dwell towards the slot under the pointer.
    session.slot = count(session.lifted[static_cast<std::size_t>(session.page)]);
    startSession(std::move(session));
    moveDrag(*pointer, true);
}

void GridView::startSession(DragSession session) {
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        IconLayer& layer = *session.layer;
        // Converted before the layer changes its parent, so the icon stays at the same place on
        // screen when it moves to the drag layer.
        const QRectF frame =
            layer.superlayer() ? dragLayer_->convertRectFrom(layer.frame(), layer.superlayer()) : layer.frame();
        dragLayer_->addSublayer(session.layer);
        place(layer, frame);
        layer.removeAnimation(IconLayer::jiggleKey);
        layer.removeAnimation(reflowAnimationKey);
        layer.setTransform(QTransform::fromScale(liftScale, liftScale));
        layer.setOpacity(liftOpacity);
        layer.setPressed(false);
        layer.isCarried = true;
        layer.updateTitleVisibility();
    }
    selection_.reset();
    ++dragGeneration_;
    // From here on the session lives in drag_, and the calls below work on that. Their order
    // counts, as syncDragPages() creates the page layers into which reflow() puts the icons.
    drag_ = std::move(session);
    updateTileGlass();
    scheduleDragTick();
    placeSelection();
    syncDragPages();
    if (!scrollsVertically_ && drag_->page != currentPage_) settle(drag_->page, 0, true);
    reflow(true);
    refreshAccessibility();
}

void GridView::scheduleDragTick() {
    QPointer<GridView> self(this);
    const std::uint64_t generation = dragGeneration_;
    drag_->timer = scheduler_->postAfter(dragTickInterval, [self, generation] {
        if (!self || !self->drag_ || self->dragGeneration_ != generation) return;
        // Rearmed before the work: should the drag end during dragTick(), the session already
        // holds the new timer and cancels it.
        self->scheduleDragTick();
        self->dragTick();
    });
}

void GridView::syncDragPages() {
    if (!drag_) return;
    const int count = static_cast<int>(drag_->lifted.size());
    ensurePageLayers(std::max(count, static_cast<int>(pageLayers_.size())));
    physics_.pageCount = count;
    dotsLayer_->configure(count, currentPage_, metrics_);
}

// Moving

void GridView::continueDrag(QPointF to) {
    checkMainThread();
    moveDrag(to, true);
}

// Follows the pointer and notes when it arrived at an edge, a slot or an icon; a new slot or drop
// target takes effect later, in dragTick(), once the pointer has stayed long enough. With exits
// false the drag cannot leave the grid here.
void GridView::moveDrag(QPointF to, bool exits) {
    // A point that is not one (a broken event) moves nothing.
    if (!drag_ || !std::isfinite(to.x()) || !std::isfinite(to.y())) return;
    DragSession& d = *drag_;
    d.pointer = to;
    const QPointF centre = to + QPointF(d.grabOffset.width(), d.grabOffset.height());
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        d.layer->setPosition(centre);
        if (const auto tile = glassTile(*d.layer)) glass_->place(*tile);
    }

    const QRectF bounds(0, 0, metrics_.input.size.width, metrics_.input.size.height);
    if (exits && onDragOut && d.source.isGrid() && !bounds.contains(centre)) {
        if (const auto screen = toScreen(to)) {
            // Copied because cancelSession() destroys the session to which d refers; d must not be
            // used after it.
            const Item item = d.item;
            const std::vector<Item> items = d.items;
            const QSizeF grabOffset = d.grabOffset;
            cancelSession();
            onDragOut(item, items, *screen, grabOffset);
            return;
        }
    }
    if (exits && d.source.isGrid() && onDragToDock && dockRegionContains(to) &&
        std::none_of(d.items.begin(), d.items.end(), [](const Item& i) { return i.isFolder(); })) {
        const DragSession session = d;
        handOffToSystemDrag(session);
        // handOffToSystemDrag() leaves the drag untouched if no mouse event is on record; the move
        // then goes on below.
        if (!drag_) return;
    }

    DragSession& s = *drag_;
    const double now = MediaClock::now();
    int side = 0;
    if (scrollsVertically_) {
        const Rect content = metrics_.contentRect;
        if (to.y() < content.minY())
            side = -1;
        else if (to.y() > content.maxY())
            side = 1;
        const int under = dragPage(to, s);
        if (under != s.page) {
            s.page = under;
            s.slot = count(s.lifted[static_cast<std::size_t>(under)]);
            s.pendingSlot.reset();
            s.hover.reset();
            if (s.target) {
                const ItemID target = *s.target;
                s.target.reset();
                setDropTarget(target, false);
            }
            reflow(true);
        }
    } else {
        // Measured on the window as it is now: one that shrank during the drag has its metrics
        // waiting for the drag's end.
        const double width = deferredMetrics_ ? std::min(deferredMetrics_->input.size.width, metrics_.input.size.width)
                                              : metrics_.input.size.width;
        if (to.x() < edgeZone)
            side = -1;
        else if (to.x() > width - edgeZone)
            side = 1;
    }
    // The clock of an edge starts on entry and keeps running while the pointer stays at the same
    // side, so small movements do not put off the page turn.
    if (side == 0)
        s.edge.reset();
    else if (!s.edge || s.edge->side != side)
        s.edge = DragSession::Edge{side, now};

    const int under = cell(to, s);
    const auto near = itemUnderCentre(to, s);
    // An icon that accepts the drop holds the gap still. Without this return the gap would move
    // towards the pointer and push the icon away before the dwell for dropping is over.
    if (near && canDrop(s.item, *near)) {
        const ItemID id = near->id();
        if (!s.hover || s.hover->id != id) s.hover = DragSession::Hover{id, now};
        s.pendingSlot.reset();
        return;
    }
    s.hover.reset();
    if (s.target) {
        const ItemID target = *s.target;
        s.target.reset();
        setDropTarget(target, false);
    }
    // A move within the same slot keeps the first arrival time; another slot starts the dwell
    // afresh, and returning to the gap's own slot calls it off.
    if (under == s.slot)
        s.pendingSlot.reset();
    else if (!s.pendingSlot || s.pendingSlot->cell != under)
        s.pendingSlot = DragSession::Dwell{under, now};
}

void GridView::dragTick() {
    if (!drag_) return;
    const double now = MediaClock::now();
    DragSession& d = *drag_;
    if (d.pendingSlot && now - d.pendingSlot->since >= slotDwell) {
        d.slot = d.pendingSlot->cell;
        d.pendingSlot.reset();
        reflow(true);
    }
    if (!drag_) return;
    // A hover becomes the target after dropDwell; until then a release on the icon counts as a
    // move.
    if (!drag_->target && drag_->hover && now - drag_->hover->since >= dropDwell) {
        drag_->target = drag_->hover->id;
        setDropTarget(*drag_->target, true);
    }
    if (scrollsVertically_) {
        if (drag_->edge) autoScroll(drag_->edge->side, now - drag_->edge->since);
        return;
    }
    if (!drag_->edge || now - drag_->edge->since < edgeDwell) return;
    DragSession& s = *drag_;
    const int side = s.edge->side;
    const int wanted = s.page + side;
    const int perPage = itemsPerPage();
    // Past the last page a new one is added only if the last is full: with 20 per page and 12
    // items there, the clamp below keeps the drag where it is.
    if (side > 0 && wanted == static_cast<int>(s.lifted.size())) {
        const int last = s.lifted.empty() ? 0 : count(s.lifted.back());
        if (last >= perPage) s.lifted.emplace_back();
    }
    const int page = std::clamp(wanted, 0, std::max(static_cast<int>(s.lifted.size()) - 1, 0));
    if (page != s.page) {
        s.page = page;
        s.slot = count(s.lifted[static_cast<std::size_t>(page)]);
        s.hover.reset();
        if (s.target) {
            const ItemID target = *s.target;
            s.target.reset();
            setDropTarget(target, false);
        }
        syncDragPages();
        settle(std::clamp(page, 0, std::max(physics_.pageCount - 1, 0)), 0, true);
        reflow(true);
    }
    // The next turn comes 0.9 s after this one while the pointer stays, at either end too.
    if (drag_ && drag_->edge) drag_->edge->since = now + edgeRepeat;
}

// The gap

void GridView::reflow(bool animated) {
    if (!drag_) return;
    const DragSession& d = *drag_;
    const int perPage = itemsPerPage();
    // Counts the gap in slots over all pages. Items in front keep their number and the rest move
    // up by one: with 20 per page and the gap at page 1, slot 3, it is 23, so item 22 stays in
    // slot 2 and item 23 goes to number 24, slot 4.
    const int gap = d.page * perPage + d.slot;
    const double s = backingScale_;
    const auto snap = [s](double v) { return std::round(v * s) / s; };
    bool madeLayers = false;
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        int index = 0;
        for (const Page& page : d.lifted) {
            for (const Item& item : page) {
                const int number = index < gap ? index : index + 1;
                ++index;
                const int onPage = number / perPage;
                const int slot = number % perPage;
                const bool had = iconLayers_.count(item.id()) > 0;
                auto layer = this->layer(item);
                madeLayers = madeLayers || !had;
                // The gap can push the last item off the end: with one full page of 20, item 19
                // gets number 20 and so page 1, which was not lifted, and it is hidden until there
                // is room again.
                if (onPage >= static_cast<int>(d.lifted.size()) || onPage >= static_cast<int>(pageLayers_.size())) {
                    layer->setOpacity(0);
                    continue;
                }
                Layer* pageLayer = pageLayers_[static_cast<std::size_t>(onPage)].get();
                const Rect cell = metrics_.cellFrame(slot);
                const QRectF frame(snap(cell.minX()), snap(cell.minY()), cell.width(), cell.height());
                QPointF noted = presentedPosition(*layer);
                if (layer->superlayer() != pageLayer) {
                    Layer* old = layer->superlayer();
                    pageLayer->addSublayer(layer);
                    layer->itemID = item.id();
                    place(*layer, frame);
                    layoutIconLayer(item, *layer);
                    // Positions are relative to a page, so the old one is converted to the new
                    // page. A layer just made has no old place and appears at its target without a
                    // slide.
                    noted = old ? pageLayer->convertPointFrom(noted, old) : layer->position();
                }
                layer->setOpacity(1);
                const QPointF target = frame.center();
                if (layer->position() != target || noted != target) {
                    place(*layer, frame);
                    // Slides are limited to the current page and its neighbours; elsewhere a
                    // leftover animation is removed, as it would still show the old place.
                    if (noted != target && animated && std::abs(onPage - currentPage_) <= 1)
                        springPosition(layer, noted);
                    else
                        layer->removeAnimation(reflowAnimationKey);
                }
            }
        }
        updateTileGlass();
    }
    // New cells are still without icon and title; this loads those near the current page.
    if (madeLayers) updateContentWindow();
}

void GridView::springPosition(const std::shared_ptr<Layer>& layer, QPointF from) {
    // The model position is already final; the spring only changes what is shown on the way there.
    // The fixed key makes a new slide replace the running one.
    SpringAnimation spring("position");
    spring.fromValue = from;
    spring.toValue = layer->position();
    spring.mass = 1;
    // Slightly underdamped: critical damping at mass 1 and stiffness 320 would be twice the square
    // root of 320, about 35.8, so 28 gives a ratio of about 0.78 and a small overshoot.
    spring.stiffness = 320;
    spring.damping = 28;
    spring.duration = spring.settlingDuration();
    layer->addAnimation(spring, reflowAnimationKey);
    if (const auto* icon = dynamic_cast<const IconLayer*>(layer.get())) {
        if (const auto tile = glassTile(*icon)) {
            glass_->place(*tile);
            glass_->followSlide(tile->id, from - layer->position(), spring);
        }
    }
}

// The end

void GridView::endDrag(QPointF at) {
    checkMainThread();
    if (!drag_) return;
    // The release only drops or cancels: leaving or handing off now would start a drag that no
    // release ends.
    moveDrag(at, false);
    if (!drag_) return;
    const QPointF centre = at + QPointF(drag_->grabOffset.width(), drag_->grabOffset.height());
    const QRectF bounds(0, 0, metrics_.input.size.width, metrics_.input.size.height);
    if (onDragOut && drag_->source.isGrid() && !bounds.contains(centre) && hostWidget()) {
        cancelSession();
        return;
    }
    // A release does not wait for the dwell: without a target the item goes to the slot under the
    // pointer right away.
    if (!drag_->target) {
        drag_->slot = cell(at, *drag_);
        drag_->pendingSlot.reset();
    }
    // Taken out of drag_ before the callbacks, so that the owner finds no drag in progress and may
    // begin another.
    DragSession d = std::move(*drag_);
    drag_.reset();
    if (d.timer) d.timer->cancel();

    IconLayer& layer = *d.layer;
    const QPointF noted = presentedPosition(layer);
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        dropLook(layer);
    }
    clearMarks();
    if (d.target) setDropTarget(*d.target, false);
    // Gives the carried layer back to the item, in place of one made meanwhile, so that the layout
    // below can put this very layer into its page.
    iconLayers_[d.item.id()] = d.layer;

    std::vector<ItemID> ids;
    for (const Item& item : d.items) ids.push_back(item.id());
    // The callbacks run the owner's code, which may delete the grid; self tells whether members
    // may still be touched.
    QPointer<GridView> self(this);
    if (d.target) {
        if (onDrop) onDrop(ids, *d.target, d.source);
    } else if (onMove) {
        // Slots of search results or of a sorted order are not places of the arrangement: an
        // app out of a folder lands right after its folder there.
        const bool arranged = !results_ && allowsRearranging_;
        const LayoutPosition position =
            d.source.folder && !arranged ? afterFolder(*d.source.folder) : LayoutPosition(d.page, d.slot);
        // The owner receives the gap's place counted without the carried items: slot 5 means that
        // five staying items come before it on that page.
        onMove(ids, position, d.source);
    }
    if (!self) return;
    if (drag_) return;  // the owner began another drag from its callback

    applyDeferred();
    layoutLayers();
    // After the layout the layer either has a page and slides there, or it has none, as after a
    // drop into a folder, and is taken out of the drag layer.
    Layer* home = d.layer->superlayer();
    if (home && home != dragLayer_.get()) {
        springPosition(d.layer, home->convertPointFrom(noted, dragLayer_.get()));
    } else {
        d.layer->removeFromSuperlayer();
    }
    updateTileGlass();
}

void GridView::cancelSession() {
    checkMainThread();
    if (!drag_) return;
    // As in endDrag(), the session leaves drag_ first, so the calls below see no drag in progress.
    // Neither onMove nor onDrop is called here, so the owner is not told to change the
    // arrangement.
    DragSession d = std::move(*drag_);
    drag_.reset();
    if (d.timer) d.timer->cancel();
    if (d.target) setDropTarget(*d.target, false);
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        dropLook(*d.layer);
        d.layer->removeFromSuperlayer();
    }
    applyDeferred();
    layoutLayers();
    updateTileGlass();
}

void GridView::dropLook(IconLayer& layer) {
    layer.removeAnimation(IconLayer::jiggleKey);
    layer.setTransform(QTransform());
    layer.setOpacity(1);
    layer.setCount(std::nullopt, backingScale_);
    layer.isCarried = false;
    layer.updateTitleVisibility();
}

void GridView::applyDeferred() {
    // Applies what was put off during the drag. Each value is emptied before its setter runs, so
    // that one stored again by the setter is not lost; endDrag() and cancelSession() empty drag_
    // beforehand.
    if (auto vertical = std::exchange(deferredVertical_, std::nullopt)) setScrollsVertically(*vertical);
    if (auto metrics = std::exchange(deferredMetrics_, std::nullopt)) setMetrics(*metrics);
    if (auto results = std::exchange(deferredResults_, std::nullopt)) showResults(*results);
    if (std::exchange(deferredScale_, false)) backingPropertiesChanged();
}

LayoutPosition GridView::afterFolder(const Uuid& folder) const {
    // Searches pages_, the arrangement itself, not the pages on display. The slot may lie one past
    // the last: behind a folder at index 19 it is 20.
    const ItemID id = ItemID::folder(folder);
    for (std::size_t p = 0; p < pages_.size(); ++p)
        for (std::size_t i = 0; i < pages_[p].size(); ++i)
            if (pages_[p][i].id() == id) return LayoutPosition(static_cast<int>(p), static_cast<int>(i) + 1);
    // The folder is gone: the end of the arrangement.
    if (pages_.empty()) return LayoutPosition(0, 0);
    return LayoutPosition(static_cast<int>(pages_.size()) - 1, static_cast<int>(pages_.back().size()));
}

// Abandoning

void GridView::abandonGesture() {
    checkMainThread();
    cancelSession();
    if (press_) {
        if (press_->layer) press_->layer->setPressed(false);
        press_.reset();
    }
    if (dragForwarding) {
        // Cleared before the call, so that a callback that sets a new forwarding keeps it, and
        // this receiver hears of the end once.
        const auto forward = std::move(dragForwarding);
        dragForwarding = nullptr;
        const QPointF at = lastMouseEvent_ ? lastMouseEvent_->position() : QPointF();
        const QPointF global = lastMouseEvent_ ? lastMouseEvent_->globalPosition() : QPointF();
        // The gesture ends here without a real release, so one is made up at the last known mouse
        // position, or at zero if there was none.
        const QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        forward(up, true);
    }
    if (scrollInput_.inGesture()) scrollInput_.endGesture();
    settleScrolling();
}

void GridView::settleScrolling() { paging_.settleScrolling(); }

void GridView::setDragForwarding(std::function<void(QPointF, bool)> forwarding) {
    checkMainThread();
    if (!forwarding) {
        dragForwarding = nullptr;
        return;
    }
    dragForwarding = [forwarding = std::move(forwarding)](const QMouseEvent& event, bool ended) {
        forwarding(event.globalPosition(), ended);
    };
}

// Geometry

GridDragGeometry GridView::dragGeometry() const { return {metrics_, scrollsVertically_, presentedOffset()}; }

int GridView::dragPage(QPointF point, const DragSession& session) const {
    return dragGeometry().page(point, static_cast<int>(session.lifted.size()), session.page);
}

int GridView::cell(QPointF point, const DragSession& session) const {
    if (session.page < 0 || session.page >= static_cast<int>(session.lifted.size())) return 0;
    return dragGeometry().slot(point, session.page, count(session.lifted[static_cast<std::size_t>(session.page)]));
}

std::optional<GridView::Item> GridView::itemUnderCentre(QPointF point, const DragSession& session) const {
    if (session.page < 0 || session.page >= static_cast<int>(session.lifted.size())) return std::nullopt;
    const Page& page = session.lifted[static_cast<std::size_t>(session.page)];
    // The result is an index into the lifted page, not a slot; the gap's slot is passed along
    // because items behind it sit one further on.
    const auto entry = dragGeometry().entryUnderCentre(point, session.page, session.slot, count(page));
    if (!entry) return std::nullopt;
    return page[static_cast<std::size_t>(*entry)];
}

bool GridView::canDrop(const Item& dragged, const Item& target) const {
    if (!allowsFolders_) return false;
    // One folder among the carried items rules out the drop, even if the grabbed item is an app.
    // The target itself may be a folder or an app.
    if (drag_ && std::any_of(drag_->items.begin(), drag_->items.end(), [](const Item& i) { return i.isFolder(); }))
        return false;
    if (dragged.isFolder()) return false;
    return target.id() != dragged.id();
}

void GridView::autoScroll(int side, double held) {
    if (!drag_) return;
    const double offset = modelOffset();
    double maxOffset = std::max(physics_.pageCount - 1, 0) * physics_.pageLength;
    // After half a second at the very end, a full last page is followed by an empty one, so that
    // there is somewhere to scroll to.
    if (side > 0 && held >= 0.5 && offset >= maxOffset - 0.5) {
        Pages& lifted = drag_->lifted;
        const int last = lifted.empty() ? 0 : count(lifted.back());
        if (last >= itemsPerPage()) {
            lifted.emplace_back();
            syncDragPages();
            maxOffset = std::max(physics_.pageCount - 1, 0) * physics_.pageLength;
        }
    }
    // The step per tick grows with the time held: 12 at first, 36 after one second, 48 from 1.5
    // seconds on.
    const double step = std::min(12 + 24 * held, 48.0);
    const double next = std::clamp(offset + side * step, 0.0, maxOffset);
    if (std::abs(next - offset) <= 0.1) return;
    scrollLayer_->removeAnimation(pageAnimationKey);
    setOffset(next);
    if (scrollsVertically_) {
        const int p = page(modelOffset());
        if (p != currentPage_) {
            currentPage_ = p;
            updateContentWindow();
            updateJiggle();
        }
    }
    // The pointer may rest while the content moves beneath it, so page, slot and hover are worked
    // out again; with exits false, scrolling alone cannot make the drag leave the grid.
    moveDrag(drag_->pointer, false);
}

// Screens, docks and the system's drag

QWidget* GridView::hostWidget() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<LayerWidget*>(w)) return w;
    return nullptr;
}

std::optional<QPointF> GridView::toScreen(QPointF point) const {
    QWidget* host = hostWidget();
    if (!host) return std::nullopt;
    return host->mapToGlobal(rootLayer_->convertPointTo(point, nullptr));
}

std::optional<QPointF> GridView::fromScreen(QPointF screenPoint) const {
    QWidget* host = hostWidget();
    if (!host) return std::nullopt;
    return rootLayer_->convertPointFrom(host->mapFromGlobal(screenPoint), nullptr);
}

bool GridView::dockRegionContains(QPointF point) const {
    QWidget* host = hostWidget();
    QScreen* screen = host ? host->screen() : nullptr;
    if (host && screen && host->window()->geometry() != screen->geometry()) {
        // A window smaller than its screen: the panels lie outside it, in the screen's margins.
        const auto global = toScreen(point);
        const QRectF full = screen->geometry();
        const QRectF visible = screen->availableGeometry();
        // global has a value, as the host was found above. The first edge with a margin decides,
        // in the order bottom, left, right: if a screen 1080 high has 1040 available, points below
        // 1040 count.
        if (visible.bottom() < full.bottom()) return global->y() > visible.bottom();
        if (visible.left() > full.left()) return global->x() < visible.left();
        if (visible.right() < full.right()) return global->x() > visible.right();
        // No dock or panel at any edge: no band, the drag stays in the grid.
        return false;
    }
    const auto& insets = metrics_.input.dockInsets;
    const double width = metrics_.input.size.width;
    const double height = metrics_.input.size.height;
    if (insets.bottom > 0) return point.y() > height - insets.bottom;
    if (insets.left > 0) return point.x() < insets.left;
    if (insets.right > 0) return point.x() > width - insets.right;
    return false;
}

void GridView::handOffToSystemDrag(const DragSession& session) {
    if (!lastMouseEvent_) return;
    // Image and frame are read before cancelSession() resets and removes the layer. The session
    // must be a copy for the same reason, as the one in drag_ is gone after that call.
    const auto image = session.layer->iconImage();
    const QRectF frame =
        rootLayer_->convertRectFrom(session.layer->imageLayer()->bounds(), session.layer->imageLayer().get());
    cancelSession();
    clearMarks();
    press_.reset();

    QList<QUrl> urls;
    for (const Item& item : session.items) {
        // A bundle's folder, or the desktop entry that is the app.
        if (const auto* record = item.appRecord())
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(record->identity.path)));
    }
    if (urls.isEmpty()) return;
    auto* data = new QMimeData;
    data->setUrls(urls);
    // The drag is a child of the grid, so it goes too if the grid is deleted during the loop
    // below; both guarded pointers turn null then.
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(data);
    if (image && !image->isNull() && frame.width() >= 1 && frame.height() >= 1) {
        const double scale = backingScale_;
        QPixmap pixmap = QPixmap::fromImage(image->scaled(QSize(static_cast<int>(std::round(frame.width() * scale)),
                                                                static_cast<int>(std::round(frame.height() * scale))),
                                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(scale);
        drag->setPixmap(pixmap);
        drag->setHotSpot((session.pointer - frame.topLeft()).toPoint());
    }
    QPointer<GridView> self(this);
    // Runs its own loop until the drop: the button is still held, as the system's drag needs.
    if (runSystemDrag)
        runSystemDrag(*drag);
    else
        drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    if (drag) drag->deleteLater();
    // Called however the drop ended, as the result of the drag is not looked at.
    if (self && self->onDragToDock) self->onDragToDock();
}

}  // namespace kestrane
