/*
 * Presents a hint window while a gesture conflict lasts and closes it shortly after the conflict
 * ends. show() loads the names on a loader executor, returns to the main one, and present() fills
 * and shows the window and begins a watch on SystemGestures. When the conflict clears, finish()
 * marks the model done and schedules the close, and closed() ends the watch. generation_ ties
 * delayed work to one presentation, and lifetime_ silences callbacks once the controller is gone.
 */
#include "Kestrane/triggers/GestureHintController.h"

#include "Kestrane/common/InterfaceLanguage.h"
#include "Kestrane/common/Log.h"
#include "Kestrane/common/MainThread.h"
#include "Kestrane/common/QtMainTimers.h"
#include "Kestrane/triggers/GestureHintView.h"
#include "foundation/ThreadPool.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace kestrane {

namespace {

using namespace std::chrono_literals;
constexpr auto autoCloseDelay = 2500ms;

// The interface language: the loaded translation's, else en.
std::string interfaceLanguage() {
    const std::string language = InterfaceLanguage::current();
    return language.empty() ? "en" : language;
}

// Prefers the daemon's own settings program and otherwise opens its config file with the desktop's
// handler. True means only that the launch was accepted.
bool openDaemonSettings(const SystemGestures::Daemon& daemon) {
    if (daemon.settingsProgram) {
        return QProcess::startDetached(QString::fromStdString(daemon.settingsProgram->string()), {});
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(daemon.config.string())));
}

Executor& backgroundLoader() {
    // Never deleted, so no destructor of the pool runs at exit while a load may still be under
    // way.
    static auto* pool = new ThreadPool("gesture hint names", 1);
    return *pool;
}

}  // namespace

GestureHintController::GestureHintController(QObject* parent) : GestureHintController(Environment{}, parent) {}

GestureHintController::GestureHintController(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {
    // Fills only what the caller left empty, so a test can replace single parts. The gestures
    // pointer is left alone here because gestures() resolves it later.
    if (environment_.timers == nullptr) environment_.timers = &QtMainTimers::shared();
    if (environment_.loader == nullptr) environment_.loader = &backgroundLoader();
    if (!environment_.loadNames) {
        environment_.loadNames = [](const std::string& language) { return TrackpadSettingsNames::load(language); };
    }
    if (!environment_.openSettings) environment_.openSettings = openDaemonSettings;
    if (!environment_.reduceMotion)
        environment_.reduceMotion = [] { return DesktopSettings::shared().reducesMotion(); };
}

// The shared watch is made on first use: its first read walks the process list, which a start
// that never shows the hint need not pay for.
SystemGestures& GestureHintController::gestures() {
    // The flag keeps the signal connected once, however often this is called. The slot ignores a
    // cleared conflict unless a watch is active and the window is visible.
    if (!gesturesConnected_) {
        if (environment_.gestures == nullptr) environment_.gestures = &SystemGestures::shared();
        connect(environment_.gestures, &SystemGestures::conflictingChanged, this, [this](bool conflicting) {
            if (!conflicting && watch_.active() && isShown()) finish();
        });
        gesturesConnected_ = true;
    }
    return *environment_.gestures;
}

GestureHintController::~GestureHintController() {
    // Ending the lifetime first turns guarded callbacks still queued into no-ops. onClose is not
    // guarded, so it is cleared before the window is deleted; otherwise closed() could run on a
    // half-destroyed controller.
    lifetime_.end();
    if (autoClose_) autoClose_->cancel();
    if (window_) {
        window_->onClose = nullptr;
        delete window_.data();
    }
}

GestureHintView* GestureHintController::view() const { return window_.data(); }

bool GestureHintController::isShown() const { return window_ && window_->isVisible(); }

void GestureHintController::show() {
    if (isShown()) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    // A second show while the names load would present twice.
    if (loading_) return;
    loading_ = true;
    // The window and model are reused, and a done flag left from the last presentation would make
    // finish() return at once.
    model_.setDone(false);
    // If the counter was 4 it is now 5, and an auto-close that captured 4 does nothing even if it
    // still fires.
    const std::uint64_t generation = ++generation_;
    if (autoClose_) autoClose_->cancel();
    const std::string language = interfaceLanguage();
    // Copied into locals so that the task on the loader does not touch this object, which may be
    // destroyed meanwhile.
    Executor* main = environment_.timers;
    auto load = environment_.loadNames;
    // Only the answer is guarded: the loading itself reaches nothing of this object.
    auto loaded = lifetime_.guardCallback([this, generation](const TrackpadSettingsNames& names) {
        if (generation != generation_) return;
        loading_ = false;
        model_.setNames(names);
        present(generation);
    });
    // The answer is posted even when loading throws; otherwise loading_ would stay true and later
    // calls to show() would return early.
    environment_.loader->post([main, load, language, loaded] {
        TrackpadSettingsNames names;
        try {
            names = load(language);
        } catch (...) {
            // The built-in English names serve.
        }
        main->post([loaded, names] { loaded(names); });
    });
}

void GestureHintController::present(std::uint64_t) {
    GestureHintView& window = makeWindow();
    // One watch per presentation, however often it is shown.
    if (!watch_.active()) watch_ = gestures().beginWatching();
    const std::optional<SystemGestures::Daemon>& daemon = gestures().daemon();
    window.setDaemon(daemon);
    if (daemon) {
        // The button may be pressed long after this call, so the callback keeps its own copy
        // instead of a reference into the watcher's state.
        const SystemGestures::Daemon found = *daemon;
        window.setOpenSettings([this, found] {
            if (!environment_.openSettings(found))
                Log::error("gesture hint: could not open the settings of " +
                           std::string(SystemGestures::programName(found.kind)));
        });
    } else {
        window.setOpenSettings(nullptr);
        Log::info("gesture hint: no gesture program's settings to open; the settings button is hidden");
    }
    window.setAppearance(QGuiApplication::instance() != nullptr ? DesktopSettings::shared().appearance()
                                                                : DesktopSettings::Appearance::light);
    // The size must be settled before centring, which uses it: an area centre of (959, 539) and a
    // 400 by 300 window give a top left of (759, 389).
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
    }
    window.show();
    window.raise();
    window.activateWindow();
    Log::notice("gesture hint: shown");
}

// Builds the window once and returns the same one while it exists. The model's callbacks are set
// here, so finish() relies on a window having been made; its only caller checks isShown() first.
GestureHintView& GestureHintController::makeWindow() {
    if (window_) return *window_;
    model_.close = lifetime_.guard([this] {
        if (window_) window_->close();
    });
    model_.finished = [raise = lifetime_.guard([this] {
        if (window_) {
            // To the front without taking the focus; the window manager may refuse.
            window_->show();
            window_->raise();
        }
    })] {
        raise();
        Log::notice("gesture hint: both gestures are off, closing");
    };
    window_ = new GestureHintView(model_, TrackpadSettingsPicture::Environment{environment_.timers, environment_.clock,
                                                                               environment_.reduceMotion});
    // Unguarded, which is why the destructor clears it.
    window_->onClose = [this] { closed(); };
    return *window_;
}

// Resets what belongs to one presentation: ending the watch lets the next present() begin a new
// one, and cancelling the timer covers a window closed by hand during the delay.
void GestureHintController::closed() {
    requireMainThread("GestureHintController");
    watch_.end();
    loading_ = false;
    if (autoClose_) autoClose_->cancel();
    autoClose_.reset();
}

void GestureHintController::finish() {
    // A conflict that clears again during the delay neither raises the window twice nor restarts
    // the timer.
    if (model_.done()) return;
    model_.setDone(true);
    model_.finished();
    // The close belongs to this presentation only: a hint closed and shown again meanwhile
    // stays open.
    const std::uint64_t generation = generation_;
    autoClose_ = environment_.timers->postAfter(autoCloseDelay, lifetime_.guard([this, generation] {
        if (generation != generation_) return;
        model_.close();
    }));
}

}  // namespace kestrane
