#pragma once

#include "animation/Layer.h"

#include <QColor>

#include <memory>

namespace kestrane {

// A pane of frosted glass: the layer's (rounded) bounds show a blurred, lightly tinted copy of
// what the tree has painted beneath it, edged with a soft rim, under the layer's own background,
// contents and sublayers. It follows the layer's opacity, hidden flag, transform and animations
// like any other layer; the renderer keeps the blurred copy while nothing beneath it changes.
//
// Unlike the platform's own glass material, it only sees this window's layer tree (never other
// windows or the desktop behind the window), it does not bend or magnify the light at its edges,
// has no highlights that follow the pointer or the device's motion, keeps the same tint over
// light and dark content, and never answers a click itself: a point on the pane falls through to
// what lies behind it (its sublayers can still be hit). No desktop's private interface is needed.
class GlassLayer : public Layer {
public:
    static std::shared_ptr<GlassLayer> create();
    GlassLayer();

    // The standard deviation of the blur, in points. Default: 10.
    double blurRadius() const { return blurRadius_; }
    void setBlurRadius(double radius);
    // Laid over the blurred copy. Default: white at 8 %.
    QColor tintColor() const { return tintColor_; }
    void setTintColor(const QColor& color);
    // The rim's brightest colour, at the top edge; it fades towards the sides. Default: white
    // at 40 %.
    QColor rimColor() const { return rimColor_; }
    void setRimColor(const QColor& color);

    QRectF drawnRect() const override { return bounds(); }

private:
    double blurRadius_ = 10;
    QColor tintColor_ = QColor(255, 255, 255, 20);
    QColor rimColor_ = QColor(255, 255, 255, 102);
};

}  // namespace kestrane
