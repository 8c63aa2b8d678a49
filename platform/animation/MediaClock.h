#pragma once

#include "foundation/Clock.h"

namespace kestrane {

// The media time of every animation, in seconds. It reads an injectable clock so that tests
// can move time by hand; the default is the system's monotonic clock.
class MediaClock {
public:
    static double now();
    // Installs `clock` (nullptr restores the system clock). The clock must outlive its use.
    static void setClock(const Clock* clock);
    static const Clock& clock();
};

// Installs a clock for the lifetime of the scope.
class ScopedMediaClock {
public:
    explicit ScopedMediaClock(const Clock& clock);
    ~ScopedMediaClock();
    ScopedMediaClock(const ScopedMediaClock&) = delete;
    ScopedMediaClock& operator=(const ScopedMediaClock&) = delete;

private:
    const Clock* previous_;
};

}  // namespace kestrane
