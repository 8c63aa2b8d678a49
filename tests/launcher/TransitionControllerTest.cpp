/*
 * Checks how a transition controller turns one progress value, 0 hidden and 1 shown, into opacity
 * and scale on a set of layers. An animated change puts the target into the model at once and adds
 * animations that show the way there, so the tests read model and presentation separately. Without
 * a release velocity the change is timed; with one it runs on a spring. Completions report true
 * when an animation runs out and false when it is cut short, and they arrive with an animator
 * update. A jump sets the progress without animating and stops whatever was running.
 */
#include "Kestrane/launcher/TransitionController.h"

#include "animation/Animation.h"
#include "animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrane;

namespace {

// Compares unequal even to itself, so expected values in the tables below are finite wherever this
// goes in.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The fixture keeps its own references to the layers, so they and their animations can outlive the
// controller.
class TransitionControllerTest : public test::AnimationTest {
protected:
    std::shared_ptr<Layer> backdrop = Layer::create();
    std::shared_ptr<Layer> content = Layer::create();
    std::shared_ptr<Layer> dragContent = Layer::create();
    std::shared_ptr<Layer> follower = Layer::create();
    std::unique_ptr<TransitionController> transition;
    std::vector<bool> completions;

    void SetUp() override {
        AnimationTest::SetUp();
        for (const auto& layer : {backdrop, content, dragContent, follower}) root->addSublayer(layer);
        // Scaling about the centre depends on the size, so the follower needs real bounds.
        follower->setBounds(QRectF(0, 0, 200, 100));
        transition =
            std::make_unique<TransitionController>(backdrop, std::vector{content, dragContent}, std::vector{follower});
    }

    // Completions still due would otherwise run into a later test.
    void TearDown() override {
        for (const auto& layer : {backdrop, content, dragContent, follower}) layer->removeAllAnimations();
        // Removing the animations makes their completions due; this update delivers them while the
        // list they write to still exists.
        Animator::update();
        AnimationTest::TearDown();
    }

    // Results are appended in order of arrival, so a test can see which of several animations
    // ended first. The callback refers to the fixture, which must outlive it.
    TransitionController::Completion record() {
        return [this](bool finished) { completions.push_back(finished); };
    }

    template <class Kind = BasicAnimation>
    std::shared_ptr<const Kind> animationOf(const std::shared_ptr<Layer>& layer, const char* key) {
        // Null both when no animation has this key and when it is of another kind, so asserting
        // the result checks presence and type together.
        return std::dynamic_pointer_cast<const Kind>(layer->animation(key));
    }

    static double scaleOf(const QTransform& t) { return TransformParts::of(t).scale(); }
};

}  // namespace

TEST_F(TransitionControllerTest, StartsHidden) {
    EXPECT_EQ(transition->progress(), 0);
    EXPECT_EQ(transition->presentationProgress(), 0);
    EXPECT_EQ(transition->curve, TransitionCurve{});
    EXPECT_EQ(transition->timing.openDuration, 0.35);
    EXPECT_EQ(transition->timing.closeDuration, 0.28);
    EXPECT_EQ(transition->timing.speed, 1);
    EXPECT_EQ(transition->timing.openCurve, TimingFunction::cubic(0.2f, 0.85f, 0.3f, 1.0f));
    EXPECT_EQ(transition->timing.closeCurve, TimingFunction::cubic(0.4f, 0.0f, 0.7f, 1.0f));
    EXPECT_EQ(backdrop->opacity(), 0);
    for (const auto& layer : {content, dragContent}) {
        EXPECT_EQ(layer->opacity(), 0);
        EXPECT_EQ(layer->transform(), QTransform::fromScale(1.1, 1.1));
    }
    EXPECT_EQ(follower->opacity(), 0);
    // The follower scales about its own centre.
    EXPECT_EQ(follower->transform().map(QPointF(100, 50)), QPointF(100, 50));
    // Scaled by 1.1 about (100, 50), the corner moves to 100 - 110 = -10 and 50 - 55 = -5.
    EXPECT_EQ(follower->transform().map(QPointF(0, 0)), QPointF(-10, -5));
    EXPECT_FALSE(content->hasAnimations());
}

TEST_F(TransitionControllerTest, ShowingFromHidden) {
    // No velocity is given, which selects the timed curve instead of the spring.
    transition->animate(1, std::nullopt, record());
    // The model already holds the target; the animations show the way there.
    EXPECT_EQ(transition->progress(), 1);
    EXPECT_EQ(content->opacity(), 1);
    EXPECT_EQ(backdrop->opacity(), 1);
    EXPECT_EQ(content->transform(), QTransform());

    for (const auto& layer : {content, dragContent}) {
        const auto opacity = animationOf(layer, TransitionController::opacityKey);
        ASSERT_TRUE(opacity);
        EXPECT_EQ(opacity->keyPath, "opacity");
        EXPECT_EQ(opacity->fromValue, AnimationValue(0.0));
        EXPECT_EQ(opacity->toValue, AnimationValue(1.0));
        EXPECT_DOUBLE_EQ(opacity->duration, 0.35);
        EXPECT_EQ(opacity->timingFunction, transition->timing.openCurve);
        const auto scale = animationOf(layer, TransitionController::scaleKey);
        ASSERT_TRUE(scale);
        EXPECT_EQ(scale->keyPath, "transform.scale");
        EXPECT_DOUBLE_EQ(std::get<double>(*scale->fromValue), 1.1);
        EXPECT_DOUBLE_EQ(std::get<double>(*scale->toValue), 1.0);
    }
    ASSERT_TRUE(animationOf(backdrop, TransitionController::opacityKey));
    // The backdrop only fades, so it has no scale animation to look up.
    EXPECT_FALSE(backdrop->animation(TransitionController::scaleKey));
    const auto followerScale = animationOf(follower, TransitionController::scaleKey);
    ASSERT_TRUE(followerScale);
    // Scaling about the centre also shifts the layer, so the follower animates its whole transform
    // and the scale has to be read out of the matrices.
    EXPECT_EQ(followerScale->keyPath, "transform");
    EXPECT_NEAR(scaleOf(std::get<QTransform>(*followerScale->fromValue)), 1.1, 1e-12);
    EXPECT_NEAR(scaleOf(std::get<QTransform>(*followerScale->toValue)), 1.0, 1e-12);

    // About 57 % of the 0.35 s. The opening curve runs fast at first, so more than half must be
    // showing by now.
    step(0.2);
    const double midway = transition->presentationProgress();
    EXPECT_GT(midway, 0.5);
    EXPECT_LT(midway, 1);
    EXPECT_TRUE(completions.empty());
    // Brings the total to 0.36 s, just past the duration, so that the completion comes due.
    step(0.16);
    EXPECT_EQ(completions, std::vector{true});
    EXPECT_EQ(transition->presentationProgress(), 1);
    EXPECT_FALSE(content->hasAnimations());
}

TEST_F(TransitionControllerTest, HidingHalfWayThroughOpening) {
    transition->animate(1, std::nullopt, record());
    // Find the moment the opening shows about half.
    while (transition->presentationProgress() < 0.5) step(0.005);
    const double shown = transition->presentationProgress();
    EXPECT_NEAR(shown, 0.5, 0.1);

    transition->animate(0, std::nullopt, record());
    const auto opacity = animationOf(content, TransitionController::opacityKey);
    ASSERT_TRUE(opacity);
    // The new animation sets out from what is on screen, not from the model, which already holds
    // 1; starting there would make the content flash to full.
    EXPECT_NEAR(std::get<double>(*opacity->fromValue), shown, 1e-6);
    // The closing time shrinks with the distance left: 0.52 showing would take 0.52 × 0.28 =
    // 0.1456 s.
    EXPECT_NEAR(opacity->duration, shown * 0.28, 1e-6);
    EXPECT_EQ(opacity->timingFunction, transition->timing.closeCurve);
    Animator::update();
    EXPECT_EQ(completions, std::vector{false});  // the opening was replaced

    step(shown * 0.28 + 0.001);
    EXPECT_EQ(completions, (std::vector{false, true}));
    EXPECT_EQ(transition->presentationProgress(), 0);
    EXPECT_EQ(content->opacity(), 0);
}

TEST_F(TransitionControllerTest, DurationsAndTargets) {
    struct Case {
        const char* name;
        double from;
        double target;
        double speed;
        double duration;
        double progress;
    };
    // Duration is the full time × the distance ÷ the speed: closing from 0.5 takes 0.28 × 0.5 =
    // 0.14. No distance gives 0.1 instead of zero. Speed is held between 0.25 and 4, so 0 gives
    // 0.35 / 0.25 = 1.4 and 100 gives 0.35 / 4 = 0.0875; that is under 0.1, so 0.1 does not bound
    // the time after the speed is applied. A speed that is not finite counts as 1.
    const Case cases[] = {
        {"full open", 0, 1, 1, 0.35, 1},
        {"full close", 1, 0, 1, 0.28, 0},
        {"close from half", 0.5, 0, 1, 0.14, 0},
        {"already open", 1, 1, 1, 0.1, 1},
        {"target above 1", 0, 1.7, 1, 0.35, 1},
        {"target below 0", 1, -0.2, 1, 0.28, 0},
        {"target not a number keeps the progress", 0.4, notANumber, 1, 0.1, 0.4},
        {"speed 2", 0, 1, 2, 0.175, 1},
        {"smallest speed", 0, 1, 0.25, 1.4, 1},
        {"speed below the smallest", 0, 1, 0, 1.4, 1},
        {"speed above the largest", 0, 1, 100, 0.0875, 1},
        {"infinite speed", 0, 1, infinity, 0.35, 1},
        {"speed not a number", 0, 1, notANumber, 0.35, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a known start with no animation left from the one before.
        transition->jump(c.from);
        transition->timing.speed = c.speed;
        transition->animate(c.target, std::nullopt, record());
        const auto opacity = animationOf(content, TransitionController::opacityKey);
        ASSERT_TRUE(opacity);
        EXPECT_NEAR(opacity->duration, c.duration, 1e-12);
        EXPECT_EQ(transition->progress(), c.progress);
        EXPECT_EQ(std::get<double>(*opacity->toValue), c.progress);
        step(c.duration + 0.01);
        // The list grows over all the cases, so only its last entry belongs to this one.
        EXPECT_EQ(completions.back(), true);
        EXPECT_EQ(transition->presentationProgress(), c.progress);
    }
}

TEST_F(TransitionControllerTest, SpringRelease) {
    struct Case {
        double from;
        double target;
        double velocity;
        double initialVelocity;
    };
    // The spring wants velocity relative to the distance: 3 / (1 - 0.6) = 7.5, and -2 / (0 - 0.5)
    // = 4, positive because it heads for the target. Velocities that are not finite count as 0,
    // and so does any velocity when there is no distance to divide by. -1000 is limited, giving
    // -25 rather than -2500.
    const Case cases[] = {
        {0.6, 1, 3, 7.5}, {0.6, 1, 0, 0}, {0.6, 1, notANumber, 0}, {0.6, 1, infinity, 0}, {0.6, 1, -1000, -25},
        {0.5, 0, -2, 4},  {1, 1, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " → " << c.target << " at " << c.velocity);
        transition->jump(c.from);
        transition->animate(c.target, c.velocity, record());
        for (const auto& [layer, key] : {std::pair{content, TransitionController::opacityKey},
                                         {content, TransitionController::scaleKey},
                                         {backdrop, TransitionController::opacityKey},
                                         {follower, TransitionController::scaleKey}}) {
            const auto spring = animationOf<SpringAnimation>(layer, key);
            ASSERT_TRUE(spring);
            EXPECT_EQ(spring->mass, 1);
            EXPECT_EQ(spring->stiffness, 240);
            // Slightly below critical damping, which is 2 × √240 ≈ 31 for this mass and stiffness.
            EXPECT_EQ(spring->damping, 29);
            EXPECT_DOUBLE_EQ(spring->initialVelocity, c.initialVelocity);
            // The animation lasts until the spring has settled; a shorter one would cut it off and
            // end with a visible snap.
            EXPECT_EQ(spring->duration, spring->settlingDuration());
        }
        // The speed factor does not touch a spring.
        transition->timing.speed = 2;
        const double duration = animationOf<SpringAnimation>(content, TransitionController::opacityKey)->duration;
        step(duration + 0.01);
        EXPECT_EQ(completions.back(), true);
        EXPECT_NEAR(transition->presentationProgress(), c.target, 1e-9);
        transition->timing.speed = 1;
    }
}

TEST_F(TransitionControllerTest, ReducedMotionOnlyFades) {
    transition->curve = TransitionCurve::reducedMotion;
    // Lays the hidden state down again under the new curve, whose scale is 1 where the default
    // gave 1.1.
    transition->jump(0);
    EXPECT_EQ(content->transform(), QTransform());
    transition->animate(1, std::nullopt, record());
    // The scale animation is still added, but it runs from 1 to 1 and so moves nothing.
    const auto scale = animationOf(content, TransitionController::scaleKey);
    ASSERT_TRUE(scale);
    EXPECT_EQ(std::get<double>(*scale->fromValue), 1.0);
    EXPECT_EQ(std::get<double>(*scale->toValue), 1.0);
    step(0.1);
    EXPECT_DOUBLE_EQ(content->presentation().transform.m11(), 1.0);
    EXPECT_GT(content->presentation().opacity, 0);
}

TEST_F(TransitionControllerTest, JumpStopsTheAnimationWhereItIsTold) {
    transition->animate(1, std::nullopt, record());
    step(0.1);
    transition->jump(0.3);
    EXPECT_FALSE(content->hasAnimations());
    EXPECT_FALSE(backdrop->hasAnimations());
    EXPECT_FALSE(follower->hasAnimations());
    // The jump has already removed the animations; their completion is delivered by this update,
    // and reports false.
    Animator::update();
    EXPECT_EQ(completions, std::vector{false});
    EXPECT_EQ(transition->progress(), 0.3);
    EXPECT_EQ(transition->presentationProgress(), 0.3);  // no animation: the model progress
    EXPECT_NEAR(content->opacity(), 0.3, 1e-7);
    // The scale falls evenly from 1.1 to 1, so at 0.3 it is 1.1 - 0.3 × 0.1 = 1.07.
    EXPECT_NEAR(scaleOf(content->transform()), 1.07, 1e-12);
    EXPECT_NEAR(backdrop->opacity(), 0.3, 1e-7);

    // Values that are not finite are ignored and leave the progress alone, infinity included,
    // while a finite value out of range, such as 2, is brought to the nearest end.
    transition->jump(notANumber);
    EXPECT_EQ(transition->progress(), 0.3);
    transition->jump(infinity);
    EXPECT_EQ(transition->progress(), 0.3);
    transition->jump(2);
    EXPECT_EQ(transition->progress(), 1);
    EXPECT_EQ(transition->presentationProgress(), 1);
}

TEST_F(TransitionControllerTest, CompletionReportsFalseOnceTheControllerIsGone) {
    transition->animate(1, std::nullopt, record());
    step(0.1);
    // The layers live on in the fixture, so the opening can still run out: 0.1 + 0.3 s is past its
    // 0.35 s. The completion must come once all the same, and say false.
    transition.reset();
    step(0.3);
    EXPECT_EQ(completions, std::vector{false});
}
