#pragma once

#include <atomic>
#include <chrono>
#include <optional>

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
    // When `instant` comes on the machine's monotonic clock, for a thread that waits for it;
    // absent for a clock that moves only when told to (its waiters are woken by other means).
    virtual std::optional<std::chrono::steady_clock::time_point> realDeadline(Instant instant) const = 0;
};

class SystemClock final : public Clock {
public:
    Instant now() const override { return std::chrono::steady_clock::now(); }
    WallTime wallNow() const override { return std::chrono::system_clock::now(); }
    std::optional<std::chrono::steady_clock::time_point> realDeadline(Instant instant) const override {
        return instant;
    }

    static SystemClock& shared();
};

// A clock that moves only when told to. Readable from any thread while a test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(WallTime wallStart = WallTime{}) : wall_(wallStart) {}

    Instant now() const override { return now_.load(); }
    WallTime wallNow() const override { return wall_.load(); }
    std::optional<std::chrono::steady_clock::time_point> realDeadline(Instant) const override { return std::nullopt; }

    void advance(Duration by) {
        now_.store(now_.load() + by);
        wall_.store(wall_.load() + std::chrono::duration_cast<WallTime::duration>(by));
    }
    void setWallTime(WallTime time) { wall_.store(time); }

private:
    std::atomic<Instant> now_{Instant{}};
    std::atomic<WallTime> wall_;
};

}  // namespace kestrane
