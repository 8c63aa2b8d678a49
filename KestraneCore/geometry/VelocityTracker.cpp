/*
 * Averages recent scroll deltas into a speed; velocity() filters by the window again because it
 * may be asked later than the last add().
 */
#include "KestraneCore/geometry/VelocityTracker.h"

#include <algorithm>

namespace kestrane {

void VelocityTracker::reset() { samples.clear(); }

void VelocityTracker::add(double delta, double at) {
    samples.push_back({at, delta});
    std::erase_if(samples, [&](const Sample& s) { return at - s.time > window; });
}

double VelocityTracker::velocity(double t) const {
    const Sample* first = nullptr;
    const Sample* last = nullptr;
    double sum = 0;
    int count = 0;
    for (const Sample& s : samples) {
        if (!(t - s.time <= window)) continue;
        if (!first)
            first = &s;  // marks the start of the span; its own delta was travelled before it
        else
            sum += s.delta;
        last = &s;
        ++count;
    }
    if (count < 2) return 0;
    // Deltas 5, 10, 10 at 0.00, 0.02, 0.04 give 20 / 0.04 = 500 at time 0.04; asking later
    // lengthens the span and lowers the speed.
    const double span = std::max(t, last->time) - first->time;
    return span > 0 ? sum / span : 0;
}

}  // namespace kestrane
