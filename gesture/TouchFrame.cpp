/*
 * Builds contacts from raw trackpad readings, mapping the state number to a phase on the way and
 * passing id and coordinates through unchanged.
 */
#include "gesture/TouchFrame.h"

namespace kestrane {

TouchContact::Phase TouchContact::phaseFor(std::int64_t rawState) {
    switch (rawState) {
    case 3:
    case 4:
        return Phase::touching;
    case 5:
        return Phase::lifting;
    default:
        return Phase::hovering;
    }
}

TouchContact TouchContact::withRawState(std::int64_t id, std::int64_t rawState, double x, double y) {
    return TouchContact{id, phaseFor(rawState), x, y};
}

}  // namespace kestrane
