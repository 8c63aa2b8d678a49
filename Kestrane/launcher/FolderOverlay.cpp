/*
 * Shows a folder's apps in a grid of their own, on a glass panel over a dimmed main grid. The
 * constructor builds the layers, attach puts them and the widget into a window, and present fades
 * them in while the panel grows from a given rectangle. Closing goes through dismiss, which
 * commits any open name field, plays the reverse motion and ends in remove; that detaches the
 * layers, schedules deletion and runs the waiting completions. Name callbacks can close or delete
 * the overlay, so the removed_ flag and guarded pointers are checked again after them.
 */
#include "Kestrane/launcher/FolderOverlay.h"
#include "Kestrane/common/MainThread.h"

#include "Kestrane/common/Palette.h"
#include "animation/Animation.h"
#include "animation/Transaction.h"
#include "desktop/DesktopSettings.h"

#include <QMouseEvent>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

std::shared_ptr<const Layer::ActionTable> fixedFrameActions() { return Layer::actionsOff({"bounds", "position"}); }

bool isFinite(const QRectF& rect) {
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height());
}

}  // namespace

// Geometry

int FolderOverlay::rows(int appCount, int columns) {
    const int c = std::max(columns, 1);
    // Rounds up: 15 apps in 7 columns give (15 + 6) / 7 = 3 rows. An empty folder gives 0, which
    // the clamp raises to one row.
    const int needed = (std::max(appCount, 0) + c - 1) / c;
    return std::clamp(needed, 1, maximumRows);
}

// Uses the main grid's cell size and column count, so icons keep their spacing inside the folder;
// only the number of rows depends on the apps.
QSizeF FolderOverlay::panelSize(const GridMetrics& screenMetrics, int appCount) {
    const int c = screenMetrics.columns();
    const int r = rows(appCount, c);
    return {screenMetrics.cellSize.width * c + panelExtraWidth, screenMetrics.cellSize.height * r + panelExtraHeight};
}

GridMetrics FolderOverlay::gridMetrics(const GridMetrics& screenMetrics, int appCount) {
    // Must be the same size the constructor gives the panel, or the grid's cells would not line up
    // with the glass around them.
    const QSizeF size = panelSize(screenMetrics, appCount);
    GridMetrics::Input input;
    input.size = {size.width(), size.height()};
    // The panel floats inside the screen, so the margins kept for the screen's edges do not apply
    // in it.
    input.safeAreaTop = 0;
    input.dockInsets = {};
    input.columns = screenMetrics.columns();
    input.rows = rows(appCount, screenMetrics.columns());
    input.iconScale = screenMetrics.input.iconScale;
    input.bands = gridBands;
    return GridMetrics(input);
}

// Construction

FolderOverlay::FolderOverlay(const Uuid& folderID, const QString& name, const GridView::Services& services,
                             const GridMetrics& screenMetrics, int appCount, const QRectF& frame)
    : folderID_(folderID),
      grid_(new GridView(services, gridMetrics(screenMetrics, appCount), this)),
      root_(Layer::create()),
      panel_(GlassLayer::create()),
      panelContent_(Layer::create()),
      dim_(Layer::create()) {
    // Events come from the window's layer widget, for the overlay's layers; the widget itself
    // draws nothing and takes nothing directly.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);

    Transaction::Scope transaction;
    Transaction::setDisableActions(true);

    root_->setAnchorPoint({0, 0});
    root_->setFrame(frame);
    root_->setDelegate(this);

    dim_->setActions(fixedFrameActions());
    dim_->setAnchorPoint({0, 0});
    dim_->setBackgroundColor(withAlpha(Palette::folderDim.current(), dimOpacity));
    dim_->setFrame(QRectF(QPointF(0, 0), frame.size()));
    root_->addSublayer(dim_);

    // Centred on the main grid's icons. The main grid measures from its top; the panel is
    // placed as a bottom-up layout would round it, so both agree to the point.
    const QSizeF size = panelSize(screenMetrics, appCount);
    const Rect content = screenMetrics.contentRect;
    const double x = std::round(content.midX() - size.width() / 2);
    // Rounding from the bottom can differ by a point from rounding from the top. With a frame 900
    // high, a centre at 460 and a panel 401 high, this gives round(239.5) = 240 and y = 259, where
    // rounding y directly would give 260.
    const double fromBottom = std::round(frame.height() - content.midY() - size.height() / 2);
    const double y = frame.height() - fromBottom - size.height();
    panel_->setAnchorPoint({0, 0});
    panel_->setFrame(QRectF(QPointF(x, y), size));
    panel_->setCornerRadius(panelCornerRadius);
    panel_->setCornerCurve(Layer::CornerCurve::continuous);
    // The grid's other pages lie beside the panel: only the page in it shows.
    panel_->setMasksToBounds(true);
    root_->addSublayer(panel_);

    panelContent_->setAnchorPoint({0, 0});
    panelContent_->setFrame(QRectF(QPointF(0, 0), size));
    panel_->addSublayer(panelContent_);

    grid_->setShowsSearchField(false);
    grid_->setAllowsFolders(false);
    grid_->setTitle(name);
    grid_->rootLayer()->setFrame(QRectF(QPointF(0, 0), size));
    // Moves the grid's widget to where its layers are drawn, in whole points.
    grid_->move(static_cast<int>(x), static_cast<int>(y));
    panelContent_->addSublayer(grid_->rootLayer());

    // A dragged icon is carried above the panel, so it can leave it.
    const auto& dragHost = grid_->dragHost();
    dragHost->removeFromSuperlayer();
    // The host gets the panel's frame, so coordinates inside it stay those of the grid although it
    // now hangs beside the panel, free of the panel's mask.
    dragHost->setFrame(QRectF(QPointF(x, y), size));
    root_->addSublayer(dragHost);
}

FolderOverlay::~FolderOverlay() {
    // A window may delete the overlay as its child before the closing motion ends; whoever waits
    // on dismiss is still told.
    finishDismissal();
    // The layer is shared and may outlive this object, so it must not keep a pointer to it.
    root_->setDelegate(nullptr);
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    root_->removeFromSuperlayer();
}

void FolderOverlay::attach(QWidget& window, const std::shared_ptr<Layer>& content) {
    requireMainThread("FolderOverlay");
    window_ = &window;
    setParent(&window);
    if (content) {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        content->addSublayer(root_);
    }
    // Without a content layer, the root may already have a parent or stand alone; its own frame
    // then serves as the geometry.
    const QRectF inWindow =
        root_->superlayer() ? root_->superlayer()->convertRectTo(root_->frame(), nullptr) : root_->frame();
    setGeometry(inWindow.toAlignedRect());
    // Changing a widget's parent hides it, so it has to be shown again even if it was visible
    // before.
    show();
}

void FolderOverlay::setMainGrid(GridView* grid) {
    mainGrid_ = grid;
    // The filter sees the folder grid's events before the grid does. Installing it again for
    // another main grid does not double it, since Qt keeps a filter once per object.
    grid_->installEventFilter(this);
}

// Durations are divided by the speed, so 2 halves them; zero, negative or non-finite values would
// break that division and count as 1.
void FolderOverlay::setSpeed(double speed) { speed_ = std::isfinite(speed) && speed > 0 ? speed : 1; }

bool FolderOverlay::motionReduced() const {
    return reducesMotion ? reducesMotion() : DesktopSettings::shared().reducesMotion();
}

// The transform that lays the panel over the given rectangle, centre on centre. The identity means
// that the panel should not move at all, and present and playClosing then only fade. Without a
// usable rectangle the panel shrinks in place to 92% of its size.
QTransform FolderOverlay::transformTowards(const std::optional<QRectF>& rect) const {
    const QRectF panel = panel_->frame();
    if (!(panel.width() > 0) || motionReduced()) return {};
    QRectF target = rect && isFinite(*rect) ? *rect
                                            : panel.adjusted(0.04 * panel.width(), 0.04 * panel.height(),
                                                             -0.04 * panel.width(), -0.04 * panel.height());
    // One scale, taken from the widths, keeps the panel's proportions. A panel of 500 × 400 at
    // (100, 100) and a target of 100 × 100 at (300, 500) give s = 0.2, tx = 350 − 100 − 50 = 200
    // and ty = 550 − 100 − 40 = 410. The floor of 0.02 keeps an empty target from collapsing the
    // panel to nothing.
    const double s = std::max(target.width() / panel.width(), 0.02);
    const double tx = target.center().x() - panel.left() - panel.width() * s / 2;
    const double ty = target.center().y() - panel.top() - panel.height() * s / 2;
    // Scaled about the panel's top-left corner (its anchor), then moved.
    return QTransform(s, 0, 0, s, tx, ty);
}

// Presenting and closing

void FolderOverlay::present(const std::optional<QRectF>& from) {
    if (removed_) return;
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        // The layer's own opacity is set to its final value, which shows once the fade has been
        // removed.
        root_->setOpacity(1);
    }
    BasicAnimation fade("opacity");
    fade.fromValue = 0.0;
    fade.toValue = 1.0;
    fade.duration = presentFade / speed_;
    fade.timingFunction = TimingFunction::standard();
    root_->addAnimation(fade, fadeAnimationKey);

    const QTransform start = transformTowards(from);
    if (start.isIdentity()) {
        // playClosing leaves a shrink that holds its last frame. After a hide for a drag out it
        // would keep the panel small, so it has to go even when nothing grows.
        panel_->removeAnimation(panelAnimationKey);
        return;
    }
    BasicAnimation grow("transform");
    grow.fromValue = start;
    grow.toValue = QTransform();
    grow.duration = presentGrowth / speed_;
    grow.timingFunction = TimingFunction::cubic(0.2, 0.9, 0.25, 1.0);
    panel_->addAnimation(grow, panelAnimationKey);
}

// Plays the fade and the shrink but changes no closing state: dismiss and hideForDragOut decide
// what follows.
void FolderOverlay::playClosing(const std::optional<QRectF>& to) {
    const double duration = closeDuration / speed_;
    // Read before the opacity is set to 0, so closing in the middle of the opening fade starts
    // from what is on screen.
    const double shown = root_->presentation().opacity;
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        // Stays at 0 after the fade; beginRenaming also reads this as a sign that the overlay is
        // gone from view.
        root_->setOpacity(0);
    }
    BasicAnimation fade("opacity");
    fade.fromValue = shown;
    fade.toValue = 0.0;
    fade.duration = duration;
    fade.timingFunction = TimingFunction::standard();
    root_->addAnimation(fade, fadeAnimationKey);

    const QTransform end = transformTowards(to);
    if (end.isIdentity()) {
        panel_->removeAnimation(panelAnimationKey);
        return;
    }
    // The panel stays shrunk until the overlay is gone.
    BasicAnimation shrink("transform");
    shrink.fromValue = QTransform();
    shrink.toValue = end;
    shrink.duration = duration;
    shrink.timingFunction = TimingFunction::cubic(0.4, 0.0, 0.8, 0.6);
    shrink.fillMode = FillMode::forwards;
    shrink.removedOnCompletion = false;
    panel_->addAnimation(shrink, panelAnimationKey);
}

// Each request's completion is queued first, so it runs whichever way the overlay goes: at once
// when already removed, directly without animation, or at the end of a fade already under way. A
// request without animation cuts a running fade short, and the fade's own later call to remove
// then does nothing.
void FolderOverlay::dismiss(bool animated, const std::optional<QRectF>& to, std::function<void()> completion) {
    if (completion) completions_.push_back(std::move(completion));
    if (removed_) {
        finishDismissal();
        return;
    }
    commitRenaming();
    // The name's callbacks may have closed it meanwhile.
    if (removed_) {
        finishDismissal();
        return;
    }
    if (!animated) {
        remove();
        return;
    }
    // Already fading out: its end completes this request too.
    if (dismissing_) return;
    dismissing_ = true;
    QPointer<FolderOverlay> self(this);
    Transaction::Scope transaction;
    // Set on the transaction that encloses playClosing's animations, so remove follows their end.
    // The guarded pointer covers an overlay deleted before then.
    Transaction::setCompletion([self] {
        if (self) self->remove();
    });
    playClosing(to);
}

// Only makes the overlay invisible. It stays in its window with its grid, which may still be
// forwarding the drag, and dismissing_ stays false so that a later dismiss runs in full.
void FolderOverlay::hideForDragOut(const std::optional<QRectF>& to) {
    if (removed_) return;
    commitRenaming();
    if (removed_) return;
    playClosing(to);
}

void FolderOverlay::remove() {
    if (removed_) return;
    // A field taken out of its window commits first.
    commitRenaming();
    if (removed_) return;
    // Set before anything is detached, so a call that comes back in from the steps below returns
    // at the top.
    removed_ = true;
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        root_->removeFromSuperlayer();
    }
    // Mid-way through its window's own hiding the overlay is already invisible.
    if (isVisible()) hide();
    // Deletion waits for the event loop because this can run inside one of the overlay's own
    // handlers; the completions below still find the object alive.
    deleteLater();
    finishDismissal();
}

void FolderOverlay::finishDismissal() {
    // Each completion runs once, even when a completion dismisses again.
    while (!completions_.empty()) {
        auto completion = std::move(completions_.front());
        // Taken out of the list before it runs, so a nested call continues with the next one, in
        // the order the requests came.
        completions_.erase(completions_.begin());
        if (completion) completion();
    }
}

// Renaming

void FolderOverlay::commitRenaming() {
    // Every field over the folder's grid: the folder's name, and an app's being renamed in it.
    if (window_) RenameField::commitAll(*window_, grid_->rootLayer().get());
    // A name field committed by the line above has already cleared nameField_ in its onCommit;
    // this catches one that was not reached, as when there is no window.
    if (nameField_ && !nameField_->isFinished()) nameField_->commit();
}

void FolderOverlay::showTitle() { grid_->titleLayer()->setHidden(!grid_->title().has_value()); }

void FolderOverlay::beginRenaming() {
    if (isRenaming() || !grid_->title() || !window_) return;
    // Closing, or gone for a drag out: nothing to rename on.
    if (removed_ || dismissing_ || root_->opacity() <= 0) return;

    const auto& title = grid_->titleLayer();
    const Layer* titleSuper = title->superlayer();
    // Converted to the root layer of the folder's grid, because the field is attached to that
    // layer.
    const QRectF nameFrame =
        titleSuper ? titleSuper->convertRectTo(title->frame(), grid_->rootLayer().get()) : QRectF();
    const double maxWidth = std::max(grid_->metrics().input.size.width - nameFieldMargin, nameFieldMinimumWidth);

    auto* field = new RenameField(*grid_->title(), nameFontSize, nameFrame, maxWidth, RenameField::Surface::flat);
    const QPointer<FolderOverlay> self(this);
    field->onCommit = [self](const QString& text) {
        // The first end of the field clears nameField_, so a second commit or cancel does nothing.
        if (!self || !self->nameField_) return;
        // Cleared before onRename runs: that callback may dismiss the overlay, which commits open
        // fields again.
        self->nameField_ = nullptr;
        self->showTitle();
        if (self->onRename) self->onRename(text);
        // onRename may have deleted the overlay, so the pointer is tested once more.
        if (self && self->keyboardHome) self->keyboardHome();
    };
    field->onCancel = [self] {
        if (!self || !self->nameField_) return;
        self->nameField_ = nullptr;
        self->showTitle();
        if (self->keyboardHome) self->keyboardHome();
    };
    field->attach(*window_, grid_->rootLayer());
    // The field lies over the title, and the name would otherwise be drawn twice.
    title->setHidden(true);
    // Set before begin, since both callbacks ignore a field that nameField_ does not hold.
    nameField_ = field;
    field->begin(window_);
}

// Events

void FolderOverlay::mouseDown(QPointF point) {
    // The point is in the root layer's coordinates, like the panel's frame. A press beside the
    // panel only asks the owner to close; the overlay does not dismiss itself.
    if (panel_->frame().contains(point)) return;
    if (onClose) onClose();
}

bool FolderOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_ || !grid_->dragForwarding || !mainGrid_) return false;
    bool abandons = false;
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        abandons = true;
        break;
    case QEvent::MouseMove:
        // A move with no button held means that the release went elsewhere and the drag is over.
        abandons = static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
        break;
    default:
        break;
    }
    // The folder's grid ends a drag it forwards as a release; the main grid must not take that
    // for a drop.
    if (abandons) mainGrid_->abandonGesture();
    // The folder's grid still gets the event and ends its own drag, by now with the main grid's
    // gesture already abandoned.
    return false;
}

bool FolderOverlay::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // The position is read in the same window coordinates that attach converts to. A double
        // click's second press counts like a first one, and other buttons are swallowed without
        // closing.
        if (mouse.button() == Qt::LeftButton) mouseDown(root_->convertPointFrom(mouse.position(), nullptr));
        // Nothing beneath sees a press while the overlay is up.
        event->accept();
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

}  // namespace kestrane
