#pragma once

#include "Kestrane/common/LauncherDisplay.h"
#include "Kestrane/grid/GridView.h"
#include "Kestrane/launcher/BackdropView.h"
#include "Kestrane/launcher/InputController.h"
#include "Kestrane/launcher/LauncherGeometry.h"
#include "Kestrane/launcher/LauncherWindow.h"
#include "Kestrane/launcher/SheetPresenter.h"
#include "Kestrane/launcher/TransitionController.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/geometry/GridMetrics.h"
#include "KestraneCore/wallpaper/WallpaperRenderer.h"
#include "foundation/Lifetime.h"
#include "windowing/WindowSystem.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMessageBox;
class QScreen;

namespace kestrane {

// The one object behind the launcher on screen: every way of opening or closing it ends here.
// It owns the window, the backdrop, the main grid, the wallpaper renderer and the transition,
// keeps the phase, chooses the screen and lays everything out for it, takes the keyboard and
// hands it back to the window that had it, and shows alerts and sheets over the launcher.
//
// Discrete triggers toggle by `phase()` (opening or open: `hide(true)`; interactive: nothing;
// hidden or closing: `show()`); the pinch drives the three interactive operations.
// Main thread only; every entry point checks it.
class LauncherController final : public QObject {
public:
    enum class Phase { hidden, opening, open, closing, interactive };
    // On its way in, in, or following a gesture.
    static bool isShowing(Phase phase) {
        return phase == Phase::opening || phase == Phase::open || phase == Phase::interactive;
    }

    using GridShape = LauncherGeometry::GridShape;

    // What the controller works with; all of it outlives the controller.
    struct Services {
        GridView::Services grid;
        WindowSystem& windowSystem;
        // Where the renderer's answers come back (the main thread).
        MainQueue& mainQueue;
        // The renderer's own serial executor.
        std::shared_ptr<Executor> wallpaperExecutor;
        // The desktop's own picture setting, asked on the renderer's executor before each
        // rendering (null: `desktopPicture`).
        WallpaperRenderer::ReportedPicture reportedPicture;
        std::filesystem::path wallpaperStore = Wallpaper::defaultStore();
        // Where the blurred picture is kept for the next start (empty: nowhere).
        std::filesystem::path wallpaperCache;
        // The desktop's setting to reduce motion, read before each presentation (null: the
        // desktop's own, `DesktopSettings::shared()`).
        std::function<bool()> reducesMotion;
        // Where the search index is built and where searches run (null: threads of the
        // launcher's own).
        std::shared_ptr<Executor> searchIndexExecutor = nullptr;
        std::shared_ptr<Executor> searchExecutor = nullptr;
    };

    using ScreenFrames = LauncherGeometry::ScreenFrames;

    explicit LauncherController(const Services& services);
    ~LauncherController() override;
    LauncherController(const LauncherController&) = delete;
    LauncherController& operator=(const LauncherController&) = delete;

    // Phases, showing and hiding

    Phase phase() const { return phase_; }

    // Opens with the timed animation and takes the keyboard. From hidden: prepares the
    // presentation and logs the time to the first painted frame; from closing: reverses from
    // what is on screen and takes the keyboard back. Nothing while opening, open or interactive,
    // nor without a screen.
    void show();
    // Shows as `show` does once the first frame can be whole: the grid is laid out for the
    // screen first, and the window maps when `contentReady` says the grid has its pages, the
    // desktop picture has been answered (a picture, or none and the live blur) and the page shown
    // has its titles and icons (placeholders only for icons the cache lacks); after `limit`
    // seconds at the latest. The first-frame log line counts from this call. A show or an
    // interactive start meanwhile takes over.
    void showWhenWhole(std::function<bool()> contentReady, double limit = wholeLimit);
    static constexpr double wholeLimit = 2.0;
    // Before a `showWhenWhole` to come, while the rest of the start goes on: asks for the screen
    // beneath already (the window system takes megabytes of it meanwhile). That show asks again
    // only for another area.
    void prepareToShow();
    // Looks again at what a waiting show waits for (its timer does, every few milliseconds).
    void checkWhole();
    bool waitsForWholeFrame() const { return wholeRequestedAt_.has_value(); }
    // Closes with the timed animation; once closed, the window is hidden and, with
    // `restoreFocus`, the keyboard goes back to the window that had it before. Nothing while
    // hidden or closing. Renames still open are committed and sheets still up are ended with
    // their cancel response first.
    void hide(bool restoreFocus);
    // Hands the progress to a gesture; from hidden it first prepares the presentation, taking
    // the keyboard only if asked.
    void beginInteractive(bool takingKeyboard);
    // Sets the progress at once (clamped to 0...1; not finite: ignored); only while interactive.
    void updateInteractive(double progress);
    // Lets go (progress per second, positive towards open; not finite: 0): opens when at least
    // `releaseVelocityThreshold` fast towards open, or slower and at least half open; else closes
    // with focus restore. Only while interactive.
    void endInteractive(double velocity);
    // The window stopped having the keyboard: closes without focus restore, unless a sheet or
    // alert is up, the launcher is still asking for the keyboard, or focus-loss dismissal is off.
    void windowDidResignKey();
    // A loss of the keyboard heard now belongs to no focus this presentation had: the keyboard is
    // still on its way, or never arrived since the launcher was shown (a reopen right after a
    // close hears the close's loss late). The application's deactivation is judged the same way.
    bool focusLossIsStale() const;

    // A show from hidden whose first frame is not yet painted (its log line is still due).
    bool firstFramePending() const { return firstFrameRequested_.has_value(); }

    // The progress on screen, for a pinch that resumes from it.
    double presentationProgress() const { return transition_->presentationProgress(); }
    // The one animation speed factor of the app (within 0.25...4 where used).
    double animationSpeed() const { return transition_->timing.effectiveSpeed(); }
    void setAnimationSpeed(double speed) { transition_->timing.speed = speed; }

    // Callback slots, set by the owner

    std::function<void(const AppRecord&)> onActivate;
    // Every time the launcher has become hidden: after the window is hidden, before the
    // keyboard is handed back.
    std::function<void()> onHidden;
    // A change of the screens while open changed the grid's capacity.
    std::function<void()> onMetricsChanged;
    // The first frame of a show from hidden was painted (after its log line).
    std::function<void()> onFirstFramePainted;

    // While the launcher is shown: the window takes the keyboard and the key input view becomes
    // its first responder (after an overlay or a rename field had it).
    void focusKeyInput();
    // The view that takes the typed keys: the window's first responder whenever the launcher
    // takes the keyboard.
    KeyInputView* keyInput() const { return &input_->keyInput(); }

    // Settings, written by the owner

    GridShape gridShape;
    double iconScale = 1.0;
    bool opensOnFirstPage = false;
    LauncherDisplay display = LauncherDisplay::pointer;
    // Progress per second from which a released pinch follows its direction.
    double releaseVelocityThreshold = 0.8;
    bool dismissesOnFocusLoss() const { return true; }

    // Blur strength of the desktop picture, 0...1 (not finite: 1); a change renders the picture
    // again for the window's screen.
    double backgroundBlur() const { return backgroundBlur_; }
    void setBackgroundBlur(double strength);
    // Windowed or full-screen mode; a change restyles the window and, while shown, re-lays it.
    bool windowed() const { return windowed_; }
    void setWindowed(bool windowed);
    // While true the launcher sits at the normal level, so another window of the app can come
    // above it.
    bool allowsWindowsAbove() const { return allowsWindowsAbove_; }
    void setAllowsWindowsAbove(bool allows);

    // The X server time of the user's event that asks for the launcher (a grabbed key's); the
    // next keyboard request carries it. Without one a fresh server time is used.
    void noteUserEventTime(WindowSystem::Timestamp time) { userEventTime_ = time; }

    // Owned parts

    GridView& grid() const { return *grid_; }
    // The keyboard and the search of the grid.
    InputController& input() const { return *input_; }
    LauncherWindow& window() const { return *window_; }
    BackdropView& backdrop() const { return *backdrop_; }
    // Under the backdrop: the screen as it was when the launcher opened, without a compositor.
    const std::shared_ptr<Layer>& underlay() const { return underlay_; }
    // What the main grid loads its pictures with; an open folder's grid shares them.
    const GridView::Services& gridServices() const { return gridServices_; }
    // The desktop's setting to reduce motion, as the launcher reads it.
    bool reducesMotion() const { return reducesMotion_ && reducesMotion_(); }
    // The window that was active before the launcher opened (0: none, or one of ours).
    WindowSystem::WindowID previousApp() const { return previousApp_; }

    // Screens and metrics

    // The screen to open on: the first screen with `LauncherDisplay::main`, else the one under
    // the pointer; null without any screen.
    QScreen* presentationScreen() const;
    GridMetrics metrics(const QScreen* screen) const;

    // The picture the desktop's own setting names (GNOME, KDE Plasma, Xfce, feh; the current
    // desktop's first), when it is a picture Kestrane may read. Reads files: not on the main thread.
    static std::optional<std::filesystem::path> desktopPicture();
    // Renders the blurred desktop picture for a screen and shows it when it changed.
    void refreshWallpaper(const QScreen* screen);
    // Places the picture for the window mode: in windowed mode as large as the screen and lying
    // where the desktop's picture lies, so the window looks through to it.
    void alignBackdrop(const QScreen* screen);

    // Alerts and sheets over the launcher (SheetPresenter.h says how)

    using AlertCompletion = SheetPresenter::AlertCompletion;
    void present(QMessageBox* alert, AlertCompletion completion = {}) { sheets_.present(alert, std::move(completion)); }
    void present(QWidget* sheet, std::function<void()> onCancel = {}) { sheets_.present(sheet, std::move(onCancel)); }
    void dismiss(QWidget* sheet) { sheets_.dismiss(sheet); }
    int sheetCount() const { return sheets_.sheetCount(); }
    bool presentingAlert() const { return sheets_.presentingAlert(); }

    // The active window is one of ours.
    bool isFrontmost() const { return windowSystem_.isFrontmost(); }

    // "present: first frame committed in %.1f ms" for a time in milliseconds, formatted without
    // the locale.
    static std::string firstFrameMessage(double milliseconds);
    // "(800.0, 600.0)": a size as the screen log writes it.
    static std::string sizeText(double width, double height);

private:
    friend class SheetPresenter;

    bool prepareForPresentation(bool takingKeyboard);
    void finishHiding(bool restoreFocus);
    void openCompletion(bool finished);
    void closeCompletion(bool finished, bool restoreFocus);
    // Asks the window manager for the keyboard while the launcher is shown (never while closing
    // or hidden); without `evenIfActive` not when the window already has it.
    void takeKeyboard(bool evenIfActive = false);
    // A new presentation: the keyboard has not arrived in it yet.
    void beginPresentation();
    void focusSearch();
    void applyWindowStyle();
    void applyStates();
    void layoutContent();
    void updateBlurBehind();
    // Has the picture cut and scaled for the backdrop's pixels off the main thread.
    void prepareWallpaper();
    // What waited for the first frame of a start (the pages beside the first one's icons, the
    // search index), once nothing waits for it any more: painted, or the launcher hidden or
    // shown another way.
    void firstFrameDone();
    const QScreen* windowScreen() const;
    void applyWallpaper(std::uint64_t number, const QScreen* screen, const WallpaperRenderer::Result& result);
    void observeScreens();
    void watchScreen(QScreen* screen);
    void screenParametersChanged();
    bool isShownAndSettled() const { return phase_ == Phase::opening || phase_ == Phase::open; }
    bool keepsKeyboard() const {
        return phase_ == Phase::opening || phase_ == Phase::open || phase_ == Phase::interactive;
    }

    WindowSystem& windowSystem_;
    MainQueue& mainQueue_;
    std::shared_ptr<Executor> wallpaperExecutor_;
    // Answers of work on other threads run only while the controller exists.
    Lifetime lifetime_;
    std::uint64_t prepareRequest_ = 0;
    std::function<bool()> reducesMotion_;
    GridView::Services gridServices_;
    Phase phase_ = Phase::hidden;
    double backgroundBlur_ = 1.0;
    bool windowed_ = false;
    bool allowsWindowsAbove_ = false;

    std::unique_ptr<LauncherWindow> window_;
    std::unique_ptr<BackdropView> backdrop_;
    std::unique_ptr<WallpaperRenderer> wallpaper_;
    GridView* grid_ = nullptr;  // a child of the window
    std::unique_ptr<TransitionController> transition_;
    // Before the input controller, which posts to them.
    std::shared_ptr<Executor> searchIndexExecutor_;
    std::shared_ptr<Executor> searchExecutor_;
    // Goes before the grid it works on.
    std::unique_ptr<InputController> input_;

    WindowSystem::WindowID previousApp_ = 0;
    std::optional<WindowSystem::Timestamp> userEventTime_;
    bool keyboardPending_ = false;
    bool keyboardArrived_ = false;

    // When the request to show from hidden came, until its first frame is painted.
    std::optional<double> firstFrameRequested_;
    // A show that waits for a whole first frame: since when, until when, and what it waits for.
    std::optional<double> wholeRequestedAt_;
    double wholeDeadline_ = 0;
    std::function<bool()> wholeContentReady_;
    QTimer* wholeTimer_ = nullptr;
    bool wallpaperAnswered_ = false;
    // The screen beneath asked for ahead and not yet taken, and its area.
    std::optional<QRect> preparedGrab_;
    // Without a compositor the window cannot be see-through: the screen as it was just before
    // the window mapped lies under everything, so that opening and closing fade over the
    // desktop instead of through black. Hidden over a compositor.
    std::shared_ptr<Layer> underlay_;
    void captureUnderlay(const QScreen* screen);
    void prepareGrab(const QScreen& screen);
    void layOutFor(const QScreen* screen);
    std::uint64_t wallpaperRequest_ = 0;
    bool wallpaperDropped_ = false;
    bool screensChangePending_ = false;

    SheetPresenter sheets_{*this};
};

}  // namespace kestrane
