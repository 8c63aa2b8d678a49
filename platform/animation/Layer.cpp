/*
 * Implements a tree of layers that hold model values, while the values on screen are worked out on
 * request by applying running animations to a copy of the model. An animatable setter reads the
 * presented value, stores the new one, may start an implicit animation between them and then calls
 * changed(), which stamps new revisions up the tree and wakes the animator. Tree edits and
 * animation changes also keep a count of animations for each subtree. Extents, hit tests and
 * coordinate conversions use the model values, not the animated ones.
 */
#include "animation/Layer.h"

#include "animation/Animator.h"
#include "animation/CornerPath.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace kestrane {

namespace {

constexpr std::string_view filtersPrefix = "filters.";
constexpr std::string_view radiusSuffix = ".inputRadius";

// The name of the blur filter a "filters.<name>.inputRadius" key path addresses.
std::optional<std::string_view> filterName(std::string_view keyPath) {
    if (!keyPath.starts_with(filtersPrefix) || !keyPath.ends_with(radiusSuffix)) return std::nullopt;
    const auto name = keyPath.substr(filtersPrefix.size(), keyPath.size() - filtersPrefix.size() - radiusSuffix.size());
    if (name.empty()) return std::nullopt;
    return name;
}

// The property whose implicit action a key path triggers.
std::string_view propertyOf(std::string_view keyPath) {
    // Both "position" and "position.x" give "position", so a change to one component goes through
    // the setter of the whole property.
    const auto dot = keyPath.find('.');
    return dot == std::string_view::npos ? keyPath : keyPath.substr(0, dot);
}

// Seconds into the current repetition at media time t, or absent when the animation shows
// nothing then.
std::optional<double> localTime(const Animation& a, double t) {
    const double elapsed = t - a.beginTime;
    const double active = a.activeDuration();
    const bool fillsBackwards = a.fillMode == FillMode::backwards || a.fillMode == FillMode::both;
    const bool fillsForwards = a.fillMode == FillMode::forwards || a.fillMode == FillMode::both;
    // Before the start, a backwards fill holds the first moment; otherwise the animation has no
    // effect yet.
    if (elapsed < 0) return fillsBackwards ? std::optional<double>(0.0) : std::nullopt;
    if (elapsed >= active) {
        // This also keeps a duration of zero away from the division below.
        if (!fillsForwards || !(a.duration > 0)) return fillsForwards ? std::optional<double>(0.0) : std::nullopt;
        // The end of the last (possibly partial) repetition.
        const double repeats = active / a.duration;
        // With duration 2 and an active time of 5, repeats is 2.5 and the animation rests at 0.5 *
        // 2 = 1 second. After a whole number of repetitions the fraction is 0, and the full
        // duration is returned so that the end value is held rather than the start value.
        const double partial = repeats - std::floor(repeats);
        return partial > 1e-12 ? partial * a.duration : a.duration;
    }
    // With duration 2, an elapsed time of 5 is 1 second into the third repetition.
    return std::fmod(elapsed, a.duration);
}

}  // namespace

// State

std::optional<AnimationValue> Layer::State::value(std::string_view keyPath) const {
    // An unknown key path or a filter name that is not in the list gives an absent value, which
    // makes presentation() skip the animation. When filters share a name, the first one answers
    // here and in setValue.
    if (keyPath == "position") return position;
    if (keyPath == "position.x") return position.x();
    if (keyPath == "position.y") return position.y();
    if (keyPath == "bounds.origin") return bounds.topLeft();
    if (keyPath == "bounds.origin.x") return bounds.x();
    if (keyPath == "bounds.origin.y") return bounds.y();
    if (keyPath == "opacity") return opacity;
    if (keyPath == "transform") return transform;
    if (keyPath == "transform.scale") return TransformParts::of(transform).scale();
    if (keyPath == "transform.rotation.z" || keyPath == "transform.rotation")
        return TransformParts::of(transform).rotation;
    if (auto name = filterName(keyPath)) {
        for (const BlurFilter& f : filters)
            if (f.name == *name) return f.inputRadius;
    }
    return std::nullopt;
}

bool Layer::State::setValue(std::string_view keyPath, const AnimationValue& v) {
    // The value's type has to fit the key path. A number for "position", for example, matches no
    // branch, so the call returns false and leaves the state as it was.
    const double* number = std::get_if<double>(&v);
    const QPointF* point = std::get_if<QPointF>(&v);
    const QTransform* matrix = std::get_if<QTransform>(&v);
    if (keyPath == "position" && point) {
        position = *point;
    } else if (keyPath == "position.x" && number) {
        position.setX(*number);
    } else if (keyPath == "position.y" && number) {
        position.setY(*number);
    } else if (keyPath == "bounds.origin" && point) {
        // The move functions shift the rectangle and keep its size, which QRectF's setTopLeft,
        // setLeft and setTop would not do.
        bounds.moveTopLeft(*point);
    } else if (keyPath == "bounds.origin.x" && number) {
        bounds.moveLeft(*number);
    } else if (keyPath == "bounds.origin.y" && number) {
        bounds.moveTop(*number);
    } else if (keyPath == "opacity" && number) {
        opacity = *number;
    } else if (keyPath == "transform" && matrix) {
        transform = *matrix;
    } else if (keyPath == "transform.scale" && number) {
        // The matrix is split, one part is replaced and the matrix is rebuilt, so that setting the
        // scale keeps the rotation. Both axes get the same scale.
        TransformParts parts = TransformParts::of(transform);
        parts.scaleX = parts.scaleY = *number;
        transform = parts.transform();
    } else if ((keyPath == "transform.rotation.z" || keyPath == "transform.rotation") && number) {
        TransformParts parts = TransformParts::of(transform);
        parts.rotation = *number;
        transform = parts.transform();
    } else if (auto name = filterName(keyPath); name && number) {
        for (BlurFilter& f : filters) {
            if (f.name == *name) {
                f.inputRadius = *number;
                return true;
            }
        }
        return false;
    } else {
        return false;
    }
    return true;
}

QTransform Layer::State::toSuperlayer() const {
    // Moves the anchor point to the origin, transforms around it, then places it at position; in a
    // Qt product the left matrix applies first. With bounds (0, 0, 100, 50), anchor (0.5, 0.5),
    // position (200, 100) and no transform, the corner (0, 0) lands on (150, 75).
    const QPointF anchor(bounds.x() + anchorPoint.x() * bounds.width(), bounds.y() + anchorPoint.y() * bounds.height());
    return QTransform::fromTranslate(-anchor.x(), -anchor.y()) * transform *
           QTransform::fromTranslate(position.x(), position.y());
}

// For a rotated layer this is the upright bounding box, which is larger than the bounds.
QRectF Layer::State::frame() const { return toSuperlayer().mapRect(bounds); }

// Life

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

namespace {
// Revisions are unique across all layers, so a kept image can never match a new layer that
// happens to reuse an old one's address.
std::uint64_t nextRevision() {
    static std::uint64_t revision = 0;
    return ++revision;
}
}  // namespace

Layer::Layer() : treeRevision_(nextRevision()), revision_(treeRevision_) {}

Layer::~Layer() {
    // Transactions still waiting for these animations are told that they ended, or their
    // completions would stay pending.
    for (Running& r : animations_) end(r);
    Animator::untrack(this);
    // Sublayers and the mask may outlive this layer through other owners, so their plain back
    // pointers are cleared.
    for (auto& sub : sublayers_) sub->superlayer_ = nullptr;
    if (mask_) mask_->maskOwner_ = nullptr;
}

// The layer's own revision changes only for itself, while the tree revision changes for every
// layer above it as well, across superlayers and mask owners. That upward stamp is what makes the
// cached extents of the ancestors stale.
void Layer::changed() {
    const std::uint64_t revision = nextRevision();
    revision_ = revision;
    for (Layer* l = this; l; l = l->superlayer_ ? l->superlayer_ : l->maskOwner_) l->treeRevision_ = revision;
    Animator::wake();
}

// Properties

std::optional<AnimationValue> Layer::implicitFrom(std::string_view key) const {
    // Must run before the model changes, because the presented value falls back to the model when
    // nothing animates. An absent result tells runImplicit to do nothing.
    if (Transaction::disableActions()) return std::nullopt;
    if (actions_ && actions_->contains(key)) return std::nullopt;
    // A layer outside a tree shows nothing to move from.
    if (!superlayer_) return std::nullopt;
    return presentedValue(key);
}

void Layer::runImplicit(std::string_view key, const std::optional<AnimationValue>& from) {
    if (!from) return;
    BasicAnimation a{std::string(key)};
    // Starting from the presented value avoids a jump when a change interrupts an animation. If
    // opacity shows 0.5 on its way to 0 and is set to 1, the new animation runs from 0.5 to 1.
    a.fromValue = from;
    a.toValue = model_.value(key);
    a.duration = Transaction::animationDuration();
    a.timingFunction = Transaction::animationTimingFunction();
    // The property name serves as the key, so a running animation under that name is replaced
    // instead of stacked.
    addAnimation(a, std::string(key));
}

void Layer::setBounds(const QRectF& bounds) {
    if (bounds == model_.bounds) return;
    model_.bounds = bounds;
    changed();
}

void Layer::setPosition(QPointF position) {
    if (position == model_.position) return;
    // The order matters: read what is on screen, store the new value, then let runImplicit read
    // that value as its target. setTransform and setOpacity follow the same steps.
    const auto from = implicitFrom("position");
    model_.position = position;
    runImplicit("position", from);
    changed();
}

void Layer::setAnchorPoint(QPointF anchorPoint) {
    if (anchorPoint == model_.anchorPoint) return;
    // The position is left alone, so a new anchor point shifts where the layer appears.
    model_.anchorPoint = anchorPoint;
    changed();
}

void Layer::setTransform(const QTransform& transform) {
    if (transform == model_.transform) return;
    const auto from = implicitFrom("transform");
    model_.transform = transform;
    runImplicit("transform", from);
    changed();
}

// Keeps the bounds origin and solves for the position, leaving the transform out of the sum. A
// frame of (150, 75, 100, 50) with anchor (0.5, 0.5) gives position (200, 100). Only the position
// part can start an implicit animation.
void Layer::setFrame(const QRectF& frame) {
    setBounds(QRectF(model_.bounds.topLeft(), frame.size()));
    setPosition(QPointF(frame.x() + model_.anchorPoint.x() * frame.width(),
                        frame.y() + model_.anchorPoint.y() * frame.height()));
}

void Layer::setOpacity(double opacity) {
    if (opacity == model_.opacity) return;
    const auto from = implicitFrom("opacity");
    model_.opacity = opacity;
    runImplicit("opacity", from);
    changed();
}

void Layer::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    changed();
}

void Layer::setBackgroundColor(const QColor& color) {
    if (color == backgroundColor_) return;
    backgroundColor_ = color;
    changed();
}

void Layer::setBorderColor(const QColor& color) {
    if (color == borderColor_) return;
    borderColor_ = color;
    changed();
}

void Layer::setBorderWidth(double width) {
    if (width == borderWidth_) return;
    borderWidth_ = width;
    changed();
}

void Layer::setCornerRadius(double radius) {
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    changed();
}

void Layer::setCornerCurve(CornerCurve curve) {
    if (curve == cornerCurve_) return;
    cornerCurve_ = curve;
    changed();
}

void Layer::setMasksToBounds(bool masks) {
    if (masks == masksToBounds_) return;
    masksToBounds_ = masks;
    changed();
}

void Layer::setMask(std::shared_ptr<Layer> mask) {
    if (mask == mask_ || mask.get() == this) return;
    // Using an ancestor as the mask would close a loop, and the walks up the tree would not end.
    if (mask && isAncestorOrSelf(mask.get())) return;
    if (mask_) {
        // Takes the old mask's animations out of the counts of this layer and its ancestors before
        // the link is cut.
        countAnimations(-mask_->animationsInTree_);
        mask_->maskOwner_ = nullptr;
    }
    if (mask) {
        // A layer hangs in one place at a time, either as a sublayer or as a mask, so the new mask
        // first leaves its former place.
        mask->removeFromSuperlayer();
        if (mask->maskOwner_) mask->maskOwner_->setMask(nullptr);
        mask->maskOwner_ = this;
        countAnimations(mask->animationsInTree_);
    }
    mask_ = std::move(mask);
    changed();
}

void Layer::setContents(QImage contents) {
    // Pixels are not compared: setting an equal image still counts as a change, and only null over
    // null is skipped.
    if (contents.isNull() && contents_.isNull()) return;
    contents_ = std::move(contents);
    changed();
}

void Layer::setContentsGravity(ContentsGravity gravity) {
    if (gravity == gravity_) return;
    gravity_ = gravity;
    changed();
}

void Layer::setContentsScale(double scale) {
    if (scale == contentsScale_) return;
    contentsScale_ = scale;
    changed();
}

void Layer::setFilters(std::vector<BlurFilter> filters) {
    if (filters == model_.filters) return;
    model_.filters = std::move(filters);
    changed();
}

void Layer::setActions(std::shared_ptr<const ActionTable> actions) { actions_ = std::move(actions); }

const std::shared_ptr<const Layer::ActionTable>& Layer::actionsOff(std::initializer_list<std::string_view> keys) {
    static std::mutex mutex;
    static std::map<ActionTable, std::shared_ptr<const ActionTable>> tables;
    // Callers that ask for the same keys share one unchangeable table, which stays in the static
    // map.
    ActionTable table;
    for (const auto key : keys) table.emplace(key);
    const std::lock_guard lock(mutex);
    auto found = tables.find(table);
    if (found == tables.end()) {
        // The shared table is made from a copy because the original is moved into the map as the
        // key in the next statement.
        auto shared = std::make_shared<const ActionTable>(table);
        found = tables.emplace(std::move(table), std::move(shared)).first;
    }
    // The reference outlives the lock: std::map does not move its entries when others are added,
    // and nothing here erases them.
    return found->second;
}

std::optional<AnimationValue> Layer::value(std::string_view keyPath) const { return model_.value(keyPath); }

bool Layer::setValue(std::string_view keyPath, const AnimationValue& v) {
    // The change is tried on a copy, then handed to the property's setter, so it gets the same
    // equality check, implicit animation and change notice as a direct call. A rejected key path
    // leaves the layer untouched.
    State next = model_;
    if (!next.setValue(keyPath, v)) return false;
    const std::string_view property = propertyOf(keyPath);
    if (property == "position")
        setPosition(next.position);
    else if (property == "bounds")
        setBounds(next.bounds);
    else if (property == "opacity")
        setOpacity(next.opacity);
    else if (property == "transform")
        setTransform(next.transform);
    else if (property == "filters")
        setFilters(std::move(next.filters));
    return true;
}

// Tree

bool Layer::isAncestorOrSelf(const Layer* layer) const {
    // Asks whether the given layer is this one or lies above it, following mask owners as well as
    // superlayers. attach and setMask use it to keep loops out of the tree.
    for (const Layer* l = this; l; l = l->superlayer_ ? l->superlayer_ : l->maskOwner_)
        if (l == layer) return true;
    return false;
}

void Layer::attach(std::shared_ptr<Layer> layer, std::size_t index) {
    if (!layer || isAncestorOrSelf(layer.get())) return;
    if (layer->maskOwner_) layer->maskOwner_->setMask(nullptr);
    layer->removeFromSuperlayer();
    // Clamped after the removal above, which may have shortened this very list. Adding a layer
    // again that is already one of 3 sublayers passes index 3, which becomes 2.
    index = std::min(index, sublayers_.size());
    layer->superlayer_ = this;
    // The count and the back pointer are set first because the pointer is moved from in the
    // insertion.
    countAnimations(layer->animationsInTree_);
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    changed();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) { attach(std::move(layer), sublayers_.size()); }

void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index) { attach(std::move(layer), index); }

void Layer::insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling) {
    if (!layer || layer.get() == sibling) return;
    // Removing the layer first makes the sibling's index right for the shortened list. To put A
    // below C in [A, B, C], the list becomes [B, C], C is at 1 and the result is [B, A, C]; the
    // old index 2 would have put A above C.
    if (layer->superlayer_ == this) layer->removeFromSuperlayer();
    const auto it =
        std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& s) { return s.get() == sibling; });
    // Without that sibling the layer goes to the bottom.
    attach(std::move(layer), it == sublayers_.end() ? 0 : static_cast<std::size_t>(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling) {
    if (!layer || layer.get() == sibling) return;
    // Removed first for the same reason as in insertSublayerBelow; the index after the sibling is
    // then the place just above it.
    if (layer->superlayer_ == this) layer->removeFromSuperlayer();
    const auto it =
        std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& s) { return s.get() == sibling; });
    // Without that sibling the layer goes to the top.
    attach(std::move(layer),
           it == sublayers_.end() ? sublayers_.size() : static_cast<std::size_t>(it - sublayers_.begin()) + 1);
}

void Layer::removeFromSuperlayer() {
    Layer* parent = superlayer_;
    if (!parent) return;
    const auto it = std::find_if(parent->sublayers_.begin(), parent->sublayers_.end(),
                                 [&](const auto& s) { return s.get() == this; });
    if (it == parent->sublayers_.end()) return;
    // Keeps this layer alive until the function returns, even when the superlayer owned it alone.
    std::shared_ptr<Layer> keep = std::move(*it);
    parent->sublayers_.erase(it);
    superlayer_ = nullptr;
    // The layer keeps its own count, so that a later attach can add the whole subtree's animations
    // to the new ancestors.
    parent->countAnimations(-animationsInTree_);
    parent->changed();
}

// Each call takes the last sublayer out of the list, so the loop ends when the list is empty.
void Layer::removeAllSublayers() {
    while (!sublayers_.empty()) sublayers_.back()->removeFromSuperlayer();
}

// Extent

QRectF Layer::drawnRect() const {
    // Gives an empty rectangle when the layer paints nothing of its own. A running fade counts as
    // painting because the previous contents may still show after the new ones were set to null.
    const bool draws = (backgroundColor_.isValid() && backgroundColor_.alpha() > 0) || !contents_.isNull() ||
                       (borderWidth_ > 0 && borderColor_.alpha() > 0) ||
                       std::any_of(animations_.begin(), animations_.end(), [](const Running& r) { return r.fade; });
    return draws ? model_.bounds : QRectF();
}

QRectF Layer::treeExtent() const {
    // The cached extent holds as long as no layer in this subtree has changed. It is in this
    // layer's own coordinates, and each sublayer's extent is mapped into them below.
    if (extentRevision_ == treeRevision_) return extent_;
    QRectF extent = drawnRect();
    for (const auto& sub : sublayers_) {
        if (sub->hidden_) continue;
        const QRectF below = sub->treeExtent();
        if (!below.isEmpty()) extent |= sub->model_.toSuperlayer().mapRect(below);
    }
    // Clipping and masking come before the blur margin, since the blur spreads past the clipped
    // edge.
    if (masksToBounds_) extent &= model_.bounds;
    if (mask_) extent &= mask_->model_.toSuperlayer().mapRect(mask_->treeExtent());
    double blur = 0;
    // Negative radii count as 0 and the rest add up: radii 2 and 3 widen the extent by 15 on every
    // side.
    for (const BlurFilter& f : model_.filters) blur += std::max(f.inputRadius, 0.0);
    if (blur > 0 && !extent.isEmpty()) extent.adjust(-3 * blur, -3 * blur, 3 * blur, 3 * blur);
    extent_ = extent;
    extentRevision_ = treeRevision_;
    return extent_;
}

// Hit testing

bool Layer::containsPoint(QPointF point) const {
    const QRectF& b = model_.bounds;
    // Left and top edges belong to the layer, right and bottom edges do not, so a point on the
    // border between two adjoining layers hits one of them.
    return point.x() >= b.left() && point.x() < b.right() && point.y() >= b.top() && point.y() < b.bottom();
}

// Takes the point in the superlayer's coordinates and returns the topmost layer under it, or null.
// As it tests the model, a layer in motion is hit at its destination rather than where it is seen.
Layer* Layer::hitTest(QPointF point) {
    if (hidden_ || hitTesting_ == HitTesting::none || model_.opacity < 0.01) return nullptr;
    const QTransform toSuper = model_.toSuperlayer();
    // A transform that flattens the layer, such as a scale of 0, has no inverse and leaves no area
    // to hit.
    if (!toSuper.isInvertible()) return nullptr;
    const QPointF local = toSuper.inverted().map(point);
    const bool inside = containsPoint(local);
    if (masksToBounds_) {
        if (!inside) return nullptr;
        if (cornerRadius_ > 0 && !roundedRectPath(model_.bounds, cornerRadius_, cornerCurve_).contains(local))
            return nullptr;
    }
    // The last sublayer is the topmost, so the search runs backwards. Without masksToBounds_,
    // sublayers that reach outside the bounds can still be hit there.
    for (auto it = sublayers_.rbegin(); it != sublayers_.rend(); ++it)
        if (Layer* hit = (*it)->hitTest(local)) return hit;
    return hitTesting_ == HitTesting::normal && inside ? this : nullptr;
}

Layer* Layer::delegateLayer() {
    // Follows superlayers only, so the search from inside a mask does not reach the mask's owner.
    for (Layer* l = this; l; l = l->superlayer_)
        if (l->delegate_) return l;
    return nullptr;
}

// Coordinates

QTransform Layer::toRoot() const {
    // The top layer's own placement is included, so the result is in the space that surrounds the
    // whole tree. Passing no layer to the convert functions means that space.
    QTransform m;
    for (const Layer* l = this; l; l = l->superlayer_ ? l->superlayer_ : l->maskOwner_)
        m = m * l->model_.toSuperlayer();
    return m;
}

QPointF Layer::convertPointFrom(QPointF point, const Layer* layer) const {
    const QPointF inRoot = layer ? layer->toRoot().map(point) : point;
    return toRoot().inverted().map(inRoot);
}

QPointF Layer::convertPointTo(QPointF point, const Layer* layer) const {
    const QPointF inRoot = toRoot().map(point);
    return layer ? layer->toRoot().inverted().map(inRoot) : inRoot;
}

QRectF Layer::convertRectFrom(const QRectF& rect, const Layer* layer) const {
    // The matrices are joined before the rectangle is mapped, because each mapRect returns an
    // upright bounding box. Between two layers with the same 45 degree rotation, a 10 by 10 square
    // mapped in two steps would grow to 14.1 and then 20.
    const QTransform m = (layer ? layer->toRoot() : QTransform()) * toRoot().inverted();
    return m.mapRect(rect);
}

QRectF Layer::convertRectTo(const QRectF& rect, const Layer* layer) const {
    const QTransform m = toRoot() * (layer ? layer->toRoot().inverted() : QTransform());
    return m.mapRect(rect);
}

// Animations

void Layer::addAnimation(const Animation& animation, const std::string& key) {
    Running running;
    running.key = key;
    // The layer runs its own copy, so the defaults filled in below do not show in the caller's
    // animation.
    running.animation = animation.clone();
    if (auto* fade = dynamic_cast<FadeTransition*>(running.animation.get())) {
        // The fade starts from the contents held at this moment, so the new contents have to be
        // set after this call.
        fade->previousContents = contents_;
        running.fade = true;
    }
    // A begin time of 0 stands for now, and a duration that is not above 0 takes the
    // transaction's.
    if (running.animation->beginTime == 0) running.animation->beginTime = MediaClock::now();
    if (!(running.animation->duration > 0)) running.animation->duration = Transaction::animationDuration();
    running.groups = Transaction::openGroups();
    // The new animation joins the open transactions before the one it replaces leaves, so a
    // transaction shared by both does not run out of members in between.
    for (auto& g : running.groups) ++g->pending;
    running.order = Animator::nextOrder();
    // Animations with an empty key replace nothing and run side by side.
    if (!key.empty()) removeAnimation(key);
    animations_.push_back(std::move(running));
    countAnimations(1);
    Animator::track(this);
    Animator::wake();
}

void Layer::end(Running& running) {
    if (running.ended) return;
    // Set before the groups are told, so that ending the same animation again does not report it
    // twice.
    running.ended = true;
    // Innermost transaction first, so a nested completion runs before its enclosing one.
    for (auto it = running.groups.rbegin(); it != running.groups.rend(); ++it) Animator::memberEnded(*it);
    running.groups.clear();
}

void Layer::removeAnimation(const std::string& key) {
    const auto it =
        std::find_if(animations_.begin(), animations_.end(), [&](const Running& r) { return r.key == key; });
    if (it == animations_.end()) return;
    // Ended while the entry is still in the list, since end() works on it by reference. Once it is
    // erased, the property shows its model value or what other animations make of it.
    end(*it);
    animations_.erase(it);
    countAnimations(-1);
    Animator::wake();
}

void Layer::removeAllAnimations() {
    if (animations_.empty()) return;
    for (Running& r : animations_) end(r);
    // The size is cast to a signed type before it is negated; as an unsigned number it would wrap
    // around. One call covers the whole batch, so the ancestors are walked once.
    countAnimations(-static_cast<std::int64_t>(animations_.size()));
    animations_.clear();
    Animator::wake();
}

std::shared_ptr<const Animation> Layer::animation(const std::string& key) const {
    for (const Running& r : animations_)
        if (r.key == key) return r.animation;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    // Keys come in the order the animations were added; those without a key are left out.
    for (const Running& r : animations_)
        if (!r.key.empty()) keys.push_back(r.key);
    return keys;
}

void Layer::countAnimations(std::int64_t delta) {
    if (delta == 0) return;
    // Keeps animationsInTree_ equal to the layer's own animations plus those of its sublayers and
    // mask, all the way up.
    for (Layer* l = this; l; l = l->superlayer_ ? l->superlayer_ : l->maskOwner_) l->animationsInTree_ += delta;
}

// Presentation

Layer::State Layer::presentation() const { return presentation(MediaClock::now()); }

Layer::State Layer::presentation(double t) const {
    // Animations apply in the order they were added, and each one starts from the result of those
    // before it. With x at 100, additive values of 10 and 5 give 110 and then 115, while a later
    // animation that is not additive replaces the value.
    State s = model_;
    for (const Running& r : animations_) {
        const Animation& a = *r.animation;
        const auto local = localTime(a, t);
        if (!local) continue;
        const auto underlying = s.value(a.keyPath);
        // Skips an animation whose key path has no value in this state, such as one for a filter
        // that was since removed.
        if (!underlying) continue;
        AnimationValue v = a.valueAt(*local, *underlying);
        if (a.additive) v = animation_values::add(*underlying, v);
        s.setValue(a.keyPath, v);
    }
    return s;
}

std::optional<Layer::ContentsFade> Layer::contentsFade(double t) const {
    // The newest fade that shows something at time t wins; one that has not begun or is over gives
    // way to an older one.
    for (auto it = animations_.rbegin(); it != animations_.rend(); ++it) {
        if (!it->fade) continue;
        // The cast relies on addAnimation, which sets the flag only after a dynamic_cast to
        // FadeTransition succeeded.
        const auto& fade = static_cast<const FadeTransition&>(*it->animation);
        const auto local = localTime(fade, t);
        if (!local) continue;
        return ContentsFade{fade.previousContents, fade.progress(*local)};
    }
    return std::nullopt;
}

std::optional<AnimationValue> Layer::presentedValue(std::string_view keyPath) const {
    return presentation().value(keyPath);
}

}  // namespace kestrane
