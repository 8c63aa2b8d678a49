/*
 * Holds the process-wide system clock, built on first use, thread-safely.
 */
#include "foundation/Clock.h"

namespace kestrane {

SystemClock& SystemClock::shared() {
    static SystemClock clock;
    return clock;
}

}  // namespace kestrane
