/*
 * Finds the corner region a pointer sample lies in and reports once per stay that the pointer has
 * remained there long enough. Samples must reach update() in time order: it asks corner() for the
 * region, then starts, continues or ends the stay kept in entered_ and fired_. Time is seen only
 * through samples, so a stay fires at the first one that arrives once the wait is over.
 */
#include "KestraneCore/geometry/HotCornerDetector.h"

#include "foundation/RawValue.h"

#include <cmath>
#include <utility>

namespace kestrane {

namespace {

// Indexed by the numeric value of Corner::Case, so the order here must match the order of the
// enumerators.
constexpr std::array<std::string_view, 4> cornerNames{"topLeft", "topRight", "bottomLeft", "bottomRight"};

}  // namespace

std::string_view HotCornerDetector::Corner::rawValue() const { return cornerNames[value_]; }

std::optional<HotCornerDetector::Corner> HotCornerDetector::Corner::fromRawValue(std::string_view raw) {
    return caseWithRawValue(allCases(), raw);
}

const std::array<HotCornerDetector::Corner, 4>& HotCornerDetector::Corner::allCases() {
    static constexpr std::array<Corner, 4> cases{topLeft, topRight, bottomLeft, bottomRight};
    return cases;
}

HotCornerDetector::HotCornerDetector(Corners corners, double delay, double size)
    : corners(std::move(corners)), delay(delay), size(size) {}

void HotCornerDetector::reset() {
    entered_.reset();
    fired_ = false;
}

std::optional<HotCornerDetector::Location> HotCornerDetector::corner(Point point, std::span<const Rect> screens) const {
    const double x = point.x;
    const double y = point.y;
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < screens.size() && !chosen; ++i) {
        const Rect& s = screens[i];
        // Half-open bounds give a shared edge to one screen: with screens spanning x 0 to 100 and
        // 100 to 200, x = 100 belongs to the second.
        if (s.minX() <= x && x < s.maxX() && s.minY() <= y && y < s.maxY()) chosen = i;
    }
    // A point on the outer right or top edge of the desktop lies in no screen half-open.
    for (std::size_t i = 0; i < screens.size() && !chosen; ++i) {
        const Rect& s = screens[i];
        if (s.minX() <= x && x <= s.maxX() && s.minY() <= y && y <= s.maxY()) chosen = i;
    }
    if (!chosen) return std::nullopt;

    const Rect& s = screens[*chosen];
    // Left and bottom leave out their inner limit, right and top include theirs: with size 5 on a
    // screen from 0 to 100, left takes x below 5 and right takes x from 95.
    const bool left = x - s.minX() < size;
    const bool right = s.maxX() - x <= size;
    const bool top = s.maxY() - y <= size;
    const bool bottom = y - s.minY() < size;
    if (top && (left || right)) return Location{left ? Corner::topLeft : Corner::topRight, *chosen};
    if (bottom && (left || right)) return Location{left ? Corner::bottomLeft : Corner::bottomRight, *chosen};
    return std::nullopt;
}

bool HotCornerDetector::update(Point point, std::span<const Rect> screens, double time, bool buttonsDown) {
    if (corners.empty() || buttonsDown) {
        reset();
        return false;
    }
    const std::optional<Location> found = corner(point, screens);
    if (!found || !corners.contains(found->corner)) {
        reset();
        return false;
    }
    // NaN fails both "delay <= 0" and "elapsed < delay" and would fire on the second sample.
    const double wait = std::isfinite(delay) ? delay : defaultDelay;
    // Moving straight to another chosen corner, or to the same corner of another screen, starts a
    // new stay with its own wait.
    if (!entered_ || !(entered_->corner == found->corner) || entered_->screen != found->screen) {
        entered_ = Stay{found->corner, found->screen, time};
        fired_ = wait <= 0;
        return fired_;
    }
    // With a wait of 0.25 and a stay begun at 10.0, a sample at 10.2 gives false, one at 10.25
    // gives true, and later ones give false until the stay ends.
    if (fired_ || time - entered_->time < wait) return false;
    fired_ = true;
    return true;
}

}  // namespace kestrane
