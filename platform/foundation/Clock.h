#pragma once

#include <chrono>

namespace kestrane {

// Time is injected everywhere so tests can advance it by hand instead of sleeping.
class Clock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using Instant = std::chrono::steady_clock::time_point;
    using WallTime = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;
    // Monotonic time, for delays, debounces and animations.
    virtual Instant now() const = 0;
    // Calendar time, for dates that are shown or stored.
    virtual WallTime wallNow() const = 0;
};

class SystemClock final : public Clock {
public:
    Instant now() const override { return std::chrono::steady_clock::now(); }
    WallTime wallNow() const override { return std::chrono::system_clock::now(); }

    static SystemClock& shared();
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(WallTime wallStart = WallTime{}) : wall_(wallStart) {}

    Instant now() const override { return now_; }
    WallTime wallNow() const override { return wall_; }

    void advance(Duration by) {
        now_ += by;
        wall_ += std::chrono::duration_cast<WallTime::duration>(by);
    }
    void setWallTime(WallTime time) { wall_ = time; }

private:
    Instant now_{};
    WallTime wall_;
};

}  // namespace kestrane
