#include "animation/LayerWidget.h"

#include "animation/MediaClock.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace kestrane {

LayerWidget::LayerWidget(QWidget* parent)
    : QWidget(parent), clock_([this] { update(); }, this) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void LayerWidget::setRootLayer(std::shared_ptr<Layer> root) {
    root_ = std::move(root);
    renderer_.clearCache();
    update();
}

void LayerWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QScreen* s = screen()) clock_.setRate(s->refreshRate());
}

void LayerWidget::paintEvent(QPaintEvent*) {
    if (!root_) return;
    // Painted in bands on several threads into an image of the window's pixels, then shown.
    const double ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    if (frame_.size() != pixels) frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    frame_.setDevicePixelRatio(1);
    renderer_.renderInto(frame_, *root_, ratio, MediaClock::now(), Qt::transparent);
    frame_.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), frame_);
}

}  // namespace kestrane
