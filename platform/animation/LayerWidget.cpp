#include "animation/LayerWidget.h"

#include "animation/MediaClock.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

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
    QPainter painter(this);
    renderer_.render(painter, *root_, MediaClock::now());
}

}  // namespace kestrane
