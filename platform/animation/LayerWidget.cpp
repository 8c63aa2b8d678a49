#include "animation/LayerWidget.h"

#include "animation/MediaClock.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>

namespace kestrane {

LayerWidget::LayerWidget(QWidget* parent) : QWidget(parent), clock_([this] { update(); }, this) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(true);
}

void LayerWidget::setRootLayer(std::shared_ptr<Layer> root) {
    root_ = std::move(root);
    renderer_.clearCache();
    pressTarget_ = nullptr;
    update();
}

void LayerWidget::checkDevicePixelRatio() {
    const double ratio = devicePixelRatioF();
    if (ratio == devicePixelRatio_) return;
    const bool first = devicePixelRatio_ == 0;
    devicePixelRatio_ = ratio;
    if (!first && onDevicePixelRatioChange) onDevicePixelRatioChange(ratio);
}

bool LayerWidget::event(QEvent* event) {
    // Hidden or no longer the active window: no release will come for an open press.
    if (event->type() == QEvent::Hide || event->type() == QEvent::WindowDeactivate) losePress();
    // Qt 6.4 tells a widget that its window moved to another screen, not that the ratio changed.
    if (event->type() == QEvent::ScreenChangeInternal) {
        if (QScreen* s = screen()) clock_.setRate(s->refreshRate());
        checkDevicePixelRatio();
        update();
    }
    return QWidget::event(event);
}

void LayerWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QScreen* s = screen()) clock_.setRate(s->refreshRate());
    checkDevicePixelRatio();
}

bool LayerWidget::presentFrameNow() {
    if (!isVisible()) return false;
    // Paints at once and flushes the window's backing store to the screen.
    repaint();
    return true;
}

void LayerWidget::paintEvent(QPaintEvent* event) {
    checkDevicePixelRatio();
    if (!root_) return;
    const double ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    QPainter painter(this);
    // Where the widget fills the window system's raster backing store, the frame is painted
    // straight into the store's pixels in bands on several threads: painted into an image first,
    // one thread would then lay the whole window over the store once more. Qt has cleared the
    // store where this paint goes, unless the widget paints opaquely: then the last frame lies
    // there, and this one starts from black.
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image && event->region().contains(rect())) {
        auto* store = static_cast<QImage*>(device);
        if (store->size() == pixels && painter.deviceTransform() == QTransform::fromScale(ratio, ratio)) {
            if (store->format() == QImage::Format_ARGB32_Premultiplied) {
                painter.end();
                renderer_.renderInto(*store, *root_, ratio, MediaClock::now(), opaque ? Qt::black : QColor());
                return;
            }
            // An opaque window's store: from black every pixel ends opaque, and its layout is the
            // premultiplied one's.
            if (store->format() == QImage::Format_RGB32) {
                painter.end();
                QImage premultiplied(store->bits(), store->width(), store->height(), store->bytesPerLine(),
                                     QImage::Format_ARGB32_Premultiplied);
                renderer_.renderInto(premultiplied, *root_, ratio, MediaClock::now(), Qt::black);
                return;
            }
        }
    }
    // Painted in bands on several threads into an image of the window's pixels, then shown.
    if (frame_.size() != pixels) frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    frame_.setDevicePixelRatio(1);
    renderer_.renderInto(frame_, *root_, ratio, MediaClock::now(), opaque ? Qt::black : Qt::transparent);
    frame_.setDevicePixelRatio(ratio);
    if (opaque) painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), frame_);
}

// Events

QObject* LayerWidget::eventTarget(QPointF point) const {
    if (!root_) return nullptr;
    Layer* hit = root_->hitTest(point);
    Layer* owner = hit ? hit->delegateLayer() : nullptr;
    return owner ? owner->delegate() : nullptr;
}

bool LayerWidget::deliver(QObject* target, QEvent* event) {
    if (!target) return false;
    event->setAccepted(true);
    return QCoreApplication::sendEvent(target, event) && event->isAccepted();
}

void LayerWidget::takePress(QMouseEvent* event) {
    // A second button pressed while one is held joins the press that owns the pointer.
    if (!pressTarget_ || (event->buttons() & ~event->button()) == Qt::NoButton)
        pressTarget_ = eventTarget(event->position());
}

void LayerWidget::mousePressEvent(QMouseEvent* event) {
    takePress(event);
    if (!deliver(pressTarget_, event)) event->ignore();
}

void LayerWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    takePress(event);
    if (!deliver(pressTarget_, event)) event->ignore();
}

void LayerWidget::mouseMoveEvent(QMouseEvent* event) {
    // No button held, yet a press is open: its release went elsewhere (a grab by another
    // client, a window that hid in between).
    if (event->buttons() == Qt::NoButton && pressTarget_) losePress();
    QObject* target =
        event->buttons() != Qt::NoButton && pressTarget_ ? pressTarget_.data() : eventTarget(event->position());
    if (!deliver(target, event)) event->ignore();
}

void LayerWidget::losePress() {
    QPointer<QObject> target = pressTarget_;
    pressTarget_ = nullptr;
    if (!target) return;
    QEvent lost(QEvent::UngrabMouse);
    QCoreApplication::sendEvent(target, &lost);
}

void LayerWidget::mouseReleaseEvent(QMouseEvent* event) {
    QObject* target = pressTarget_ ? pressTarget_.data() : eventTarget(event->position());
    if (event->buttons() == Qt::NoButton) pressTarget_ = nullptr;
    if (!deliver(target, event)) event->ignore();
}

void LayerWidget::wheelEvent(QWheelEvent* event) {
    if (!deliver(eventTarget(event->position()), event)) event->ignore();
}

}  // namespace kestrane
