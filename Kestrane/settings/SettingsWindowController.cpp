#include "Kestrane/settings/SettingsWindowController.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/settings/SettingsTitles.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWindow>

#include <charconv>
#include <climits>
#include <cmath>

namespace kestrane {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A coordinate as stored: a finite number that fits an int.
std::optional<int> coordinate(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (value < double(INT_MIN) || value > double(INT_MAX)) return std::nullopt;
    return static_cast<int>(std::lround(value));
}

}  // namespace

// Window

SettingsWindow::SettingsWindow(SettingsWindowController& controller, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      controller_(controller) {
    //: Settings window title (not shown, read by VoiceOver).
    setWindowTitle(tr("Kestrane Settings"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // As a desktop's own preferences window closes. A shortcut being recorded, or an open
    // pop-up, takes these keys first.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &SettingsWindow::escape);
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void SettingsWindow::escape() {
    // The Launchpad key's recording waits for a key in the whole desktop: Escape ends it first.
    if (controller_.model().recordingKey()) {
        controller_.model().cancelRecording();
        return;
    }
    close();
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    controller_.windowMoved();
    controller_.windowFramed();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    controller_.windowClosed();
    QWidget::closeEvent(event);
}

void SettingsWindow::mousePressEvent(QMouseEvent* event) {
    // Dragging the background moves the window, as its title bar would; a click alone does not.
    if (event->button() == Qt::LeftButton) {
        drag_ = Drag{event->globalPosition(), pos(), false};
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SettingsWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_ || !(event->buttons() & Qt::LeftButton)) {
        drag_.reset();
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const QPointF moved = event->globalPosition() - drag_->pressedAt;
    if (!drag_->moving && moved.manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) return;
    // The window follows the pointer only while the button is held, from the point pressed.
    // (The window manager's own move, asked for on the press, went on after a click that was
    // over before the request arrived; asked for later, it starts where the pointer is then,
    // a few pixels short of the press.)
    drag_->moving = true;
    move(drag_->windowAt + moved.toPoint());
}

void SettingsWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) drag_.reset();
    QWidget::mouseReleaseEvent(event);
}

void SettingsWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) setWindowTitle(tr("Kestrane Settings"));
    QWidget::changeEvent(event);
}

// Controller

SettingsWindowController::SettingsWindowController(SettingsModel& model, Preferences& preferences,
                                                   UserDefaults defaults, QObject* parent)
    : QObject(parent), model_(model), preferences_(preferences), defaults_(std::move(defaults)) {}

SettingsWindowController::~SettingsWindowController() {
    if (watchingGestures_) {
        watchingGestures_ = false;
        if (const auto coordinator = model_.coordinator()) coordinator->endWatchingSystemGestures();
    }
    delete window_.data();
}

std::string SettingsWindowController::pointText(QPoint point) {
    return "{" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + "}";
}

std::optional<QPoint> SettingsWindowController::parsePoint(std::string_view text) {
    text = trimmed(text);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    const auto x = coordinate(text.substr(0, comma));
    const auto y = coordinate(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}

std::optional<QPoint> SettingsWindowController::placement(std::optional<QPoint> stored,
                                                          const std::vector<QRect>& availableScreens) {
    if (!stored) return std::nullopt;
    for (const QRect& area : availableScreens) {
        if (area.adjusted(-1, -1, 1, 1).contains(*stored)) return stored;
    }
    return std::nullopt;
}

void SettingsWindowController::show() {
    if (!window_) makeWindow();
    Log::info("settings: showing the " + std::string(rawValue(model_.selectedPane())) + " pane");
    model_.refresh();
    if (!watchingGestures_) {
        watchingGestures_ = true;
        if (const auto coordinator = model_.coordinator()) coordinator->beginWatchingSystemGestures();
    }
    fitToPane();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void SettingsWindowController::show(SettingsPane pane) {
    model_.setSelectedPane(pane);
    show();
}

void SettingsWindowController::makeWindow() {
    window_ = new SettingsWindow(*this);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    root_ = new SettingsRootView(model_, preferences_, window_);
    layout->addWidget(root_);
    model_.setDialogParent(window_);
    connect(root_, &SettingsRootView::heightChanged, this, &SettingsWindowController::fitToPane);
    place();
}

QRect SettingsWindowController::availableArea() const {
    QScreen* screen = nullptr;
    if (anchor_) screen = QGuiApplication::screenAt(*anchor_);
    if (!screen && window_) screen = window_->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
}

void SettingsWindowController::place() {
    std::optional<QPoint> stored;
    if (const auto text = defaults_.stringValue(topLeftKey)) stored = parsePoint(*text);
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->availableGeometry());
    const auto corner = placement(stored, areas);
    placing_ = true;
    root_->setAvailableHeight(availableArea().height());
    window_->setFixedSize(root_->width(), root_->height());
    if (corner) {
        // Before the first show, so that the window manager is told where (PPosition).
        window_->move(*corner);
    } else {
        const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                            : QRect(0, 0, root_->width(), root_->height());
        window_->move(area.center() - QPoint(root_->width() / 2, root_->height() / 2));
    }
    placing_ = false;
    anchor_ = window_->pos();
    storeAnchor();
}

void SettingsWindowController::fitToPane() {
    if (!window_ || !root_) return;
    const QRect area = availableArea();
    const int decoration = window_->frameGeometry().height() - window_->height();
    fittedDecoration_ = decoration;
    root_->blockSignals(true);
    root_->setAvailableHeight(area.height() - std::max(0, decoration));
    root_->blockSignals(false);
    placing_ = true;
    window_->setFixedSize(root_->width(), root_->height());
    if (anchor_) {
        QPoint corner = *anchor_;
        // A taller pane that would run off the bottom of the screen moves the window up while
        // it is shown; the corner the user chose stays what the window comes back to.
        const int frameHeight = root_->height() + std::max(0, decoration);
        if (corner.y() + frameHeight > area.bottom() + 1)
            corner.setY(std::max(area.top(), area.bottom() + 1 - frameHeight));
        shiftedTo_ = corner != *anchor_ ? std::optional<QPoint>(corner) : std::nullopt;
        if (corner != window_->pos()) window_->move(corner);
    }
    placing_ = false;
}

void SettingsWindowController::storeAnchor() {
    if (!anchor_) return;
    if (const auto error = defaults_.set(topLeftKey, PropertyList(pointText(*anchor_)))) {
        Log::error("settings: could not keep the window's place: " + error.message());
    }
}

void SettingsWindowController::windowMoved() {
    if (placing_ || !window_) return;
    const QPoint corner = window_->pos();
    if (anchor_ && *anchor_ == corner) return;
    // The window manager reports the shift made for a tall pane later: not the user's move.
    if (shiftedTo_ && *shiftedTo_ == corner) return;
    shiftedTo_.reset();
    anchor_ = corner;
    storeAnchor();
}

void SettingsWindowController::windowFramed() {
    // The window manager's frame is known only once the window is shown: a pane that seemed to
    // fit without it may not.
    if (!window_ || placing_) return;
    if (window_->frameGeometry().height() - window_->height() != fittedDecoration_) fitToPane();
}

void SettingsWindowController::windowClosed() {
    // A recording that never had its key ends with the window, whatever the key trigger does.
    model_.cancelRecording();
    if (!watchingGestures_) return;
    watchingGestures_ = false;
    if (const auto coordinator = model_.coordinator()) coordinator->endWatchingSystemGestures();
}

}  // namespace kestrane
