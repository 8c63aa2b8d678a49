/*
 * Shows pages of apps and folders as a tree of layers, one layer per page and one cached cell per
 * item. Setters store their input and, where geometry or pages change, run layoutLayers, which
 * places the tree for whatever displayedPages returns and then refreshes contents, selection,
 * jiggle, glass and marks. currentPage_ drives which pages hold images, and settle changes it when
 * turning pages. Icons and titles arrive later through callbacks that check the request they
 * answer. The layers and the shared state belong to the widget's thread, which most entry points
 * check.
 */
#include "Kestrane/GridView.h"

#include "Kestrane/Palette.h"
#include "Kestrane/TitleRenderer.h"
#include "KestraneCore/IconStore.h"
#include "animation/Transaction.h"
#include "symbols/Symbol.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>

namespace kestrane {

namespace {

// Upper limit on the apps of a folder that get a preview: a folder of twelve asks for the icons of
// its first nine.
constexpr std::size_t previewCount = 9;

std::shared_ptr<const Layer::ActionTable> nullActions(std::initializer_list<const char*> keys) {
    Layer::ActionTable table;
    for (const char* key : keys) table.emplace(key);
    return std::make_shared<const Layer::ActionTable>(std::move(table));
}

// These tables name the properties that change without an implicit animation. The table is built
// once and shared by the layers that use it.
const std::shared_ptr<const Layer::ActionTable>& structureActions() {
    static const auto table = nullActions({"bounds", "position", "sublayers"});
    return table;
}

const std::shared_ptr<const Layer::ActionTable>& viewportActions() {
    static const auto table = nullActions({"bounds", "position", "sublayers", "masksToBounds"});
    return table;
}

const std::shared_ptr<const Layer::ActionTable>& imageActions() {
    static const auto table = nullActions({"contents", "bounds", "position", "hidden"});
    return table;
}

std::shared_ptr<Layer> structureLayer(const std::shared_ptr<const Layer::ActionTable>& table = structureActions()) {
    auto layer = Layer::create();
    layer->setActions(table);
    return layer;
}

QRectF toQRect(const Rect& r) { return {r.minX(), r.minY(), r.width(), r.height()}; }

// Bounds and position, never the frame: a cell may carry a transform (a swell), and its frame
// is then the box around the transformed bounds.
void place(Layer& layer, const QRectF& frame) {
    // The bounds keep their origin, so a scrolled layer stays scrolled. The position is that of
    // the anchor point: a frame at x 10, 100 wide, with the anchor at 0.5 gives 10 + 50 = 60.
    layer.setBounds(QRectF(layer.bounds().topLeft(), frame.size()));
    layer.setPosition({frame.x() + layer.anchorPoint().x() * frame.width(),
                       frame.y() + layer.anchorPoint().y() * frame.height()});
}

QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The request's notion of a folder's date: the newest among its preview apps.
Date latest(const std::vector<Date>& dates) {
    // An empty list yields Date::min(), so a folder without apps still has a definite date to
    // compare.
    Date newest = Date::min();
    for (const Date& d : dates) newest = std::max(newest, d);
    return newest;
}

}  // namespace

// MARK: - Item

GridView::Item GridView::Item::app(AppRecord record, QString title, bool canUninstall) {
    return Item{std::move(record), std::move(title), canUninstall};
}

// A folder is never uninstallable, so updateJiggle gives it no delete badge.
GridView::Item GridView::Item::folder(Uuid id, std::vector<AppRecord> apps, QString title) {
    return Item{Folder{id, std::move(apps)}, std::move(title), false};
}

// This is the key of iconLayers_. A folder is known by its own id and not by its apps, so it keeps
// its cell when its contents change.
ItemID GridView::Item::id() const {
    if (const auto* record = appRecord()) return ItemID::app(record->identity);
    return ItemID::folder(std::get<Folder>(content).id);
}

// MARK: - Construction

GridView::GridView(const Services& services, const GridMetrics& metrics, QWidget* parent)
    : QWidget(parent), services_(services), metrics_(metrics), physics_(metrics.input.size.width, 0) {
    rootLayer_ = structureLayer();
    rootLayer_->setAnchorPoint({0, 0});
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

    // Two parallel trees: the grid's content under contentHost_ and the dragged cells under
    // dragHost_. They are separate so that the glass of a dragged folder can lie between them.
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
    // The scroll layer is shared and could outlive the widget, so the callback holds a guarded
    // pointer. It copies only the origin: the glass scroller keeps its own size, set elsewhere.
    QPointer<GridView> self(this);
    scrollLayer_->onScroll = [self](QPointF origin) {
        if (!self) return;
        const auto& scroller = self->glass_->tileScroll();
        scroller->setBounds(QRectF(origin, scroller->bounds().size()));
    };

    selectionLayer_->setBackgroundColor(withAlpha(Palette::selection.current(), 0.2));
    selectionLayer_->setCornerRadius(14);
    selectionLayer_->setHidden(true);
    // As a child of the scroll layer the highlight moves with the pages, and ensurePageLayers uses
    // it as the marker below which new pages go.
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
    resize(static_cast<int>(std::round(metrics_.input.size.width)),
           static_cast<int>(std::round(metrics_.input.size.height)));

    layoutLayers();
    // The scale is read from the widget only once it has a parent. Otherwise the initial
    // backingScale_ stays until one of the events handled in event() arrives.
    if (parentWidget()) backingPropertiesChanged();
}

GridView::~GridView() {
    // Others may still hold these shared layers. Detaching the delegate and the callback keeps
    // them from calling into a destroyed widget.
    rootLayer_->setDelegate(nullptr);
    scrollLayer_->onScroll = nullptr;
}

void GridView::checkMainThread() const {
    // A call from another thread ends the process, since the layers and caches here have no locks.
    if (QThread::currentThread() != thread()) qFatal("GridView: used off the main thread");
}

std::string GridView::iconVariant(DesktopSettings::Appearance appearance) {
    return appearance == DesktopSettings::Appearance::dark ? "-Dark" : "-Light";
}

// MARK: - Feeding

void GridView::setMetrics(const GridMetrics& metrics) {
    checkMainThread();
    if (metrics == metrics_) return;
    metrics_ = metrics;
    resize(static_cast<int>(std::round(metrics_.input.size.width)),
           static_cast<int>(std::round(metrics_.input.size.height)));
    // A vertical offset counts in old page heights and would land elsewhere after a change, so the
    // layout goes back to the start of the current page. Sideways the offset is derived from
    // currentPage_ anyway.
    jumpToCurrentPage_ = scrollsVertically_;
    // The page capacity may have changed, so the flat result list is cut again: 30 results fill
    // one page of 35 but need two of 24.
    if (resultItems_) results_ = paginate(*resultItems_);
    layoutLayers();
    renderTitle();
}

void GridView::setPages(const Pages& pages) {
    checkMainThread();
    if (pages == pages_) return;
    pages_ = pages;
    // A drag shows its own copy of the pages and lays out when it ends.
    if (!drag_) layoutLayers();
}

// An absent list ends the search, while an empty one is a search without hits: it paginates to
// zero pages, leaves results_ set and so brings up the "No Results" text.
void GridView::showResults(const std::optional<std::vector<Item>>& items) {
    checkMainThread();
    std::optional<Pages> newPages;
    if (items) {
        newPages = paginate(*items);
        if (results_ && *newPages == *results_) return;
    } else if (!results_) {
        return;
    }
    const bool wasSearching = results_.has_value();
    resultItems_ = items;
    if (items) {
        // Remembered only when the search begins. Starting on page 3, a second set of results must
        // not overwrite it with the 0 set below, or ending the search would return to page 0. If
        // the layout has shrunk since then, layoutLayers clamps the page.
        if (!wasSearching) pageBeforeSearch_ = currentPage_;
        currentPage_ = 0;
    } else {
        currentPage_ = pageBeforeSearch_;
    }
    results_ = std::move(newPages);
    jumpToCurrentPage_ = true;
    layoutLayers();
}

GridView::Pages GridView::paginate(const std::vector<Item>& items) const {
    // The lower limit of 1 keeps the loop moving when the metrics leave no room for a cell. With a
    // capacity of 35, 80 items give pages of 35, 35 and 10; an empty list gives no page at all.
    const auto capacity = static_cast<std::size_t>(std::max(metrics_.capacity(), 1));
    Pages pages;
    for (std::size_t start = 0; start < items.size(); start += capacity) {
        const auto end = std::min(items.size(), start + capacity);
        pages.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(start),
                           items.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return pages;
}

// MARK: - Flags

void GridView::setShowsSearchField(bool shows) {
    checkMainThread();
    if (shows == showsSearchField_) return;
    showsSearchField_ = shows;
    searchField_->setHidden(!shows);
    glass_->placeSearchField(toQRect(metrics_.searchFieldFrame), shows);
    // The title and the search field exclude each other, so toggling the field must show or hide
    // the title as well.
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
    // Covers cached cells that no page shows at the moment too; cells made later read showsTitles_
    // in layer().
    for (const auto& [id, layer] : iconLayers_) {
        layer->showsTitle = shows;
        layer->updateTitleVisibility();
    }
}

void GridView::setEditing(bool editing) {
    checkMainThread();
    if (editing == isEditing_) return;
    isEditing_ = editing;
    // Marks do not outlive editing. They are cleared here so that the next editing session starts
    // with none.
    if (!editing) {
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
    // Clears cells on all pages, not just the near ones, so that no old variant turns up later.
    // The variant is part of each request, so the load that follows cannot take the cell for
    // already served.
    for (const auto& [id, layer] : iconLayers_) layer->clearContent();
    updateContentWindow();
}

void GridView::setSelection(const std::optional<GridPosition>& selection) {
    checkMainThread();
    // A position that names no displayed item becomes no selection. It is checked against
    // displayedPages, so during a search or a drag it refers to those pages.
    selection_ = selection && item(*selection) ? selection : std::nullopt;
    // Paging sideways reveals the selected item by turning to its page.
    if (selection_ && !scrollsVertically_ && selection_->page != currentPage_)
        settle(std::clamp(selection_->page, 0, std::max(physics_.pageCount - 1, 0)), 0, true);
    placeSelection();
}

void GridView::setRenamingItem(const std::optional<ItemID>& item) {
    checkMainThread();
    // The previous item gets its title back before the new one loses its own, so passing the same
    // item again leaves its title hidden. An item without a cell is skipped.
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
    if (vertical == scrollsVertically_) return;
    scrollsVertically_ = vertical;
    // The running spring animates the origin along the old axis, and the old offset means nothing
    // on the new one. Both are dropped, and the layout starts from the current page.
    scrollLayer_->removeAnimation(pageAnimationKey);
    jumpToCurrentPage_ = true;
    layoutLayers();
}

void GridView::setMarked(std::unordered_set<ItemID> marked) {
    checkMainThread();
    marked_ = std::move(marked);
    applyMarks();
}

// MARK: - Displayed pages

const GridView::Pages& GridView::displayedPages() const {
    // A drag takes precedence over a search, and a search over the stored layout. Page and index
    // in a GridPosition refer to this choice, so a position taken before it changes may name
    // another item afterwards.
    if (drag_) return drag_->lifted;
    if (results_) return *results_;
    return pages_;
}

std::vector<int> GridView::displayedPageCounts() const {
    std::vector<int> counts;
    for (const auto& page : displayedPages()) counts.push_back(static_cast<int>(page.size()));
    return counts;
}

const GridView::Item* GridView::item(const GridPosition& position) const {
    const auto& pages = displayedPages();
    // Negative values are refused before the casts, which would turn them into huge unsigned
    // numbers. The returned pointer leads into the displayed pages and must not be kept across a
    // change to them.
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

double GridView::pageLength() const {
    // Vertical pages follow each other at the height of the content area, so rows run on without a
    // gap for the margins. Sideways a page takes the full width. With a content height of 600,
    // page 2 starts at 1200.
    return scrollsVertically_ ? metrics_.contentRect.height() : metrics_.input.size.width;
}

QPointF GridView::pageOrigin(int page) const {
    const double p = page;
    return scrollsVertically_ ? QPointF(0, p * metrics_.contentRect.height()) : QPointF(p * metrics_.input.size.width, 0);
}

// MARK: - Layout

std::shared_ptr<IconLayer> GridView::layer(const Item& item) {
    const ItemID id = item.id();
    // One cell per id is reused across layouts, which preserves its images and state. A new cell
    // has no parent yet; layoutLayers attaches it to its page.
    if (auto existing = iconLayer(id)) return existing;
    auto layer = IconLayer::create();
    layer->showsTitle = showsTitles_;
    layer->updateTitleVisibility();
    iconLayers_.emplace(id, layer);
    return layer;
}

void GridView::ensurePageLayers(int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    // Pages go from the end, so the remaining ones keep their index. Cells left on a removed page
    // are attached elsewhere or detached by the rest of layoutLayers.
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
    // Page layers are as large as the whole grid in both directions of scrolling, so cell frames
    // from the metrics hold in either; only the page origins differ.
    const QSizeF size(metrics_.input.size.width, metrics_.input.size.height);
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
    dotsLayer_->setAnchorPoint({0, 0});
    dotsLayer_->setBounds(contentLayer_->bounds());
    dotsLayer_->setPosition({0, 0});
    dragLayer_->setAnchorPoint({0, 0});
    dragLayer_->setBounds(contentLayer_->bounds());
    dragLayer_->setPosition({0, 0});
}

void GridView::layoutIconLayer(const Item& item, IconLayer& layer) {
    const double s = backingScale_;
    const Rect icon = metrics_.iconFrameInCell();
    const QRectF square(icon.minX(), icon.minY(), metrics_.iconSize, metrics_.iconSize);
    // The image comes first because the press overlay below is placed within its bounds. Badge,
    // mark and overlay may be absent, hence the tests.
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
    // An app that is not available is faded to 0.4. A folder has no record and stays opaque.
    layer.setOpacity(!record || record->isAvailable ? 1.0 : 0.4);
}

void GridView::layoutLayers() {
    checkMainThread();
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);

    // The order of this pass matters: stages first, then the page count that clamps currentPage_,
    // then cells, then the scroll offset. Contents, selection and glass come last because they
    // read the final page and geometry.
    placeStages();

    const Pages& shown = displayedPages();
    const int count = static_cast<int>(shown.size());
    const double length = pageLength();
    physics_.pageLength = length;
    physics_.pageCount = count;
    currentPage_ = std::clamp(currentPage_, 0, std::max(count - 1, 0));
    ensurePageLayers(count);

    const double s = backingScale_;
    // Rounds to whole device pixels so that icons stay sharp: at scale 2, 10.3 becomes 20.6, then
    // 21, then 10.5. Sizes are left as they are.
    const auto snap = [s](double v) { return std::round(v * s) / s; };
    std::unordered_set<ItemID> shownIDs;
    for (int p = 0; p < count; ++p) {
        const auto& page = shown[static_cast<std::size_t>(p)];
        Layer* pageLayer = pageLayers_[static_cast<std::size_t>(p)].get();
        for (std::size_t i = 0; i < page.size(); ++i) {
            const Item& item = page[i];
            auto cell = layer(item);
            // An item that moved to another page takes its cell along; a cell already in place is
            // not added again.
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
        // A cell in the drag layer is on no displayed page but is still in the user's hand, so it
        // must be neither detached nor erased.
        if (shownIDs.count(it->first) || it->second->superlayer() == dragLayer_.get()) {
            ++it;
            continue;
        }
        it->second->removeFromSuperlayer();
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

    layoutNoResults(results_.has_value() && results_->empty());

    // A spring left running would go on showing its own path over the bounds set below.
    scrollLayer_->removeAnimation(pageAnimationKey);
    viewportLayer_->setMasksToBounds(false);
    viewportLayer_->setAnchorPoint({0, 0});
    viewportLayer_->setBounds(contentLayer_->bounds());
    viewportLayer_->setPosition({0, 0});

    const double maxOffset = std::max(count - 1, 0) * length;
    double offset = 0;
    // Vertical scrolling stays where it was unless a jump was asked for, limited to the last
    // page's start: three pages of 600 allow 0 to 1200. Sideways the grid goes to the current
    // page, so a layout never leaves it between two.
    if (scrollsVertically_ && !jumpToCurrentPage_) {
        offset = std::clamp(scrollLayer_->bounds().y(), 0.0, maxOffset);
    } else {
        offset = currentPage_ * length;
    }
    const QSizeF size(metrics_.input.size.width, metrics_.input.size.height);
    const QPointF origin = scrollsVertically_ ? QPointF(0, offset) : QPointF(offset, 0);
    scrollLayer_->setBounds(QRectF(origin, size));
    scrollLayer_->setPosition({size.width() / 2, size.height() / 2});
    // Vertically the offset decides the page and not the reverse, so the page is read back after
    // clamping.
    if (scrollsVertically_) currentPage_ = page(offset);
    jumpToCurrentPage_ = false;

    dotsLayer_->setHidden(scrollsVertically_);
    dotsLayer_->configure(count, currentPage_, metrics_);

    updateContentWindow();
    placeSelection();
    updateJiggle();
    applyMarks();
}

// MARK: - Contents

void GridView::load(const Item& item, const std::shared_ptr<IconLayer>& layer) {
    IconLayer::ContentRequest request;
    request.id = item.id();
    request.variant = iconVariant_;
    std::vector<const AppRecord*> previews;
    if (const auto* record = item.appRecord()) {
        request.modified = record->modificationDate;
        request.available = record->isAvailable;
    } else {
        const auto& apps = std::get<Item::Folder>(item.content).apps;
        for (std::size_t i = 0; i < std::min(apps.size(), previewCount); ++i) {
            previews.push_back(&apps[i]);
            request.previews.push_back(apps[i].identity);
            request.previewDates.push_back(apps[i].modificationDate);
            request.previewsAvailable.push_back(apps[i].isAvailable);
        }
        // A folder has no date of its own. With the newest preview date in the request, an updated
        // app makes the folder's request differ as well.
        request.modified = latest(request.previewDates);
    }
    request.title = item.title;
    // Icons are asked for in device pixels: 96 points at scale 2 make 192.
    request.iconPixels = static_cast<int>(std::round(metrics_.iconSize * backingScale_));
    request.labelSize = QSizeF(metrics_.labelSize.width, metrics_.labelSize.height);
    request.fontSize = metrics_.labelFontSize;
    request.scale = backingScale_;

    // Layout and paging call this often for the same items, and an equal request ends here without
    // asking again.
    if (layer->contentRequest() && *layer->contentRequest() == request) return;
    // The cell learns its request before any icon is asked for, so an answer that came at once
    // would already match it.
    layer->setContentRequest(request);

    // Every answer holds the cell weakly and names the request it was made for; the cell drops
    // it when it has been asked for something else since.
    const std::weak_ptr<IconLayer> weak = layer;
    auto shared = std::make_shared<const IconLayer::ContentRequest>(std::move(request));
    if (const auto* record = item.appRecord()) {
        services_.iconStore.icon(*record, shared->iconPixels, shared->variant,
                                 [weak, shared](std::optional<QImage> image) {
                                     if (auto cell = weak.lock()) cell->setIcon(image, *shared);
                                 });
    }
    for (std::size_t i = 0; i < previews.size(); ++i) {
        services_.iconStore.icon(*previews[i], shared->iconPixels, shared->variant,
                                 [weak, shared, slot = static_cast<int>(i)](std::optional<QImage> image) {
                                     if (auto cell = weak.lock()) cell->setPreview(image, slot, *shared);
                                 });
    }
    // The job carries a plain pointer to the queue, so the queue must outlive the posted jobs. The
    // finished image goes back through it because cells are changed on the main thread.
    MainQueue* main = &services_.mainQueue;
    services_.titleRenderer.post([weak, shared, main] {
        auto image = TitleRenderer::render(shared->title, shared->labelSize, shared->fontSize, shared->scale,
                                           TitleRenderer::standardInk());
        main->post([weak, shared, image = std::move(image)] {
            if (auto cell = weak.lock()) cell->setTitle(image, *shared);
        });
    });
}

void GridView::updateContentWindow() {
    const Pages& shown = displayedPages();
    for (std::size_t p = 0; p < shown.size(); ++p) {
        const int distance = std::abs(static_cast<int>(p) - currentPage_);
        // Pages two away are left alone, as a buffer between loading and clearing. On page 3,
        // pages 2 to 4 are loaded, 0 and 6 cleared, and 1 and 5 keep what they have, so turning
        // back and forth does not reload them.
        if (distance == 2) continue;
        for (const Item& item : shown[p]) {
            const auto cell = iconLayer(item.id());
            if (!cell) continue;
            if (distance <= 1)
                load(item, cell);
            else
                cell->clearContent();
        }
    }
}

void GridView::placeSelection() {
    const Item* selected = selection_ ? item(*selection_) : nullptr;
    if (!selected) {
        // The selection is a position, so a shorter page can leave it pointing at nothing. It is
        // then forgotten and does not come back when the page grows.
        selection_.reset();
        selectionLayer_->setHidden(true);
        return;
    }
    // The hit frame is relative to its page, while the highlight lives in the scroll layer, so the
    // page's origin is added.
    const QRectF hit = toQRect(metrics_.hitFrame(selection_->index)).translated(pageOrigin(selection_->page));
    place(*selectionLayer_, hit);
    selectionLayer_->setHidden(false);
}

void GridView::updateJiggle() {
    // Without an uninstall handler the badge stays null and no cell gets one, even while editing.
    const QImage badge = isEditing_ && onUninstall ? deleteBadge(backingScale_) : QImage();
    const Pages& shown = displayedPages();
    for (std::size_t p = 0; p < shown.size(); ++p) {
        const int distance = std::abs(static_cast<int>(p) - currentPage_);
        for (const Item& item : shown[p]) {
            const auto cell = iconLayer(item.id());
            if (!cell) continue;
            // Only the current page and its direct neighbours jiggle; cells farther away are
            // stopped. The glass is refreshed at the end because it follows these animations.
            cell->setJiggling(distance < 2 && isEditing_);
            cell->setDeleteBadge(item.canUninstall && !badge.isNull() ? std::optional<QImage>(badge) : std::nullopt,
                                 metrics_);
        }
    }
    updateTileGlass();
}

void GridView::applyMarks() {
    static const auto markActions = IconLayer::noActions();
    // Compares each cell with marked_ and changes only those that differ, so it can run after any
    // layout and also reaches cells created since the last call.
    for (const auto& [id, cell] : iconLayers_) {
        if (marked_.count(id)) {
            if (cell->markLayer()) continue;
            auto mark = Layer::create();
            mark->setActions(markActions);
            mark->setBackgroundColor(withAlpha(Palette::selection.current(), 0.3));
            mark->setCornerRadius(14);
            // Around the icon square as laid out, whatever swell the icon shows.
            place(*mark, cell->glassFrame().adjusted(-8, -8, 8, 8));
            cell->setMarkLayer(std::move(mark));
        } else if (cell->markLayer()) {
            cell->setMarkLayer(nullptr);
        }
    }
}

std::optional<GridGlass::Tile> GridView::glassTile(const IconLayer& cell) const {
    // A folder has glass all the time, an app only while something is held over it. The cell must
    // also be attached to the drag layer or to a page at most one away.
    if (!cell.isFolder() && !cell.isDropTarget()) return std::nullopt;
    if (!cell.itemID || !cell.superlayer()) return std::nullopt;
    const Layer* host = nullptr;
    bool dragged = false;
    if (cell.superlayer() == dragLayer_.get()) {
        host = dragContentLayer_.get();
        dragged = true;
    } else {
        const auto found = std::find_if(pageLayers_.begin(), pageLayers_.end(),
                                        [&](const auto& page) { return page.get() == cell.superlayer(); });
        if (found == pageLayers_.end()) return std::nullopt;
        const auto page = static_cast<int>(found - pageLayers_.begin());
        if (std::abs(page - currentPage_) > 1) return std::nullopt;
        host = scrollLayer_.get();
    }
    // The frame is given in the coordinates of the host layer. For a page cell that is the
    // scrolled content, whose origin onScroll copies to the glass, so scrolling alone needs no new
    // tiles.
    return GridGlass::Tile{*cell.itemID, cell.convertRectTo(cell.glassFrame(), host), dragged, cell.isHidden(),
                           static_cast<float>(cell.opacity())};
}

void GridView::updateTileGlass() {
    struct Wobble {
        ItemID id;
        const KeyframeAnimation* jiggle;
        QPointF pivot;
    };
    std::vector<GridGlass::Tile> tiles;
    std::vector<Wobble> wobbles;
    // The wobbles point at animations without owning them; this list keeps those alive until
    // followWobble has run.
    std::vector<std::shared_ptr<const Animation>> keep;
    for (const auto& [id, cell] : iconLayers_) {
        auto tile = glassTile(*cell);
        if (!tile) continue;
        const Layer* host = tile->dragged ? dragContentLayer_.get() : scrollLayer_.get();
        const QPointF centre = cell->convertPointTo(cell->bounds().center(), host);
        auto jiggle = cell->animation(IconLayer::jiggleKey);
        keep.push_back(jiggle);
        // The cast gives null for a cell that does not jiggle. The pivot is the cell's centre seen
        // from the tile's corner: centre (150, 140) and corner (110, 90) give (40, 50).
        wobbles.push_back({tile->id, dynamic_cast<const KeyframeAnimation*>(jiggle.get()),
                           centre - tile->frame.topLeft()});
        tiles.push_back(std::move(*tile));
    }
    // Tiles are set before the wobbles, which address them by id.
    glass_->setTiles(tiles);
    for (const auto& wobble : wobbles) glass_->followWobble(wobble.id, wobble.jiggle, wobble.pivot);
}

void GridView::setDropTarget(const ItemID& id, bool on) {
    const auto cell = iconLayer(id);
    if (!cell) return;
    // The cell changes first because glassTile reads its drop state, then the tiles are rebuilt,
    // and only then can the swell be passed on to the tile of that id.
    const auto [scale, spring] = cell->setDropTarget(on);
    updateTileGlass();
    glass_->followSwell(id, scale, spring);
}

// MARK: - Delete badge, title, "No Results"

QImage GridView::deleteBadge(double scale) {
    // One image per scale is drawn and kept for the life of the process. Failed attempts are not
    // stored, so they are tried again.
    static std::map<double, QImage> cache;
    if (const auto found = cache.find(scale); found != cache.end()) return found->second;
    // The badge is 26 points wide, cut down to whole pixels: 39 at scale 1.5, 32 at 1.25.
    const int n = static_cast<int>(26 * scale);
    if (n <= 0) return {};
    QImage image(n, n, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Palette::deleteBadgeFill.current(), 0.92));
    painter.drawEllipse(QRectF(1, 1, 24, 24));
    const Symbol::Configuration configuration{11, SymbolWeight::bold};
    if (const auto size = Symbol::size("xmark", configuration)) {
        // The glyph is 11 high and keeps its proportions: a symbol of 10 by 12.5 becomes 8.8 wide
        // and starts at x 8.6, which centres it. The lower limit on the height avoids dividing by
        // zero.
        const double width = size->width() / std::max(size->height(), 1.0) * 11;
        // Drawn in one colour: the glyph alone takes it.
        Symbol::draw(painter, "xmark", QRectF((26 - width) / 2, 7.5, width, 11),
                     Palette::deleteBadgeGlyph.current(), configuration);
    }
    painter.end();
    // Set after painting, because a painter applies an image's pixel ratio by itself and the
    // explicit scale above would then count twice.
    image.setDevicePixelRatio(scale);
    cache.emplace(scale, image);
    return image;
}

void GridView::renderTitle() {
    if (!title_ || showsSearchField_) {
        titleLayer_->setHidden(true);
        return;
    }
    const Rect content = metrics_.contentRect;
    // Centres a strip 30 high in the space above the content: content starting at 100 puts it at
    // 35.
    place(*titleLayer_, QRectF(content.minX(), std::round((content.minY() - 30) / 2), content.width(), 30));
    titleLayer_->setContentsScale(backingScale_);
    const auto image = TitleRenderer::render(*title_, QSizeF(content.width(), 30), 22, backingScale_,
                                             TitleRenderer::standardInk());
    titleLayer_->setContents(image.value_or(QImage()));
    titleLayer_->setHidden(false);
}

void GridView::layoutNoResults(bool visible) {
    if (!visible) {
        noResultsLayer_->setHidden(true);
        return;
    }
    const Rect content = metrics_.contentRect;
    place(*noResultsLayer_, QRectF(content.minX(), std::round(content.midY() - 16), content.width(), 32));
    noResultsLayer_->setContentsScale(backingScale_);
    noResultsLayer_->setHidden(false);
    const QSizeF size(content.width(), 32);
    // The text is drawn again only for a new size or scale. Placing and showing the layer come
    // before this test, since they are needed even when the image is reused.
    if (noResultsRenderedSize_ == size && noResultsRenderedScale_ == backingScale_) return;
    //: Shown in place of the icons when a search finds no app.
    const auto image = TitleRenderer::render(tr("No Results"), size, 20, backingScale_, TitleRenderer::standardInk());
    noResultsLayer_->setContents(image.value_or(QImage()));
    noResultsRenderedSize_ = size;
    noResultsRenderedScale_ = backingScale_;
}

// MARK: - Offsets

double GridView::presentedOffset() const {
    // While a page turn runs, the bounds already hold its target, because settle sets them at
    // once. The presentation tells where the pages appear on screen at this moment.
    const QPointF origin = scrollLayer_->animation(pageAnimationKey) ? scrollLayer_->presentation().bounds.topLeft()
                                                                     : scrollLayer_->bounds().topLeft();
    return scrollsVertically_ ? origin.y() : origin.x();
}

void GridView::setOffset(double offset) {
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    // Snapped to device pixels like the cells. Only the origin along the scrolling axis changes.
    const double snapped = std::round(offset * backingScale_) / backingScale_;
    QRectF bounds = scrollLayer_->bounds();
    if (scrollsVertically_)
        bounds.moveTop(snapped);
    else
        bounds.moveLeft(snapped);
    scrollLayer_->setBounds(bounds);
}

void GridView::settle(int page, double velocity, bool animated) {
    checkMainThread();
    // Read before the animation is removed, or the new spring would start from the old target and
    // the pages would jump.
    const double from = presentedOffset();
    const double target = std::clamp(page, 0, std::max(physics_.pageCount - 1, 0)) * pageLength();
    scrollLayer_->removeAnimation(pageAnimationKey);
    setOffset(target);
    if (page != currentPage_) {
        currentPage_ = page;
        updateContentWindow();
        updateJiggle();
    }
    dotsLayer_->setCurrent(page, animated);
    if (!animated || std::abs(target - from) <= 0.5) return;
    // The bounds are at the target already, and the spring only plays the way there. Critical
    // damping would be about 32.2 for this mass and stiffness, so 30 lets it overshoot very
    // slightly. The starting speed is relative to the distance: 800 over 400 gives 2. The test
    // above keeps that distance from being zero.
    SpringAnimation spring(scrollsVertically_ ? "bounds.origin.y" : "bounds.origin.x");
    spring.fromValue = from;
    spring.toValue = target;
    spring.mass = 1;
    spring.stiffness = 260;
    spring.damping = 30;
    // A speed that is not a number (no time between two samples) starts the spring at rest.
    spring.initialVelocity = std::isfinite(velocity) ? velocity / (target - from) : 0;
    // Computed last, since it depends on the values set above.
    spring.duration = spring.settlingDuration();
    scrollLayer_->addAnimation(spring, pageAnimationKey);
}

int GridView::page(double atOffset) const {
    const double length = pageLength();
    // Written so that a length that is not a number is caught as well as zero.
    if (!(length > 0)) return 0;
    // Half a page is added to find the nearest one: with a length of 600, offset 250 gives page 0
    // and 350 gives page 1.
    const double page = std::floor((atOffset + length / 2) / length);
    const double last = std::max(physics_.pageCount - 1, 0);
    return static_cast<int>(std::clamp(page, 0.0, last));
}

std::optional<GridView::Location> GridView::locate(QPointF point) const {
    // Sideways the point is taken as lying on the current page, even while a page turn is still
    // running.
    if (!scrollsVertically_) return Location{currentPage_, point};
    const QRectF bounds(0, 0, metrics_.input.size.width, metrics_.input.size.height);
    if (!bounds.contains(point)) return std::nullopt;
    const double length = metrics_.contentRect.height();
    if (!(length > 0)) return std::nullopt;
    const double offset = presentedOffset();
    // With content starting at 100, pages of 600 and an offset of 900, y 250 gives 1050 / 600, so
    // page 1, and 250 + 900 - 600 = 550 within that page. A point above the first page gives a
    // negative number and no location.
    const double page = std::floor((point.y() - metrics_.contentRect.minY() + offset) / length);
    if (page < 0 || page >= static_cast<double>(displayedPages().size())) return std::nullopt;
    return Location{static_cast<int>(page), QPointF(point.x(), point.y() + offset - page * length)};
}

// MARK: - Backing scale

void GridView::backingPropertiesChanged() {
    checkMainThread();
    const double scale = parentWidget() ? devicePixelRatioF() : 2.0;
    // An unchanged scale ends here, so the events below can call this freely. A new one changes
    // the pixel sizes in the requests, and the layout then loads sharper or smaller images.
    if (scale == backingScale_ || !(scale > 0)) return;
    backingScale_ = scale;
    layoutLayers();
    renderTitle();
}

bool GridView::event(QEvent* event) {
    switch (event->type()) {
    // Each of these can bring the widget a different pixel ratio: another screen, another parent
    // or the first showing. The event still goes on to QWidget.
    case QEvent::ScreenChangeInternal:
    case QEvent::ParentChange:
    case QEvent::Show:
        backingPropertiesChanged();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

}  // namespace kestrane
