/*
 * Stores the settings of a glass pane; a setter that receives a different value calls changed() so
 * that the pane is drawn again.
 */
#include "animation/GlassLayer.h"

namespace kestrane {

std::shared_ptr<GlassLayer> GlassLayer::create() { return std::make_shared<GlassLayer>(); }

// With passThrough, Layer::hitTest still tries the sublayers but does not return the pane.
GlassLayer::GlassLayer() { setHitTesting(HitTesting::passThrough); }

void GlassLayer::setBlurRadius(double radius) {
    if (radius == blurRadius_) return;
    blurRadius_ = radius;
    changed();
}

void GlassLayer::setTintColor(const QColor& color) {
    if (color == tintColor_) return;
    tintColor_ = color;
    changed();
}

void GlassLayer::setRimColor(const QColor& color) {
    if (color == rimColor_) return;
    rimColor_ = color;
    changed();
}

}  // namespace kestrane
