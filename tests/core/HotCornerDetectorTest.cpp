#include "KestraneCore/geometry/HotCornerDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace kestrane;
using Corner = HotCornerDetector::Corner;

TEST(HotCornerDetector, CornersGoByTheirRawValuesInOrder) {
    const auto& all = Corner::allCases();
    ASSERT_EQ(all.size(), 4u);
    const char* names[] = {"topLeft", "topRight", "bottomLeft", "bottomRight"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].rawValue(), names[i]);
        EXPECT_EQ(Corner::fromRawValue(names[i]), all[i]);
    }
    EXPECT_EQ(all[0], Corner::topLeft);
    EXPECT_EQ(all[3], Corner::bottomRight);
    for (const char* other : {"TopLeft", "top left", "", "topLeft "})
        EXPECT_EQ(Corner::fromRawValue(other), std::nullopt);

    const HotCornerDetector::Corners chosen{Corner::bottomRight, Corner::topLeft, Corner::bottomRight};
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_EQ(*chosen.begin(), Corner::topLeft);
}

namespace {

using Location = HotCornerDetector::Location;

std::optional<Location> at(const HotCornerDetector& d, double x, double y, const std::vector<Rect>& screens) {
    return d.corner(Point{x, y}, screens);
}

HotCornerDetector allCorners(double delay = 0.25, double size = 4) {
    return HotCornerDetector({Corner::topLeft, Corner::topRight, Corner::bottomLeft, Corner::bottomRight}, delay, size);
}

}  // namespace

TEST(HotCornerDetector, CornersOfOneScreen) {
    const HotCornerDetector d = allCorners();
    const std::vector<Rect> one{Rect(0, 0, 1440, 900)};
    const struct {
        double x, y;
        std::optional<Location> expected;
    } cases[] = {
        {0, 899.5, Location{Corner::topLeft, 0}},
        {0, 900, Location{Corner::topLeft, 0}},  // on the top edge: only the closed pass holds it
        {1440, 900, Location{Corner::topRight, 0}},
        {1440, 0, Location{Corner::bottomRight, 0}},
        {0, 0, Location{Corner::bottomLeft, 0}},
        {3.999, 3.999, Location{Corner::bottomLeft, 0}},
        {4, 2, std::nullopt},                         // x - min x = 4: not near the left
        {1436, 2, Location{Corner::bottomRight, 0}},  // max x - x = 4: near the right
        {2, 896, Location{Corner::topLeft, 0}},       // max y - y = 4: near the top
        {2, 4, std::nullopt},                         // y - min y = 4: not near the bottom
        {720, 900, std::nullopt},
        {0, 450, std::nullopt},
        {-1, 0, std::nullopt},
        {1441, 900, std::nullopt},
        {std::nan(""), 0, std::nullopt},
        {0, std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(at(d, c.x, c.y, one), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(at(d, 0, 0, {}), std::nullopt);
}

TEST(HotCornerDetector, SharedEdgesAndStackedScreens) {
    const HotCornerDetector d = allCorners();
    // Side by side sharing x = 1440; the second is taller and lower.
    const std::vector<Rect> two{Rect(0, 0, 1440, 900), Rect(1440, -100, 1920, 1200)};
    EXPECT_EQ(at(d, 1440, 0, two), std::nullopt);  // the second's left edge, far from its corners
    EXPECT_EQ(at(d, 1440, 1099, two), (Location{Corner::topLeft, 1}));
    EXPECT_EQ(at(d, 1439, 0, two), (Location{Corner::bottomRight, 0}));
    EXPECT_EQ(at(d, 3360, 1100, two), (Location{Corner::topRight, 1}));
    // Stacked: the upper screen's bottom edge is the lower one's top edge (y = 900).
    const std::vector<Rect> stacked{Rect(0, 0, 1440, 900), Rect(0, 900, 1440, 900)};
    EXPECT_EQ(at(d, 0, 900, stacked), (Location{Corner::bottomLeft, 1}));
    EXPECT_EQ(at(d, 0, 899, stacked), (Location{Corner::topLeft, 0}));
    EXPECT_EQ(at(d, 1440, 1800, stacked), (Location{Corner::topRight, 1}));
    // The closed pass takes the first screen in list order.
    const std::vector<Rect> overlapping{Rect(0, 0, 100, 100), Rect(100, 100, 100, 100)};
    EXPECT_EQ(at(d, 200, 200, overlapping), (Location{Corner::topRight, 1}));
    EXPECT_EQ(at(d, 100, 100, overlapping), (Location{Corner::bottomLeft, 1}));
    // A screen smaller than two regions: top over bottom, left over right.
    const std::vector<Rect> small{Rect(0, 0, 6, 6)};
    EXPECT_EQ(at(d, 3, 3, small), (Location{Corner::topLeft, 0}));
    EXPECT_EQ(at(d, 5, 5, small), (Location{Corner::topRight, 0}));
    EXPECT_EQ(at(d, 5, 1, small), (Location{Corner::bottomRight, 0}));
    // Empty and negative frames hold nothing half-open; the closed pass holds their one point.
    EXPECT_EQ(at(d, 5, 5, {Rect(5, 5, 0, 0)}), (Location{Corner::topLeft, 0}));
    EXPECT_EQ(at(d, 5, 5, {Rect(10, 10, -10, -10)}), std::nullopt);
}

TEST(HotCornerDetector, AStayFiresOnceAfterItsDelay) {
    HotCornerDetector d({Corner::topLeft}, 0.25, 4);
    const std::vector<Rect> screen{Rect(0, 0, 1440, 900)};
    const Point corner{1, 899};
    const struct {
        double time;
        bool fires;
    } samples[] = {{10.00, false}, {10.05, false}, {10.10, false}, {10.15, false}, {10.20, false},
                   {10.25, true},  {10.30, false}, {10.35, false}, {11.00, false}};
    for (const auto& s : samples) EXPECT_EQ(d.update(corner, screen, s.time, false), s.fires) << s.time;
    // Leaving and coming back starts a new stay.
    EXPECT_FALSE(d.update(Point{700, 400}, screen, 11.05, false));
    EXPECT_FALSE(d.update(corner, screen, 11.10, false));
    EXPECT_TRUE(d.update(corner, screen, 11.35, false));
    // Another chosen corner, or the same corner of another screen, starts a new stay too.
    d.corners.insert(Corner::topRight);
    EXPECT_FALSE(d.update(Point{1439, 899}, screen, 11.40, false));
    EXPECT_TRUE(d.update(Point{1439, 899}, screen, 11.65, false));
    // A corner not chosen is like no corner.
    EXPECT_FALSE(d.update(Point{1, 1}, screen, 11.70, false));
    EXPECT_FALSE(d.update(Point{1, 1}, screen, 12.70, false));
}

TEST(HotCornerDetector, HeldButtonsEmptySetsAndDelays) {
    const std::vector<Rect> screen{Rect(0, 0, 1440, 900)};
    const Point corner{1, 1};
    HotCornerDetector d({Corner::bottomLeft}, 0.25, 4);
    EXPECT_FALSE(d.update(corner, screen, 1.00, false));
    EXPECT_TRUE(d.update(corner, screen, 1.25, false));
    // A button after firing resets; released, the wait starts again from the next sample.
    EXPECT_FALSE(d.update(corner, screen, 1.30, true));
    EXPECT_FALSE(d.update(corner, screen, 1.60, true));
    EXPECT_FALSE(d.update(corner, screen, 1.65, false));
    EXPECT_FALSE(d.update(corner, screen, 1.85, false));
    EXPECT_TRUE(d.update(corner, screen, 1.90, false));

    HotCornerDetector none({}, 0.25, 4);
    for (double t : {1.0, 1.25, 2.0}) EXPECT_FALSE(none.update(corner, screen, t, false));
    none.corners = {Corner::bottomLeft};
    // The empty set left no stay behind: this is a first sample.
    EXPECT_FALSE(none.update(corner, screen, 3.0, false));

    for (double zero : {0.0, -1.0}) {
        HotCornerDetector at({Corner::bottomLeft}, zero, 4);
        EXPECT_TRUE(at.update(corner, screen, 1.0, false));
        EXPECT_FALSE(at.update(corner, screen, 1.05, false));
    }

    // The delay changed mid-stay: the next sample measures against the new one, from the
    // stay's first sample.
    HotCornerDetector changing({Corner::bottomLeft}, 1.0, 4);
    EXPECT_FALSE(changing.update(corner, screen, 10.00, false));
    EXPECT_FALSE(changing.update(corner, screen, 10.50, false));
    changing.delay = 0.25;
    EXPECT_TRUE(changing.update(corner, screen, 10.55, false));
}

TEST(HotCornerDetector, ANonFiniteDelayCountsAsTheDefault) {
    const std::vector<Rect> screen{Rect(0, 0, 1440, 900)};
    const Point corner{1, 1};
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        HotCornerDetector d({Corner::bottomLeft}, bad, 4);
        EXPECT_FALSE(d.update(corner, screen, 10.00, false));
        EXPECT_FALSE(d.update(corner, screen, 10.05, false));  // NaN used to fire here
        EXPECT_FALSE(d.update(corner, screen, 10.20, false));
        EXPECT_TRUE(d.update(corner, screen, 10.25, false));
    }
}

TEST(HotCornerDetector, AtMostOneFirePerStayAndNeverWithAButton) {
    std::mt19937 random(7);
    const std::vector<Rect> screens{Rect(0, 0, 1440, 900), Rect(1440, 0, 1920, 1080)};
    HotCornerDetector d = allCorners(0.1);
    std::optional<Location> stay;
    bool fired = false;
    double t = 0;
    for (int i = 0; i < 100000; ++i) {
        t += 0.05;
        const bool button = std::uniform_int_distribution<int>(0, 20)(random) == 0;
        const Point p{std::uniform_int_distribution<int>(0, 4)(random) == 0 ? 1.0 : 3358.0,
                      std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 500.0 : 1.0};
        const auto where = d.corner(p, screens);
        if (button || !where || !(stay == where)) fired = false;
        stay = button ? std::nullopt : where;
        const bool fires = d.update(p, screens, t, button);
        if (fires) {
            EXPECT_FALSE(button);
            EXPECT_FALSE(fired);
            fired = true;
        }
    }
}
