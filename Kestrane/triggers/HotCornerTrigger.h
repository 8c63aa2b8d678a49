#pragma once

#include "KestraneCore/geometry/Geometry.h"
#include "KestraneCore/geometry/HotCornerDetector.h"
#include "foundation/Clock.h"
#include "foundation/Executor.h"
#include "foundation/Lifetime.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrane {

// Opens or closes the launcher when the pointer rests in a chosen corner of a screen: every
// 0.05 s, while a corner is chosen, it samples the pointer, the screens, the clock and the
// mouse buttons and hands them to a HotCornerDetector. Main thread only.
//
// Qt gives the pointer and the screens in one logical, y-down space; the detector wants y up.
// Both are flipped about the first screen at pixel centres, so that a pixel never lies on a
// shared edge. Whether a button is held comes from the X server (any program's drag counts),
// never from Qt, which knows only its own windows. Polls wait while a menu or a drag of this
// application runs; a corner reached then counts from the first poll after.
class HotCornerTrigger final {
public:
    // What a poll reads; the system's by default, injected by tests.
    struct Sources {
        // The pointer in Qt's logical coordinates.
        std::function<QPoint()> pointer;
        // Qt's screen geometries, the primary first.
        std::function<std::vector<QRect>()> screens;
        // Whether any mouse button is held; none when it cannot be read (taken as up).
        std::function<std::optional<bool>()> buttonsDown;
        // A menu or a drag of this application is open.
        std::function<bool()> paused;
    };
    // The X server's sources; none where the pointer cannot be read (not on X).
    static std::optional<Sources> systemSources();

    static constexpr std::chrono::milliseconds interval{50};

    // `sources` absent: the system's. `timers` null: Qt's main loop; `clock` null: the system's.
    explicit HotCornerTrigger(std::function<void()> action, std::optional<Sources> sources = std::nullopt,
                              Executor* timers = nullptr, const Clock* clock = nullptr);
    ~HotCornerTrigger();
    HotCornerTrigger(const HotCornerTrigger&) = delete;
    HotCornerTrigger& operator=(const HotCornerTrigger&) = delete;

    // From the settings, unchanged. The poll runs exactly while `corners` is not empty.
    void configure(const HotCornerDetector::Corners& corners, double delay);
    bool isPolling() const { return tick_ != nullptr; }
    // Why the chosen corner does nothing (translated): the pointer cannot be read here. Empty
    // while polling or while no corner is chosen.
    QString problem() const;
    static QString unavailableText();
    // One sample (run by the timer; public for the tests and the benchmark).
    void poll();

    // Qt's y-down logical space to the detector's y-up space about the first screen, at pixel
    // centres.
    static Point flip(QPoint pointer, const std::vector<QRect>& screens);
    static std::vector<Rect> flip(const std::vector<QRect>& screens);

private:
    void schedule();

    std::function<void()> action_;
    std::optional<Sources> sources_;
    Executor* timers_;
    const Clock* clock_;
    HotCornerDetector detector_;
    std::shared_ptr<Cancellable> tick_;
    bool loggedUnavailable_ = false;
    bool loggedButtons_ = false;
    // Ended first thing in the destructor: no timer or queued answer reaches a dead object.
    Lifetime lifetime_;
};

}  // namespace kestrane
