#include "KestraneCore/geometry/HotCornerDetector.h"

#include <gtest/gtest.h>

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
    for (const char* other : {"TopLeft", "top left", "", "topLeft "}) EXPECT_EQ(Corner::fromRawValue(other), std::nullopt);

    const HotCornerDetector::Corners chosen{Corner::bottomRight, Corner::topLeft, Corner::bottomRight};
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_EQ(*chosen.begin(), Corner::topLeft);
}
