#pragma once

#include "KestraneCore/geometry/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string_view>

namespace kestrane {

// Decides, one pointer sample at a time, when the pointer has rested in a chosen corner of a
// screen long enough to fire. A plain value without timers or windows: points and screen
// frames in one space whose y grows upwards (a screen's top edge is its maximum y), times in
// seconds of a monotonic clock.
class HotCornerDetector {
public:
    // A corner of a screen, stored and exchanged by its raw value ("topLeft").
    class Corner {
    public:
        enum Case : std::uint8_t { topLeft, topRight, bottomLeft, bottomRight };

        constexpr Corner(Case value) : value_(value) {}

        constexpr Case value() const { return value_; }
        std::string_view rawValue() const;
        // Exactly one of the raw values, letter case included; anything else gives nothing.
        static std::optional<Corner> fromRawValue(std::string_view raw);
        // In the order in which the settings list them.
        static const std::array<Corner, 4>& allCases();

        friend constexpr bool operator==(Corner a, Corner b) { return a.value_ == b.value_; }
        friend constexpr bool operator==(Corner a, Case b) { return a.value_ == b; }
        // Case order, so that sets of corners can be kept ordered.
        friend constexpr bool operator<(Corner a, Corner b) { return a.value_ < b.value_; }

    private:
        Case value_;
    };

    using Corners = std::set<Corner>;

    // A corner region and the index of its screen in the list it was found in.
    struct Location {
        Corner corner;
        std::size_t screen = 0;
        friend bool operator==(const Location&, const Location&) = default;
    };

    static constexpr double defaultDelay = 0.25;

    HotCornerDetector(Corners corners, double delay, double size);

    // The corners that fire; none means the detector never fires.
    Corners corners;
    // Seconds the pointer must stay; a value that is no finite number counts as `defaultDelay`
    // (a stored setting reaches here unchanged).
    double delay;
    // The side of each corner's square region, in points.
    double size;

    // True for exactly one sample per stay in a chosen corner: the first at which the stay
    // (from its first sample) has lasted `delay`. A held button, a point in no chosen corner or
    // an empty set ends the stay.
    bool update(Point point, std::span<const Rect> screens, double time, bool buttonsDown);

    // The corner region of any of the four corners that holds the point, on the first screen
    // that holds it with its right and top edges left out, else on the first that holds it with
    // every edge in. Top wins over bottom and left over right.
    std::optional<Location> corner(Point point, std::span<const Rect> screens) const;

private:
    struct Stay {
        Corner corner;
        std::size_t screen = 0;
        double time = 0;
    };
    void reset();

    std::optional<Stay> entered_;
    bool fired_ = false;
};

}  // namespace kestrane
