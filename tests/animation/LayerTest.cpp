#include "AnimationTestSupport.h"

#include "animation/Transaction.h"

#include <numbers>

using namespace kestrane;

namespace {

class LayerTest : public kestrane::test::AnimationTest {};

void expectPoint(QPointF got, QPointF want) {
    EXPECT_NEAR(got.x(), want.x(), 1e-9) << "x";
    EXPECT_NEAR(got.y(), want.y(), 1e-9) << "y";
}
void expectRect(const QRectF& got, const QRectF& want) {
    EXPECT_NEAR(got.x(), want.x(), 1e-9);
    EXPECT_NEAR(got.y(), want.y(), 1e-9);
    EXPECT_NEAR(got.width(), want.width(), 1e-9);
    EXPECT_NEAR(got.height(), want.height(), 1e-9);
}
}  // namespace

TEST_F(LayerTest, FrameIgnoresTheTransformWhenSet) {
    auto layer = Layer::create();
    layer->setFrame({10, 20, 100, 50});
    EXPECT_EQ(layer->bounds(), QRectF(0, 0, 100, 50));
    EXPECT_EQ(layer->position(), QPointF(60, 45));
    EXPECT_EQ(layer->frame(), QRectF(10, 20, 100, 50));

    // The getter is the box around the transformed bounds.
    layer->setTransform(QTransform::fromScale(2, 2));
    expectRect(layer->frame(), {-40, -5, 200, 100});
    layer->setFrame({0, 0, 40, 40});
    EXPECT_EQ(layer->bounds().size(), QSizeF(40, 40));
    EXPECT_EQ(layer->position(), QPointF(20, 20));
    EXPECT_EQ(layer->transform(), QTransform::fromScale(2, 2));

    // The anchor point places the frame.
    auto corner = Layer::create();
    corner->setAnchorPoint({0, 0});
    corner->setFrame({5, 6, 7, 8});
    EXPECT_EQ(corner->position(), QPointF(5, 6));
    // The bounds origin is kept.
    corner->setBounds({30, 40, 7, 8});
    corner->setFrame({5, 6, 10, 10});
    EXPECT_EQ(corner->bounds(), QRectF(30, 40, 10, 10));
}

TEST_F(LayerTest, ConvertsAcrossBoundsOriginsAndTransforms) {
    // root ─ viewport (scrolled by 100 across) ─ page at (0, 0) ─ icon rotated a quarter turn
    //      └ drag layer at (50, 60), scaled by 2 about its top left
    auto viewport = Layer::create();
    viewport->setAnchorPoint({0, 0});
    viewport->setBounds({100, 0, 400, 300});
    viewport->setPosition({0, 0});
    root->addSublayer(viewport);

    auto page = Layer::create();
    page->setFrame({0, 0, 400, 300});
    viewport->addSublayer(page);

    auto icon = Layer::create();
    icon->setFrame({150, 50, 40, 20});  // centre (170, 60)
    icon->setTransform(QTransform().rotateRadians(std::numbers::pi / 2));
    page->addSublayer(icon);

    auto drag = Layer::create();
    drag->setAnchorPoint({0, 0});
    drag->setBounds({0, 0, 100, 100});
    drag->setPosition({50, 60});
    drag->setTransform(QTransform::fromScale(2, 2));
    root->addSublayer(drag);

    // The icon's top-left corner (0, 0) lies 20 left and 10 above its centre; a quarter turn
    // (clockwise on a y-down screen) takes (−20, −10) to (10, −20).
    expectPoint(icon->convertPointTo({0, 0}, page.get()), {180, 40});
    expectPoint(icon->convertPointTo({0, 0}, viewport.get()), {180, 40});
    expectPoint(icon->convertPointTo({0, 0}, root.get()), {80, 40});  // scrolled by 100
    expectPoint(icon->convertPointTo({0, 0}, nullptr), {80, 40});
    expectPoint(root->convertPointFrom({0, 0}, icon.get()), {80, 40});
    expectPoint(icon->convertPointFrom({80, 40}, root.get()), {0, 0});

    // Into the scaled drag layer: (80, 40) − (50, 60) = (30, −20), halved.
    expectPoint(icon->convertPointTo({0, 0}, drag.get()), {15, -10});
    expectPoint(drag->convertPointFrom({0, 0}, icon.get()), {15, -10});
    expectPoint(drag->convertPointTo({15, -10}, icon.get()), {0, 0});

    // Rectangles become the box around the converted corners.
    expectRect(icon->convertRectTo({0, 0, 40, 20}, page.get()), {160, 40, 20, 40});
    expectRect(page->convertRectFrom({0, 0, 40, 20}, icon.get()), {160, 40, 20, 40});
    expectRect(icon->convertRectTo({0, 0, 40, 20}, drag.get()), {5, -10, 10, 20});
    expectRect(drag->convertRectFrom({160, 40, 20, 40}, page.get()), {5, -10, 10, 20});

    // Scrolling the viewport moves everything below it.
    viewport->setBounds({300, 0, 400, 300});
    expectPoint(icon->convertPointTo({0, 0}, root.get()), {-120, 40});

    // A mask converts through its owner.
    auto mask = Layer::create();
    mask->setFrame({10, 10, 5, 5});
    icon->setMask(mask);
    expectPoint(mask->convertPointTo({0, 0}, page.get()), icon->convertPointTo({10, 10}, page.get()));
}

TEST_F(LayerTest, SublayerTree) {
    auto a = Layer::create(), b = Layer::create(), c = Layer::create(), d = Layer::create();
    root->addSublayer(a);
    root->addSublayer(b);
    root->insertSublayer(c, 1);
    const auto order = [&] {
        std::vector<Layer*> layers;
        for (const auto& l : root->sublayers()) layers.push_back(l.get());
        return layers;
    };
    EXPECT_EQ(order(), (std::vector<Layer*>{a.get(), c.get(), b.get()}));
    root->insertSublayerBelow(d, a.get());
    EXPECT_EQ(order(), (std::vector<Layer*>{d.get(), a.get(), c.get(), b.get()}));
    root->insertSublayerAbove(d, c.get());
    EXPECT_EQ(order(), (std::vector<Layer*>{a.get(), c.get(), d.get(), b.get()}));
    root->insertSublayer(a, 99);
    EXPECT_EQ(order(), (std::vector<Layer*>{c.get(), d.get(), b.get(), a.get()}));
    EXPECT_EQ(a->superlayer(), root.get());

    // Moving a layer takes it out of its old superlayer.
    b->addSublayer(a);
    EXPECT_EQ(a->superlayer(), b.get());
    EXPECT_EQ(order(), (std::vector<Layer*>{c.get(), d.get(), b.get()}));

    // No cycles.
    a->addSublayer(b);
    a->addSublayer(a);
    EXPECT_EQ(b->superlayer(), root.get());
    EXPECT_TRUE(a->sublayers().empty());

    a->removeFromSuperlayer();
    EXPECT_EQ(a->superlayer(), nullptr);
    EXPECT_TRUE(b->sublayers().empty());

    // A layer owned only by its superlayer survives its own removal call.
    std::weak_ptr<Layer> weak;
    {
        auto owned = Layer::create();
        weak = owned;
        root->addSublayer(owned);
    }
    weak.lock()->removeFromSuperlayer();
    EXPECT_TRUE(weak.expired());

    // Sublayers outlive a superlayer that goes away.
    {
        auto parent = Layer::create();
        parent->addSublayer(a);
    }
    EXPECT_EQ(a->superlayer(), nullptr);

    root->removeAllSublayers();
    EXPECT_TRUE(root->sublayers().empty());
}

TEST_F(LayerTest, TreeRevisionRisesWithChangesBelow) {
    auto child = Layer::create();
    root->addSublayer(child);
    const auto before = root->treeRevision();
    child->setBackgroundColor(Qt::red);
    EXPECT_GT(root->treeRevision(), before);
    const auto same = root->treeRevision();
    child->setBackgroundColor(Qt::red);  // unchanged
    EXPECT_EQ(root->treeRevision(), same);
    EXPECT_FALSE(root->treeHasAnimations());
    BasicAnimation a("opacity");
    child->addAnimation(a, "a");
    EXPECT_TRUE(root->treeHasAnimations());
}

namespace {
// The shape of the grid's scroll layer: reports origin changes and repeats its animations on a
// follower.
class FollowedLayer : public Layer {
public:
    std::vector<QPointF> scrolls;
    std::weak_ptr<Layer> follower;

    void setBounds(const QRectF& bounds) override {
        const QPointF old = this->bounds().topLeft();
        Layer::setBounds(bounds);
        if (bounds.topLeft() != old) scrolls.push_back(bounds.topLeft());
    }
    void addAnimation(const Animation& animation, const std::string& key) override {
        Layer::addAnimation(animation, key);
        if (auto f = follower.lock()) f->addAnimation(animation, key);
    }
    void removeAnimation(const std::string& key) override {
        Layer::removeAnimation(key);
        if (auto f = follower.lock()) f->removeAnimation(key);
    }
};
}  // namespace

TEST_F(LayerTest, SubclassesSeeBoundsAndAnimationChanges) {
    auto scroll = std::make_shared<FollowedLayer>();
    auto tiles = Layer::create();
    scroll->follower = tiles;
    root->addSublayer(scroll);

    scroll->setFrame({0, 0, 300, 200});
    EXPECT_TRUE(scroll->scrolls.empty());  // the size changed, not the origin
    EXPECT_TRUE(scroll->setValue("bounds.origin.x", 50.0));
    scroll->setBounds({50, 0, 400, 200});
    EXPECT_EQ(scroll->scrolls, (std::vector<QPointF>{{50, 0}}));

    SpringAnimation page("bounds.origin.x");
    page.fromValue = 0.0;
    page.toValue = 50.0;
    page.stiffness = 260;
    page.damping = 30;
    page.duration = page.settlingDuration();
    scroll->addAnimation(page, "kestrane.grid.page");
    ASSERT_NE(tiles->animation("kestrane.grid.page"), nullptr);
    EXPECT_EQ(tiles->presentation(now() + 0.1).bounds.x(), scroll->presentation(now() + 0.1).bounds.x());
    scroll->removeAnimation("kestrane.grid.page");
    EXPECT_EQ(tiles->animation("kestrane.grid.page"), nullptr);

    tiles.reset();  // the follower went away: the layer still animates
    scroll->addAnimation(page, "kestrane.grid.page");
    EXPECT_NE(scroll->animation("kestrane.grid.page"), nullptr);
}

// Hit testing

namespace {
std::shared_ptr<Layer> placed(const std::shared_ptr<Layer>& parent, QRectF frame) {
    auto layer = Layer::create();
    layer->setFrame(frame);
    parent->addSublayer(layer);
    return layer;
}
}  // namespace

TEST_F(LayerTest, HitTestFindsTheFrontMostDeepestLayer) {
    Transaction::Scope t;
    Transaction::setDisableActions(true);
    root->setAnchorPoint({0, 0});
    root->setBounds({0, 0, 400, 300});
    // A scrolled viewport with a page and an icon, and an overlay stage above it.
    auto viewport = placed(root, {0, 0, 400, 300});
    viewport->setBounds({400, 0, 400, 300});  // scrolled to the second page
    auto page = placed(viewport, {400, 0, 400, 300});
    auto icon = placed(page, {100, 100, 40, 40});
    auto stage = placed(root, {0, 0, 400, 300});
    auto pane = placed(stage, {200, 50, 100, 100});

    struct Case {
        QPointF point;
        Layer* want;
    };
    const Case cases[] = {
        {{250, 100}, pane.get()},                        // the front-most wins
        {{10, 10}, stage.get()},                         // the stage covers everything behind it
        {{120, 120}, stage.get()}, {{-1, 10}, nullptr},  // outside the root
        {{400, 10}, nullptr},                            // the right and bottom edges lie outside
    };
    for (const Case& c : cases) EXPECT_EQ(root->hitTest(c.point), c.want) << c.point.x() << "," << c.point.y();

    // A stage that lets clicks through: what lies behind is found.
    stage->setHitTesting(Layer::HitTesting::passThrough);
    EXPECT_EQ(root->hitTest({10, 10}), page.get());
    EXPECT_EQ(root->hitTest({120, 120}), icon.get());  // through the scroll: page 2's icon at (100, 100)
    EXPECT_EQ(root->hitTest({250, 100}), pane.get());
    // A pane that is never hit, with all it holds.
    placed(pane, {0, 0, 50, 50});
    pane->setHitTesting(Layer::HitTesting::none);
    EXPECT_EQ(root->hitTest({210, 60}), page.get());

    // Hidden and invisible layers are passed over, with their sublayers.
    pane->setHitTesting(Layer::HitTesting::normal);
    pane->setHidden(true);
    EXPECT_EQ(root->hitTest({250, 100}), page.get());
    pane->setHidden(false);
    pane->setOpacity(0);
    EXPECT_EQ(root->hitTest({250, 100}), page.get());
    pane->setOpacity(0.02);
    EXPECT_NE(root->hitTest({250, 100}), page.get());
}

TEST_F(LayerTest, HitTestFollowsTransformsAndClips) {
    Transaction::Scope t;
    Transaction::setDisableActions(true);
    root->setAnchorPoint({0, 0});
    root->setBounds({0, 0, 400, 300});
    // A bar 100 × 20 centred on (200, 150), turned a quarter: it stands upright.
    auto bar = placed(root, {150, 140, 100, 20});
    bar->setTransform(QTransform().rotateRadians(std::numbers::pi / 2));
    EXPECT_EQ(root->hitTest({200, 190}), bar.get());
    EXPECT_EQ(root->hitTest({240, 150}), root.get());
    // Scaled to half about its centre.
    auto box = placed(root, {0, 0, 100, 100});
    box->setTransform(QTransform::fromScale(0.5, 0.5));
    EXPECT_EQ(root->hitTest({30, 30}), box.get());
    EXPECT_EQ(root->hitTest({20, 20}), root.get());

    // A sublayer that sticks out is hit outside its superlayer, unless that one clips.
    auto clip = placed(root, {300, 0, 50, 50});
    auto out = placed(clip, {40, 40, 40, 40});
    EXPECT_EQ(root->hitTest({370, 70}), out.get());
    clip->setMasksToBounds(true);
    EXPECT_EQ(root->hitTest({370, 70}), root.get());
    EXPECT_EQ(root->hitTest({345, 45}), out.get());
    // A rounded clip cuts its corners off.
    clip->setCornerRadius(20);
    EXPECT_EQ(root->hitTest({348, 48}), root.get());
    EXPECT_EQ(root->hitTest({342, 42}), out.get());
}

TEST_F(LayerTest, EventsGoToTheNearestDelegate) {
    QObject grid, overlay;
    auto gridLayer = placed(root, {0, 0, 100, 100});
    gridLayer->setDelegate(&grid);
    auto icon = placed(gridLayer, {10, 10, 20, 20});
    auto image = placed(icon, {0, 0, 20, 20});
    auto overlayLayer = placed(root, {50, 50, 100, 100});
    overlayLayer->setDelegate(&overlay);
    EXPECT_EQ(image->delegateLayer(), gridLayer.get());
    EXPECT_EQ(overlayLayer->delegateLayer(), overlayLayer.get());
    EXPECT_EQ(root->delegateLayer(), nullptr);
    // A delegate that goes away is forgotten.
    {
        QObject gone;
        icon->setDelegate(&gone);
        EXPECT_EQ(image->delegateLayer(), icon.get());
    }
    EXPECT_EQ(image->delegateLayer(), gridLayer.get());
}

TEST_F(LayerTest, TreeExtentCoversWhatTheTreeDraws) {
    Transaction::Scope t;
    Transaction::setDisableActions(true);
    auto page = Layer::create();
    page->setFrame({0, 0, 100, 100});
    EXPECT_TRUE(page->treeExtent().isEmpty());  // draws nothing
    auto icon = placed(page, {150, 10, 20, 20});
    EXPECT_TRUE(page->treeExtent().isEmpty());
    icon->setBackgroundColor(Qt::red);
    EXPECT_EQ(page->treeExtent(), QRectF(150, 10, 20, 20));
    icon->setTransform(QTransform::fromScale(2, 2));
    EXPECT_EQ(page->treeExtent(), QRectF(140, 0, 40, 40));
    page->setBounds({100, 0, 100, 100});  // the origin scrolls, the sublayers keep their place
    EXPECT_EQ(page->treeExtent(), QRectF(140, 0, 40, 40));
    page->setMasksToBounds(true);
    EXPECT_EQ(page->treeExtent(), QRectF(140, 0, 40, 40));
    page->setBounds({0, 0, 100, 100});
    EXPECT_TRUE(page->treeExtent().isEmpty());
    icon->setHidden(true);
    page->setMasksToBounds(false);
    EXPECT_TRUE(page->treeExtent().isEmpty());
    icon->setHidden(false);
    icon->setFilters({{"blur", 2}});
    EXPECT_EQ(page->treeExtent(), QRectF(128, -12, 64, 64));  // three deviations, in the icon's own points
}
