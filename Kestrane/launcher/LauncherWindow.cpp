#include "Kestrane/launcher/LauncherWindow.h"
#include "Kestrane/common/MainThread.h"

#include "Kestrane/common/Palette.h"
#include "Kestrane/launcher/RenameField.h"
#include "animation/CornerPath.h"
#include "animation/Transaction.h"
#include "imaging/GaussianBlur.h"
#include "windowing/WindowSystem.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QShortcut>
#include <QThread>

#include <cmath>
#include <cstdlib>

namespace kestrane {

namespace {

// The shadow is soft: drawn at a quarter of the size and stretched, which nobody can tell.
constexpr double shadowResolution = 0.25;
constexpr double shadowRadius = 18;  // standard deviation, points
constexpr double shadowOffset = 10;  // downward, points
constexpr double shadowAlpha = 0.45;

// Nothing in the window's own layers moves by itself: every change shows at once.
std::shared_ptr<Layer> makeWindowLayer() {
    auto layer = Layer::create();
    layer->setActions(Layer::actionsOff({"bounds", "position", "opacity", "transform", "contents", "hidden"}));
    layer->setAnchorPoint({0, 0});
    layer->setCornerCurve(Layer::CornerCurve::continuous);
    return layer;
}

}  // namespace

LauncherWindow::LauncherWindow(WindowSystem& windowSystem, QWidget* parent)
    : LayerWidget(parent),
      windowSystem_(windowSystem),
      translucent_(windowSystem.hasCompositor()),
      root_(makeWindowLayer()),
      shadow_(makeWindowLayer()),
      content_(makeWindowLayer()),
      rim_(makeWindowLayer()),
      composited_(translucent_) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // The program's name, for the window manager's list of windows and for pagers.
    setWindowTitle(QStringLiteral("Kestrane"));
    // Without a compositor nothing shows through a window, and an opaque one spares Qt clearing
    // the whole backing store before every frame. A compositor that starts later gets the screen
    // as it was under the window, as without one.
    // Every frame then covers the whole window, so Qt need not fill it with the palette first.
    if (translucent_)
        setAttribute(Qt::WA_TranslucentBackground);
    else
        setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A click on the grid, a page dot or a folder must leave the keyboard with the key input
    // view: Qt gives a click's focus to the first widget up the chain that accepts one.
    setFocusPolicy(Qt::NoFocus);

    shadow_->setHidden(true);
    shadow_->setHitTesting(Layer::HitTesting::none);
    rim_->setHitTesting(Layer::HitTesting::none);
    rim_->setBorderColor(Palette::windowRim.current());
    content_->setHitTesting(Layer::HitTesting::passThrough);
    root_->setHitTesting(Layer::HitTesting::passThrough);
    root_->addSublayer(shadow_);
    root_->addSublayer(content_);
    root_->addSublayer(rim_);
    setRootLayer(root_);

    // The standard Close command (Control-W) reaches the owner like the window manager's close.
    auto* close = new QShortcut(QKeySequence::Close, this);
    close->setContext(Qt::WindowShortcut);
    QObject::connect(close, &QShortcut::activated, this, [this] { performClose(); });

    winId();
    if (QWindow* handle = windowHandle()) windowSystem_.configureLauncher(*handle);
    setRounded(false);
}

LauncherWindow::~LauncherWindow() = default;

void LauncherWindow::performClose() {
    requireMainThread("LauncherWindow");
    if (onClose) onClose();
}

bool LauncherWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // A key that the focused widget left alone (Shift or Control pressed on its own in a
        // rename field) comes up to the window: it stays with that widget, which keeps editing.
        if (const QWidget* focused = focusWidget();
            focused != nullptr && focused != this && focused != keyInput_ && focused->isVisible())
            break;
        // Reached the window because no widget has the focus (the one that had it went).
        if (keyInput_ && keyInput_->isVisible() && keyInput_->isEnabled()) {
            keyInput_->setFocus(Qt::OtherFocusReason);
            return QCoreApplication::sendEvent(keyInput_, event);
        }
        break;
    default:
        break;
    }
    return LayerWidget::event(event);
}

void LauncherWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    performClose();
}

void LauncherWindow::paintEvent(QPaintEvent* event) {
    LayerWidget::paintEvent(event);
    if (onFramePainted) onFramePainted();
}

void LauncherWindow::changeEvent(QEvent* event) {
    LayerWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && onResignKey) onResignKey();
}

void LauncherWindow::mousePressEvent(QMouseEvent* event) {
    RenameField::commitAll(*this);
    LayerWidget::mousePressEvent(event);
}

void LauncherWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    RenameField::commitAll(*this);
    LayerWidget::mouseDoubleClickEvent(event);
}

void LauncherWindow::resizeEvent(QResizeEvent* event) {
    LayerWidget::resizeEvent(event);
    placeLayers();
}

QRect LauncherWindow::windowGeometry(const QRect& frame) const {
    const int m = hasShadow() ? shadowMargin : 0;
    return frame.adjusted(-m, -m, m, m);
}

void LauncherWindow::setFrame(const QRect& frame) {
    requireMainThread("LauncherWindow");
    const bool resized = frame.size() != frame_.size();
    frame_ = frame;
    setGeometry(windowGeometry(frame));
    placeLayers();
    if (resized) {
        applyMask();
        invalidateShadow();
    }
}

void LauncherWindow::placeLayers() {
    const QRect geometry = windowGeometry(frame_);
    const double m = hasShadow() ? shadowMargin : 0;
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    root_->setFrame(QRectF(0, 0, geometry.width(), geometry.height()));
    shadow_->setFrame(root_->bounds());
    const QRectF content(m, m, frame_.width(), frame_.height());
    content_->setFrame(content);
    rim_->setFrame(content);
}

void LauncherWindow::setRounded(bool rounded) {
    requireMainThread("LauncherWindow");
    rounded_ = rounded;
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    content_->setCornerRadius(rounded ? cornerRadius : 0);
    clipContent();
    rim_->setCornerRadius(rounded ? cornerRadius : 0);
    rim_->setBorderWidth(rounded ? rimWidth : 0);
    QColor rim = Palette::windowRim.current();
    rim.setAlphaF(static_cast<float>(rimOpacity));
    rim_->setBorderColor(rim);
    setGeometry(windowGeometry(frame_));
    placeLayers();
    applyMask();
    invalidateShadow();
}

void LauncherWindow::setComposited(bool composited) {
    requireMainThread("LauncherWindow");
    composited = composited && translucent_;
    if (composited == composited_) return;
    composited_ = composited;
    clipContent();
    setGeometry(windowGeometry(frame_));
    placeLayers();
    applyMask();
    invalidateShadow();
}

// Rounded corners are clipped smoothly only where what lies behind shows through. An opaque
// window starts each frame from black: there its mask cuts the corners, and a smooth clip would
// leave its edge pixels part black.
void LauncherWindow::clipContent() {
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    content_->setMasksToBounds(rounded_ && composited_);
}

void LauncherWindow::applyMask() {
    if (!rounded_ || composited_ || frame_.isEmpty()) {
        clearMask();
        return;
    }
    // Without a compositor the corners are cut out of the window itself.
    const QPainterPath path =
        roundedRectPath(QRectF(0, 0, frame_.width(), frame_.height()), cornerRadius, Layer::CornerCurve::continuous);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void LauncherWindow::invalidateShadow() {
    requireMainThread("LauncherWindow");
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    if (!hasShadow() || frame_.isEmpty()) {
        shadow_->setContents(QImage());
        shadow_->setHidden(true);
        shadowSize_ = {};
        return;
    }
    const QRect geometry = windowGeometry(frame_);
    if (geometry.size() == shadowSize_ && !shadow_->contents().isNull()) {
        shadow_->setHidden(false);
        return;
    }
    const double k = shadowResolution;
    QImage image(static_cast<int>(std::ceil(geometry.width() * k)), static_cast<int>(std::ceil(geometry.height() * k)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF body(shadowMargin * k, shadowMargin * k, frame_.width() * k, frame_.height() * k);
    const QPainterPath outline = roundedRectPath(body, cornerRadius * k, Layer::CornerCurve::continuous);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(outline.translated(0, shadowOffset * k), QColor::fromRgbF(0, 0, 0, float(shadowAlpha)));
    }
    GaussianBlur::apply(image, shadowRadius * k);
    {
        // Nothing under the launcher itself: its translucent parts must not look darker.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(outline, Qt::black);
    }
    shadow_->setContents(image);
    shadow_->setContentsGravity(Layer::ContentsGravity::resize);
    shadow_->setHidden(false);
    shadowSize_ = geometry.size();
}

}  // namespace kestrane
