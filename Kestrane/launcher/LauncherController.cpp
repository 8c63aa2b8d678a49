#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/common/MainThread.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/StartupTrace.h"
#include "Kestrane/launcher/RenameField.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"
#include "desktop/DesktopSettings.h"
#include "foundation/SerialExecutor.h"
#include "workspace/DesktopPicture.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kestrane {

namespace {

// The shortest text that reads back as the same number, always with a fraction ("800.0").
std::string decimal(double value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "0.0";
    std::string text(buffer.data(), end);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Where the window lies in the screen's own coordinates: its frame less the screen's origin.
QRect underlayArea(const LauncherWindow& window, const QScreen& screen) {
    return window.frame().translated(-screen.geometry().topLeft());
}

}  // namespace

// Construction

LauncherController::LauncherController(const Services& services)
    : windowSystem_(services.windowSystem),
      mainQueue_(services.mainQueue),
      wallpaperExecutor_(services.wallpaperExecutor),
      reducesMotion_(services.reducesMotion ? services.reducesMotion
                                            : [] { return DesktopSettings::shared().reducesMotion(); }),
      gridServices_(services.grid),
      window_(std::make_unique<LauncherWindow>(services.windowSystem)),
      backdrop_(std::make_unique<BackdropView>()),
      wallpaper_(std::make_unique<WallpaperRenderer>(
          services.wallpaperExecutor, services.mainQueue,
          services.reportedPicture ? services.reportedPicture : WallpaperRenderer::ReportedPicture(desktopPicture),
          services.wallpaperStore, services.wallpaperCache)) {
    requireMainThread("LauncherController");
    const QScreen* screen = LauncherGeometry::screenUnderPointer();
    const ScreenFrames first = LauncherGeometry::frames(screen);

    grid_ = new GridView(services.grid, GridMetrics(LauncherGeometry::metricsInput(first, false, gridShape, iconScale)),
                         window_.get());
    grid_->show();
    underlay_ = Layer::create();
    underlay_->setHidden(true);
    window_->contentLayer()->addSublayer(underlay_);
    window_->contentLayer()->addSublayer(backdrop_->layer());
    window_->contentLayer()->addSublayer(grid_->rootLayer());
    window_->onDevicePixelRatioChange = [this](double) { grid_->backingPropertiesChanged(); };
    window_->setFrame(first.frame);
    layoutContent();

    transition_ = std::make_unique<TransitionController>(backdrop_->layer(),
                                                         std::vector{grid_->contentLayer(), grid_->dragContentLayer()},
                                                         grid_->glass().transitionFollowers());
    transition_->setBackdropCompanions({window_->shadowLayer(), window_->rimLayer()});
    applyWindowStyle();

    backdrop_->onPreparedStale = [this] { prepareWallpaper(); };
    window_->onClose = [this] { hide(true); };
    window_->onResignKey = [this] { windowDidResignKey(); };
    window_->onFramePainted = [this] {
        if (!firstFrameRequested_) return;
        const double elapsed = MediaClock::now() - *std::exchange(firstFrameRequested_, std::nullopt);
        Log::info(firstFrameMessage(elapsed * 1000));
        StartupTrace::finish("first frame painted");
        firstFrameDone();
        if (onFirstFramePainted) onFirstFramePainted();
    };
    grid_->onBackgroundClick = [this] { hide(true); };
    grid_->onSearchFieldClick = [this] { focusSearch(); };
    grid_->onActivate = [this](const AppRecord& record) {
        if (onActivate) onActivate(record);
    };

    searchIndexExecutor_ =
        services.searchIndexExecutor ? services.searchIndexExecutor : std::make_shared<SerialExecutor>("search-index");
    searchExecutor_ = services.searchExecutor ? services.searchExecutor : std::make_shared<SerialExecutor>("search");
    input_ = std::make_unique<InputController>(*grid_, InputController::Services{.mainQueue = services.mainQueue,
                                                                                 .indexer = searchIndexExecutor_,
                                                                                 .searcher = searchExecutor_,
                                                                                 .clock = SystemClock::shared(),
                                                                                 .japaneseReadings = std::nullopt});
    KeyInputView& keys = input_->keyInput();
    keys.setParent(window_.get());
    keys.show();
    window_->setKeyInput(&keys);
    keys.accessibilityFieldFrame = [grid = QPointer<GridView>(grid_)]() -> QRectF {
        if (!grid) return {};
        const auto& field = grid->searchField();
        const QRectF frame = grid->rootLayer()->convertRectFrom(field->bounds(), field.get());
        const auto topLeft = grid->toScreen(frame.topLeft());
        return topLeft ? QRectF(*topLeft, frame.size()) : QRectF();
    };
    input_->onDismiss = [this] { hide(true); };
    input_->onActivate = [this](const AppRecord& record) {
        if (onActivate) onActivate(record);
    };

    observeScreens();
    refreshWallpaper(screen);
    windowSystem_.onWorkspaceChanged = [self = QPointer<LauncherController>(this)] {
        if (self) self->refreshWallpaper(self->presentationScreen());
    };
}

LauncherController::~LauncherController() {
    lifetime_.end();
    // The window goes last: nothing it reports while it goes may reach the parts already gone.
    window_->onClose = nullptr;
    window_->onResignKey = nullptr;
    window_->onFramePainted = nullptr;
    window_->onDevicePixelRatioChange = nullptr;
    backdrop_->onPreparedStale = nullptr;
    windowSystem_.onWorkspaceChanged = nullptr;
    windowSystem_.cancelKeyboard();
}

void LauncherController::focusKeyInput() {
    requireMainThread("LauncherController");
    if (keepsKeyboard()) takeKeyboard();
}

// Showing and hiding

std::string LauncherController::firstFrameMessage(double milliseconds) {
    std::array<char, 64> buffer{};
    const double value = std::isfinite(milliseconds) ? milliseconds : 0;
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 1);
    const std::string number = error == std::errc() ? std::string(buffer.data(), end) : "0.0";
    return "present: first frame committed in " + number + " ms";
}

std::string LauncherController::sizeText(double width, double height) {
    return "(" + decimal(width) + ", " + decimal(height) + ")";
}

void LauncherController::show() {
    requireMainThread("LauncherController");
    const double t0 = MediaClock::now();
    switch (phase_) {
    case Phase::hidden: {
        // An alert that runs on its own stays in front; covering it would leave the user stuck.
        if (sheets_.modalAlert() && sheets_.modalAlert()->isVisible()) {
            sheets_.modalAlert()->raise();
            sheets_.modalAlert()->activateWindow();
            return;
        }
        if (!prepareForPresentation(true)) return;
        phase_ = Phase::opening;
        transition_->animate(1, std::nullopt, [self = QPointer<LauncherController>(this)](bool finished) {
            if (self) self->openCompletion(finished);
        });
        takeKeyboard(true);
        // Logged once the first frame is really painted: at once when the window can be painted
        // now, else when the window system has mapped it.
        firstFrameRequested_ = std::exchange(wholeRequestedAt_, std::nullopt).value_or(t0);
        window_->presentFrameNow();
        break;
    }
    case Phase::closing: {
        // Closing after a launch or a loss of focus let another window take the keyboard:
        // that window is now the one to hand it back to.
        const auto active = windowSystem_.activeWindow();
        if (active != 0 && !windowSystem_.isOwnWindow(active)) previousApp_ = active;
        phase_ = Phase::opening;
        beginPresentation();
        transition_->animate(1, std::nullopt, [self = QPointer<LauncherController>(this)](bool finished) {
            if (self) self->openCompletion(finished);
        });
        takeKeyboard(true);
        sheets_.settleAlerts();
        break;
    }
    case Phase::opening:
    case Phase::open:
    case Phase::interactive:
        break;
    }
}

void LauncherController::hide(bool restoreFocus) {
    requireMainThread("LauncherController");
    if (phase_ == Phase::hidden || phase_ == Phase::closing) return;
    // Closing first: the rename's commit asks for the keyboard back, which a launcher on its way
    // out must not take from the window the user is switching to.
    phase_ = Phase::closing;
    // A rename left open would go on in a hidden window and be lost.
    RenameField::commitAll(*window_);
    // A closing launcher asks for the keyboard no longer, and lets go of keys it held.
    if (keyboardPending_) {
        windowSystem_.cancelKeyboard();
        keyboardPending_ = false;
    }
    // Nothing is left on a window about to be hidden.
    sheets_.endSheets();
    transition_->animate(0, std::nullopt, [self = QPointer<LauncherController>(this), restoreFocus](bool finished) {
        if (self) self->closeCompletion(finished, restoreFocus);
    });
}

void LauncherController::openCompletion(bool finished) {
    if (!finished || phase_ != Phase::opening) return;
    phase_ = Phase::open;
    // The corners are rounded: the shadow follows the window as it now shows.
    if (windowed_) window_->invalidateShadow();
    // The field has come to rest: candidate windows of input methods open at its caret.
    input_->keyInput().updateCaret();
}

void LauncherController::closeCompletion(bool finished, bool restoreFocus) {
    if (!finished || phase_ != Phase::closing) return;
    finishHiding(restoreFocus);
}

void LauncherController::finishHiding(bool restoreFocus) {
    // Asked before the window goes: once it is unmapped the window manager focuses another.
    const bool frontmost = isFrontmost();
    // Also after a pinch that closed it.
    RenameField::commitAll(*window_);
    windowSystem_.cancelKeyboard();
    keyboardPending_ = false;
    // Before the window goes: hiding it makes the input method commit what is being composed,
    // which would come back at the next opening.
    input_->reset();
    input_->keyInput().setShown(false);
    window_->hide();
    {
        // The screen beneath is taken again at the next opening, into the memory let go here.
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        underlay_->setContents(QImage());
        underlay_->setHidden(true);
    }
    firstFrameRequested_.reset();
    phase_ = Phase::hidden;
    firstFrameDone();
    if (onHidden) onHidden();
    if (restoreFocus && frontmost) {
        const auto previous = previousApp_;
        if (previous != 0 && windowSystem_.exists(previous)) {
            windowSystem_.activate(previous, window_->windowHandle(), [previous](bool active) {
                if (!active)
                    Log::notice("present: the window manager did not give the keyboard back to window " +
                                std::to_string(previous));
            });
        }
        // Without one the window manager gives the keyboard to what lay beneath.
    }
    previousApp_ = 0;
    sheets_.settleAlerts();
}

void LauncherController::beginInteractive(bool takingKeyboard) {
    requireMainThread("LauncherController");
    const bool fromHidden = phase_ == Phase::hidden;
    if (fromHidden && !prepareForPresentation(takingKeyboard)) return;
    phase_ = Phase::interactive;
    transition_->jump(transition_->presentationProgress());
    if (fromHidden && takingKeyboard) takeKeyboard(true);
}

void LauncherController::updateInteractive(double progress) {
    requireMainThread("LauncherController");
    if (phase_ != Phase::interactive || !std::isfinite(progress)) return;
    transition_->jump(std::clamp(progress, 0.0, 1.0));
}

void LauncherController::endInteractive(double velocity) {
    requireMainThread("LauncherController");
    if (phase_ != Phase::interactive) return;
    const double v = std::isfinite(velocity) ? std::clamp(velocity, -TransitionController::maximumVelocity,
                                                          TransitionController::maximumVelocity)
                                             : 0.0;
    const double threshold = std::isfinite(releaseVelocityThreshold) ? releaseVelocityThreshold : 0.8;
    const bool opens = std::abs(v) >= threshold ? v > 0 : transition_->progress() >= 0.5;
    if (opens) {
        phase_ = Phase::opening;
        // Qt's idea of which window is active may be that of an earlier presentation: only a
        // keyboard that arrived in this one counts.
        const QWindow* handle = window_->windowHandle();
        if (!keyboardPending_ && !(keyboardArrived_ && handle != nullptr && handle->isActive())) takeKeyboard(true);
        transition_->animate(1, v, [self = QPointer<LauncherController>(this)](bool finished) {
            if (self) self->openCompletion(finished);
        });
        sheets_.settleAlerts();
    } else {
        phase_ = Phase::closing;
        transition_->animate(0, v, [self = QPointer<LauncherController>(this)](bool finished) {
            if (self) self->closeCompletion(finished, true);
        });
    }
}

void LauncherController::windowDidResignKey() {
    requireMainThread("LauncherController");
    if (presentingAlert()) return;
    if (focusLossIsStale()) return;
    if (!dismissesOnFocusLoss()) return;
    if (keepsKeyboard()) hide(false);
}

// Preparation and the keyboard

void LauncherController::layOutFor(const QScreen* screen) {
    const bool composited = windowSystem_.hasCompositor();
    window_->setComposited(composited);
    backdrop_->setLiveBlurTranslucent(composited);
    const QRect frame = LauncherGeometry::windowFrame(LauncherGeometry::frames(screen), windowed_);
    if (window_->frame() != frame) {
        window_->setFrame(frame);
        layoutContent();
    }
    alignBackdrop(screen);
    grid_->setMetrics(metrics(screen));
}

void LauncherController::captureUnderlay(const QScreen* screen) {
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    QImage picture;
    if (!window_->isComposited() && screen != nullptr) {
        picture = windowSystem_.grabScreen(*screen, underlayArea(*window_, *screen));
    }
    // A grab asked for ahead is used or dropped by the window system now.
    preparedGrab_.reset();
    underlay_->setContents(picture);
    underlay_->setHidden(picture.isNull());
}

void LauncherController::showWhenWhole(std::function<bool()> contentReady, double limit) {
    requireMainThread("LauncherController");
    const QScreen* screen = presentationScreen();
    if (phase_ != Phase::hidden || screen == nullptr || (sheets_.modalAlert() && sheets_.modalAlert()->isVisible())) {
        show();
        return;
    }
    wholeRequestedAt_ = MediaClock::now();
    wholeDeadline_ = *wholeRequestedAt_ + (std::isfinite(limit) ? std::max(limit, 0.0) : wholeLimit);
    wholeContentReady_ = std::move(contentReady);
    // The first page's icons and titles before anything else's, and the search index after them.
    grid_->setLoadsCurrentPageOnly(true);
    input_->holdIndexing(true);
    // Laid out for the screen while still unmapped, so that the page's icons and titles load
    // before anything shows.
    layOutFor(screen);
    if (opensOnFirstPage) grid_->settle(0, 0, false);
    // The screen beneath, as the user asked for the launcher, is taken while the page loads,
    // and the window's backing store made ready.
    if (!window_->isComposited()) prepareGrab(*screen);
    window_->prepareBackingStore();
    if (wholeTimer_ == nullptr) {
        // Looked at often: the first frame follows the page's last icon by up to this interval.
        wholeTimer_ = new QTimer(this);
        wholeTimer_->setInterval(2);
        wholeTimer_->setTimerType(Qt::PreciseTimer);
        connect(wholeTimer_, &QTimer::timeout, this, [this] { checkWhole(); });
    }
    wholeTimer_->start();
    checkWhole();
}

void LauncherController::prepareToShow() {
    requireMainThread("LauncherController");
    const QScreen* screen = presentationScreen();
    if (phase_ != Phase::hidden || screen == nullptr) return;
    if (!windowSystem_.hasCompositor()) prepareGrab(*screen);
}

void LauncherController::firstFrameDone() {
    if (wholeRequestedAt_ || firstFrameRequested_) return;
    grid_->setLoadsCurrentPageOnly(false);
    input_->holdIndexing(false);
}

void LauncherController::prepareGrab(const QScreen& screen) {
    const QRect area = underlayArea(*window_, screen);
    if (preparedGrab_ == area) return;
    preparedGrab_ = area;
    windowSystem_.prepareGrab(screen, area);
}

void LauncherController::checkWhole() {
    if (!wholeRequestedAt_ || phase_ != Phase::hidden) {
        // Shown another way meanwhile (a second start, a pinch): nothing left to wait for.
        if (phase_ != Phase::hidden) wholeRequestedAt_.reset();
        firstFrameDone();
        if (wholeTimer_ != nullptr) wholeTimer_->stop();
        return;
    }
    const bool whole =
        (!wholeContentReady_ || wholeContentReady_()) && wallpaperAnswered_ && grid_->isCurrentPageWhole();
    const double now = MediaClock::now();
    if (!whole && now < wholeDeadline_) return;
    wholeTimer_->stop();
    wholeContentReady_ = nullptr;
    StartupTrace::mark("first page whole");
    if (!whole) {
        Log::notice("present: showing before the first page was whole, after " +
                    decimal((now - *wholeRequestedAt_) * 1000) + " ms");
    }
    show();
}

bool LauncherController::prepareForPresentation(bool takingKeyboard) {
    const QScreen* screen = presentationScreen();
    if (screen == nullptr) return false;

    const auto active = windowSystem_.activeWindow();
    previousApp_ = active != 0 && !windowSystem_.isOwnWindow(active) ? active : 0;

    layOutFor(screen);
    if (opensOnFirstPage) grid_->settle(0, 0, false);
    refreshWallpaper(screen);
    StartupTrace::mark("grabbing the screen beneath");
    captureUnderlay(screen);
    StartupTrace::mark("screen beneath grabbed");
    transition_->curve = reducesMotion_ && reducesMotion_() ? TransitionCurve::reducedMotion : TransitionCurve{};
    transition_->jump(0);
    // Mapped without focus, whatever the last presentation asked of the window manager.
    if (QWindow* handle = window_->windowHandle()) windowSystem_.configureLauncher(*handle);
    applyStates();
    updateBlurBehind();

    beginPresentation();
    input_->keyInput().setShown(true);
    window_->show();
    window_->raise();
    // The caller asks for the keyboard once the phase says the launcher is shown.
    if (takingKeyboard) input_->keyInput().setFocus(Qt::OtherFocusReason);
    return true;
}

void LauncherController::beginPresentation() { keyboardArrived_ = false; }

bool LauncherController::focusLossIsStale() const {
    // The window manager and our own grab move the focus about while the keyboard is on its way;
    // a presentation that never had the keyboard can only hear of an earlier one's loss.
    return keyboardPending_ || !keyboardArrived_;
}

void LauncherController::takeKeyboard(bool evenIfActive) {
    // A closing or hidden launcher never takes the keyboard from where the user went.
    if (phase_ == Phase::closing || phase_ == Phase::hidden) return;
    input_->keyInput().setFocus(Qt::OtherFocusReason);
    input_->keyInput().updateCaret();
    QWindow* handle = window_->windowHandle();
    if (handle == nullptr) return;
    // Already ours, while shown for a while: nothing to ask for. Right after a show the window
    // manager's and Qt's activation may still be those of the last presentation.
    if (!evenIfActive && keyboardArrived_ && !keyboardPending_ &&
        windowSystem_.activeWindow() == static_cast<WindowSystem::WindowID>(window_->winId()) && handle->isActive())
        return;
    keyboardPending_ = true;
    const auto time = std::exchange(userEventTime_, std::nullopt);
    windowSystem_.takeKeyboard(*handle, time,
                               [self = QPointer<LauncherController>(this)](WindowSystem::KeyboardResult result) {
                                   if (!self) return;
                                   self->keyboardPending_ = false;
                                   switch (result) {
                                   case WindowSystem::KeyboardResult::arrived:
                                       self->keyboardArrived_ = true;
                                       break;
                                   case WindowSystem::KeyboardResult::taken:
                                       self->keyboardArrived_ = true;
                                       Log::notice(
                                           "present: the window manager did not give the launcher the "
                                           "keyboard; it took the focus itself");
                                       break;
                                   case WindowSystem::KeyboardResult::unavailable:
                                       Log::error("present: the launcher could not take the keyboard");
                                       break;
                                   }
                               });
}

void LauncherController::focusSearch() {
    requireMainThread("LauncherController");
    const QWindow* handle = window_->windowHandle();
    if (!(handle != nullptr && handle->isActive() && input_->keyInput().hasFocus())) takeKeyboard();
    input_->focusSearch();
}

// Window modes

void LauncherController::setWindowed(bool windowed) {
    requireMainThread("LauncherController");
    if (windowed == windowed_) return;
    windowed_ = windowed;
    applyWindowStyle();
    if (phase_ == Phase::hidden) return;
    const QScreen* screen = windowScreen();
    if (screen == nullptr) screen = LauncherGeometry::screenUnderPointer();
    if (screen == nullptr) return;
    applyStates();
    window_->setFrame(LauncherGeometry::windowFrame(LauncherGeometry::frames(screen), windowed_));
    layoutContent();
    alignBackdrop(screen);
    grid_->setMetrics(metrics(screen));
    updateBlurBehind();
    window_->invalidateShadow();
    window_->update();
    input_->keyInput().updateCaret();
}

void LauncherController::applyWindowStyle() {
    window_->setRounded(windowed_);
    layoutContent();
}

void LauncherController::applyStates() {
    if (QWindow* handle = window_->windowHandle())
        windowSystem_.setLauncherStates(*handle, {.above = !allowsWindowsAbove_, .fullScreen = !windowed_});
}

void LauncherController::setAllowsWindowsAbove(bool allows) {
    requireMainThread("LauncherController");
    allowsWindowsAbove_ = allows;
    applyStates();
}

void LauncherController::layoutContent() {
    const QRect frame = window_->frame();
    const QRectF bounds(0, 0, frame.width(), frame.height());
    backdrop_->setFrame(bounds);
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    underlay_->setFrame(bounds);
    grid_->rootLayer()->setPosition({0, 0});
    const int margin = window_->hasShadow() ? LauncherWindow::shadowMargin : 0;
    grid_->move(margin, margin);
}

void LauncherController::updateBlurBehind() {
    QWindow* handle = window_->windowHandle();
    if (handle == nullptr) return;
    if (backdrop_->showsWallpaper() || !window_->isComposited()) {
        windowSystem_.setBlurBehind(*handle, std::nullopt);
        return;
    }
    if (!windowed_) {
        windowSystem_.setBlurBehind(*handle, QRect());
        return;
    }
    const double ratio = window_->devicePixelRatioF();
    const int margin = window_->hasShadow() ? LauncherWindow::shadowMargin : 0;
    const QRect frame = window_->frame();
    windowSystem_.setBlurBehind(
        *handle,
        QRect(LauncherGeometry::rounded(margin * ratio), LauncherGeometry::rounded(margin * ratio),
              LauncherGeometry::rounded(frame.width() * ratio), LauncherGeometry::rounded(frame.height() * ratio)));
}

const QScreen* LauncherController::windowScreen() const { return window_->isVisible() ? window_->screen() : nullptr; }

// Screens and metrics

QScreen* LauncherController::presentationScreen() const {
    if (display == LauncherDisplay::main) {
        const auto screens = QGuiApplication::screens();
        if (!screens.isEmpty()) return screens.first();
    }
    return LauncherGeometry::screenUnderPointer();
}

GridMetrics LauncherController::metrics(const QScreen* screen) const {
    return GridMetrics(
        LauncherGeometry::metricsInput(LauncherGeometry::frames(screen), windowed_, gridShape, iconScale));
}

void LauncherController::observeScreens() {
    const auto changed = [self = QPointer<LauncherController>(this)] {
        // Qt tells each part of one change apart; they make one re-lay.
        if (!self || self->screensChangePending_) return;
        self->screensChangePending_ = true;
        QTimer::singleShot(0, self.data(), [self] {
            if (!self) return;
            self->screensChangePending_ = false;
            self->screenParametersChanged();
        });
    };
    auto* app = qGuiApp;
    QObject::connect(app, &QGuiApplication::screenAdded, this, [this, changed](QScreen* screen) {
        watchScreen(screen);
        changed();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, this, changed);
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, this, changed);
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
}

void LauncherController::watchScreen(QScreen* screen) {
    const auto changed = [self = QPointer<LauncherController>(this)] {
        if (!self || self->screensChangePending_) return;
        self->screensChangePending_ = true;
        QTimer::singleShot(0, self.data(), [self] {
            if (!self) return;
            self->screensChangePending_ = false;
            self->screenParametersChanged();
        });
    };
    QObject::connect(screen, &QScreen::geometryChanged, this, changed);
    QObject::connect(screen, &QScreen::availableGeometryChanged, this, changed);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, this, changed);
}

void LauncherController::screenParametersChanged() {
    if (phase_ == Phase::hidden) return;
    const QScreen* screen = windowScreen();
    if (screen == nullptr) screen = LauncherGeometry::screenUnderPointer();
    // A gap between two monitors: the next change lays it out.
    if (screen == nullptr) return;
    const QRect frame = LauncherGeometry::windowFrame(LauncherGeometry::frames(screen), windowed_);
    if (window_->frame() != frame) {
        window_->setFrame(frame);
        layoutContent();
        window_->update();
    }
    alignBackdrop(screen);
    const int before = grid_->metrics().capacity();
    grid_->setMetrics(metrics(screen));
    if (grid_->metrics().capacity() != before && onMetricsChanged) onMetricsChanged();
    input_->keyInput().updateCaret();
    const QRect screenFrame = screen->geometry();
    Log::info("screen: parameters changed while open; re-laid for " +
              sizeText(screenFrame.width(), screenFrame.height()));
}

// The desktop picture

std::optional<std::filesystem::path> LauncherController::desktopPicture() {
    return DesktopPicture::current(DesktopPicture::Environment::current(),
                                   [](const std::filesystem::path& file) { return Wallpaper::isImage(file); });
}

void LauncherController::setBackgroundBlur(double strength) {
    requireMainThread("LauncherController");
    const double value = std::isfinite(strength) ? std::clamp(strength, 0.0, 1.0) : 1.0;
    if (value == backgroundBlur_) return;
    backgroundBlur_ = value;
    const QScreen* screen = windowScreen();
    refreshWallpaper(screen != nullptr ? screen : presentationScreen());
}

void LauncherController::refreshWallpaper(const QScreen* screen) {
    requireMainThread("LauncherController");
    const ScreenFrames frame = LauncherGeometry::frames(screen);
    const double scale = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    const int pixels = LauncherGeometry::rounded(std::max(frame.frame.width(), frame.frame.height()) * scale);
    const std::uint64_t number = ++wallpaperRequest_;
    wallpaper_->image(backgroundBlur_, pixels,
                      [self = QPointer<LauncherController>(this), number,
                       target = QPointer<QScreen>(const_cast<QScreen*>(screen))](WallpaperRenderer::Result result) {
                          if (self) self->applyWallpaper(number, target, result);
                      });
}

void LauncherController::applyWallpaper(std::uint64_t number, const QScreen* screen,
                                        const WallpaperRenderer::Result& result) {
    // Only the newest refresh counts.
    if (number != wallpaperRequest_) return;
    // Rendered for another screen than the one the launcher now shows on: render for that one.
    const QScreen* shownOn = phase_ != Phase::hidden ? windowScreen() : nullptr;
    if (shownOn != nullptr && screen != nullptr && shownOn != screen) {
        wallpaperDropped_ = true;
        refreshWallpaper(shownOn);
        return;
    }
    wallpaperAnswered_ = true;
    StartupTrace::mark("desktop picture answered");
    if (!result.changed && !wallpaperDropped_) return;
    wallpaperDropped_ = false;
    backdrop_->setWallpaper(result.image, phase_ != Phase::hidden);
    updateBlurBehind();
    prepareWallpaper();
    Log::info(result.image ? "backdrop: blurred desktop picture ready"
                           : "backdrop: no desktop picture found, using the live blur");
}

void LauncherController::alignBackdrop(const QScreen* screen) {
    requireMainThread("LauncherController");
    std::optional<QRectF> rect;
    if (windowed_) {
        const QRect screenFrame = LauncherGeometry::frames(screen).frame;
        const QRect frame = window_->frame();
        rect =
            QRectF(screenFrame.x() - frame.x(), screenFrame.y() - frame.y(), screenFrame.width(), screenFrame.height());
    }
    if (screen != nullptr) backdrop_->setBackingScale(screen->devicePixelRatio());
    backdrop_->setWallpaperRect(rect);
    prepareWallpaper();
}

void LauncherController::prepareWallpaper() {
    if (!backdrop_->showsWallpaper() || backdrop_->isPrepared()) return;
    const QImage source = backdrop_->wallpaper();
    const QSize pixels = backdrop_->wallpaperPixels();
    if (source.isNull() || pixels.isEmpty()) return;
    const double dim = backdrop_->dimOpacity();
    const std::uint64_t number = ++prepareRequest_;
    // Only the newest request, and only while the controller exists. The preparation itself
    // reaches nothing of the controller, so its end never waits for one.
    auto finish = lifetime_.guardCallback([this, source, dim, number](const QImage& prepared) {
        if (number != prepareRequest_) return;
        backdrop_->setPreparedWallpaper(source, prepared, dim);
    });
    wallpaperExecutor_->post([source, pixels, dim, finish = std::move(finish), &main = mainQueue_] {
        QImage prepared = BackdropView::prepare(source, pixels, dim);
        main.post([finish, prepared = std::move(prepared)] { finish(prepared); });
    });
}

}  // namespace kestrane
