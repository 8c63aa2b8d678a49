// What the grid's cells show: their icons and titles asked for near the current page, the
// selection, jiggling and delete badges, marks, the glass behind folders and drop targets, and
// the grid's title and "No Results" line.
#include "Kestrane/grid/GridView.h"
#include "Kestrane/grid/LayerPlacement.h"

#include "Kestrane/common/Palette.h"
#include "Kestrane/grid/TitleRenderer.h"
#include "KestraneCore/icons/IconStore.h"
#include "symbols/Symbol.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

namespace kestrane {

namespace {

// A folder's request covers its first nine apps at most, so a change to a tenth one reloads
// nothing.
constexpr std::size_t previewCount = 9;

// The request's notion of a folder's date: the newest among its preview apps.
Date latest(const std::vector<Date>& dates) {
    Date newest = Date::min();
    for (const Date& d : dates) newest = std::max(newest, d);
    return newest;
}

}  // namespace

// Contents

void GridView::load(const Item& item, const std::shared_ptr<IconLayer>& layer) {
    // The request serves as the cell's content key: it gathers the item's identity, dates, title,
    // sizes and scale, and a difference in one of them is what causes a new fetch.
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
        request.modified = latest(request.previewDates);
    }
    request.title = item.title;
    request.iconPixels = static_cast<int>(std::round(metrics_.iconSize * backingScale_));
    request.labelSize = QSizeF(metrics_.labelSize.width, metrics_.labelSize.height);
    request.fontSize = metrics_.labelFontSize;
    request.scale = backingScale_;

    // Unchanged content ends here, so updateContentWindow() can pass the same cells again and
    // again without asking the stores anew.
    if (layer->contentRequest() && *layer->contentRequest() == request) return;
    // Recorded before the first question goes out, so that an answer given at once already matches
    // the cell's current request.
    layer->setContentRequest(request);

    // Every answer holds the cell weakly and names the request it was made for; the cell drops
    // it when it has been asked for something else since.
    const std::weak_ptr<IconLayer> weak = layer;
    // The callbacks share this one constant copy. The move leaves request unusable, so the code
    // below reads shared instead.
    auto shared = std::make_shared<const IconLayer::ContentRequest>(std::move(request));
    if (const auto* record = item.appRecord()) {
        services_.iconStore.icon(
            *record, shared->iconPixels, shared->variant,
            [weak, shared](const std::optional<QImage>& image) {
                if (auto cell = weak.lock()) cell->setIcon(image, *shared);
            },
            [weak, shared] {
                // Slot -1 means the item's own icon; the previews below pass their position,
                // counted from 0.
                if (auto cell = weak.lock()) cell->setIconMissing(-1, *shared);
            });
    }
    for (std::size_t i = 0; i < previews.size(); ++i) {
        services_.iconStore.icon(
            *previews[i], shared->iconPixels, shared->variant,
            [weak, shared, slot = static_cast<int>(i)](const std::optional<QImage>& image) {
                if (auto cell = weak.lock()) cell->setPreview(image, slot, *shared);
            },
            [weak, shared, slot = static_cast<int>(i)] {
                if (auto cell = weak.lock()) cell->setIconMissing(slot, *shared);
            });
    }
    MainQueue* main = &services_.mainQueue;
    // The text is rendered in the title renderer's job, and the cell is touched again on the main
    // queue. The job captures no grid, so the grid may go first, but the queue must outlive the
    // job.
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
        // Pages at distance 2 keep what they have, a margin that spares reloading when the user
        // turns back and forth. From page 5, pages 4 to 6 load, 3 and 7 stay as they are, 2 and 8
        // are cleared. With currentPageOnly_ the direct neighbours are left alone as well.
        if (distance == 2 || (distance == 1 && currentPageOnly_)) continue;
        for (const Item& item : shown[p]) {
            const auto cell = iconLayer(item.id());
            if (!cell) continue;
            if (distance <= 1)
                load(item, cell);
            else
                cell->clearContent();
        }
    }
    refreshAccessibility();
}

void GridView::placeSelection() {
    const Item* selected = selection_ ? item(*selection_) : nullptr;
    if (!selected) {
        // A selection whose place holds no item any more is forgotten, not just hidden; otherwise
        // it would show again once another item moved there.
        selection_.reset();
        selectionLayer_->setHidden(true);
        return;
    }
    const QRectF hit = toQRect(metrics_.hitFrame(selection_->index)).translated(pageOrigin(selection_->page));
    place(*selectionLayer_, hit);
    selectionLayer_->setHidden(false);
}

void GridView::updateJiggle() {
    // A null badge is the signal for none: outside editing, or without an uninstall handler, the
    // loop takes the badge off the cells it finds.
    const QImage badge = isEditing_ && onUninstall ? deleteBadge(backingScale_) : QImage();
    const Pages& shown = displayedPages();
    for (std::size_t p = 0; p < shown.size(); ++p) {
        const int distance = std::abs(static_cast<int>(p) - currentPage_);
        for (const Item& item : shown[p]) {
            const auto cell = iconLayer(item.id());
            if (!cell) continue;
            // Cells two or more pages away stand still, which spares animations out of view.
            cell->setJiggling(distance < 2 && isEditing_);
            cell->setDeleteBadge(item.canUninstall && !badge.isNull() ? std::optional<QImage>(badge) : std::nullopt,
                                 metrics_);
        }
    }
    // Comes after the loop because the glass copies the jiggle animations the cells now have.
    updateTileGlass();
}

void GridView::applyMarks() {
    static const auto markActions = IconLayer::noActions();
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
    if (!cell.isFolder() && !cell.isDropTarget()) return std::nullopt;
    if (!cell.itemID || !cell.superlayer()) return std::nullopt;
    const Layer* host = nullptr;
    bool dragged = false;
    // A carried cell lies in the drag layer and is measured against that layer's content; one in a
    // page is measured against the scroll layer. updateTileGlass() picks the host by the same
    // rule, so the two must change together.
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
    // Wobble holds bare pointers; these shared ones keep the animations alive until followWobble()
    // has run at the end.
    std::vector<std::shared_ptr<const Animation>> keep;
    for (const auto& [id, cell] : iconLayers_) {
        auto tile = glassTile(*cell);
        if (!tile) continue;
        const Layer* host = tile->dragged ? dragContentLayer_.get() : scrollLayer_.get();
        const QPointF centre = cell->convertPointTo(cell->bounds().center(), host);
        auto jiggle = cell->animation(IconLayer::jiggleKey);
        keep.push_back(jiggle);
        // The pivot is the cell's centre measured from the tile's top left corner. It has to be
        // read before the tile is moved into the list.
        wobbles.push_back(
            {tile->id, dynamic_cast<const KeyframeAnimation*>(jiggle.get()), centre - tile->frame.topLeft()});
        tiles.push_back(std::move(*tile));
    }
    glass_->setTiles(tiles);
    for (const auto& wobble : wobbles) glass_->followWobble(wobble.id, wobble.jiggle, wobble.pivot);
}

void GridView::setDropTarget(const ItemID& id, bool on) {
    const auto cell = iconLayer(id);
    if (!cell) return;
    const auto [scale, spring] = cell->setDropTarget(on);
    // A plain app has a tile only while it is a drop target, so the tiles are renewed before the
    // swell is passed on.
    updateTileGlass();
    glass_->followSwell(id, scale, spring);
}

// Delete badge, title, "No Results"

QImage GridView::deleteBadge(double scale) {
    static std::map<double, QImage> cache;
    if (const auto found = cache.find(scale); found != cache.end()) return found->second;
    // The badge is 26 points square: 52 pixels at a scale of 2. A scale too small for one pixel
    // gives a null image, which updateJiggle() treats as no badge.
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
        // Fits the glyph to 11 points of height and keeps its proportions: a symbol of 10 by 12.5
        // becomes 8.8 wide and starts at 8.6. The divisor of at least 1 rules out a division by
        // zero.
        const double width = size->width() / std::max(size->height(), 1.0) * 11;
        // Drawn in one colour: the glyph alone takes it.
        Symbol::draw(painter, "xmark", QRectF((26 - width) / 2, 7.5, width, 11), Palette::deleteBadgeGlyph.current(),
                     configuration);
    }
    painter.end();
    // Set after painting: a painter opened on an image with this ratio would apply it on top of
    // the scale() above.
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
    place(*titleLayer_, QRectF(content.minX(), std::round((content.minY() - 30) / 2), content.width(), 30));
    titleLayer_->setContentsScale(backingScale_);
    const auto image =
        TitleRenderer::render(*title_, QSizeF(content.width(), 30), 22, backingScale_, TitleRenderer::standardInk());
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
    // Frame and scale are renewed on each showing, but the text is rendered again only when its
    // size or the scale differs from the last time.
    if (noResultsRenderedSize_ == size && noResultsRenderedScale_ == backingScale_) return;
    //: Shown in place of the icons when a search finds no app.
    const auto image = TitleRenderer::render(tr("No Results"), size, 20, backingScale_, TitleRenderer::standardInk());
    noResultsLayer_->setContents(image.value_or(QImage()));
    noResultsRenderedSize_ = size;
    noResultsRenderedScale_ = backingScale_;
}

}  // namespace kestrane
