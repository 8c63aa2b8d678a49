#include "animation/LayerWidget.h"

#include "animation/MediaClock.h"
#include "imaging/LargeImage.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>

namespace kestrane {

LayerWidget::LayerWidget(QWidget* parent) : QWidget(parent), clock_([this] { scheduleFrame(); }, this) {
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

void LayerWidget::prepareBackingStore() {
    if (!isWindow() || isVisible()) return;
    create();  // the store comes with the native window
    QBackingStore* store = backingStore();
    if (store == nullptr || store->size() == size() || size().isEmpty()) return;
    waitForStore();
    store->resize(size());
    // The store's pixels are only to be had between beginPaint and endPaint; nothing is painted.
    store->beginPaint(QRegion());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    // The address, not a copy of the picture: a second holder would make Qt's painter copy the
    // pixels away from the store.
    const uchar* pixels = image != nullptr ? image->constBits() : nullptr;
    const auto bytes = image != nullptr ? static_cast<std::size_t>(image->sizeInBytes()) : 0;
    store->endPaint();
    if (pixels == nullptr) return;
    storeTouched_ = std::async(std::launch::async, [pixels, bytes] { LargeImage::touch(pixels, bytes); });
}

void LayerWidget::waitForStore() {
    if (storeTouched_.valid()) storeTouched_.get();
}

bool LayerWidget::event(QEvent* event) {
    // Qt resizes the backing store as it paints a shown window.
    switch (event->type()) {
    case QEvent::Show:
        waitForStore();
        break;
    case QEvent::Resize:
    case QEvent::UpdateRequest:
    case QEvent::Paint:
        if (isVisible()) waitForStore();
        break;
    default:
        break;
    }
    // Hidden or no longer the active window: no release will come for an open press.
    if (event->type() == QEvent::Hide || event->type() == QEvent::WindowDeactivate) losePress();
    // A frame asked for and not painted before hiding would show a moment long past, and the
    // window system may drop what the window showed: the first frame shown again is whole.
    if (event->type() == QEvent::Hide) {
        frameTime_.reset();
        renderer_.forgetShown();
    }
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
    waitForStore();
    repaintChanges(true);
    return true;
}

void LayerWidget::scheduleFrame() {
    if (framePending_) return;
    framePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            framePending_ = false;
            repaintChanges(false);
        },
        Qt::QueuedConnection);
}

void LayerWidget::repaintChanges(bool now) {
    if (!isVisible()) return;
    const double ratio = devicePixelRatioF();
    // Where Qt would round points to pixels otherwise than the damage, the whole widget.
    if (!root_ || ratio != std::round(ratio) || ratio < 1) {
        now ? repaint() : update();
        return;
    }
    const auto scale = static_cast<int>(ratio);
    const double time = MediaClock::now();
    const QRegion damage = renderer_.damage(*root_, size() * scale, ratio, time);
    if (damage.isEmpty()) return;
    // Painted as of when the damage was worked out, so that it covers every change.
    frameTime_ = time;
    QRegion points;
    for (const QRect& r : damage)
        points += QRect(QPoint(r.left() / scale, r.top() / scale), QPoint(r.right() / scale, r.bottom() / scale));
    // Painting flushes the window's backing store to the screen.
    now ? repaint(points) : update(points);
}

void LayerWidget::paintEvent(QPaintEvent* event) {
    checkDevicePixelRatio();
    if (!root_) return;
    const double ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    QPainter painter(this);
    // A widget that paints opaquely finds the last frame under this one, so it starts from black.
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    const double time = frameTime_.value_or(MediaClock::now());
    frameTime_.reset();
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    // The renderer knows what the window shows, so that the next frame paints only what changed;
    // a picture taken elsewhere (a grab) is painted whole, and the window's next frame too.
    QBackingStore* backingStore = window()->backingStore();
    const bool toScreen = device && backingStore && device == backingStore->paintDevice();
    const bool whole = (QRegion(rect()) - event->region()).isEmpty();
    // Only where this paint goes, in pixels, unless that is everywhere or Qt may round it to
    // pixels otherwise.
    QRegion only;
    if (!whole && toScreen && ratio == std::round(ratio)) {
        const auto scale = static_cast<int>(ratio);
        for (const QRect& r : event->region()) only += QRect(r.topLeft() * scale, r.size() * scale);
    }
    bool pending = false;
    // Where the widget fills the window system's raster backing store, the frame is painted
    // straight into the store's pixels in bands on several threads: painted into an image first,
    // one thread would then lay the whole window over the store once more. Qt has cleared the
    // store where this paint goes, unless the widget paints opaquely.
    QImage* store = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    if (store && (whole || !only.isEmpty()) && store->size() == pixels &&
        painter.deviceTransform() == QTransform::fromScale(ratio, ratio) &&
        (store->format() == QImage::Format_ARGB32_Premultiplied || store->format() == QImage::Format_RGB32)) {
        painter.end();
        // An opaque window's store ends with every pixel opaque: its layout is the premultiplied one's.
        QImage premultiplied(store->bits(), store->width(), store->height(), store->bytesPerLine(),
                             QImage::Format_ARGB32_Premultiplied);
        pending = renderer_.renderInto(premultiplied, *root_, ratio, time, opaque ? Qt::black : QColor(), only);
    } else {
        // Painted in bands on several threads into an image of the window's pixels, then laid
        // over the store where this paint goes.
        if (frame_.size() != pixels) frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(1);
        pending = renderer_.renderInto(frame_, *root_, ratio, time, opaque ? Qt::black : Qt::transparent, only);
        frame_.setDevicePixelRatio(ratio);
        if (opaque) painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, 0), frame_);
    }
    // What the rest of the window shows is not known where Qt may round the region otherwise.
    if (!toScreen || (!whole && only.isEmpty()))
        renderer_.forgetShown();
    else if (pending)
        scheduleFrame();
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
