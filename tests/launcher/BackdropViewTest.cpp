/*
 * Drives a BackdropView through its three looks: the live blur, a wallpaper under a dim layer, and
 * a prepared copy with crop, scale and dim already in its pixels. Some checks read layer
 * properties, others render the view's layer at the present animation time and look at single
 * pixels. The fixture hangs the view under the animation test's root layer at 200 by 100 points;
 * step() moves the fades along. A prepared copy is tied to its picture, pixel size and dim, and
 * the view gives it up when the size or the dim changes.
 */
#include "Kestrane/launcher/BackdropView.h"

#include "LauncherTestApplication.h"
#include "animation/AnimationTestSupport.h"
#include "animation/LayerRenderer.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

QImage filled(QSize size, QColor colour) {
    // The pixels of a new QImage are uninitialised until the fill.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Left half red, right half blue: shows which part of a picture was kept.
QImage halves(QSize size) {
    // The whole image starts red and the columns from half the width on are overwritten: at width
    // 80, columns 40 to 79 turn blue.
    QImage image = filled(size, Qt::red);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x) image.setPixelColor(x, y, Qt::blue);
    return image;
}

class BackdropViewTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        test::ensureLauncherApplication();
        view = std::make_unique<BackdropView>();
        root->addSublayer(view->layer());
        view->setFrame(QRectF(0, 0, 200, 100));
    }
    // Takes the view down before the base fixture, whose root layer it hangs under.
    void TearDown() override {
        view->layer()->removeFromSuperlayer();
        view.reset();
        AnimationTest::TearDown();
    }
    // Renders at scale 1 and at the size given in SetUp, so a point of the view is the pixel of
    // the same coordinates. Running fades show as they stand at now().
    QColor shownAt(QPoint point) {
        LayerRenderer renderer;
        return renderer.renderImage(*view->layer(), QSize(200, 100), 1, now()).pixelColor(point);
    }

    std::unique_ptr<BackdropView> view;
};

}  // namespace

TEST_F(BackdropViewTest, StartsWithTheLiveBlurAndTheDefaultDim) {
    EXPECT_FALSE(view->showsWallpaper());
    EXPECT_FALSE(view->effectLayer()->isHidden());
    EXPECT_EQ(view->dimOpacity(), 0.15);
    // QColor stores alpha as an integer, so 0.15 does not come back exactly.
    EXPECT_NEAR(view->dimLayer()->backgroundColor().alphaF(), 0.15, 1e-3);
    EXPECT_EQ(view->dimLayer()->frame(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(view->wallpaperLayer()->contentsGravity(), Layer::ContentsGravity::resizeAspectFill);
    // Translucent over a compositor, opaque without one.
    EXPECT_LT(BackdropView::liveBlurColor(true).alpha(), 255);
    view->setLiveBlurTranslucent(false);
    EXPECT_EQ(view->effectLayer()->backgroundColor().alpha(), 255);
}

TEST_F(BackdropViewTest, APictureReplacesTheLiveBlurAndNoneBringsItBack) {
    // The picture has the view's own 2:1 shape, so nothing is cut off.
    view->setWallpaper(filled(QSize(40, 20), Qt::red), false);
    EXPECT_TRUE(view->showsWallpaper());
    EXPECT_TRUE(view->effectLayer()->isHidden());
    EXPECT_EQ(view->wallpaperLayer()->animation(BackdropView::wallpaperFadeKey), nullptr);
    const QColor shown = shownAt({100, 50});
    // A dim of 0.15 leaves 0.85 of the full red.
    EXPECT_NEAR(shown.redF(), 0.85, 0.01);  // under the dim
    view->setWallpaper(std::nullopt, false);
    EXPECT_FALSE(view->showsWallpaper());
    EXPECT_FALSE(view->effectLayer()->isHidden());
    EXPECT_TRUE(view->wallpaperLayer()->contents().isNull());
}

TEST_F(BackdropViewTest, AnimatedChangesCrossFadeAndKeepTheBlurBeneathAFirstPicture) {
    view->setWallpaper(filled(QSize(40, 20), Qt::red), true);
    ASSERT_NE(view->wallpaperLayer()->animation(BackdropView::wallpaperFadeKey), nullptr);
    EXPECT_DOUBLE_EQ(view->wallpaperLayer()->animation(BackdropView::wallpaperFadeKey)->duration, 0.3);
    // Fading in over nothing: the live blur stays until the fade is over.
    EXPECT_FALSE(view->effectLayer()->isHidden());
    step(0.15);
    EXPECT_FALSE(view->effectLayer()->isHidden());
    // Now 0.35 s in, past the fade's 0.3 s, so the picture covers the blur completely.
    step(0.2);
    EXPECT_TRUE(view->effectLayer()->isHidden());

    // From one picture to another the old one stays beneath the new, so the blur has no need to
    // return during the fade.
    view->setWallpaper(filled(QSize(40, 20), Qt::blue), true);
    const auto fade = view->wallpaperLayer()->contentsFade(now());
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->previous.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(view->effectLayer()->isHidden());
}

TEST_F(BackdropViewTest, TheDimRecoloursAtOnce) {
    view->setDimOpacity(0.4);
    EXPECT_NEAR(view->dimLayer()->backgroundColor().alphaF(), 0.4, 1e-3);
    // A value that is not finite gives the default, not the 0.4 set before.
    view->setDimOpacity(std::numeric_limits<double>::infinity());
    EXPECT_EQ(view->dimOpacity(), BackdropView::defaultDimOpacity);
}

TEST_F(BackdropViewTest, TheWallpaperRectPlacesThePicture) {
    view->setWallpaperRect(QRectF(-212, -133, 1512, 982));
    EXPECT_EQ(view->wallpaperLayer()->frame(), QRectF(-212, -133, 1512, 982));
    // An explicit rect is kept when the view is resized. Once it is cleared, the picture follows
    // the current frame of 300 by 150.
    view->setFrame(QRectF(0, 0, 300, 150));
    EXPECT_EQ(view->wallpaperLayer()->frame(), QRectF(-212, -133, 1512, 982));
    view->setWallpaperRect(std::nullopt);
    EXPECT_EQ(view->wallpaperLayer()->frame(), QRectF(0, 0, 300, 150));
}

TEST_F(BackdropViewTest, PreparingCutsScalesAndDimsLikeTheLayerWould) {
    // A 4:1 picture in a 2:1 view: the middle half is kept, left red and right blue.
    const QImage prepared = BackdropView::prepare(halves(QSize(80, 20)), QSize(200, 100), 0.5);
    ASSERT_EQ(prepared.size(), QSize(200, 100));
    EXPECT_NEAR(prepared.pixelColor(20, 50).redF(), 0.5, 0.02);
    EXPECT_NEAR(prepared.pixelColor(180, 50).blueF(), 0.5, 0.02);
    EXPECT_TRUE(BackdropView::prepare(QImage(), QSize(10, 10), 0).isNull());
}

TEST_F(BackdropViewTest, APreparedCopyShowsOnlyWhileItFits) {
    const QImage picture = halves(QSize(80, 40));
    // At scale 2 the 200 by 100 points need 400 by 200 pixels, the size a prepared copy must have.
    view->setBackingScale(2);
    view->setWallpaper(picture, false);
    EXPECT_EQ(view->wallpaperPixels(), QSize(400, 200));
    int stale = 0;
    // Counts copies given up after they were in use. The three refusals below do not count, as the
    // total of 1 further down shows.
    view->onPreparedStale = [&] { ++stale; };

    // Made from another picture, for another size or another dim: refused.
    EXPECT_FALSE(view->setPreparedWallpaper(filled(QSize(80, 40), Qt::red),
                                            BackdropView::prepare(picture, {400, 200}, 0.15), 0.15));
    EXPECT_FALSE(view->setPreparedWallpaper(picture, BackdropView::prepare(picture, {200, 100}, 0.15), 0.15));
    EXPECT_FALSE(view->setPreparedWallpaper(picture, BackdropView::prepare(picture, {400, 200}, 0.3), 0.3));

    const QColor before = shownAt({20, 50});
    ASSERT_TRUE(view->setPreparedWallpaper(picture, BackdropView::prepare(picture, {400, 200}, 0.15), 0.15));
    EXPECT_TRUE(view->isPrepared());
    // The dim is already in the copy's pixels; with the layer showing as well, red would fall to
    // about 0.72 instead of 0.85.
    EXPECT_TRUE(view->dimLayer()->isHidden());
    EXPECT_NEAR(shownAt({20, 50}).redF(), before.redF(), 0.02);  // the same look

    view->setDimOpacity(0.3);
    EXPECT_FALSE(view->isPrepared());
    EXPECT_FALSE(view->dimLayer()->isHidden());
    // The same cache key means the original picture itself is back, not a copy of it.
    EXPECT_EQ(view->wallpaperLayer()->contents().cacheKey(), picture.cacheKey());
    EXPECT_EQ(stale, 1);

    ASSERT_TRUE(view->setPreparedWallpaper(picture, BackdropView::prepare(picture, {400, 200}, 0.3), 0.3));
    // The view now needs 600 by 200 pixels, so the copy of 400 by 200 no longer fits.
    view->setFrame(QRectF(0, 0, 300, 100));
    EXPECT_FALSE(view->isPrepared());
    EXPECT_EQ(stale, 2);
}
