/*
 * Checks how a layer fades from its former picture to a new one through FadeTransition. The
 * fixture hangs a red layer under the root. Adding a fade captures the contents shown at that
 * moment, so the tests add it first and set the new picture afterwards. They then ask contentsFade
 * for the previous picture and the progress at a given time, and use step and Animator::update to
 * see fades end and completions run.
 */
#include "AnimationTestSupport.h"

#include "animation/Animation.h"
#include "animation/Transaction.h"

using namespace kestrane;
using kestrane::test::AnimationTest;

namespace {

QImage filled(QColor colour) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A null image gives an invalid colour, which equals none of the expected ones, so a missing
// picture fails the comparison. One pixel is enough because filled paints them all alike.
QColor colourOf(const QImage& image) { return image.isNull() ? QColor() : image.pixelColor(0, 0); }

FadeTransition fadeOf(double duration) {
    FadeTransition fade;
    fade.duration = duration;
    return fade;
}

class FadeTransitionTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        root->addSublayer(layer);
        layer->setContents(filled(Qt::red));
    }
    std::shared_ptr<Layer> layer = Layer::create();
};

}  // namespace

TEST_F(FadeTransitionTest, KeepsThePreviousContentsAndRunsLinearly) {
    FadeTransition fade = fadeOf(0.3);
    fade.previousContents = filled(Qt::green);  // replaced by what the layer shows
    layer->addAnimation(fade, "kestrane.wallpaper");
    layer->setContents(filled(Qt::blue));
    // Read after the fade was added, yet equal to its beginTime, because no step lies between the
    // two.
    const double start = now();

    const auto added = layer->animation("kestrane.wallpaper");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->keyPath.empty());
    EXPECT_EQ(added->beginTime, start);
    EXPECT_EQ(colourOf(static_cast<const FadeTransition&>(*added).previousContents), QColor(Qt::red));

    struct Probe {
        double at, progress;
    };
    // Progress is the elapsed time over 0.3: 0.075 gives 0.25 and 0.15 gives 0.5. The last probe
    // lies just short of the end, where the fade must still show.
    for (const Probe& p : {Probe{0, 0}, Probe{0.075, 0.25}, Probe{0.15, 0.5}, Probe{0.299, 0.299 / 0.3}}) {
        const auto shown = layer->contentsFade(start + p.at);
        ASSERT_TRUE(shown) << p.at;
        EXPECT_NEAR(shown->progress, p.progress, 1e-9) << p.at;
        EXPECT_EQ(colourOf(shown->previous), QColor(Qt::red)) << p.at;
        // valueAt counts from the animation's own beginning, while contentsFade takes the absolute
        // time, hence no start here.
        EXPECT_NEAR(number(added->valueAt(p.at, 0.0)), p.progress, 1e-9) << p.at;
    }
    // The fade moves no property.
    EXPECT_EQ(layer->presentation(start + 0.15).opacity, 1);
    // Over at its end, also before the animator removed it.
    EXPECT_FALSE(layer->contentsFade(start + 0.301));
    EXPECT_FALSE(layer->contentsFade(start - 0.1));

    step(0.2);
    EXPECT_NE(layer->animation("kestrane.wallpaper"), nullptr);
    // 0.2 and 0.1 together reach the duration, and only then does the fade leave the layer.
    step(0.1);
    EXPECT_EQ(layer->animation("kestrane.wallpaper"), nullptr);
    EXPECT_FALSE(Animator::isAnimating());
}

TEST_F(FadeTransitionTest, ReplacementRemovalAndCompletion) {
    std::vector<std::string> done;
    Transaction::begin();
    Transaction::setCompletion([&] { done.push_back("first"); });
    layer->addAnimation(fadeOf(0.3), "kestrane.wallpaper");
    Transaction::commit();
    layer->setContents(filled(Qt::green));

    // A second picture arrives halfway: the new fade starts from the picture set last and ends
    // the first one's transaction.
    step(0.15);
    Transaction::begin();
    Transaction::setCompletion([&] { done.push_back("second"); });
    // The same key replaces the running fade, so one key remains and green, set after the first
    // fade, is captured.
    layer->addAnimation(fadeOf(0.3), "kestrane.wallpaper");
    Transaction::commit();
    layer->setContents(filled(Qt::blue));
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"kestrane.wallpaper"}));
    auto shown = layer->contentsFade(now());
    ASSERT_TRUE(shown);
    EXPECT_EQ(colourOf(shown->previous), QColor(Qt::green));
    EXPECT_EQ(shown->progress, 0);
    Animator::update();
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
    // Counted from the replacement at 0.15, this is 0.01 short of the second fade's end. It also
    // passes the time at which the first would have ended, which must not report it again.
    step(0.29);
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
    step(0.01);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));

    // Removed early: the new contents show at once and the transaction completes.
    Transaction::begin();
    Transaction::setCompletion([&] { done.push_back("removed"); });
    layer->addAnimation(fadeOf(0.3), "kestrane.wallpaper");
    Transaction::commit();
    layer->removeAnimation("kestrane.wallpaper");
    EXPECT_FALSE(layer->contentsFade(now()));
    Animator::update();
    EXPECT_EQ(done.back(), "removed");
}

TEST_F(FadeTransitionTest, DurationFillAndTheLatestFade) {
    // No duration of its own: the transaction's.
    Transaction::begin();
    Transaction::setAnimationDuration(0.5);
    // Left at its default duration, so the stored animation takes the 0.5 set above.
    layer->addAnimation(FadeTransition(), "a");
    Transaction::commit();
    EXPECT_EQ(layer->animation("a")->duration, 0.5);

    // Of two fades in flight the one added last shows.
    layer->setContents(filled(Qt::green));
    layer->addAnimation(fadeOf(1), "b");
    auto shown = layer->contentsFade(now());
    ASSERT_TRUE(shown);
    EXPECT_EQ(colourOf(shown->previous), QColor(Qt::green));
    // With "b" gone, "a" shows again with the red it captured, since the clock has not moved past
    // its end.
    layer->removeAnimation("b");
    shown = layer->contentsFade(now());
    ASSERT_TRUE(shown);
    EXPECT_EQ(colourOf(shown->previous), QColor(Qt::red));
    layer->removeAllAnimations();

    // Kept after its end, it shows the new contents fully.
    FadeTransition kept = fadeOf(0.3);
    kept.fillMode = FillMode::forwards;
    // Both settings are needed: this one keeps the animation on the layer, the fill mode keeps it
    // in effect. After one second the progress stays at 1 instead of growing to 1 / 0.3.
    kept.removedOnCompletion = false;
    layer->addAnimation(kept, "kept");
    step(1);
    ASSERT_NE(layer->animation("kept"), nullptr);
    shown = layer->contentsFade(now());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->progress, 1);
    layer->removeAllAnimations();

    // A layer without contents fades from nothing.
    auto empty = Layer::create();
    root->addSublayer(empty);
    empty->addAnimation(fadeOf(0.3), "k");
    shown = empty->contentsFade(now());
    // The fade exists even though its previous picture is null, so the two are checked apart.
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->previous.isNull());
    empty->removeAllAnimations();
}
