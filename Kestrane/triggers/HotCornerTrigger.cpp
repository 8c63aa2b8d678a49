/*
 * Polls the pointer on a timer and runs an action when the detector finds that it has triggered a
 * configured screen corner. Configuring corners starts a chain of one-shot ticks, and configuring
 * none stops it; a tick reads the pointer, screens and buttons through replaceable sources, flips
 * the coordinates to a y axis that grows upwards, and feeds the detector. Without sources no tick
 * is ever scheduled, and the settings text tells why.
 */
#include "Kestrane/triggers/HotCornerTrigger.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/MainThread.h"
#include "Kestrane/common/QtMainTimers.h"
#include "input/X11KeyGrabber.h"
#include "input/X11Pointer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace kestrane {

namespace {

constexpr double detectorSize = 4.0;

// A drag of this application runs its own loop, in which the timer still fires.
bool dragRuns() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->findChild<QDrag*>() != nullptr) return true;
    }
    return false;
}

}  // namespace

std::optional<HotCornerTrigger::Sources> HotCornerTrigger::systemSources() {
    // Off X (and in a Wayland session, where X sees the pointer only over X windows) QCursor
    // gives a stale position.
    if (!X11KeyGrabber::available() || X11KeyGrabber::waylandSession()) return std::nullopt;
    Sources sources;
    sources.pointer = [] { return QCursor::pos(); };
    // Asked for at every poll that is not paused, so a screen added, removed or moved counts from
    // the next one.
    sources.screens = [] {
        std::vector<QRect> frames;
        const QList<QScreen*> screens = QGuiApplication::screens();
        frames.reserve(static_cast<std::size_t>(screens.size()));
        for (const QScreen* screen : screens) frames.push_back(screen->geometry());
        return frames;
    };
    sources.buttonsDown = [] { return X11Pointer::buttonsDown(); };
    sources.paused = [] { return QApplication::activePopupWidget() != nullptr || dragRuns(); };
    return sources;
}

HotCornerTrigger::HotCornerTrigger(std::function<void()> action, std::optional<Sources> sources, Executor* timers,
                                   const Clock* clock)
    : action_(std::move(action)),
      sources_(sources ? std::move(sources) : systemSources()),
      timers_(timers != nullptr ? timers : &QtMainTimers::shared()),
      clock_(clock != nullptr ? clock : &SystemClock::shared()),
      detector_({}, HotCornerDetector::defaultDelay, detectorSize) {}

HotCornerTrigger::~HotCornerTrigger() {
    lifetime_.end();
    if (tick_) tick_->cancel();
}

void HotCornerTrigger::configure(const HotCornerDetector::Corners& corners, double delay) {
    requireMainThread("HotCornerTrigger");
    detector_.corners = corners;
    detector_.delay = delay;
    // The handle is reset as well as cancelled: a non-null tick_ means polling runs, and a later
    // call with corners would otherwise return early and never start it again.
    if (corners.empty()) {
        if (tick_) tick_->cancel();
        tick_.reset();
        return;
    }
    if (tick_) return;
    // The corners are already stored by now, which is what lets problem() report that they cannot
    // work.
    if (!sources_) {
        if (!loggedUnavailable_) {
            Log::notice(X11KeyGrabber::waylandSession()
                            ? "hot corner: the pointer cannot be read in a Wayland session"
                            : "hot corner: the pointer cannot be read on this display server");
        }
        loggedUnavailable_ = true;
        return;
    }
    schedule();
}

QString HotCornerTrigger::unavailableText() {
    //: Settings: why a chosen hot corner does nothing (in a Wayland session, or without an X server).
    return QCoreApplication::translate("HotCornerTrigger",
                                       "Kestrane cannot see the pointer over other apps here: hot corners work only in "
                                       "an X11 session.");
}

QString HotCornerTrigger::problem() const {
    return !detector_.corners.empty() && !sources_ ? unavailableText() : QString();
}

void HotCornerTrigger::schedule() {
    // The next tick is scheduled before the poll because the action may call configure() with no
    // corners. That call then cancels the tick just made; scheduled afterwards, it would start the
    // polling again.
    tick_ = timers_->postAfter(interval, lifetime_.guard([this] {
        if (!tick_) return;
        requireMainThread("HotCornerTrigger");
        schedule();
        poll();
    }));
}

Point HotCornerTrigger::flip(QPoint pointer, const std::vector<QRect>& screens) {
    // The first screen's bottom edge becomes y = 0, and the half steps aim at the pixel's centre.
    // On a first screen of 1920 by 1080 at the origin, the pointer at (0, 0) becomes (0.5,
    // 1079.5), and at (0, 1079) it becomes (0.5, 0.5).
    const double top = screens.empty() ? 0.0 : double(screens.front().y()) + double(screens.front().height());
    return Point{double(pointer.x()) + 0.5, top - double(pointer.y()) - 0.5};
}

std::vector<Rect> HotCornerTrigger::flip(const std::vector<QRect>& screens) {
    std::vector<Rect> frames;
    frames.reserve(screens.size());
    if (screens.empty()) return frames;
    // Must use the same edge as the pointer's flip, or the two would not match. With that first
    // screen, one of 1280 by 720 at (1920, 0) gets y = 1080 - 720 = 360, its bottom edge.
    const double top = double(screens.front().y()) + double(screens.front().height());
    for (const QRect& g : screens) {
        frames.emplace_back(double(g.x()), top - (double(g.y()) + double(g.height())), double(g.width()),
                            double(g.height()));
    }
    return frames;
}

void HotCornerTrigger::poll() {
    if (!sources_) return;
    const Sources& sources = *sources_;
    // The detector is not updated during a popup or drag, so it learns nothing of where the
    // pointer went meanwhile.
    if (sources.paused && sources.paused()) return;
    const std::vector<QRect> screens = sources.screens();
    const Point point = flip(sources.pointer(), screens);
    const std::vector<Rect> frames = flip(screens);
    const double time = std::chrono::duration<double>(clock_->now().time_since_epoch()).count();
    const std::optional<bool> buttons = sources.buttonsDown();
    if (!buttons && !loggedButtons_) {
        Log::error("hot corner: the mouse buttons cannot be read; taken as up");
        loggedButtons_ = true;
    }
    if (detector_.update(point, frames, time, buttons.value_or(false))) {
        Log::info("hot corner: triggered");
        action_();
    }
}

}  // namespace kestrane
