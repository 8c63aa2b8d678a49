/*
 * Checks that configure rebuilds the row of dots around the metrics' centre and that setCurrent
 * changes only their opacity, at once or with a fade. A single page has no row at all. The tree's
 * revision serves as the witness that choosing the current page again changes nothing.
 */
#include "GridTestSupport.h"

#include "Kestrane/grid/PageDotsLayer.h"

using namespace kestrane;
using namespace kestrane::test;

using PageDotsLayerTest = GridFixture;

TEST_F(PageDotsLayerTest, TheRowIsCentredWithTheCurrentDotBright) {
    GridMetrics m = standardMetrics();
    m.pageDotsCenter = {500, 880};
    auto dots = PageDotsLayer::create();
    dots->configure(5, 2, m);
    ASSERT_EQ(dots->dots().size(), 5u);
    // Neighbours stand 17 points apart, so the first of five is at 500 - 2 × 17 = 466. Dots 8 wide
    // leave gaps of 9.
    const double xs[] = {466, 483, 500, 517, 534};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(dots->dots()[i]->position(), QPointF(xs[i], 880)) << i;
        EXPECT_EQ(dots->dots()[i]->bounds(), QRectF(0, 0, 8, 8));
        EXPECT_EQ(dots->dots()[i]->cornerRadius(), 4);
        EXPECT_EQ(dots->dots()[i]->opacity(), i == 2 ? 1.0 : 0.35);
    }
    dots->setCurrent(9, false);  // outside the row: all dim
    for (const auto& dot : dots->dots()) EXPECT_EQ(dot->opacity(), 0.35);
    dots->configure(1, 0, m);
    EXPECT_TRUE(dots->dots().empty());
    EXPECT_TRUE(dots->sublayers().empty());
}

TEST_F(PageDotsLayerTest, AnAnimatedChangeFadesAndTheSamePageDoesNothing) {
    auto root = Layer::create();
    auto dots = PageDotsLayer::create();
    root->addSublayer(dots);
    dots->configure(3, 0, standardMetrics());
    dots->setCurrent(1, true);
    EXPECT_TRUE(dots->dots()[1]->animation("opacity"));
    const auto revision = dots->treeRevision();
    dots->setCurrent(1, true);
    EXPECT_EQ(dots->treeRevision(), revision);
}
