/*
 * Checks that a scroll layer calls onScroll when its bounds' origin moves, not when only the size
 * changes, and that adding or removing its animations does the same on the follower.
 */
#include "GridTestSupport.h"

#include "Kestrane/grid/ScrollLayer.h"

using namespace kestrane;
using namespace kestrane::test;

using ScrollLayerTest = GridFixture;

TEST_F(ScrollLayerTest, ReportsOnlyAMovedOriginAndSharesItsAnimations) {
    auto scroll = ScrollLayer::create();
    std::vector<QPointF> origins;
    scroll->onScroll = [&](QPointF origin) { origins.push_back(origin); };
    scroll->setBounds({0, 0, 100, 100});
    scroll->setBounds({0, 0, 200, 100});
    EXPECT_TRUE(origins.empty());
    scroll->setBounds({50, 0, 200, 100});
    EXPECT_EQ(origins, std::vector<QPointF>{QPointF(50, 0)});

    auto follower = Layer::create();
    scroll->setAnimationFollower(follower);
    BasicAnimation move("bounds.origin.x");
    move.fromValue = 0.0;
    move.toValue = 50.0;
    move.duration = 1;
    scroll->addAnimation(move, "kestrane.grid.page");
    EXPECT_TRUE(follower->animation("kestrane.grid.page"));
    scroll->removeAllAnimations();
    EXPECT_FALSE(follower->animation("kestrane.grid.page"));
    follower.reset();
    // With the test's reference to the follower gone, the scroll layer must still take the
    // animation itself.
    scroll->addAnimation(move, "kestrane.grid.page");
    EXPECT_TRUE(scroll->animation("kestrane.grid.page"));
}
