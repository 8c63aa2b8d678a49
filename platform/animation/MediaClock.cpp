/*
 * Media time is read from one process-wide clock pointer, with the shared system clock standing in
 * while it is null.
 */
#include "animation/MediaClock.h"

#include <chrono>

namespace kestrane {

namespace {
const Clock* installed = nullptr;
}

double MediaClock::now() {
    const auto since = clock().now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

void MediaClock::setClock(const Clock* c) { installed = c; }

const Clock& MediaClock::clock() { return installed ? *installed : SystemClock::shared(); }

ScopedMediaClock::ScopedMediaClock(const Clock& c) : previous_(installed) { installed = &c; }

// Nested scopes must end in reverse order, each restoring what it found.
ScopedMediaClock::~ScopedMediaClock() { installed = previous_; }

}  // namespace kestrane
