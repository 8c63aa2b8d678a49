/*
 * Applies each bounds change or animation call to this layer first, then passes it on to the
 * listener or the follower.
 */
#include "Kestrane/grid/ScrollLayer.h"

namespace kestrane {

std::shared_ptr<ScrollLayer> ScrollLayer::create() { return std::make_shared<ScrollLayer>(); }

void ScrollLayer::setBounds(const QRectF& bounds) {
    const QPointF before = this->bounds().topLeft();
    Layer::setBounds(bounds);
    // A resize with an unmoved origin reports nothing. The callback runs after the base call, so a
    // listener already finds the new bounds in place.
    if (bounds.topLeft() != before && onScroll) onScroll(bounds.topLeft());
}

void ScrollLayer::addAnimation(const Animation& animation, const std::string& key) {
    Layer::addAnimation(animation, key);
    if (auto follower = follower_.lock()) follower->addAnimation(animation, key);
}

void ScrollLayer::removeAnimation(const std::string& key) {
    Layer::removeAnimation(key);
    if (auto follower = follower_.lock()) follower->removeAnimation(key);
}

void ScrollLayer::removeAllAnimations() {
    Layer::removeAllAnimations();
    if (auto follower = follower_.lock()) follower->removeAllAnimations();
}

}  // namespace kestrane
