#include "AnimationTestSupport.h"

#include "animation/GlassLayer.h"
#include "animation/LayerRenderer.h"
#include "animation/Transaction.h"

#include <QPainter>

#include <filesystem>

using namespace kestrane;
using test::near;

namespace {

// A 200 × 100 point tree: red on the left half, blue on the right, and a 60 × 40 pane of glass
// across the middle, with a blur of 4 points, a tint of white at 10 % and no rim.
class GlassLayerTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        Transaction::begin();
        Transaction::setDisableActions(true);
        root->setAnchorPoint({0, 0});
        root->setBounds({0, 0, 200, 100});
        left = test::box(root, {0, 0, 100, 100}, Qt::red);
        right = test::box(root, {100, 0, 100, 100}, Qt::blue);
        glass = GlassLayer::create();
        glass->setFrame({70, 30, 60, 40});
        glass->setCornerRadius(8);
        glass->setBlurRadius(4);
        glass->setTintColor(QColor(255, 255, 255, 26));
        glass->setRimColor(Qt::transparent);
        root->addSublayer(glass);
    }
    void TearDown() override {
        Transaction::commit();
        AnimationTest::TearDown();
    }
    QImage render(double scale = 2, int bands = 1, double at = -1) {
        renderer.setMaximumBands(bands);
        return renderer.renderImage(*root, QSize(static_cast<int>(200 * scale), static_cast<int>(100 * scale)), scale,
                                    at < 0 ? now() : at);
    }
    static QColor at(const QImage& image, double x, double y, double scale = 2) {
        return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    // The mean of the two pixels on either side of x = 100 points, where red meets blue.
    static QColor middle(const QImage& image, double y = 50) {
        const QColor a = at(image, 99.5, y), b = at(image, 100, y);
        return QColor((a.red() + b.red() + 1) / 2, (a.green() + b.green() + 1) / 2, (a.blue() + b.blue() + 1) / 2);
    }

    LayerRenderer renderer;
    std::shared_ptr<Layer> left, right;
    std::shared_ptr<GlassLayer> glass;
};

// White at 10 % over a colour.
QColor tinted(QColor c) {
    const auto mix = [](int v) { return static_cast<int>(std::lround(v * (1 - 26 / 255.0) + 26)); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

}  // namespace

TEST_F(GlassLayerTest, ShowsABlurredTintedCopyOfWhatLiesBeneath) {
    const QImage image = render();
    std::filesystem::create_directories(KESTRANE_ANIMATION_OUTPUT);
    image.save(QString::fromStdString(std::string(KESTRANE_ANIMATION_OUTPUT) + "/glass.png"));
    // Where red meets blue the blur mixes them half and half, then the tint lightens the mix.
    EXPECT_TRUE(near(middle(image), tinted(QColor(128, 0, 128)), 4));
    // Three deviations from the edge the colour is pure again, still tinted.
    EXPECT_TRUE(near(at(image, 80, 50), tinted(Qt::red), 4));
    EXPECT_TRUE(near(at(image, 120, 50), tinted(Qt::blue), 4));
    // Outside the pane, and in its rounded corner, nothing changes.
    EXPECT_TRUE(near(at(image, 99, 20), Qt::red, 0));
    EXPECT_TRUE(near(at(image, 101, 80), Qt::blue, 0));
    EXPECT_TRUE(near(at(image, 70.5, 30.5), Qt::red, 0));
    // Within its corners, inside their curve, and along its edges, the pane shows the copy too.
    EXPECT_TRUE(near(at(image, 74, 34), tinted(Qt::red), 4));
    EXPECT_TRUE(near(at(image, 126, 66), tinted(Qt::blue), 4));
    EXPECT_TRUE(near(at(image, 70.25, 50), tinted(Qt::red), 4));
    // A blurred edge that is not under the glass stays sharp.
    EXPECT_TRUE(near(at(image, 99.75, 50 - 21), Qt::red, 0));
}

TEST_F(GlassLayerTest, FollowsOpacityHiddenTransformAndAnimations) {
    glass->setOpacity(0.5);
    QImage image = render();
    // Half the tinted copy over the sharp picture.
    const QColor t = tinted(Qt::red);
    EXPECT_TRUE(near(at(image, 80, 50), QColor((t.red() + 255) / 2, t.green() / 2, t.blue() / 2), 4));

    glass->setOpacity(1);
    glass->setHidden(true);
    image = render();
    EXPECT_TRUE(near(at(image, 80, 50), Qt::red, 0));

    // Scaled to half about its centre, it covers 85...115 across.
    glass->setHidden(false);
    glass->setTransform(QTransform::fromScale(0.5, 0.5));
    image = render();
    EXPECT_TRUE(near(at(image, 80, 50), Qt::red, 0));
    EXPECT_TRUE(near(middle(image), tinted(QColor(128, 0, 128)), 4));

    // An animation moves it: half a second into a slide of 40 points to the left.
    glass->setTransform(QTransform());
    BasicAnimation slide("position.x");
    slide.fromValue = 100.0;
    slide.toValue = 60.0;
    slide.duration = 1;
    glass->addAnimation(slide, "slide");
    image = render(2, 1, now() + 0.5);
    EXPECT_TRUE(near(at(image, 115, 50), Qt::blue, 0));  // no longer covered
    EXPECT_TRUE(near(middle(image), tinted(QColor(128, 0, 128)), 4));
    EXPECT_TRUE(near(at(image, 60, 50), tinted(Qt::red), 4));
}

TEST_F(GlassLayerTest, SeesOnlyWhatIsPaintedBeforeIt) {
    // A layer above the glass is drawn sharp over it and never blurred into it.
    test::box(root, {95, 45, 10, 10}, Qt::green);
    // Sublayers of the glass are its contents: drawn over the blurred copy.
    test::box(glass, {0, 0, 10, 40}, Qt::yellow);
    const QImage image = render();
    EXPECT_TRUE(near(at(image, 100, 50), Qt::green, 0));
    EXPECT_TRUE(near(middle(image, 62), tinted(QColor(128, 0, 128)), 4));
    EXPECT_TRUE(near(at(image, 75, 50), Qt::yellow, 0));
}

// A blurred tree beneath the pane is drawn and blurred once for all bands; the pane copies that
// picture rather than drawing and blurring the tree again, and shows what the same picture laid
// down as a plain image would show, within the tolerance of a reduced blur (12 levels in 255).
TEST_F(GlassLayerTest, CopiesTheSharedPictureOfABlurredTreeBeneath) {
    glass->setRimColor(QColor(255, 255, 255, 102));
    auto tree = Layer::create();
    tree->setFrame({0, 0, 200, 100});
    root->insertSublayer(tree, 2);  // beneath the glass
    for (int i = 0; i < 5; ++i)
        test::box(tree, {15.0 + i * 36, 25.0 + (i % 2) * 25, 24, 24}, QColor::fromHsv(i * 70, 220, 230));
    for (const double radius : {1.0, 3.0, 6.0}) {
        SCOPED_TRACE(radius);
        tree->setFilters({{"blur", radius}});
        const QImage shown = render(2, 3);
        EXPECT_EQ(renderer.statistics().glassCopies, 1);
        EXPECT_EQ(renderer.statistics().beneathBlurs, 0);

        // The same blurred tree as a plain picture beneath the same pane.
        glass->setHidden(true);
        const QImage beneath = render(2, 3);
        glass->setHidden(false);
        auto picture = Layer::create();
        picture->setFrame({0, 0, 200, 100});
        picture->setContents(beneath);
        tree->setHidden(true);
        left->setHidden(true);
        right->setHidden(true);
        root->insertSublayer(picture, 0);
        LayerRenderer plain;
        plain.setMaximumBands(3);
        const QImage expected = plain.renderImage(*root, {400, 200}, 2, now());
        picture->removeFromSuperlayer();
        tree->setHidden(false);
        left->setHidden(false);
        right->setHidden(false);
        EXPECT_LE(test::largestDifference(shown.copy(140, 60, 120, 80), expected.copy(140, 60, 120, 80)), 12);
    }
}

TEST_F(GlassLayerTest, BandsNeedNoSeams) {
    // The pane spans the edges of several bands; each band sees beyond its own rows.
    glass->setFrame({20, 10, 160, 80});
    glass->setRimColor(QColor(255, 255, 255, 102));
    const QImage one = render(4, 1);
    LayerRenderer banded;
    banded.setMaximumBands(3);
    const QImage three = banded.renderImage(*root, {800, 400}, 4, now());
    EXPECT_LE(test::largestDifference(one, three), 1);
}

TEST_F(GlassLayerTest, ATallPaneCopiesEveryRowBeneathIt) {
    // What lies beneath a tall pane is drawn in strips (its copy, at a blur of one point, has
    // pixels enough). Over red and blue stripes narrower than its blur every row of the pane
    // shows them mixed half and half: a row missing where strips meet would let the stripes show
    // through.
    for (int y = 0; y < 200; ++y) test::box(left, {0, y / 2.0, 100, 0.25}, Qt::blue);
    glass->setBlurRadius(1);
    glass->setFrame({10, 20, 70, 60});
    const double scale = 4;
    const QImage image = render(scale, 3);
    for (int y = static_cast<int>(29 * scale); y < static_cast<int>(71 * scale); ++y) {
        SCOPED_TRACE(y);
        for (int x : {20, 45, 70})
            ASSERT_TRUE(near(image.pixelColor(static_cast<int>(x * scale), y), tinted(QColor(128, 0, 128)), 4));
    }
}

TEST_F(GlassLayerTest, KeepsItsCopyWhileNothingBeneathChanges) {
    render();
    EXPECT_EQ(renderer.statistics().glassCopies, 1);
    render();
    EXPECT_EQ(renderer.statistics().glassCopies, 0);

    // Icons jiggling above the glass, or beneath it but away from it, change nothing beneath.
    auto above = test::box(root, {80, 40, 20, 20}, Qt::green);
    auto away = test::box(left, {4, 80, 10, 10}, Qt::black);
    render();  // a new layer in the tree beneath is a change
    KeyframeAnimation jiggle("transform.rotation.z");
    jiggle.values = {-0.03, 0.03, -0.03};
    jiggle.duration = 0.25;
    jiggle.repeatCount = Animation::repeatForever;
    above->addAnimation(jiggle, "kestrane.icon.jiggle");
    away->addAnimation(jiggle, "kestrane.icon.jiggle");
    render(2, 1, now() + 0.01);
    EXPECT_EQ(renderer.statistics().glassCopies, 0);
    render(2, 1, now() + 0.1);
    EXPECT_EQ(renderer.statistics().glassCopies, 0);
    // The pane wobbling with its icon keeps its copy too.
    glass->addAnimation(jiggle, "kestrane.glass.wobble");
    render(2, 1, now() + 0.15);
    EXPECT_EQ(renderer.statistics().glassCopies, 0);

    // A change beneath, within its reach, makes a new copy.
    right->setBackgroundColor(Qt::darkBlue);
    const QImage image = render(2, 1, now() + 0.2);
    EXPECT_EQ(renderer.statistics().glassCopies, 1);
    EXPECT_TRUE(near(at(image, 120, 50), tinted(Qt::darkBlue), 4));
    // So does something beneath that moves.
    away->removeAllAnimations();
    test::box(right, {0, 0, 5, 5}, Qt::white)->addAnimation(jiggle, "j");
    render(2, 1, now() + 0.3);
    EXPECT_EQ(renderer.statistics().glassCopies, 1);
}

// Over a tree whose blur rises (the grid as a folder opens), under a veil of one colour that
// fades in with the pane (the folder's dimming), the pane's copy is taken once of each of the
// tree's blur levels and each frame fades them: it shows what the fade of the still frames
// shows. Anything else drawn between the tree and the pane makes it copy frame by frame again.
TEST_F(GlassLayerTest, OverARisingBlurEachLevelIsCopiedOnce) {
    glass->setRimColor(QColor(255, 255, 255, 102));
    auto tree = Layer::create();
    tree->setFrame({0, 0, 200, 100});
    root->insertSublayer(tree, 2);
    for (int i = 0; i < 5; ++i)
        test::box(tree, {15.0 + i * 36, 25.0 + (i % 2) * 25, 24, 24}, QColor::fromHsv(i * 70, 220, 230));
    auto overlay = Layer::create();
    overlay->setFrame({0, 0, 200, 100});
    root->addSublayer(overlay);
    test::box(overlay, {0, 0, 200, 100}, QColor(10, 10, 30, 110));
    glass->removeFromSuperlayer();
    overlay->addSublayer(glass);
    const QSize pixels(400, 200);
    for (const bool between : {false, true}) {
        SCOPED_TRACE(between);
        auto mark = between ? test::box(overlay, {90, 20, 20, 10}, Qt::yellow) : nullptr;
        if (mark) overlay->insertSublayer(mark, 1);  // over the veil, beneath the pane
        const auto still = [&](double radius, double opacity) {
            overlay->setOpacity(opacity);
            return test::stillBlurred(*root, *tree, radius, pixels, now());
        };
        overlay->setOpacity(1);
        BasicAnimation fade("opacity");
        fade.fromValue = 0.2;
        fade.toValue = 1.0;
        fade.duration = 1;
        const double start = now();
        LayerRenderer r;
        r.setMaximumBands(3);
        std::vector<std::pair<double, QImage>> frames;
        test::animateBlur(*tree, 0, 6);
        overlay->addAnimation(fade, "fade");
        int copies = 0;
        for (const double at : {0.01, 0.25, 0.4, 0.75, 0.9}) {
            frames.emplace_back(at, r.renderImage(*root, pixels, 2, start + at));
            copies += r.statistics().glassCopies;
        }
        tree->removeAllAnimations();
        overlay->removeAllAnimations();
        // None, half and all of the widest blur; frame by frame with something between.
        EXPECT_EQ(copies, between ? 5 : 3);
        for (const auto& [at, frame] : frames) {
            SCOPED_TRACE(at);
            if (at < 0.1) continue;
            const double radius = 6 * at, opacity = 0.2 + 0.8 * at;
            const QImage expected = radius <= 3
                                        ? test::crossFaded(still(0, opacity), still(3, opacity), radius / 3)
                                        : test::crossFaded(still(3, opacity), still(6, opacity), radius / 3 - 1);
            EXPECT_LE(test::largestDifference(frame, expected), radius <= 3 ? 4 : 8);
        }
        if (mark) mark->removeFromSuperlayer();
    }
}

// A pane that grows (out of a folder's icon) keeps the blur and rim of its full size while it
// grows, so its copy is taken once rather than at each frame's scale; once grown it shows what
// a pane that never moved shows.
TEST_F(GlassLayerTest, AGrowingPaneIsCopiedOnceAtTheBlurOfItsFullSize) {
    glass->setRimColor(QColor(255, 255, 255, 102));
    const QImage grown = render(2, 3);
    LayerRenderer r;
    r.setMaximumBands(3);
    BasicAnimation grow("transform");
    grow.fromValue = QTransform::fromScale(0.3, 0.3);
    grow.toValue = QTransform();
    grow.duration = 1;
    glass->addAnimation(grow, "grow");
    const double start = now();
    std::vector<int> copies;
    for (const double at : {0.01, 0.3, 0.6, 0.9}) {
        r.renderImage(*root, {400, 200}, 2, start + at);
        copies.push_back(r.statistics().glassCopies);
    }
    EXPECT_EQ(copies, (std::vector<int>{1, 0, 0, 0}));
    glass->removeAllAnimations();
    EXPECT_LE(test::largestDifference(r.renderImage(*root, {400, 200}, 2, start + 1.5), grown), 2);
}

TEST_F(GlassLayerTest, ExtendsTheEdgesOfTheWindow) {
    // Against the top edge the blur draws on the edge's own colour, not on nothing.
    glass->setFrame({10, 0, 60, 30});
    const QImage image = render();
    EXPECT_TRUE(near(at(image, 40, 1), tinted(Qt::red), 4));
}

TEST_F(GlassLayerTest, NeverSeesOtherGlass) {
    // A second pane over the first: it sees red and blue, not the first pane's tint or rim.
    auto upper = GlassLayer::create();
    upper->setFrame({80, 40, 40, 20});
    upper->setBlurRadius(4);
    upper->setTintColor(Qt::transparent);
    upper->setRimColor(Qt::transparent);
    root->addSublayer(upper);
    glass->setTintColor(QColor(0, 255, 0, 128));
    const QImage image = render();
    EXPECT_EQ(renderer.statistics().glassCopies, 2);
    // Inside the upper pane: the blurred red and blue alone.
    EXPECT_TRUE(near(middle(image), QColor(128, 0, 128), 4));
    // Beside it, the lower pane's green tint shows.
    EXPECT_GT(at(image, 75, 50).green(), 100);
    // A change of the lower pane makes it a new copy, and leaves the upper one's kept.
    glass->setTintColor(QColor(0, 0, 0, 128));
    render();
    EXPECT_EQ(renderer.statistics().glassCopies, 1);
}

TEST_F(GlassLayerTest, ClicksFallThroughThePane) {
    EXPECT_EQ(root->hitTest({90, 50}), left.get());
    EXPECT_EQ(root->hitTest({110, 50}), right.get());
    auto content = test::box(glass, {0, 0, 20, 40}, Qt::transparent);
    EXPECT_EQ(root->hitTest({75, 50}), content.get());
}
