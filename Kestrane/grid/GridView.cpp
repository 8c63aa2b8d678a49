/*
 * Shows pages of items as a tree of layers and moves between them by changing the bounds origin of
 * one scroll layer. Setters store their input and, where the layout depends on it, run
 * layoutLayers, which rebuilds cells, offset and current page from displayedPages. An offset takes
 * its final value in the model at once; a spring then animates only what is shown, so code must
 * choose between modelOffset and presentedOffset. Wheel events pass through scrollInput_ and
 * scrollWheel to paging_, which calls back into settle, setOffset and scrollVertically. While
 * drag_ is set, new metrics, results, direction and scale wait in deferred fields.
 */
#include "Kestrane/grid/GridView.h"
#include "Kestrane/common/MainThread.h"

#include "Kestrane/grid/GridItemAccessibility.h"
#include "Kestrane/grid/GridViewAccessibility.h"
#include "Kestrane/grid/LayerPlacement.h"

#include "Kestrane/common/Palette.h"
#include "Kestrane/common/QtMainTimers.h"
#include "animation/Transaction.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

// Each key goes in alone, so the table is just a list of property names. The result is shared and
// const, which lets many layers hold the same table.
std::shared_ptr<const Layer::ActionTable> nullActions(std::initializer_list<const char*> keys) {
    Layer::ActionTable table;
    for (const char* key : keys) table.emplace(key);
    return std::make_shared<const Layer::ActionTable>(std::move(table));
}

// Built on the first call and kept for the life of the process; structureLayer uses it unless it
// is given another table.
const std::shared_ptr<const Layer::ActionTable>& structureActions() {
    static const auto table = nullActions({"bounds", "position", "sublayers"});
    return table;
}

// Adds masksToBounds to the structure keys, as layoutLayers sets that property together with the
// viewport's geometry on each pass.
const std::shared_ptr<const Layer::ActionTable>& viewportActions() {
    static const auto table = nullActions({"bounds", "position", "sublayers", "masksToBounds"});
    return table;
}

const std::shared_ptr<const Layer::ActionTable>& imageActions() {
    static const auto table = nullActions({"contents", "bounds", "position", "hidden"});
    return table;
}

// The default argument is evaluated on each call but returns the same static table, so plain
// structure layers share one.
std::shared_ptr<Layer> structureLayer(const std::shared_ptr<const Layer::ActionTable>& table = structureActions()) {
    auto layer = Layer::create();
    layer->setActions(table);
    return layer;
}

}  // namespace

// Construction

GridView::GridView(const Services& services, const GridMetrics& metrics, QWidget* parent)
    : QWidget(parent),
      services_(services),
      metrics_(metrics),
      physics_(metrics.input.size.width, 0),
      scheduler_(&QtMainTimers::shared()),
      scrollInput_(*scheduler_, [this](const ScrollEvent& event) { scrollWheel(event); }) {
    rootLayer_ = structureLayer();
    // With the anchor in the corner, a change of size grows the layer right and down from its
    // position instead of about its centre.
    rootLayer_->setAnchorPoint({0, 0});
    // The layers are shared and may outlive the view, so the destructor takes this delegate back.
    rootLayer_->setDelegate(this);
    contentLayer_ = structureLayer();
    contentHost_ = structureLayer();
    dragContentLayer_ = structureLayer();
    dragHost_ = structureLayer();
    titleLayer_ = structureLayer(imageActions());
    scrollLayer_ = ScrollLayer::create();
    scrollLayer_->setActions(structureActions());
    viewportLayer_ = structureLayer(viewportActions());
    dragLayer_ = structureLayer();
    dotsLayer_ = PageDotsLayer::create();
    selectionLayer_ = structureLayer(nullActions({"bounds", "position", "hidden"}));
    noResultsLayer_ = structureLayer(imageActions());

    searchField_ = SearchFieldLayer::create();
    glass_ = std::make_unique<GridGlass>(searchField_);

    // Hosts never take the pointer themselves: the grid's root does, for the whole grid.
    for (const auto& host : {contentHost_, dragHost_}) {
        host->setAnchorPoint({0, 0});
        host->setHitTesting(Layer::HitTesting::none);
    }

    // The viewport holds only the scroll layer. Dots, title and the no-results picture are its
    // siblings, so they stay in place while the pages move.
    viewportLayer_->addSublayer(scrollLayer_);
    contentLayer_->addSublayer(viewportLayer_);
    contentLayer_->addSublayer(dotsLayer_);
    contentLayer_->addSublayer(titleLayer_);
    contentLayer_->addSublayer(noResultsLayer_);
    dragContentLayer_->addSublayer(dragLayer_);
    contentHost_->addSublayer(contentLayer_);
    dragHost_->addSublayer(dragContentLayer_);

    // Back to front: folder glass under the icons, a dragged folder's glass under the dragged
    // icon, the search field's glass on top.
    rootLayer_->addSublayer(glass_->tileRoot());
    rootLayer_->addSublayer(contentHost_);
    rootLayer_->addSublayer(glass_->dragRoot());
    rootLayer_->addSublayer(dragHost_);
    rootLayer_->addSublayer(glass_->searchRoot());

    // The glass tiles scroll with the pages, animated scrolls included.
    scrollLayer_->setAnimationFollower(glass_->tileScroll());
    // The callback belongs to a shared layer, so it holds the view weakly and does nothing once
    // the view is gone.
    QPointer<GridView> self(this);
    scrollLayer_->onScroll = [self](QPointF origin) {
        if (!self) return;
        const auto& scroller = self->glass_->tileScroll();
        // Only the origin is copied: the glass scroller keeps the size it already has.
        scroller->setBounds(QRectF(origin, scroller->bounds().size()));
    };

    selectionLayer_->setBackgroundColor(withAlpha(Palette::selection.current(), 0.2));
    selectionLayer_->setCornerRadius(14);
    selectionLayer_->setHidden(true);
    // As a child of the scroll layer the highlight moves with the pages. It has to be there before
    // the first layout, because ensurePageLayers inserts each page below it.
    scrollLayer_->addSublayer(selectionLayer_);
    noResultsLayer_->setHidden(true);
    noResultsLayer_->setContentsGravity(Layer::ContentsGravity::resizeAspect);
    titleLayer_->setHidden(true);
    titleLayer_->setContentsGravity(Layer::ContentsGravity::resizeAspect);

    // The widget draws nothing and takes no events of its own: the window's layer widget hands
    // it those of its layers. An event it leaves must not climb back to that widget.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // A widget has whole-number sizes, so the size is rounded here; the layers are laid out from
    // the unrounded metrics, not from the widget.
    resize(static_cast<int>(std::round(metrics_.input.size.width)),
           static_cast<int>(std::round(metrics_.input.size.height)));

    GridViewAccessibility::install();
    layoutLayers();
    // Without a parent the view keeps its initial scale until a ParentChange, Show or screen
    // change event asks again. With one, a scale that differs causes a second layout here.
    if (parentWidget()) backingPropertiesChanged();
}

// Undoes what refers back to the view: the drag's timer, the root's delegate and the scroll
// callback. Accessibility elements are deleted without the destroyed event, hence the false.
GridView::~GridView() {
    if (drag_ && drag_->timer) drag_->timer->cancel();
    dropAccessibilityElements(false);
    rootLayer_->setDelegate(nullptr);
    scrollLayer_->onScroll = nullptr;
}

// Both users of the scheduler must change together: the view's own delayed work, such as removing
// the blur filter, and the scroll input. Only the address is kept, so the executor must outlive
// its use here.
void GridView::setScheduler(Executor& scheduler) {
    scheduler_ = &scheduler;
    scrollInput_.setScheduler(scheduler);
}

void GridView::checkMainThread() const { requireMainThread("GridView"); }

std::string GridView::iconVariant(DesktopSettings::Appearance appearance) {
    return appearance == DesktopSettings::Appearance::dark ? "-Dark" : "-Light";
}

// Feeding

void GridView::setMetrics(const GridMetrics& metrics) {
    checkMainThread();
    // The drag test comes before the equality test on purpose of order: if the size changes and
    // changes back during one drag, the second call must replace the stored metrics, not be
    // dropped as equal to the current ones.
    if (drag_) {
        // The drag counts its pages and cells at the size it began with.
        deferredMetrics_ = metrics;
        return;
    }
    if (metrics == metrics_) return;
    metrics_ = metrics;
    resize(static_cast<int>(std::round(metrics_.input.size.width)),
           static_cast<int>(std::round(metrics_.input.size.height)));
    // In the vertical stack the old offset means another place once the page height changes. The
    // flag makes the layout start from the page instead: page 2 moves from 1200 to 1000 when the
    // height goes from 600 to 500.
    jumpToCurrentPage_ = scrollsVertically_;
    // Results are cut by the page capacity, so new metrics need them cut again from the flat list:
    // 35 items fill two pages of 20 but only one of 40.
    if (resultItems_) results_ = paginate(*resultItems_);
    layoutLayers();
    renderTitle();
}

// The pages are stored even while a search or a drag shows others. Under a search the layout still
// runs: the results stay on screen, but the set of hidden cells worth caching comes from these
// pages.
void GridView::setPages(const Pages& pages) {
    checkMainThread();
    if (pages == pages_) return;
    pages_ = pages;
    // A drag shows its own copy of the pages and lays out when it ends.
    if (!drag_) layoutLayers();
}

// No value means no search, while an empty list is a search without hits: that gives zero pages
// and the no-results picture. A search remembers the page it began on and returns there when it
// ends.
void GridView::showResults(const std::optional<std::vector<Item>>& items) {
    checkMainThread();
    if (drag_) {
        deferredResults_ = items;
        return;
    }
    std::optional<Pages> newPages;
    if (items) {
        newPages = paginate(*items);
        // The same results again leave everything alone, including the page the user has turned to
        // since; going on would jump back to page 0.
        if (results_ && *newPages == *results_) return;
    } else if (!results_) {
        // No search is under way, so pageBeforeSearch_ holds no page to go back to.
        return;
    }
    const bool wasSearching = results_.has_value();
    resultItems_ = items;
    if (items) {
        // Saved only by the first results of a search. From page 3, a first query saves 3 and goes
        // to page 0; refining the query must not overwrite that 3 with 0.
        if (!wasSearching) pageBeforeSearch_ = currentPage_;
        currentPage_ = 0;
    } else {
        // The saved page may no longer exist if the pages changed meanwhile; layoutLayers clamps
        // it to the last one.
        currentPage_ = pageBeforeSearch_;
    }
    results_ = std::move(newPages);
    // In the vertical stack the layout would otherwise keep the old offset and derive the page
    // from it, undoing the page chosen above.
    jumpToCurrentPage_ = true;
    layoutLayers();
}

// Cuts the list into full pages with the rest on the last: 45 items at capacity 20 give 20, 20 and
// 5. An empty list gives no pages, not one empty page.
GridView::Pages GridView::paginate(const std::vector<Item>& items) const {
    // At least 1, since a capacity of 0 would never advance the loop below.
    const auto capacity = static_cast<std::size_t>(std::max(metrics_.capacity(), 1));
    Pages pages;
    for (std::size_t start = 0; start < items.size(); start += capacity) {
        const auto end = std::min(items.size(), start + capacity);
        pages.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(start),
                           items.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return pages;
}

// Flags

void GridView::setShowsSearchField(bool shows) {
    checkMainThread();
    if (shows == showsSearchField_) return;
    showsSearchField_ = shows;
    searchField_->setHidden(!shows);
    glass_->placeSearchField(toQRect(metrics_.searchFieldFrame), shows);
    renderTitle();
}

void GridView::setTitle(const std::optional<QString>& title) {
    checkMainThread();
    if (title == title_) return;
    title_ = title;
    renderTitle();
}

void GridView::setShowsTitles(bool shows) {
    checkMainThread();
    if (shows == showsTitles_) return;
    showsTitles_ = shows;
    // Reaches the cells that exist, cached ones hidden by a search included. Cells made later take
    // the flag in layer().
    for (const auto& [id, layer] : iconLayers_) {
        layer->showsTitle = shows;
        layer->updateTitleVisibility();
    }
}

void GridView::setEditing(bool editing) {
    checkMainThread();
    if (editing == isEditing_) return;
    isEditing_ = editing;
    if (!editing) {
        // Read before the clear, so that the marks are applied again only if there were some to
        // take away.
        const bool hadMarks = !marked_.empty();
        marked_.clear();
        if (hadMarks) applyMarks();
    }
    updateJiggle();
}

void GridView::setIconVariant(const std::string& variant) {
    checkMainThread();
    if (variant == iconVariant_) return;
    iconVariant_ = variant;
    // The map also holds cells a search has hidden. They are cleared too, or they would come back
    // with the old variant's pictures when the search ends.
    for (const auto& [id, layer] : iconLayers_) layer->clearContent();
    updateContentWindow();
}

// True only if the current page exists, has items, and each of them has a cell that reports itself
// whole. An empty or absent page gives false, so true never means that there was nothing to load.
bool GridView::isCurrentPageWhole() const {
    const Pages& shown = displayedPages();
    if (currentPage_ < 0 || static_cast<std::size_t>(currentPage_) >= shown.size()) return false;
    if (shown[static_cast<std::size_t>(currentPage_)].empty()) return false;
    for (const Item& item : shown[static_cast<std::size_t>(currentPage_)]) {
        const auto found = iconLayers_.find(item.id());
        if (found == iconLayers_.end() || !found->second->isWhole()) return false;
    }
    return true;
}

void GridView::reloadIcons() {
    checkMainThread();
    for (const auto& [id, layer] : iconLayers_) layer->clearContent();
    updateContentWindow();
}

void GridView::setLoadsCurrentPageOnly(bool only) {
    checkMainThread();
    if (only == currentPageOnly_) return;
    currentPageOnly_ = only;
    updateContentWindow();
}

void GridView::setSelection(const std::optional<GridPosition>& selection) {
    checkMainThread();
    // The keyboard turns no pages under a drag.
    if (drag_) return;
    // A position with no item on the displayed pages becomes no selection, so the code below can
    // rely on the item being there.
    selection_ = selection && item(*selection) ? selection : std::nullopt;
    if (selection_ && !scrollsVertically_) {
        // Paging sideways reveals the selected item by turning to its page.
        if (selection_->page != currentPage_)
            settle(std::clamp(selection_->page, 0, std::max(physics_.pageCount - 1, 0)), 0, true);
    } else if (selection_) {
        // The stack scrolls just far enough to show the whole cell.
        const double h = metrics_.contentRect.height();
        // The offset at which the cell's top meets the viewport's top. With h 600, a content top
        // of 100, page 1 and a cell at 250, it is 600 + 150 = 750. For a cell 120 high, an offset
        // of 800 scrolls back to 750, and one of 200 goes forward to 750 + 120 - 600 = 270, where
        // the cell's bottom just shows.
        const double top =
            selection_->page * h + (metrics_.cellFrame(selection_->index).minY() - metrics_.contentRect.minY());
        // The model offset is where a running spring will end, so quick key presses measure from
        // there and not from a point on the way. The half point below absorbs the rounding done by
        // setOffset.
        const double y = modelOffset();
        const double ch = metrics_.cellSize.height;
        if (y > top + 0.5)
            scrollVertically(top, true);
        else if (y < top + ch - h - 0.5)
            scrollVertically(top + ch - h, true);
    }
    placeSelection();
}

void GridView::setRenamingItem(const std::optional<ItemID>& item) {
    checkMainThread();
    // The previous title comes back before the new one goes. When both are the same item it
    // therefore ends hidden, as it should. Items without a cell are passed over.
    if (renamingItem_) {
        if (auto previous = iconLayer(*renamingItem_)) {
            previous->isTitleHidden = false;
            previous->updateTitleVisibility();
        }
    }
    renamingItem_ = item;
    if (renamingItem_) {
        if (auto current = iconLayer(*renamingItem_)) {
            current->isTitleHidden = true;
            current->updateTitleVisibility();
        }
    }
}

void GridView::setScrollsVertically(bool vertical) {
    checkMainThread();
    if (drag_) {
        deferredVertical_ = vertical;
        return;
    }
    if (vertical == scrollsVertically_) return;
    scrollsVertically_ = vertical;
    scrollLayer_->removeAnimation(pageAnimationKey);
    // The offset lies on the other axis until now. Coming from sideways paging y is 0, so without
    // the flag the layout would keep 0 and turn page 3 into page 0.
    jumpToCurrentPage_ = true;
    layoutLayers();
}

void GridView::setMarked(std::unordered_set<ItemID> marked) {
    checkMainThread();
    marked_ = std::move(marked);
    applyMarks();
}

// Displayed pages

const GridView::Pages& GridView::displayedPages() const {
    // A drag's own copy wins over results, and results over the stored pages. The reference points
    // into whichever was chosen, so it must not be kept across a change of drag, results or pages.
    if (drag_) return drag_->lifted;
    if (results_) return *results_;
    return pages_;
}

std::vector<int> GridView::displayedPageCounts() const {
    std::vector<int> counts;
    for (const auto& page : displayedPages()) counts.push_back(static_cast<int>(page.size()));
    return counts;
}

// The pointer leads into the displayed pages and is good only until they change. A position
// outside them gives null.
const GridView::Item* GridView::item(const GridPosition& position) const {
    const auto& pages = displayedPages();
    if (position.page < 0 || position.index < 0) return nullptr;
    if (static_cast<std::size_t>(position.page) >= pages.size()) return nullptr;
    const auto& page = pages[static_cast<std::size_t>(position.page)];
    if (static_cast<std::size_t>(position.index) >= page.size()) return nullptr;
    return &page[static_cast<std::size_t>(position.index)];
}

std::shared_ptr<IconLayer> GridView::iconLayer(const ItemID& id) const {
    const auto found = iconLayers_.find(id);
    return found == iconLayers_.end() ? nullptr : found->second;
}

// The distance from one page to the next, not the size of a page layer. Vertically it is only the
// content's height, so layers of the full height overlap and the rows follow on without the
// margins: with a content height of 600, page 2 starts at 1200.
double GridView::pageLength() const {
    return scrollsVertically_ ? metrics_.contentRect.height() : metrics_.input.size.width;
}

QPointF GridView::pageOrigin(int page) const {
    const double p = page;
    return scrollsVertically_ ? QPointF(0, p * metrics_.contentRect.height())
                              : QPointF(p * metrics_.input.size.width, 0);
}

// Layout

std::shared_ptr<IconLayer> GridView::layer(const Item& item) {
    const ItemID id = item.id();
    // Cells are keyed by item, not by position, so an item that moves to another page keeps its
    // layer and what that layer has loaded.
    if (auto existing = iconLayer(id)) return existing;
    auto layer = IconLayer::create();
    layer->showsTitle = showsTitles_;
    layer->updateTitleVisibility();
    iconLayers_.emplace(id, layer);
    return layer;
}

void GridView::ensurePageLayers(int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    // Cells inside a removed page survive, as iconLayers_ holds them too; layoutLayers then puts
    // them on another page or drops them.
    while (pageLayers_.size() > n) {
        pageLayers_.back()->removeFromSuperlayer();
        pageLayers_.pop_back();
    }
    while (pageLayers_.size() < n) {
        auto page = structureLayer();
        page->setAnchorPoint({0, 0});
        // Below the selection highlight, which lies over the pages.
        scrollLayer_->insertSublayerBelow(page, selectionLayer_.get());
        pageLayers_.push_back(std::move(page));
    }
    const QSizeF size(metrics_.input.size.width, metrics_.input.size.height);
    // Pages that were there already are placed again too, as the size or the direction may have
    // changed since.
    for (std::size_t i = 0; i < pageLayers_.size(); ++i) {
        pageLayers_[i]->setBounds(QRectF(QPointF(0, 0), size));
        pageLayers_[i]->setPosition(pageOrigin(static_cast<int>(i)));
    }
}

void GridView::placeStages() {
    const QSizeF size(metrics_.input.size.width, metrics_.input.size.height);
    const QRectF bounds(QPointF(0, 0), size);
    rootLayer_->setBounds(bounds);
    for (const auto& host : {contentHost_, dragHost_}) {
        // A host moved elsewhere by a drag is placed by whoever moved it.
        if (host->superlayer() != rootLayer_.get()) continue;
        host->setBounds(bounds);
        host->setPosition({0, 0});
    }
    glass_->setStageSize(size);
    // The transitions scale the content layers about their centres: keep their transforms.
    for (const auto& content : {contentLayer_, dragContentLayer_}) place(*content, bounds);
    // The dots and the drag layer copy the content layer's bounds, so they have to come after the
    // loop that sets those.
    dotsLayer_->setAnchorPoint({0, 0});
    dotsLayer_->setBounds(contentLayer_->bounds());
    dotsLayer_->setPosition({0, 0});
    dragLayer_->setAnchorPoint({0, 0});
    dragLayer_->setBounds(contentLayer_->bounds());
    dragLayer_->setPosition({0, 0});
}

// All frames are in the cell's own coordinates, so they do not depend on where the cell lies on
// its page. The image goes first because the press overlay takes its frame from the image layer's
// bounds.
void GridView::layoutIconLayer(const Item& item, IconLayer& layer) {
    const double s = backingScale_;
    const Rect icon = metrics_.iconFrameInCell();
    const QRectF square(icon.minX(), icon.minY(), metrics_.iconSize, metrics_.iconSize);
    place(*layer.imageLayer(), square);
    place(*layer.titleLayer(), toQRect(metrics_.labelFrameInCell()));
    if (const auto& badge = layer.badgeLayer()) place(*badge, IconLayer::deleteBadgeFrame(square, metrics_.iconSize));
    if (const auto& mark = layer.markLayer()) place(*mark, square.adjusted(-8, -8, 8, 8));
    layer.imageLayer()->setContentsScale(s);
    layer.titleLayer()->setContentsScale(s);
    if (const auto& overlay = layer.pressOverlay()) place(*overlay, layer.imageLayer()->bounds());
    layer.configureFolder(item.isFolder());
    layer.layoutPreviews();
    const AppRecord* record = item.appRecord();
    // Only an app record that is not available dims the cell; an item without a record stays
    // opaque.
    layer.setOpacity(!record || record->isAvailable ? 1.0 : 0.4);
}

// Brings the whole tree in line with the displayed pages. The order counts: the page count is
// clamped and given to physics_ before the offset is worked out, and the current page is final
// before the dots and the content window use it.
void GridView::layoutLayers() {
    checkMainThread();
    // The scope covers the whole method, so none of the changes below starts an implicit
    // animation.
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);

    placeStages();

    const Pages& shown = displayedPages();
    const int count = static_cast<int>(shown.size());
    const double length = pageLength();
    physics_.pageLength = length;
    physics_.pageCount = count;
    // With no pages this is 0, a page that does not exist; code that indexes by it must still
    // check the count.
    currentPage_ = std::clamp(currentPage_, 0, std::max(count - 1, 0));
    ensurePageLayers(count);

    const double s = backingScale_;
    // Rounds to whole device pixels: at scale 2, 10.3 becomes 21 / 2 = 10.5. Only the cell's
    // origin is snapped, its size is kept.
    const auto snap = [s](double v) { return std::round(v * s) / s; };
    std::unordered_set<ItemID> shownIDs;
    for (int p = 0; p < count; ++p) {
        const auto& page = shown[static_cast<std::size_t>(p)];
        Layer* pageLayer = pageLayers_[static_cast<std::size_t>(p)].get();
        for (std::size_t i = 0; i < page.size(); ++i) {
            const Item& item = page[i];
            auto cell = layer(item);
            // Only a new cell, or one coming from another page or a search, changes its parent.
            if (cell->superlayer() != pageLayer) pageLayer->addSublayer(cell);
            const ItemID id = item.id();
            cell->itemID = id;
            const Rect frame = metrics_.cellFrame(static_cast<int>(i));
            place(*cell, QRectF(snap(frame.minX()), snap(frame.minY()), frame.width(), frame.height()));
            layoutIconLayer(item, *cell);
            shownIDs.insert(id);
        }
    }

    // Cells of the layout stay cached while a search hides them; others go.
    std::unordered_set<ItemID> layoutIDs;
    for (const auto& page : pages_)
        for (const auto& item : page) layoutIDs.insert(item.id());
    for (auto it = iconLayers_.begin(); it != iconLayers_.end();) {
        // A cell lying in the drag layer is left where it is, whether or not the displayed pages
        // contain it.
        if (shownIDs.count(it->first) || it->second->superlayer() == dragLayer_.get()) {
            ++it;
            continue;
        }
        it->second->removeFromSuperlayer();
        // A cell of the stored layout is only detached and stays in the map. Erasing returns the
        // next entry, so each branch moves on exactly once.
        if (layoutIDs.count(it->first))
            ++it;
        else
            it = iconLayers_.erase(it);
    }

    const QRectF fieldFrame = toQRect(metrics_.searchFieldFrame);
    //: Placeholder in the search field at the top of the launcher.
    searchField_->configure(QRectF(QPointF(0, 0), fieldFrame.size()), backingScale_, tr("Search"));
    searchField_->setHidden(!showsSearchField_);
    glass_->placeSearchField(fieldFrame, showsSearchField_);

    // Asks for the picture only when a search has no hits; a grid that is empty without a search
    // does not count.
    layoutNoResults(results_.has_value() && results_->empty());

    // A running spring aims at the old offset and would go on covering the one set below.
    scrollLayer_->removeAnimation(pageAnimationKey);
    viewportLayer_->setMasksToBounds(false);
    viewportLayer_->setAnchorPoint({0, 0});
    viewportLayer_->setBounds(contentLayer_->bounds());
    viewportLayer_->setPosition({0, 0});

    // The start of the last page: three pages of 800 end at 1600, and zero or one page leaves no
    // room to scroll.
    const double maxOffset = std::max(count - 1, 0) * length;
    double offset = 0;
    // A plain new layout of the stack keeps the reader's place, limited to the new end. Sideways,
    // or after a jump was asked for, the offset is exactly the start of the current page.
    if (scrollsVertically_ && !jumpToCurrentPage_) {
        offset = std::clamp(scrollLayer_->bounds().y(), 0.0, maxOffset);
    } else {
        offset = currentPage_ * length;
    }
    const QSizeF size(metrics_.input.size.width, metrics_.input.size.height);
    const QPointF origin = scrollsVertically_ ? QPointF(0, offset) : QPointF(offset, 0);
    scrollLayer_->setBounds(QRectF(origin, size));
    // The scroll layer keeps its anchor in the centre, unlike the hosts and pages, so it is placed
    // by its midpoint.
    scrollLayer_->setPosition({size.width() / 2, size.height() / 2});
    // The kept or clamped offset may lie on another page than before, so here the page follows the
    // offset. The flag below serves for one layout only.
    if (scrollsVertically_) currentPage_ = page(offset);
    jumpToCurrentPage_ = false;

    dotsLayer_->setHidden(scrollsVertically_);
    dotsLayer_->configure(count, currentPage_, metrics_);

    updateContentWindow();
    placeSelection();
    updateJiggle();
    applyMarks();
}

// Offsets

double GridView::presentedOffset() const {
    // Where the content is seen: the animated value while a spring runs, otherwise the model's.
    // Callers that replace the spring must read this before removing it, or the start point is
    // lost.
    const QPointF origin = scrollLayer_->animation(pageAnimationKey) ? scrollLayer_->presentation().bounds.topLeft()
                                                                     : scrollLayer_->bounds().topLeft();
    return scrollsVertically_ ? origin.y() : origin.x();
}

// Moves the model at once, on whole device pixels: at scale 2, 100.3 becomes 100.5. It does not
// clamp, so that a drag can pull the content beyond an end; settle and scrollVertically do the
// limiting.
void GridView::setOffset(double offset) {
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    const double snapped = std::round(offset * backingScale_) / backingScale_;
    QRectF bounds = scrollLayer_->bounds();
    if (scrollsVertically_)
        bounds.moveTop(snapped);
    else
        bounds.moveLeft(snapped);
    scrollLayer_->setBounds(bounds);
}

// Ends on the start of a page. The shown offset is read first, then the old spring goes and the
// model jumps to the target, and last a new spring covers the way from the shown offset with the
// given speed.
void GridView::settle(int page, double velocity, bool animated) {
    checkMainThread();
    const double from = presentedOffset();
    const double target = std::clamp(page, 0, std::max(physics_.pageCount - 1, 0)) * pageLength();
    scrollLayer_->removeAnimation(pageAnimationKey);
    setOffset(target);
    // A swipe that falls back to its own page skips this but still gets its spring.
    if (page != currentPage_) {
        currentPage_ = page;
        updateContentWindow();
        updateJiggle();
    }
    dotsLayer_->setCurrent(page, animated);
    if (animated) addPageSpring(from, velocity);
}

// The value last set, which during a spring is its end and not what is on screen.
double GridView::modelOffset() const {
    const QPointF origin = scrollLayer_->bounds().topLeft();
    return scrollsVertically_ ? origin.y() : origin.x();
}

// A spring from `from` to the model offset, starting at `velocity` points per second, unless
// the content is within half a point of it already.
void GridView::addPageSpring(double from, double velocity) {
    const double to = modelOffset();
    // Besides sparing an invisible animation, this keeps the division by the distance below away
    // from zero. The spring takes its speed relative to the distance: 800 points per second over
    // 400 points is 2, and a motion away from the target is negative.
    if (std::abs(to - from) <= 0.5) return;
    SpringAnimation spring(scrollsVertically_ ? "bounds.origin.y" : "bounds.origin.x");
    spring.fromValue = from;
    spring.toValue = to;
    // Critical damping for this mass and stiffness would be 2 * sqrt(260), about 32.2. At 30 the
    // spring stays just under it and overshoots very slightly.
    spring.mass = 1;
    spring.stiffness = 260;
    spring.damping = 30;
    // A speed that is not a number (no time between two samples) starts the spring at rest.
    spring.initialVelocity = std::isfinite(velocity) ? velocity / (to - from) : 0;
    spring.duration = spring.settlingDuration();
    scrollLayer_->addAnimation(spring, pageAnimationKey);
}

// The page nearest to the offset, changing halfway: with a length of 800, 1199 gives page 1 and
// 1200 gives page 2. The clamp is done on the double, since casting a value too large for an int
// is undefined.
int GridView::page(double atOffset) const {
    const double length = pageLength();
    if (!(length > 0)) return 0;
    const double page = std::floor((atOffset + length / 2) / length);
    const double last = std::max(physics_.pageCount - 1, 0);
    return static_cast<int>(std::clamp(page, 0.0, last));
}

// Turns a point of the view into a page and a point in that page's coordinates. Sideways the point
// is the same on the current page; in the stack, points outside the view or off the pages give
// nothing.
std::optional<GridView::Location> GridView::locate(QPointF point) const {
    if (!scrollsVertically_) return Location{currentPage_, point};
    const QRectF bounds(0, 0, metrics_.input.size.width, metrics_.input.size.height);
    if (!bounds.contains(point)) return std::nullopt;
    const double length = metrics_.contentRect.height();
    if (!(length > 0)) return std::nullopt;
    const double offset = presentedOffset();
    // With a content top of 100, a length of 600 and an offset of 900, a point at y 400 gives (400
    // - 100 + 900) / 600 = page 2. Its y there is 400 + 900 - 1200 = 100, the top of that page's
    // content. The shown offset is used so that a hit during a spring matches what is seen.
    const double page = std::floor((point.y() - metrics_.contentRect.minY() + offset) / length);
    if (page < 0 || page >= static_cast<double>(displayedPages().size())) return std::nullopt;
    return Location{static_cast<int>(page), QPointF(point.x(), point.y() + offset - page * length)};
}

// Paging and scrolling

void GridView::scrollWheel(const ScrollEvent& event) {
    checkMainThread();
    // Neither a drag nor an empty grid lets an event through to the paging, which therefore has at
    // least one page when it is asked to scroll.
    if (drag_ || displayedPages().empty()) return;
    paging_.scroll(event);
}

void GridView::handleWheelTick(const ScrollEvent& event) { paging_.handleWheelTick(event); }
void GridView::beginSwipe() { paging_.beginSwipe(); }
void GridView::continueSwipe(const ScrollEvent& event) { paging_.continueSwipe(event); }
void GridView::endSwipe(double at) { paging_.endSwipe(at); }
void GridView::scrollContinuously(const ScrollEvent& event) { paging_.scrollContinuously(event); }

void GridView::scrollVertically(double to, bool animated) {
    checkMainThread();
    const double from = presentedOffset();
    // A target that is not a number falls back to the present offset, still clamped. Lifted at
    // 1260 with an end at 1200, the model goes to 1200 and the spring runs back from what was
    // shown.
    const double target = std::clamp(std::isfinite(to) ? to : modelOffset(), 0.0, physics_.maxOffset());
    scrollLayer_->removeAnimation(pageAnimationKey);
    setOffset(target);
    if (scrollsVertically_) followOffset();
    if (animated) addPageSpring(from, 0);
}

// Makes the current page follow the stack's offset, so content and jiggle are updated only when
// the nearest page changes and not on each small scroll.
void GridView::followOffset() {
    const int p = page(modelOffset());
    if (p == currentPage_) return;
    // The dots stay: only settling moves them.
    currentPage_ = p;
    updateContentWindow();
    updateJiggle();
}

// The point is first brought into the page's coordinates, then matched against the cells. A miss
// at any step, an item without a cell included, gives nothing.
std::optional<GridView::Hit> GridView::itemHit(QPointF point) const {
    const auto location = locate(point);
    if (!location) return std::nullopt;
    const Pages& shown = displayedPages();
    if (location->page < 0 || static_cast<std::size_t>(location->page) >= shown.size()) return std::nullopt;
    const Page& page = shown[static_cast<std::size_t>(location->page)];
    const auto index = metrics_.index({location->point.x(), location->point.y()}, static_cast<int>(page.size()));
    if (!index) return std::nullopt;
    const Item& item = page[static_cast<std::size_t>(*index)];
    auto cell = iconLayer(item.id());
    if (!cell) return std::nullopt;
    return Hit{std::move(cell), item};
}

// Accessibility

QString GridView::accessibilityLabel() const {
    checkMainThread();
    // A title counts only while the search field is hidden; after that a search decides the label.
    if (title_ && !showsSearchField_) return *title_;
    //: Screen readers: the grid while searching.
    if (results_) return tr("Search results");
    //: Screen readers: the grid of apps.
    return tr("Apps");
}

std::optional<QString> GridView::accessibilityValue() const {
    checkMainThread();
    // A single page, or none, has no value to report. Pages count from 0 here and from 1 for the
    // listener: page 0 of 3 reads as 1 of 3.
    const auto count = static_cast<int>(displayedPages().size());
    // Never a page beyond the count.
    if (count < 2 || currentPage_ < 0 || currentPage_ >= count) return std::nullopt;
    //: Screen readers: which page is showing.
    return tr("Page %1 of %2").arg(currentPage_ + 1).arg(count);
}

// Offers the items of the current page only. The elements are kept while page, ids and titles stay
// the same, so clients keep their objects, but the frames are worked out again on each call
// because scrolling and window moves change them.
std::vector<GridItemAccessibility*> GridView::accessibilityChildren() {
    checkMainThread();
    const Pages& shown = displayedPages();
    std::vector<GridItemAccessibility*> elements;
    if (currentPage_ < 0 || static_cast<std::size_t>(currentPage_) >= shown.size()) {
        dropAccessibilityElements();
        return elements;
    }
    const Page& page = shown[static_cast<std::size_t>(currentPage_)];
    std::vector<ItemID> ids;
    std::vector<QString> titles;
    for (const Item& item : page) {
        ids.push_back(item.id());
        titles.push_back(item.title);
    }
    const auto& cache = accessibilityCache_;
    // The titles are compared as well as the ids, since a rename changes only the title.
    if (!cache || cache->page != currentPage_ || cache->ids != ids || cache->titles != titles) {
        dropAccessibilityElements();
        AccessibilityCache fresh{currentPage_, ids, titles, {}};
        for (const Item& item : page) {
            auto* element = new GridItemAccessibility(item.id(), item.isFolder(), item.title, this);
            // Ids are stored rather than pointers: looking one up gives null if its interface is
            // gone, which the loops here check.
            fresh.elements.push_back(QAccessible::registerAccessibleInterface(element));
        }
        accessibilityCache_ = std::move(fresh);
        // Announced only after the new cache is in place, so a client that asks for the children
        // in answer finds these elements and does not cause a second set.
        for (const QAccessible::Id id : accessibilityCache_->elements) {
            if (!QAccessible::isActive()) break;
            QAccessibleEvent created(QAccessible::accessibleInterface(id), QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
    }
    // How far the current page's top lies below its resting place: page 2 at height 600 starts at
    // 1200, so at a shown offset of 900 its items are 300 lower.
    const double scroll = scrollsVertically_ ? metrics_.contentRect.height() * currentPage_ - presentedOffset() : 0;
    for (std::size_t i = 0; i < accessibilityCache_->elements.size(); ++i) {
        auto* element =
            static_cast<GridItemAccessibility*>(QAccessible::accessibleInterface(accessibilityCache_->elements[i]));
        if (!element) continue;
        const QRectF hit = toQRect(metrics_.hitFrame(static_cast<int>(i))).translated(0, scroll);
        const auto topLeft = toScreen(hit.topLeft());
        element->setFrame(topLeft ? QRectF(*topLeft, hit.size()).toAlignedRect() : QRect());
        elements.push_back(element);
    }
    return elements;
}

void GridView::dropAccessibilityElements(bool announce) {
    if (!accessibilityCache_) return;
    // The list is moved out and the cache reset before anything is announced, so a query made
    // during the events cannot reach elements about to be deleted.
    const auto old = std::move(accessibilityCache_->elements);
    accessibilityCache_.reset();
    for (const QAccessible::Id id : old) {
        QAccessibleInterface* element = QAccessible::accessibleInterface(id);
        if (!element) continue;
        // Clients hear of it while it still answers who its parent is.
        if (announce && QAccessible::isActive()) {
            QAccessibleEvent destroyed(element, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&destroyed);
        }
        QAccessible::deleteAccessibleInterface(id);
    }
}

void GridView::refreshAccessibility() {
    // The cache exists only once a client has asked for the children; until then there is nothing
    // to keep up to date.
    if (accessibilityCache_ && QAccessible::isActive()) accessibilityChildren();
}

// Blur and rectangles

void GridView::setBlurred(bool on, double duration) {
    checkMainThread();
    static constexpr const char* keyPath = "filters.blur.inputRadius";
    Layer& layer = *rootLayer_;
    if (layer.filters().empty()) {
        if (!on) return;
        layer.setFilters({Layer::BlurFilter{"blur", 0}});
    }
    // Read after the filter is ensured, since the key path names a filter that must exist.
    const auto shown = layer.presentedValue(keyPath);
    // Starts from the radius on screen, so switching back halfway through a fade, say at 3, goes
    // on from 3 without a jump.
    const double from = shown && std::holds_alternative<double>(*shown) ? std::get<double>(*shown) : (on ? 0.0 : 7.0);
    const double to = on ? 7 : 0;
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        // The model holds the final radius from the start, and the removal below relies on it:
        // blur switched on again sets 7, so the late check for 0 fails and the filter stays.
        layer.setValue(keyPath, to);
    }
    if (duration > 0) {
        BasicAnimation blur(keyPath);
        blur.fromValue = from;
        blur.toValue = to;
        blur.duration = duration;
        layer.addAnimation(blur, blurAnimationKey);
    } else {
        // A fade still running would go on covering the radius just set.
        layer.removeAnimation(blurAnimationKey);
    }
    if (on) return;
    // The filter goes once the blur has faded, unless it was switched on again meanwhile.
    QPointer<GridView> self(this);
    auto removeFilter = [self] {
        if (!self) return;
        const auto radius = self->rootLayer_->value(keyPath);
        if (radius && std::holds_alternative<double>(*radius) && std::get<double>(*radius) == 0)
            self->rootLayer_->setFilters({});
    };
    if (duration > 0)
        scheduler_->postAfter(std::chrono::duration_cast<Executor::Duration>(std::chrono::duration<double>(duration)),
                              std::move(removeFilter));
    else
        removeFilter();
}

// Turns a rectangle given in a cell's coordinates into the view's. The stack searches all the
// pages, as several can be in sight; sideways an item on another page than the current one gives
// nothing.
std::optional<QRectF> GridView::rectInView(const ItemID& id, const QRectF& inCell) const {
    checkMainThread();
    const Pages& shown = displayedPages();
    const auto holds = [&](const Page& page) {
        return std::find_if(page.begin(), page.end(), [&](const Item& item) { return item.id() == id; });
    };
    std::optional<std::size_t> page;
    if (scrollsVertically_) {
        for (std::size_t p = 0; p < shown.size() && !page; ++p)
            if (holds(shown[p]) != shown[p].end()) page = p;
    } else if (currentPage_ >= 0 && static_cast<std::size_t>(currentPage_) < shown.size()) {
        page = static_cast<std::size_t>(currentPage_);
    }
    if (!page) return std::nullopt;
    const auto found = holds(shown[*page]);
    if (found == shown[*page].end()) return std::nullopt;
    const Rect cell = metrics_.cellFrame(static_cast<int>(found - shown[*page].begin()));
    QRectF rect = inCell.translated(cell.minX(), cell.minY());
    if (scrollsVertically_)
        rect.translate(0, static_cast<double>(*page) * metrics_.contentRect.height() - presentedOffset());
    // Top-left coordinates, like every rectangle of the grid: no flip.
    return rect;
}

// Backing scale

void GridView::backingPropertiesChanged() {
    checkMainThread();
    if (drag_) {
        // Only the fact is noted, not the scale, so the value has to be read afresh after the
        // drag.
        deferredScale_ = true;
        return;
    }
    const double scale = parentWidget() ? devicePixelRatioF() : 2.0;
    // Written as a negation so that not-a-number is turned away along with zero: layout and
    // setOffset divide by this scale.
    if (scale == backingScale_ || !(scale > 0)) return;
    backingScale_ = scale;
    layoutLayers();
    renderTitle();
}

bool GridView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click counts as another press, so the second of two quick clicks is not lost.
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        if (mouse.button() == Qt::LeftButton)
            mouseDown(mouse);
        else if (mouse.button() == Qt::RightButton)
            showMenu(mouse);
        else if (mouse.button() != Qt::BackButton && mouse.button() != Qt::ForwardButton)
            return false;
        return true;
    }
    case QEvent::MouseMove: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        if (mouse.buttons().testFlag(Qt::LeftButton))
            mouseDragged(mouse);
        else if (drag_ || press_ || dragForwarding)
            abandonGesture();  // the button went up where its release never reached us
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        if (mouse.button() == Qt::LeftButton) {
            mouseUp(mouse);
            return true;
        }
        // The menu belongs to the press; the release is only taken so that it goes no further.
        if (mouse.button() == Qt::RightButton) return true;
        // Others go on to whoever takes them.
        if (otherMouseUp(mouse)) return true;
        event->ignore();
        return false;
    }
    case QEvent::Wheel:
        // The input turns Qt's event into ScrollEvents and hands them to scrollWheel. The event
        // counts as taken even if the grid then ignores it.
        scrollInput_.handle(*static_cast<QWheelEvent*>(event));
        return true;
    case QEvent::ScreenChangeInternal:
    case QEvent::ParentChange:
    // Each of these can bring another pixel ratio; an unchanged one returns early without a
    // layout. The event still goes on to QWidget.
    case QEvent::Show:
        backingPropertiesChanged();
        break;
    // Hidden, the keyboard gone to another window, or the release lost to a grab: no release
    // will come to end what the pointer does.
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        abandonGesture();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

}  // namespace kestrane
