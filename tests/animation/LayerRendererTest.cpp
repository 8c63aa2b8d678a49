#include "AnimationTestSupport.h"
#include "support/Application.h"

#include "animation/FrameClock.h"
#include "animation/LayerRenderer.h"
#include "animation/TextLayer.h"
#include "animation/Transaction.h"
#include "imaging/GaussianBlur.h"

#ifdef KESTRANE_ANIMATION_WIDGETS
#include "animation/LayerWidget.h"

#include <QApplication>
#endif
#include <QGuiApplication>

#include <tuple>

using namespace kestrane;
using kestrane::test::AnimationTest;
using kestrane::test::box;
using test::near;

namespace {

void ensureApplication() {
#ifdef KESTRANE_ANIMATION_WIDGETS
    test::ensureApplication<QApplication>();
#else
    test::ensureApplication();
#endif
}

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The bounding box of the pixels that differ from the background.
QRect paintedArea(const QImage& image, QColor background) {
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!near(image.pixelColor(x, y), background, 8)) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

class LayerRendererTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        Transaction::begin();
        Transaction::setDisableActions(true);
        root->setAnchorPoint({0, 0});
        root->setBounds({0, 0, 200, 100});
        root->setBackgroundColor(Qt::white);
    }
    void TearDown() override {
        Transaction::commit();
        AnimationTest::TearDown();
    }
    QImage render(double scale = 1, double at = -1) {
        return renderer.renderImage(*root, QSize(static_cast<int>(200 * scale), static_cast<int>(100 * scale)), scale,
                                    at < 0 ? now() : at);
    }
    LayerRenderer renderer;
};

}  // namespace

TEST_F(LayerRendererTest, FixtureTreePixels) {
    auto red = box(root, {10, 10, 30, 30}, Qt::red);
    red->setBorderWidth(2);
    red->setBorderColor(Qt::black);

    auto round = box(root, {50, 10, 40, 40}, Qt::transparent);
    round->setCornerRadius(20);
    round->setMasksToBounds(true);
    box(round, {-10, -10, 60, 60}, Qt::green);

    auto scrolled = box(root, {100, 10, 40, 40}, Qt::transparent);
    scrolled->setBounds({20, 0, 40, 40});
    scrolled->setMasksToBounds(true);
    box(scrolled, {20, 0, 20, 40}, Qt::blue);
    box(scrolled, {60, 0, 20, 40}, Qt::blue);  // scrolled out of the clip

    box(root, {150, 10, 20, 20}, Qt::black)->setHidden(true);
    box(root, {150, 50, 20, 20}, Qt::black)->setOpacity(0.5);

    auto picture = box(root, {10, 50, 60, 30}, Qt::transparent);
    picture->setContents(solid({20, 20}, Qt::magenta));
    picture->setContentsGravity(Layer::ContentsGravity::resizeAspect);

    auto masked = box(root, {80, 50, 40, 40}, QColor(255, 128, 0));
    auto mask = Layer::create();
    mask->setFrame({0, 0, 20, 40});
    mask->setBackgroundColor(Qt::black);
    masked->setMask(mask);

    const QImage image = render();
    struct Probe {
        int x, y;
        QColor want;
    };
    const Probe probes[] = {
        {25, 25, Qt::red},
        {11, 25, Qt::black},
        {5, 5, Qt::white},
        {70, 30, Qt::green},
        {52, 12, Qt::white},  // cut off by the rounded corner
        {105, 30, Qt::blue},
        {130, 30, Qt::white},  // scrolled by the bounds origin
        {160, 20, Qt::white},
        {160, 60, QColor(127, 127, 127)},
        {12, 65, Qt::white},
        {40, 65, Qt::magenta},
        {68, 65, Qt::white},  // aspect fit
        {85, 70, QColor(255, 128, 0)},
        {110, 70, Qt::white},  // masked right half
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(image.pixelColor(p.x, p.y), p.want, 2)) << p.x << "," << p.y;

    // At two pixels per point the same points land on the same colours.
    const QImage sharp = render(2);
    EXPECT_EQ(sharp.size(), QSize(400, 200));
    for (const Probe& p : probes)
        EXPECT_TRUE(near(sharp.pixelColor(p.x * 2 + 1, p.y * 2 + 1), p.want, 2)) << p.x << "," << p.y;
}

TEST_F(LayerRendererTest, AspectFillAndStretch) {
    QImage halves(20, 10, QImage::Format_ARGB32_Premultiplied);
    halves.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) halves.setPixelColor(x, y, Qt::red);  // the left quarter
    auto fill = box(root, {0, 0, 40, 40}, Qt::transparent);
    fill->setContents(halves);
    fill->setContentsGravity(Layer::ContentsGravity::resizeAspectFill);
    auto stretch = box(root, {100, 0, 40, 40}, Qt::transparent);
    stretch->setContents(halves);
    const QImage image = render();
    // Filled: 80 × 40 centred, so the left 20 points are cut off and red does not show.
    EXPECT_TRUE(near(image.pixelColor(2, 20), Qt::blue));
    EXPECT_TRUE(near(image.pixelColor(45, 20), Qt::white));  // nothing beyond the bounds
    EXPECT_TRUE(near(image.pixelColor(102, 20), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(120, 20), Qt::blue));
}

TEST_F(LayerRendererTest, TransformsAboutTheAnchorPoint) {
    auto layer = box(root, {80, 30, 40, 40}, Qt::red);  // centre (100, 50)
    layer->setTransform(QTransform::fromScale(0.5, 0.5));
    QImage image = render();
    EXPECT_TRUE(near(image.pixelColor(100, 50), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(85, 35), Qt::white));
    layer->setAnchorPoint({0, 0});  // the position is now the top-left corner: (100, 50)
    image = render();
    EXPECT_TRUE(near(image.pixelColor(105, 55), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(95, 45), Qt::white));
}

TEST_F(LayerRendererTest, PaintsAnimationsAtTheMediaTime) {
    auto layer = box(root, {0, 40, 20, 20}, Qt::red);  // centre (10, 50)
    BasicAnimation move("position");
    move.fromValue = QPointF(10, 50);
    move.toValue = QPointF(190, 50);
    move.duration = 1;
    layer->addAnimation(move, "move");
    const double start = now();
    const QImage middle = render(1, start + 0.5);
    EXPECT_TRUE(near(middle.pixelColor(100, 50), Qt::red));
    EXPECT_TRUE(near(middle.pixelColor(10, 50), Qt::white));
    const QImage after = render(1, start + 2);
    EXPECT_TRUE(near(after.pixelColor(10, 50), Qt::red));
}

// The grid's reflow: an icon carried into its cell by a spring, swelling from 0.6 on the way,
// is painted frame by frame where its presentation stands and as large as it says.
TEST_F(LayerRendererTest, ASpringCarriesAnIconIntoItsCellAndSwellsOnTheWay) {
    root->setBounds({0, 0, 480, 200});
    auto icon = box(root, {380, 60, 60, 60}, Qt::red);  // the model already holds the destination
    SpringAnimation spring("position");
    spring.fromValue = QPointF(70, 90);
    spring.toValue = QPointF(410, 90);
    spring.stiffness = 320;
    spring.damping = 28;
    spring.duration = spring.settlingDuration();
    icon->addAnimation(spring, "kestrane.grid.reflow");
    SpringAnimation swell("transform.scale");
    swell.fromValue = 0.6;
    swell.toValue = 1.0;
    swell.stiffness = 300;
    swell.damping = 18;
    swell.duration = swell.settlingDuration();
    icon->addAnimation(swell, "kestrane.icon.target");

    const double start = now();
    double lastCentre = 0;
    for (int ms : {0, 50, 100, 150, 250, 400, 700}) {
        SCOPED_TRACE(ms);
        const double at = start + ms / 1000.0;
        const QRect painted = paintedArea(renderer.renderImage(*root, {480, 200}, 1, at), Qt::white);
        const Layer::State shown = icon->presentation(at);
        const double side = 60 * shown.transform.m11();
        const double centre = painted.x() + painted.width() / 2.0;
        EXPECT_NEAR(centre, shown.position.x(), 1.5);
        EXPECT_NEAR(painted.y() + painted.height() / 2.0, 90, 1.5);
        EXPECT_NEAR(painted.width(), side, 2);
        EXPECT_NEAR(painted.height(), side, 2);
        if (ms <= 150) {
            EXPECT_GT(centre, lastCentre);  // on its way
        }
        if (ms == 0) {
            EXPECT_NEAR(side, 36, 0.5);
        }
        lastCentre = centre;
    }
    // At rest in its cell, at its full size.
    const QRect rest = paintedArea(renderer.renderImage(*root, {480, 200}, 1, start + 0.7), Qt::white);
    EXPECT_NEAR(rest.left(), 380, 1);
    EXPECT_NEAR(rest.top(), 60, 1);
    EXPECT_NEAR(rest.right(), 439, 1);
    EXPECT_NEAR(rest.bottom(), 119, 1);
}

TEST_F(LayerRendererTest, BlurSoftensEdgesAndIsKeptWhileUnchanged) {
    auto group = box(root, {0, 0, 200, 100}, Qt::transparent);
    box(group, {80, 30, 40, 40}, Qt::black);
    QImage image = render();
    EXPECT_TRUE(near(image.pixelColor(78, 50), Qt::white));
    group->setFilters({{"blur", 4}});
    image = render();
    const QColor edgeOutside = image.pixelColor(78, 50);
    EXPECT_LT(edgeOutside.red(), 240);
    EXPECT_GT(edgeOutside.red(), 100);
    EXPECT_LT(image.pixelColor(100, 50).red(), 20);
    EXPECT_TRUE(near(image.pixelColor(20, 50), Qt::white));

    // Unchanged: the kept image is drawn again, with the same pixels.
    EXPECT_EQ(render(), image);
    // Changed below: drawn anew.
    group->sublayers()[0]->setBackgroundColor(Qt::blue);
    EXPECT_GT(render().pixelColor(100, 50).blue(), 200);
}

TEST_F(LayerRendererTest, FrameClockRunsOnlyWhileSomethingAnimates) {
    ensureApplication();
    int frames = 0;
    FrameClock clock([&] { ++frames; });
    EXPECT_FALSE(clock.isRunning());

    auto layer = box(root, {0, 0, 10, 10}, Qt::red);
    EXPECT_GT(frames, 0);  // a change asks for one frame
    EXPECT_FALSE(clock.isRunning());

    BasicAnimation a("opacity");
    a.fromValue = 0.0;
    a.toValue = 1.0;
    a.duration = 0.5;
    layer->addAnimation(a, "fade");
    EXPECT_TRUE(clock.isRunning());
    advance(0.2);
    clock.tick();
    EXPECT_TRUE(clock.isRunning());
    advance(0.4);
    clock.tick();
    EXPECT_EQ(layer->animation("fade"), nullptr);
    EXPECT_FALSE(clock.isRunning());

    // A completion still to run keeps it going for one more frame.
    Transaction::begin();
    Transaction::setCompletion([] {});
    Transaction::commit();
    EXPECT_TRUE(clock.isRunning());
    clock.tick();
    EXPECT_FALSE(clock.isRunning());
}

#ifdef KESTRANE_ANIMATION_WIDGETS
TEST_F(LayerRendererTest, WidgetPaintsItsTree) {
    ensureApplication();
    box(root, {0, 0, 100, 100}, Qt::red);
    LayerWidget widget;
    widget.resize(200, 100);
    widget.setRootLayer(root);
    const QImage image = widget.grab().toImage();
    EXPECT_TRUE(near(image.pixelColor(50, 50), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(150, 50), Qt::white));
    EXPECT_FALSE(widget.frameClock().isRunning());
}
#endif

TEST_F(LayerRendererTest, BandsPaintTheSamePicture) {
    root->setBounds({0, 0, 200, 400});
    auto group = box(root, {0, 0, 200, 400}, Qt::transparent);
    for (int i = 0; i < 8; ++i) {
        auto b = box(group, {10.0 + i * 20, 20.0 + i * 45, 30, 30}, QColor::fromHsv(i * 40, 200, 220));
        b->setTransform(QTransform().rotate(10.0 * i));
        b->setCornerRadius(6);
    }
    LayerRenderer oneBand, manyBands;
    oneBand.setMaximumBands(1);
    manyBands.setMaximumBands(4);
    const auto compare = [&](int tolerance) {
        const QImage a = oneBand.renderImage(*root, {400, 800}, 2, now());
        const QImage b = manyBands.renderImage(*root, {400, 800}, 2, now());
        EXPECT_LE(test::largestDifference(a, b), tolerance);
    };
    compare(0);
    // A blur reaches across band edges without seams.
    group->setFilters({{"blur", 6}});
    compare(2);
}

// Text layers

namespace {
// The bounding box, in points, of the pixels that differ clearly from white.
QRectF inkBox(const QImage& image, double scale) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) < 160) box = box.united(QRect(x, y, 1, 1));
        }
    return QRectF(box.x() / scale, box.y() / scale, box.width() / scale, box.height() / scale);
}
}  // namespace

TEST_F(LayerRendererTest, TextLayerDrawsItsStringAtItsPointSize) {
    ensureApplication();
    auto badge = TextLayer::create();
    badge->setFrame({50, 20, 40, 22});
    badge->setFont(TextLayer::systemFont(13, QFont::DemiBold));
    badge->setForegroundColor(Qt::blue);
    badge->setString("88");
    root->addSublayer(badge);

    struct Case {
        TextLayer::Alignment alignment;
        double scale;
    };
    for (const Case& c : {Case{TextLayer::Alignment::left, 2}, Case{TextLayer::Alignment::center, 2},
                          Case{TextLayer::Alignment::right, 2}, Case{TextLayer::Alignment::center, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment) * 10 + static_cast<int>(c.scale));
        badge->setAlignment(c.alignment);
        const QImage image = render(c.scale);
        const QRectF ink = inkBox(image, c.scale);
        // Digits of a 13 pt font stand about 9.5 pt tall, at any resolution.
        EXPECT_GE(ink.height(), 8);
        EXPECT_LE(ink.height(), 11);
        EXPECT_NEAR(ink.center().y(), 31, 1.5);
        EXPECT_GE(ink.left(), 50);
        EXPECT_LE(ink.right(), 90);
        switch (c.alignment) {
        case TextLayer::Alignment::left:
            EXPECT_LE(ink.left(), 53);
            break;
        case TextLayer::Alignment::center:
            EXPECT_NEAR(ink.center().x(), 70, 1);
            break;
        case TextLayer::Alignment::right:
            EXPECT_GE(ink.right(), 87);
            break;
        }
        // The strokes carry the text colour.
        bool blue = false;
        for (int y = 0; y < image.height() && !blue; ++y)
            for (int x = 0; x < image.width() && !blue; ++x) blue = near(image.pixelColor(x, y), Qt::blue, 40);
        EXPECT_TRUE(blue);
    }
}

TEST_F(LayerRendererTest, TextLayerOverBackgroundAndClipping) {
    ensureApplication();
    auto text = TextLayer::create();
    text->setFrame({80, 30, 20, 22});
    text->setFont(TextLayer::systemFont(13));
    text->setForegroundColor(Qt::black);
    text->setAlignment(TextLayer::Alignment::center);
    text->setString("WWWWWWWW");
    root->addSublayer(text);
    // Without masking the text runs past the bounds on both sides.
    QRectF ink = inkBox(render(2), 2);
    EXPECT_LT(ink.left(), 70);
    EXPECT_GT(ink.right(), 110);
    text->setMasksToBounds(true);
    ink = inkBox(render(2), 2);
    EXPECT_GE(ink.left(), 80);
    EXPECT_LE(ink.right(), 100);

    // An empty string shows the background alone.
    text->setString("");
    text->setBackgroundColor(QColor(255, 59, 48));
    const QImage image = render(2);
    EXPECT_TRUE(near(image.pixelColor(180, 80), QColor(255, 59, 48)));
    EXPECT_EQ(inkBox(image, 2), QRectF(80, 30, 20, 22));
}

// Fade transitions

TEST_F(LayerRendererTest, FadeTransitionCrossFadesTheContents) {
    auto swapped = box(root, {0, 0, 100, 100}, Qt::transparent);
    swapped->setContents(solid({10, 10}, Qt::red));
    auto cleared = box(root, {100, 0, 100, 100}, Qt::transparent);
    cleared->setContents(solid({10, 10}, Qt::red));
    FadeTransition fade;
    fade.duration = 1;
    swapped->addAnimation(fade, "kestrane.wallpaper");
    cleared->addAnimation(fade, "kestrane.wallpaper");
    swapped->setContents(solid({10, 10}, Qt::blue));
    cleared->setContents(QImage());
    const double start = now();

    struct Probe {
        double at;
        QColor swapped, cleared;
    };
    // Old and new mix without letting the white beneath show; a cleared picture fades out.
    const Probe probes[] = {
        {0, Qt::red, Qt::red},
        {0.25, QColor(191, 0, 64), QColor(255, 64, 64)},
        {0.5, QColor(128, 0, 128), QColor(255, 128, 128)},
        {1.5, Qt::blue, Qt::white},
    };
    for (const Probe& p : probes) {
        const QImage image = render(1, start + p.at);
        EXPECT_TRUE(near(image.pixelColor(50, 50), p.swapped)) << p.at;
        EXPECT_TRUE(near(image.pixelColor(150, 50), p.cleared)) << p.at;
    }

    // The layer's opacity applies to the mix.
    swapped->setOpacity(0.5);
    EXPECT_TRUE(near(render(1, start + 0.5).pixelColor(50, 50), QColor(191, 128, 191)));

    // Bands meet without seams in the middle of a fade.
    LayerRenderer oneBand, manyBands;
    oneBand.setMaximumBands(1);
    manyBands.setMaximumBands(4);
    const QImage a = oneBand.renderImage(*root, {600, 300}, 3, start + 0.4);
    const QImage b = manyBands.renderImage(*root, {600, 300}, 3, start + 0.4);
    EXPECT_LE(test::largestDifference(a, b), 2);
}

TEST_F(LayerRendererTest, FadeTransitionKeepsTheGravityAndTheClip) {
    QImage wide(20, 10, QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::red);
    auto picture = box(root, {40, 30, 40, 40}, Qt::transparent);
    picture->setContentsGravity(Layer::ContentsGravity::resizeAspectFill);
    picture->setContents(wide);  // filled 80 × 40, cut to the bounds
    FadeTransition fade;
    fade.duration = 1;
    picture->addAnimation(fade, "k");
    picture->setContents(solid({10, 10}, Qt::blue));
    const QImage image = render(1, now() + 0.5);
    EXPECT_TRUE(near(image.pixelColor(60, 50), QColor(128, 0, 128)));
    EXPECT_TRUE(near(image.pixelColor(30, 50), Qt::white));
    EXPECT_TRUE(near(image.pixelColor(90, 50), Qt::white));
}

// Group opacity

TEST_F(LayerRendererTest, HalfOpaqueParentIsCompositedAsOneGroup) {
    // A red child hidden under a blue one: at half opacity the parent shows blue at half alpha,
    // never red shining through.
    root->setBackgroundColor(Qt::transparent);
    auto parent = box(root, {20, 20, 60, 60}, Qt::transparent);
    box(parent, {0, 0, 60, 60}, Qt::red);
    box(parent, {0, 0, 60, 60}, Qt::blue);
    parent->setOpacity(0.5);
    // Beside it the same over white: blue at half over white.
    auto overWhite = box(root, {120, 20, 60, 60}, Qt::white);
    auto inner = box(overWhite, {0, 0, 60, 60}, Qt::transparent);
    box(inner, {0, 0, 60, 60}, Qt::red);
    box(inner, {0, 0, 60, 60}, Qt::blue);
    inner->setOpacity(0.5);

    for (int bands : {1, 4}) {
        SCOPED_TRACE(bands);
        LayerRenderer r;
        r.setMaximumBands(bands);
        const QImage image = r.renderImage(*root, {800, 400}, 4, now());
        // Premultiplied (0, 0, 128, 128): blue at alpha one half.
        const QRgb p = image.pixel(200, 200);
        EXPECT_NEAR(qRed(p), 0, 1);
        EXPECT_NEAR(qGreen(p), 0, 1);
        EXPECT_NEAR(qBlue(p), 128, 2);
        EXPECT_NEAR(qAlpha(p), 128, 2);
        EXPECT_TRUE(near(image.pixelColor(600, 200), QColor(128, 128, 255), 2));
        EXPECT_GE(r.statistics().groups, 2);
    }
}

TEST_F(LayerRendererTest, OpacityWithoutOverlapMultipliesDownTheTree) {
    // Side by side nothing can show through anything: no group is needed, and the picture is
    // the same as with one.
    auto parent = box(root, {20, 20, 160, 60}, Qt::transparent);
    box(parent, {0, 0, 70, 60}, Qt::red);
    box(parent, {90, 0, 70, 60}, Qt::blue);
    parent->setOpacity(0.5);
    LayerRenderer r;
    r.setMaximumBands(1);
    const QImage image = r.renderImage(*root, {200, 100}, 1, now());
    EXPECT_EQ(r.statistics().groups, 0);
    EXPECT_TRUE(near(image.pixelColor(50, 50), QColor(255, 128, 128)));
    EXPECT_TRUE(near(image.pixelColor(150, 50), QColor(128, 128, 255)));
    EXPECT_TRUE(near(image.pixelColor(100, 50), Qt::white));

    // A third one across both makes it a group.
    box(parent, {40, 10, 80, 40}, Qt::green);
    const QImage grouped = r.renderImage(*root, {200, 100}, 1, now());
    EXPECT_EQ(r.statistics().groups, 1);
    EXPECT_TRUE(near(grouped.pixelColor(80, 50), QColor(128, 255, 128)));  // green over red, at half
    EXPECT_TRUE(near(grouped.pixelColor(50, 70), QColor(255, 128, 128)));
}

TEST_F(LayerRendererTest, GroupIsDrawnApartOnlyInTheStripsWhereItsDrawingsOverlap) {
    // A fading overlay: a dim over the whole picture and a panel on it. Only the strip of the
    // panel needs the group; in the others the dim drawn straight at the multiplied opacity shows
    // the same.
    root->setBounds({0, 0, 200, 200});
    auto overlay = box(root, {0, 0, 200, 200}, Qt::transparent);
    box(overlay, {0, 0, 200, 200}, QColor(0, 0, 0, 102));
    box(overlay, {50, 50, 100, 20}, Qt::red);
    overlay->setOpacity(0.5);
    for (int bands : {1, 3}) {
        SCOPED_TRACE(bands);
        LayerRenderer r;
        r.setMaximumBands(bands);
        const QImage image = r.renderImage(*root, {400, 400}, 2, now());
        EXPECT_EQ(r.statistics().groups, 1);                                   // the strip of rows 80 to 160
        EXPECT_TRUE(near(image.pixelColor(200, 120), QColor(255, 128, 128)));  // the panel, never dimmed
        EXPECT_TRUE(near(image.pixelColor(20, 120), QColor(204, 204, 204)));   // beside it, in the group
        EXPECT_TRUE(near(image.pixelColor(200, 40), QColor(204, 204, 204)));   // strips drawn straight
        EXPECT_TRUE(near(image.pixelColor(200, 300), QColor(204, 204, 204)));
        EXPECT_TRUE(near(image.pixelColor(20, 159), image.pixelColor(20, 160), 1));  // no seam
        // Within the panel's strip only the panel's part is drawn apart: the dim beside it, drawn
        // straight, meets the dim drawn in the group without a seam.
        for (int x : {95, 96, 97, 98, 99}) EXPECT_TRUE(near(image.pixelColor(x, 120), QColor(204, 204, 204), 1)) << x;
        EXPECT_TRUE(near(image.pixelColor(100, 138), QColor(255, 128, 128)));
    }
}

TEST_F(LayerRendererTest, NestedGroupsAndAnimatedOpacity) {
    root->setBackgroundColor(Qt::black);
    auto outer = box(root, {0, 0, 200, 100}, Qt::transparent);
    auto inner = box(outer, {50, 25, 100, 50}, Qt::white);
    box(inner, {0, 0, 100, 50}, Qt::white);
    inner->setOpacity(0.5);
    box(outer, {0, 0, 200, 100}, Qt::transparent);
    BasicAnimation fade("opacity");
    fade.fromValue = 1.0;
    fade.toValue = 0.0;
    fade.duration = 1;
    outer->addAnimation(fade, "fade");
    const double start = now();
    // At a quarter of the fade the outer group shows three quarters of the half-white inner one.
    const QImage image = render(1, start + 0.25);
    EXPECT_TRUE(near(image.pixelColor(100, 50), QColor(96, 96, 96), 3));
    EXPECT_TRUE(near(image.pixelColor(10, 10), Qt::black));
}

// Drawing only what is on screen

TEST_F(LayerRendererTest, SkipsLayersOutsideTheWindowAndTheirClip) {
    // A scroll layer of ten pages side by side, each page with a few icons, scrolled to page 3.
    auto scroll = Layer::create();
    scroll->setAnchorPoint({0, 0});
    scroll->setBounds({600, 0, 200, 100});
    root->addSublayer(scroll);
    for (int page = 0; page < 10; ++page) {
        auto p = box(scroll, {page * 200.0, 0, 200, 100}, Qt::transparent);
        for (int i = 0; i < 4; ++i) box(p, {10.0 + i * 45, 30, 40, 40}, QColor::fromHsv(page * 30, 200, 200));
    }
    LayerRenderer r;
    r.setMaximumBands(1);
    QImage image = r.renderImage(*root, {200, 100}, 1, now());
    EXPECT_TRUE(near(image.pixelColor(30, 50), QColor::fromHsv(90, 200, 200)));
    EXPECT_GE(r.statistics().skipped, 9);
    const int all = r.statistics().layers;

    // A sublayer that sticks out of its page still shows where it lands.
    auto page9 = scroll->sublayers()[9];
    box(page9, {-1195, 0, 10, 10}, Qt::black);  // lands at x 5 of the window
    image = r.renderImage(*root, {200, 100}, 1, now());
    EXPECT_TRUE(near(image.pixelColor(9, 5), Qt::black));

    // Inside a clip only what the clip lets through counts.
    auto clip = box(root, {0, 0, 50, 50}, Qt::transparent);
    clip->setMasksToBounds(true);
    auto far = box(clip, {100, 0, 40, 40}, Qt::green);
    image = r.renderImage(*root, {200, 100}, 1, now());
    EXPECT_TRUE(near(image.pixelColor(120, 20), Qt::white));
    EXPECT_GT(r.statistics().layers, all);

    // An animation that moves a layer in from far away is followed.
    BasicAnimation in("position");
    in.fromValue = QPointF(2010, 85);
    in.toValue = QPointF(150, 85);
    in.duration = 1;
    auto moving = box(root, {2000, 75, 20, 20}, Qt::magenta);
    moving->addAnimation(in, "in");
    image = r.renderImage(*root, {200, 100}, 1, now() + 1.5);
    EXPECT_TRUE(near(image.pixelColor(150, 85), Qt::white));  // the model stays far away
    image = r.renderImage(*root, {200, 100}, 1, now() + 0.9999);
    EXPECT_TRUE(near(image.pixelColor(150, 85), Qt::magenta, 12));
    (void)far;
}

TEST_F(LayerRendererTest, ContentsFillTheirBoundsWhateverTheirPixelRatio) {
    // A 40 × 40 pixel picture made for two pixels per point, with a transparent margin of 10
    // pixels around a red square: one to one at scale 2, resampled at scale 1 and when turned.
    QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) picture.setPixelColor(x, y, Qt::red);
    picture.setDevicePixelRatio(2);
    auto layer = box(root, {20, 20, 20, 20}, Qt::transparent);
    layer->setContents(picture);
    for (double scale : {2.0, 1.0}) {
        SCOPED_TRACE(scale);
        const QImage image = render(scale);
        const auto at = [&](double x, double y) {
            return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
        };
        EXPECT_TRUE(near(at(30, 30), Qt::red));
        EXPECT_TRUE(near(at(26, 26), Qt::red));
        EXPECT_TRUE(near(at(34, 34), Qt::red));
        EXPECT_TRUE(near(at(23, 23), Qt::white));
        EXPECT_TRUE(near(at(37, 37), Qt::white));
    }
    layer->setTransform(QTransform().rotate(2));
    const QImage image = render(2);
    EXPECT_TRUE(near(image.pixelColor(60, 60), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(46, 46), Qt::white));
    EXPECT_TRUE(near(image.pixelColor(74, 74), Qt::white));
}

TEST_F(LayerRendererTest, BlurIsKeptWhileIconsJiggleElsewhere) {
    // The main grid blurred behind an open folder whose icons jiggle.
    auto grid = box(root, {0, 0, 200, 100}, Qt::transparent);
    box(grid, {20, 20, 40, 40}, Qt::blue);
    grid->setFilters({{"blur", 5}});
    auto folder = box(root, {100, 20, 80, 60}, QColor(255, 255, 255, 128));
    auto icon = box(folder, {10, 10, 30, 30}, Qt::red);
    KeyframeAnimation jiggle("transform.rotation.z");
    jiggle.values = {-0.03, 0.03, -0.03};
    jiggle.duration = 0.25;
    jiggle.repeatCount = Animation::repeatForever;
    icon->addAnimation(jiggle, "kestrane.icon.jiggle");
    for (int bands : {1, 3}) {
        SCOPED_TRACE(bands);
        LayerRenderer r;
        r.setMaximumBands(bands);
        r.renderImage(*root, {400, 200}, 2, now());
        EXPECT_GT(r.statistics().blurs, 0);
        const QImage second = r.renderImage(*root, {400, 200}, 2, now() + 0.1);
        EXPECT_EQ(r.statistics().blurs, 0);
        const QColor edge = second.pixelColor(38, 80);  // a point outside the blue square's edge
        EXPECT_LT(edge.red(), 220);                     // blurred, from the kept image
        EXPECT_GT(edge.red(), 60);
        // Once the grid itself jiggles, it is blurred anew every frame.
        grid->sublayers()[0]->addAnimation(jiggle, "kestrane.icon.jiggle");
        r.renderImage(*root, {400, 200}, 2, now() + 0.2);
        EXPECT_GT(r.statistics().blurs, 0);
        grid->sublayers()[0]->removeAllAnimations();
    }
}

TEST_F(LayerRendererTest, BlurReachesInFromOutsideTheWindow) {
    // A black square just beyond the right edge, blurred: its glow still shows at the edge.
    auto group = box(root, {0, 0, 200, 100}, Qt::transparent);
    box(group, {202, 30, 40, 40}, Qt::black);
    group->setFilters({{"blur", 4}});
    LayerRenderer r;
    r.setMaximumBands(1);
    const QImage image = r.renderImage(*root, {200, 100}, 1, now());
    EXPECT_LT(image.pixelColor(199, 50).red(), 200);
    EXPECT_TRUE(near(image.pixelColor(150, 50), Qt::white));
}

// While a blur's radius animates, its tree is drawn and blurred at a few fixed radii once, when
// the animation starts (none, half and all of the widest radius), and each frame shows the
// cross-fade of the two around its radius: no frame blurs again. At rest it is the exact blur.
TEST_F(LayerRendererTest, AnimatedBlurFadesBetweenPicturesBlurredOnce) {
    auto group = box(root, {0, 0, 200, 100}, Qt::transparent);
    for (int i = 0; i < 6; ++i) {
        auto icon = box(group, {12.0 + i * 30, 20.0 + (i % 2) * 30, 24, 24}, QColor::fromHsv(i * 60, 220, 230));
        icon->setCornerRadius(5);
        box(icon, {6, 6, 4, 12}, Qt::black);
    }
    const QSize pixels(400, 200);
    const auto still = [&](double radius) { return test::stillBlurred(*root, *group, radius, pixels, now()); };
    const QImage sharp = still(0), half = still(3), full = still(6);

    for (const bool rising : {true, false}) {
        SCOPED_TRACE(rising);
        test::animateBlur(*group, rising ? 0.0 : 6.0, rising ? 6.0 : 0.0);
        const double start = now();
        LayerRenderer r;
        r.setMaximumBands(3);
        r.renderImage(*root, pixels, 2, start + 0.01);
        // Each level blurred once: the widest when first shown.
        int blurs = r.statistics().blurs;
        EXPECT_EQ(blurs, rising ? 1 : 2);
        for (const double at : {0.25, 0.5, 0.75}) {
            SCOPED_TRACE(at);
            const double radius = rising ? 6 * at : 6 * (1 - at);
            const QImage frame = r.renderImage(*root, pixels, 2, start + at);
            blurs += r.statistics().blurs;
            EXPECT_EQ(r.statistics().sources, 0);
            // The widest level is blurred on the half one's pixels, the exact one on fewer: they
            // differ by a few levels (see ReducedBlurMatchesTheExactOne).
            const QImage expected =
                radius <= 3 ? test::crossFaded(sharp, half, radius / 3) : test::crossFaded(half, full, radius / 3 - 1);
            EXPECT_LE(test::largestDifference(frame, expected), radius <= 3 ? 2 : 6);
        }
        EXPECT_EQ(blurs, 2);
        step(1.5);
        EXPECT_EQ(r.renderImage(*root, pixels, 2, now()), rising ? full : sharp);
        group->removeAllAnimations();
    }
}

// A tree that changes while its blur's radius animates (icons jiggling beneath an opening
// folder) is blurred at each frame's radius: making the levels anew each frame costs more.
TEST_F(LayerRendererTest, AnimatedBlurOfAChangingTreeIsBlurredFrameByFrame) {
    auto group = box(root, {0, 0, 200, 100}, Qt::transparent);
    auto icon = box(group, {20, 20, 40, 40}, Qt::blue);
    test::animateBlur(*group, 0, 6);
    KeyframeAnimation jiggle("transform.rotation.z");
    jiggle.values = {-0.03, 0.03, -0.03};
    jiggle.duration = 0.25;
    jiggle.repeatCount = Animation::repeatForever;
    icon->addAnimation(jiggle, "kestrane.icon.jiggle");
    LayerRenderer r;
    r.setMaximumBands(2);
    const double start = now();
    // Trees drawn per frame: the levels' two (unblurred, and reduced for their blurs) once, then
    // one to blur at the frame's radius.
    std::vector<int> sources;
    for (const double at : {0.01, 0.1, 0.17, 0.29, 0.38}) {
        r.renderImage(*root, {400, 200}, 2, start + at);
        sources.push_back(r.statistics().sources);
        EXPECT_EQ(r.statistics().blurs, 1);
    }
    EXPECT_EQ(sources, (std::vector<int>{2, 1, 1, 1, 1}));
}

// Each band lays the fade of the two levels around the radius straight into its pixels: at the
// layer's opacity, within a clip to a rounded shape above it, and only where a frame is painted
// in part, it shows what the fade of the still frames shows there.
TEST_F(LayerRendererTest, AnimatedBlurFadesIntoEachBandAsAStillFadeShows) {
    const QSize pixels(400, 200);
    const QRegion part = QRegion(QRect(30, 20, 150, 70)) + QRect(250, 120, 100, 60);
    for (const auto& [opacity, rounded, partly] : {std::tuple{1.0, false, false},
                                                   {0.6, false, false},
                                                   {1.0, true, false},
                                                   {0.6, true, true},
                                                   {1.0, false, true}}) {
        SCOPED_TRACE(testing::Message() << opacity << " " << rounded << " " << partly);
        auto holder = box(root, {0, 0, 200, 100}, Qt::transparent);
        holder->setMasksToBounds(rounded);
        holder->setCornerRadius(rounded ? 30 : 0);
        auto group = box(holder, {0, 0, 200, 100}, Qt::transparent);
        group->setOpacity(opacity);
        for (int i = 0; i < 6; ++i) {
            auto icon = box(group, {4.0 + i * 32, 10.0 + (i % 2) * 40, 26, 26}, QColor::fromHsv(i * 60, 220, 230));
            box(icon, {6, 6, 4, 12}, Qt::black);
        }
        const auto still = [&](double radius) { return test::stillBlurred(*root, *group, radius, pixels, now()); };
        const QImage sharp = still(0), half = still(3), full = still(6);
        test::animateBlur(*group, 0, 6);
        const double start = now();
        LayerRenderer r;
        r.setMaximumBands(3);
        QImage frame = r.renderImage(*root, pixels, 2, start + 0.01);
        for (const double at : {0.25, 0.75}) {
            SCOPED_TRACE(at);
            const double radius = 6 * at;
            const QImage expected =
                radius <= 3 ? test::crossFaded(sharp, half, radius / 3) : test::crossFaded(half, full, radius / 3 - 1);
            // The half level is enlarged by our own smooth scaling, which rounds a level apart from
            // Qt's in places; laid at an opacity, three.
            const int tolerance = radius <= 3 ? 3 : 6;
            if (partly) {
                const QImage before = frame;
                r.renderInto(frame, *root, 2, start + at, Qt::transparent, part);
                for (const QRect& rect : part)
                    EXPECT_LE(test::largestDifference(frame.copy(rect), expected.copy(rect)), tolerance);
                // Outside the part nothing changed.
                const QRect outside(200, 10, 40, 40);
                EXPECT_EQ(frame.copy(outside), before.copy(outside));
            } else {
                frame = r.renderImage(*root, pixels, 2, start + at);
                EXPECT_LE(test::largestDifference(frame, expected), tolerance);
            }
        }
        holder->removeFromSuperlayer();
    }
}

// A blurred layer is drawn once for all bands, a wide blur at a fraction of the resolution.
// Against the exact picture (its tree drawn and blurred at full resolution, laid over the
// background) a narrow blur differs by rounding only and a wide one by no more than 12 levels
// in 255 (where the reduced picture is enlarged over sharp edges; the blur drawn in each band
// differed as much), at every radius the grid's blur passes through while a folder opens.
TEST_F(LayerRendererTest, ReducedBlurMatchesTheExactOne) {
    auto group = box(root, {0, 0, 200, 100}, Qt::transparent);
    for (int i = 0; i < 6; ++i) {
        auto icon = box(group, {12.0 + i * 30, 20.0 + (i % 2) * 30, 24, 24}, QColor::fromHsv(i * 60, 220, 230));
        icon->setCornerRadius(5);
        box(icon, {6, 6, 4, 12}, Qt::black);  // a fine detail
    }
    const QSize pixels(400, 200);
    for (const auto& [radius, tolerance] : {std::pair{0.3, 1}, {0.8, 1}, {1.5, 1}, {2.5, 12}, {4.0, 12}, {7.0, 12}}) {
        SCOPED_TRACE(radius);
        group->setFilters({});
        root->setBackgroundColor(Qt::transparent);
        QImage tree = renderer.renderImage(*root, pixels, 2, now());
        root->setBackgroundColor(Qt::white);
        GaussianBlur::apply(tree, radius * 2);
        QImage exact(pixels, QImage::Format_ARGB32_Premultiplied);
        exact.fill(Qt::white);
        QPainter(&exact).drawImage(0, 0, tree);
        group->setFilters({{"blur", radius}});
        for (int bands : {1, 4}) {
            LayerRenderer r;
            r.setMaximumBands(bands);
            EXPECT_LE(test::largestDifference(r.renderImage(*root, pixels, 2, now()), exact), tolerance) << bands;
        }
    }
}
