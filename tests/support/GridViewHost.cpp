/*
 * Gives a grid view a parent widget that draws layers, so that it can be shown or rendered to a
 * picture. The root layer holds a background and, above it, the grid's own layer; resizing and
 * rendering both go through placeLayers().
 */
#include "support/GridViewHost.h"

#include "Kestrane/grid/GridView.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"

#include <QResizeEvent>

#include <cmath>

namespace kestrane {

GridViewHost::GridViewHost(GridView* grid, QWidget* parent)
    : LayerWidget(parent), grid_(grid), root_(Layer::create()), background_(Layer::create()) {
    // With the anchor in the corner, a position means the top-left point and not the centre.
    root_->setAnchorPoint({0, 0});
    background_->setAnchorPoint({0, 0});
    // Sublayers added later lie on top, so the background goes in first.
    root_->addSublayer(background_);
    root_->addSublayer(grid_->rootLayer());
    grid_->rootLayer()->setPosition({0, 0});
    grid_->setParent(this);
    grid_->show();
    setRootLayer(root_);
    onDevicePixelRatioChange = [this](double) { grid_->backingPropertiesChanged(); };
    resize(grid_->size());
    grid_->backingPropertiesChanged();
}

void GridViewHost::resizeEvent(QResizeEvent* event) {
    LayerWidget::resizeEvent(event);
    placeLayers();
}

void GridViewHost::placeLayers() const {
    const QRectF bounds(0, 0, width(), height());
    root_->setBounds(bounds);
    background_->setBounds(bounds);
    grid_->move(0, 0);
}

QImage GridViewHost::renderImage(double scale) const {
    // A widget never shown has had no resize event yet.
    placeLayers();
    // Zero or less means the widget's own pixel ratio. Rounding up keeps a partly covered last
    // column: 101 wide at 1.5 is 151.5, so 152 pixels.
    const double s = scale > 0 ? scale : devicePixelRatioF();
    LayerRenderer renderer;
    const QSize pixels(static_cast<int>(std::ceil(width() * s)), static_cast<int>(std::ceil(height() * s)));
    return renderer.renderImage(*root_, pixels, s, MediaClock::now());
}

}  // namespace kestrane
