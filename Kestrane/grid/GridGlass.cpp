/*
 * Keeps a grid's glass panes in step with its icons. The constructor builds three layer trees and
 * leaves their roots without a parent, for the owner to put between its own layers. After that,
 * setTiles creates, updates and drops panes by item id, and the follow methods repeat an icon's
 * motion on the pane with the same id. A pane must be placed before it can follow, since an
 * unknown id is ignored. Placement writes bounds and position while a swell writes the transform,
 * so neither overwrites the other.
 */
#include "Kestrane/grid/GridGlass.h"

#include "Kestrane/grid/SearchFieldLayer.h"

#include <cmath>

namespace kestrane {

namespace {

const std::shared_ptr<const Layer::ActionTable>& stageActions() {
    return Layer::actionsOff({"sublayers", "bounds", "position", "hidden", "opacity", "transform"});
}

// With the anchor at the top left, position (0, 0) lays a stage's corner on its parent's origin,
// which setStageSize and placeSearchField rely on.
std::shared_ptr<Layer> stage() {
    auto layer = Layer::create();
    layer->setActions(stageActions());
    layer->setAnchorPoint({0, 0});
    // A click on a stage falls through to the grid behind it.
    layer->setHitTesting(Layer::HitTesting::passThrough);
    return layer;
}

// The anchor point is left alone here, unlike a stage's, because place() positions a pane by its
// centre.
std::shared_ptr<GlassLayer> pane() {
    auto glass = GlassLayer::create();
    glass->setActions(stageActions());
    glass->setCornerCurve(Layer::CornerCurve::continuous);
    return glass;
}

}  // namespace

GridGlass::GridGlass(const std::shared_ptr<SearchFieldLayer>& searchField)
    : tileRoot_(stage()),
      tileScroll_(stage()),
      dragRoot_(stage()),
      searchRoot_(stage()),
      searchGlass_(pane()),
      searchContent_(stage()) {
    if (searchField) searchContent_->addSublayer(searchField);
    tileRoot_->addSublayer(tileScroll_);
    searchGlass_->addSublayer(searchContent_);
    searchRoot_->addSublayer(searchGlass_);
}

std::shared_ptr<GlassLayer> GridGlass::tile(const ItemID& id) const {
    const auto found = tiles_.find(id);
    return found == tiles_.end() ? nullptr : found->second;
}

// The scroller, the search glass and the panes are not listed, as they lie inside these roots and
// move with them; adding them would apply the transition twice.
std::vector<std::shared_ptr<Layer>> GridGlass::transitionFollowers() const {
    std::vector<std::shared_ptr<Layer>> followers;
    for (const auto& layer : {tileRoot_, dragRoot_, searchRoot_})
        if (layer) followers.push_back(layer);
    return followers;
}

void GridGlass::setStageSize(QSizeF size) {
    const QRectF bounds(QPointF(0, 0), size);
    for (const auto& layer : {tileRoot_, dragRoot_, searchRoot_}) {
        layer->setBounds(bounds);
        layer->setPosition({0, 0});
    }
    // The scroller keeps its origin (the scroll position) and takes the new size.
    tileScroll_->setBounds(QRectF(tileScroll_->bounds().topLeft(), size));
    tileScroll_->setPosition({0, 0});
}

void GridGlass::placeSearchField(const QRectF& frame, bool visible) {
    // Set before the early return, so the field can be shown or hidden without its frame changing.
    searchGlass_->setHidden(!visible);
    if (searchGlass_->frame() == frame) return;
    searchGlass_->setFrame(frame);
    // Half the height rounds the ends fully: a field 36 high gets a radius of 18.
    searchGlass_->setCornerRadius(frame.height() / 2);
    searchContent_->setBounds(QRectF(QPointF(0, 0), frame.size()));
    searchContent_->setPosition({0, 0});
}

void GridGlass::setTiles(const std::vector<Tile>& tiles) {
    std::unordered_map<ItemID, bool> requested;
    for (const auto& tile : tiles) requested[tile.id] = true;
    // Panes that stay requested keep their layer, so a wobble or swell running on them is not
    // lost. If an id occurs twice in the request, the later entry decides.
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (requested.count(it->first)) {
            ++it;
            continue;
        }
        it->second->removeFromSuperlayer();
        it = tiles_.erase(it);
    }
    for (const auto& tile : tiles) place(tile);
}

void GridGlass::place(const Tile& tile) {
    // The lookup inserts an empty pointer for a new id, and the next line fills it at once, so the
    // map holds no null panes for tile() to return.
    auto& glass = tiles_[tile.id];
    if (!glass) glass = pane();
    const auto& host = tile.dragged ? dragRoot_ : tileScroll_;
    // The pane changes host when its icon is picked up or dropped. Adding it only then leaves the
    // order of the sublayers alone on repeated calls.
    if (glass->superlayer() != host.get()) host->addSublayer(glass);
    // Bounds and position, not the frame: a swelling pane carries a transform.
    if (glass->bounds().size() != tile.frame.size() || glass->position() != tile.frame.center()) {
        glass->setBounds(QRectF(QPointF(0, 0), tile.frame.size()));
        glass->setPosition(tile.frame.center());
        // The radius follows the width: 100 gives 22, and 64 gives 14.08, rounded to 14.
        glass->setCornerRadius(std::round(0.22 * tile.frame.width()));
    }
    glass->setHidden(tile.hidden);
    glass->setOpacity(tile.opacity);
}

void GridGlass::followSlide(const ItemID& id, QPointF delta, const SpringAnimation& spring) {
    const auto glass = tile(id);
    if (!glass || delta.isNull()) return;
    SpringAnimation slide = spring;
    slide.keyPath = "position";
    slide.additive = true;
    // The offset is added to the pane's position and shrinks to zero, so the pane must already be
    // at its destination: moved from x 100 to 220 with a delta of -120, it starts at 100 on screen
    // and settles at 220.
    slide.fromValue = delta;
    slide.toValue = QPointF(0, 0);
    glass->addAnimation(slide, slideKey);
}

void GridGlass::followWobble(const ItemID& id, const KeyframeAnimation* jiggle, QPointF pivot) {
    const auto glass = tile(id);
    if (!glass) return;
    bool numbers = jiggle != nullptr;
    if (jiggle)
        for (const auto& value : jiggle->values) numbers = numbers && std::holds_alternative<double>(value);
    // No jiggle, or one with a value that is not a plain angle, ends the wobble. This check is
    // also what makes std::get<double> below unable to throw.
    if (!numbers) {
        glass->removeAnimation(wobbleKey);
        return;
    }
    // A wobble with the same start and duration is left running, so repeated calls do not restart
    // it.
    if (const auto running = glass->animation(wobbleKey);
        running && running->beginTime == jiggle->beginTime && running->duration == jiggle->duration)
        return;
    // The pane turns about its icon's centre. Our transforms apply about the anchor point (the
    // pane's centre), so the pivot is taken relative to it.
    const QPointF about = pivot - QPointF(glass->bounds().width() * glass->anchorPoint().x(),
                                          glass->bounds().height() * glass->anchorPoint().y());
    KeyframeAnimation wobble("transform");
    for (const auto& value : jiggle->values) {
        // QTransform applies the last call first: the pivot moves to the origin, the rotation
        // follows, and the pivot moves back. The pivot itself therefore stays fixed at each angle.
        QTransform t;
        t.translate(about.x(), about.y());
        t.rotateRadians(std::get<double>(value));
        t.translate(-about.x(), -about.y());
        wobble.values.emplace_back(t);
    }
    // Timing is copied unchanged, start included, so pane and icon reach the same angle together.
    // Being additive, the wobble leaves a swell's scale in effect.
    wobble.keyTimes = jiggle->keyTimes;
    wobble.duration = jiggle->duration;
    wobble.repeatCount = jiggle->repeatCount;
    wobble.beginTime = jiggle->beginTime;
    wobble.additive = true;
    glass->addAnimation(wobble, wobbleKey);
}

void GridGlass::followSwell(const ItemID& id, double scale, const SpringAnimation& spring) {
    const auto glass = tile(id);
    if (!glass) return;
    // Our transforms already apply about the pane's centre (its anchor point).
    const QTransform target = QTransform::fromScale(scale, scale);
    SpringAnimation swell = spring;
    swell.keyPath = "transform";
    // Read before setTransform below changes the layer. Starting from the value on screen lets a
    // swell that interrupts another continue without a jump.
    QTransform from = glass->transform();
    if (const auto shown = glass->presentedValue("transform"); shown && std::holds_alternative<QTransform>(*shown))
        from = std::get<QTransform>(*shown);
    swell.fromValue = from;
    swell.toValue = target;
    glass->setTransform(target);
    glass->addAnimation(swell, swellKey);
}

}  // namespace kestrane
