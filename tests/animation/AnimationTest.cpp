/*
 * Checks the animations by adding them to a layer under a key and sampling the layer's
 * presentation at chosen media times, against values worked out by hand or from a closed form. A
 * sample time need not be the current time, so many checks run while the clock stands still. Where
 * an animation has to end, step() moves the clock and then runs Animator::update(), which removes
 * finished animations and delivers completions. setWithoutAnimation keeps implicit animations from
 * mixing into the samples. Some spring and timing checks ask the curve directly, without a layer.
 */
#include "AnimationTestSupport.h"

#include "animation/Animation.h"
#include "animation/Transaction.h"

#include <numbers>

using namespace kestrane;
using kestrane::test::AnimationTest;

using kestrane::test::childOf;
using kestrane::test::setWithoutAnimation;

// Basic animations

TEST_F(AnimationTest, BasicLinearPresentationAndRemovalOnCompletion) {
    auto layer = childOf(root);
    setWithoutAnimation([&] { layer->setOpacity(1); });
    BasicAnimation fade("opacity");
    fade.fromValue = 0.0;
    fade.toValue = 1.0;
    fade.duration = 2;
    layer->addAnimation(fade, "fade");
    // Media time stands still between calls, so this is still the moment at which the animation
    // was added, and an unset beginTime resolves to it.
    const double start = now();
    EXPECT_DOUBLE_EQ(layer->animation("fade")->beginTime, start);

    struct Probe {
        double at, opacity;
    };
    // Progress is time over duration: 0.5 s of 2 s gives 0.25, and 1.999 s gives 0.9995, just
    // short of the end.
    for (const Probe& p : {Probe{0, 0}, Probe{0.5, 0.25}, Probe{1, 0.5}, Probe{1.5, 0.75}, Probe{1.999, 0.9995}})
        EXPECT_NEAR(layer->presentation(start + p.at).opacity, p.opacity, 1e-9) << p.at;
    // Past the end without fill the model value shows, also before the animator removed it.
    EXPECT_DOUBLE_EQ(layer->presentation(start + 2.5).opacity, 1);
    step(1);
    EXPECT_NE(layer->animation("fade"), nullptr);
    EXPECT_TRUE(Animator::isAnimating());
    // This reaches exactly 2 s. The active time excludes its end, so the update at that instant
    // already removes the animation.
    step(1);
    EXPECT_EQ(layer->animation("fade"), nullptr);
    EXPECT_FALSE(Animator::isAnimating());
}

TEST_F(AnimationTest, BasicCubicTiming) {
    const TimingFunction easeInOut = TimingFunction::cubic(0.42, 0, 0.58, 1);
    // The control points (0.42, 0) and (0.58, 1) mirror each other about the middle, so half the
    // time must give exactly half the way.
    EXPECT_NEAR(easeInOut.evaluate(0.5), 0.5, 1e-9);
    EXPECT_EQ(easeInOut.evaluate(0), 0);
    EXPECT_EQ(easeInOut.evaluate(1), 1);
    EXPECT_LT(easeInOut.evaluate(0.25), 0.25);
    EXPECT_GT(easeInOut.evaluate(0.75), 0.75);

    // The launcher's open curve rises fast: three quarters of the way at a quarter of the time.
    const TimingFunction open = TimingFunction::cubic(0.2, 0.85, 0.3, 1.0);
    double previous = 0;
    // Both control points have heights within 0 to 1 and in rising order, so the curve may never
    // step back. The 1e-12 leaves room for rounding in the solver.
    for (int i = 1; i <= 100; ++i) {
        const double v = open.evaluate(i / 100.0);
        EXPECT_GE(v, previous - 1e-12);
        previous = v;
    }
    EXPECT_NEAR(open.evaluate(0.5), 0.93995, 1e-4);

    auto layer = childOf(root);
    BasicAnimation scale("transform.scale");
    scale.fromValue = 1.1;
    scale.toValue = 1.0;
    scale.duration = 0.35;
    scale.timingFunction = open;
    layer->addAnimation(scale, "kestrane.transition.scale");
    const double start = now();
    // 0.175 s is half of 0.35 s. The curve gives about 0.94 there, so the scale has covered 0.094
    // of its 0.1 and shows about 1.006.
    const double shown = std::get<double>(*layer->presentation(start + 0.175).value("transform.scale"));
    EXPECT_NEAR(shown, 1.1 - 0.1 * open.evaluate(0.5), 1e-9);
}

TEST_F(AnimationTest, AbsentEndsTakeTheUnderlyingValue) {
    auto layer = childOf(root);
    setWithoutAnimation([&] { layer->setPosition({100, 0}); });
    BasicAnimation move("position");
    move.fromValue = QPointF(0, 0);
    // toValue stays unset, so the model position (100, 0) stands in for it and half the way from
    // (0, 0) is (50, 0).
    move.duration = 1;
    layer->addAnimation(move, "move");
    EXPECT_EQ(layer->presentation(now() + 0.5).position, QPointF(50, 0));
}

TEST_F(AnimationTest, BeginTimeRepeatAndFillModes) {
    auto layer = childOf(root);
    setWithoutAnimation([&] { layer->setOpacity(0.5); });
    const double start = now();
    BasicAnimation a("opacity");
    a.fromValue = 0.0;
    a.toValue = 1.0;
    a.duration = 1;
    a.beginTime = start + 1;
    // Two and a half repetitions of 1 s, begun at start + 1, end at start + 3.5. The sample at
    // 3.25 is therefore a quarter into the third repetition, and the one at 3.75 shows the model's
    // 0.5.
    a.repeatCount = 2.5;

    layer->addAnimation(a, "removed");
    EXPECT_DOUBLE_EQ(layer->presentation(start + 0.5).opacity, 0.5);  // not begun
    EXPECT_DOUBLE_EQ(layer->presentation(start + 1.25).opacity, 0.25);
    EXPECT_DOUBLE_EQ(layer->presentation(start + 2.25).opacity, 0.25);  // second repetition
    EXPECT_DOUBLE_EQ(layer->presentation(start + 3.25).opacity, 0.25);  // the half third one
    EXPECT_DOUBLE_EQ(layer->presentation(start + 3.75).opacity, 0.5);   // over
    layer->removeAnimation("removed");

    // Filling backwards shows fromValue before the begin time, but nothing is held after the end,
    // where the model value returns.
    a.fillMode = FillMode::backwards;
    layer->addAnimation(a, "backwards");
    EXPECT_DOUBLE_EQ(layer->presentation(start + 0.5).opacity, 0);
    EXPECT_DOUBLE_EQ(layer->presentation(start + 4).opacity, 0.5);
    layer->removeAnimation("backwards");

    a.fillMode = FillMode::forwards;
    // Filling forwards needs the animation to stay on the layer. With removal on completion, the
    // update in step(10) would drop it and leave nothing to hold the last value.
    a.removedOnCompletion = false;
    layer->addAnimation(a, "forwards");
    EXPECT_DOUBLE_EQ(layer->presentation(start + 0.5).opacity, 0.5);
    step(10);
    ASSERT_NE(layer->animation("forwards"), nullptr);      // kept
    EXPECT_DOUBLE_EQ(layer->presentation().opacity, 0.5);  // the middle of the last, half repetition
    // An animation that is over but kept for its fill doesn't count as running, so it keeps
    // nothing awake.
    EXPECT_FALSE(Animator::isAnimating());
    layer->removeAnimation("forwards");

    a.fillMode = FillMode::both;
    a.repeatCount = 1;
    // The clock has moved 10 s since start, so the begin time is taken afresh. The old one would
    // already lie in the past and leave no time before the begin to sample.
    a.beginTime = now() + 1;
    layer->addAnimation(a, "both");
    EXPECT_DOUBLE_EQ(layer->presentation(now() + 0.5).opacity, 0);
    EXPECT_DOUBLE_EQ(layer->presentation(now() + 5).opacity, 1);
}

TEST_F(AnimationTest, RepeatForeverNeverEnds) {
    auto layer = childOf(root);
    BasicAnimation a("opacity");
    a.fromValue = 0.0;
    a.toValue = 1.0;
    a.duration = 1;
    a.repeatCount = Animation::repeatForever;
    layer->addAnimation(a, "pulse");
    const double start = now();
    // A thousand whole repetitions and a quarter of the next, so the opacity is 0.25 again. The
    // wider tolerance below allows for the rounding of such a long time.
    step(1000.25);
    ASSERT_NE(layer->animation("pulse"), nullptr);
    EXPECT_NEAR(layer->presentation().opacity, 0.25, 1e-6);
    EXPECT_TRUE(Animator::isAnimating());
    EXPECT_TRUE(std::isinf(layer->animation("pulse")->activeDuration()));
    // This time lies far behind the clock by now. Sampling depends only on the time passed in, so
    // the past can still be read.
    EXPECT_NEAR(layer->presentation(start + 3.5).opacity, 0.5, 1e-9);
}

// Keyframe animations

TEST_F(AnimationTest, KeyframeLinearWithKeyTimes) {
    auto layer = childOf(root);
    KeyframeAnimation k("position.x");
    k.values = {0.0, 10.0, 40.0};
    k.keyTimes = {0, 0.2, 1};
    k.duration = 1;
    layer->addAnimation(k, "k");
    const double start = now();
    struct Probe {
        double at, x;
    };
    // Each stretch is interpolated over its own key times: 0.6 is halfway from 0.2 to 1, giving 10
    // + 30 · 0.5 = 25, and 0.99 is 0.9875 of that stretch, giving 39.625.
    for (const Probe& p : {Probe{0, 0}, Probe{0.1, 5}, Probe{0.2, 10}, Probe{0.6, 25}, Probe{0.99, 39.625}})
        EXPECT_NEAR(layer->presentation(start + p.at).position.x(), p.x, 1e-9) << p.at;

    // Runs beside the animation of position.x. Each changes only its own coordinate, so neither
    // disturbs the other.
    KeyframeAnimation even("position.y");
    even.values = {0.0, 10.0, 40.0};  // no key times: 0, 0.5, 1
    even.duration = 1;
    layer->addAnimation(even, "even");
    EXPECT_NEAR(layer->presentation(start + 0.25).position.y(), 5, 1e-9);
    EXPECT_NEAR(layer->presentation(start + 0.75).position.y(), 25, 1e-9);
}

TEST_F(AnimationTest, KeyframeDiscreteBlink) {
    // The caret's blink: visible for the first half second, then 0.53 s on and 0.53 s off.
    auto layer = childOf(root);
    KeyframeAnimation blink("opacity");
    blink.values = {1.0, 0.0};
    // Discrete mode needs one key time more than values: each value holds from its own key time to
    // the next, so 1 shows for the first half of a cycle and 0 for the second.
    blink.keyTimes = {0, 0.5, 1};
    blink.calculationMode = CalculationMode::discrete;
    blink.duration = 1.06;
    blink.repeatCount = Animation::repeatForever;
    const double start = now();
    blink.beginTime = start + 0.5;
    // Without this the model opacity would show during the half second before the blink begins.
    blink.fillMode = FillMode::backwards;
    // 0.3 is neither of the blink's values, so a sample that fell through to the model would be
    // noticed.
    setWithoutAnimation([&] { layer->setOpacity(0.3); });
    layer->addAnimation(blink, "blink");
    struct Probe {
        double at, opacity;
    };
    // The switches fall at 0.5 + 0.53 = 1.03 s and 1.56 s, and the probes stand just to either
    // side of them. The last one is 111.2 s into the blink: after 104 cycles of 1.06 s, 0.96 s
    // remain, which is in the dark half.
    for (const Probe& p : {Probe{0, 1}, Probe{0.49, 1}, Probe{0.6, 1}, Probe{1.02, 1}, Probe{1.04, 0}, Probe{1.55, 0},
                           Probe{1.57, 1}, Probe{100.5 + 1.06 * 10 + 0.6, 0}})
        EXPECT_EQ(layer->presentation(start + p.at).opacity, p.opacity) << p.at;
}

TEST_F(AnimationTest, AdditiveJiggleRotatesOnTopOfTheTransform) {
    auto layer = childOf(root);
    layer->setBounds({0, 0, 80, 80});
    setWithoutAnimation([&] { layer->setTransform(QTransform::fromScale(1.12, 1.12)); });
    const double a = 0.027925268031909273;
    KeyframeAnimation jiggle("transform.rotation.z");
    jiggle.values = {-a, a, -a};
    jiggle.keyTimes = {0, 0.5, 1};
    jiggle.duration = 0.25;
    jiggle.repeatCount = Animation::repeatForever;
    jiggle.additive = true;
    layer->addAnimation(jiggle, "kestrane.icon.jiggle");
    const double start = now();
    // Splits the shown matrix into its parts, so that the added rotation and the model's scale can
    // be checked apart. The scale of 1.12 has to survive the rotation.
    const auto parts = [&](double t) { return TransformParts::of(layer->presentation(t).transform); };
    EXPECT_NEAR(parts(start).rotation, -a, 1e-12);
    EXPECT_NEAR(parts(start + 0.0625).rotation, 0, 1e-12);
    EXPECT_NEAR(parts(start + 0.125).rotation, a, 1e-12);
    EXPECT_NEAR(parts(start + 0.125).scale(), 1.12, 1e-12);
    // 10.125 s are 40.5 cycles of 0.25 s, so the middle keyframe shows, as it does at 0.125 s.
    EXPECT_NEAR(parts(start + 10.125).rotation, a, 1e-9);
    // The model keeps its transform.
    EXPECT_EQ(layer->transform(), QTransform::fromScale(1.12, 1.12));
}

TEST_F(AnimationTest, TransformKeyframesAndWholeTransforms) {
    // A follower scaled about its centre: translate(-c) · scale · translate(c) at every frame.
    auto layer = childOf(root);
    layer->setBounds({0, 0, 100, 60});
    const auto aboutCentre = [](double s) {
        // QTransform applies the left factor first: the centre (50, 30) moves to the origin, the
        // scale acts there, and the last factor moves it back.
        return QTransform::fromTranslate(-50, -30) * QTransform::fromScale(s, s) * QTransform::fromTranslate(50, 30);
    };
    BasicAnimation swell("transform");
    swell.fromValue = aboutCentre(1.1);
    swell.toValue = aboutCentre(1.0);
    swell.duration = 1;
    layer->addAnimation(swell, "kestrane.transition.scale");
    // The translation has to be interpolated along with the scale or the centre would drift. In x
    // it goes from -5 to 0, so halfway 50 · 1.05 - 2.5 = 50.
    const QTransform mid = layer->presentation(now() + 0.5).transform;
    EXPECT_NEAR(TransformParts::of(mid).scale(), 1.05, 1e-9);
    const QPointF centre = mid.map(QPointF(50, 30));
    EXPECT_NEAR(centre.x(), 50, 1e-9);
    EXPECT_NEAR(centre.y(), 30, 1e-9);

    // Whole-transform decomposition survives rotation, scale and shear.
    QTransform t;
    // These calls put each new step in front of the earlier ones, so a point is sheared first and
    // moved last. The translation therefore stays (3, -7) in the matrix.
    t.translate(3, -7);
    t.rotateRadians(0.7);
    t.scale(2, 0.5);
    t.shear(0.3, 0);
    const QTransform back = TransformParts::of(t).transform();
    EXPECT_NEAR(back.m11(), t.m11(), 1e-12);
    EXPECT_NEAR(back.m12(), t.m12(), 1e-12);
    EXPECT_NEAR(back.m21(), t.m21(), 1e-12);
    EXPECT_NEAR(back.m22(), t.m22(), 1e-12);
    EXPECT_NEAR(back.dx(), t.dx(), 1e-12);
    EXPECT_NEAR(back.dy(), t.dy(), 1e-12);
}

// Springs

TEST_F(AnimationTest, SpringFollowsTheDampedOscillator) {
    auto layer = childOf(root);
    SpringAnimation spring("bounds.origin.x");
    spring.fromValue = 0.0;
    spring.toValue = 1000.0;
    spring.stiffness = 260;
    spring.damping = 30;
    // Has to follow stiffness and damping, since the settling time is computed from them.
    spring.duration = spring.settlingDuration();
    layer->addAnimation(spring, "kestrane.grid.page");
    const double start = now();

    // Underdamped: zeta = 30 / (2 sqrt(260)), the closed form of the unit step.
    const double w0 = std::sqrt(260.0), zeta = 30 / (2 * w0), wd = w0 * std::sqrt(1 - zeta * zeta);
    // u is the distance still to go as a fraction: -1 at the start, fading to 0, so the position
    // runs from 0 towards 1000. With these numbers wd is sqrt(260 - 15²), about 5.92 per second.
    for (double t : {0.0, 0.05, 0.1, 0.2, 0.3, 0.45}) {
        const double u = std::exp(-zeta * w0 * t) * (-std::cos(wd * t) - zeta * w0 / wd * std::sin(wd * t));
        EXPECT_NEAR(layer->presentation(start + t).bounds.x(), 1000 * (1 + u), 1e-6) << t;
    }
    // It overshoots a little before it settles.
    double highest = 0;
    // The peak comes at pi / wd, about 0.53 s, before the spring ends at about 0.62 s. It lies
    // only about 0.35 above 1000, so the samples have to be close together.
    for (int i = 0; i < 1000; ++i) highest = std::max(highest, layer->presentation(start + i * 0.001).bounds.x());
    EXPECT_GT(highest, 1000);
    EXPECT_LT(highest, 1010);
    // The extra millisecond carries the clock past the end even if converting the duration to
    // clock ticks rounds it down.
    step(spring.duration + 0.001);
    EXPECT_EQ(layer->animation("kestrane.grid.page"), nullptr);
}

TEST_F(AnimationTest, SpringInitialVelocityIsInDistancesPerSecond) {
    SpringAnimation s;
    s.stiffness = 240;
    s.damping = 29;
    s.initialVelocity = 7.5;
    const double dt = 1e-6;
    // The slope over a microsecond stands for the speed at the start. With no initial velocity the
    // stiffness of 240 still adds about 0.00012 to it, well within the tolerance.
    EXPECT_NEAR((s.progress(dt) - s.progress(0)) / dt, 7.5, 1e-3);
    s.initialVelocity = 0;
    EXPECT_NEAR((s.progress(dt) - s.progress(0)) / dt, 0, 1e-3);
}

TEST_F(AnimationTest, SpringSettlingDurations) {
    struct Case {
        double stiffness, damping, velocity, expected;
    };
    // The springs of the grid and the launcher (mass 1).
    const Case cases[] = {
        {260, 30, 0, 0.617786},                          // paging
        {240, 29, 0, 0.619906},                          // launcher transition
        {320, 28, 0, 0.642195},                          // reflow
        {300, 18, 0, 0.933661},                          // drop target swell
        {260, 30, 2, 0.609982}, {100, 20, 0, 1.100229},  // critically damped
        {100, 40, 0, 3.206465},                          // overdamped
    };
    // Critical damping at mass 1 is 2 sqrt(stiffness), which is 20 for a stiffness of 100. Every
    // case with a stiffness above 100 stays below its own limit and so oscillates, including the
    // one with an initial velocity.
    for (const Case& c : cases) {
        SpringAnimation s;
        s.stiffness = c.stiffness;
        s.damping = c.damping;
        s.initialVelocity = c.velocity;
        const double T = s.settlingDuration();
        EXPECT_NEAR(T, c.expected, 1e-3) << c.stiffness << "/" << c.damping;
        // The definition: within the tolerance from T on, outside it just before T.
        for (double t = T; t < T + 3; t += 0.0005)
            ASSERT_LE(std::abs(1 - s.progress(t)), SpringAnimation::settlingTolerance + 1e-12) << t;
        // Together with the loop this pins T to the last entry into the tolerance. A merely
        // generous upper bound would pass the loop but fail here.
        EXPECT_GT(std::abs(1 - s.progress(T - 0.001)), SpringAnimation::settlingTolerance);
    }
    // More damping settles an underdamped spring sooner; a stiffer one too.
    SpringAnimation soft, firm;
    soft.stiffness = firm.stiffness = 300;
    // Both are below the critical damping of about 34.6, where the swing fades at half the damping
    // per second: 5 against 9.
    soft.damping = 10;
    firm.damping = 18;
    EXPECT_GT(soft.settlingDuration(), firm.settlingDuration());

    SpringAnimation invalid;
    invalid.mass = 0;
    EXPECT_EQ(invalid.settlingDuration(), 0);
    // Without a mass there is no motion to compute, so the spring counts as already arrived.
    EXPECT_EQ(invalid.progress(0.1), 1);
    invalid.mass = 1;
    invalid.damping = -1;
    EXPECT_EQ(invalid.settlingDuration(), 0);
    SpringAnimation undamped;
    undamped.damping = 0;
    EXPECT_EQ(undamped.settlingDuration(), 60);  // never settles: capped
}

TEST_F(AnimationTest, AdditiveSlideFromAnOffset) {
    auto layer = childOf(root);
    setWithoutAnimation([&] { layer->setPosition({200, 100}); });
    SpringAnimation slide("position");
    slide.fromValue = QPointF(-30, 12);
    // An additive animation holds offsets from the model value. Ending at zero lets it be removed
    // without a jump.
    slide.toValue = QPointF(0, 0);
    slide.additive = true;
    slide.stiffness = 320;
    slide.damping = 28;
    slide.duration = slide.settlingDuration();
    layer->addAnimation(slide, "kestrane.glass.slide");
    const double start = now();
    // The offset is added to the model position: 200 - 30 = 170 and 100 + 12 = 112.
    EXPECT_EQ(layer->presentation(start).position, QPointF(170, 112));
    const QPointF later = layer->presentation(start + 0.1).position;
    EXPECT_GT(later.x(), 170);
    EXPECT_LT(later.y(), 112);
    EXPECT_EQ(layer->presentation(start + slide.duration + 0.01).position, QPointF(200, 100));
}

// Keys

TEST_F(AnimationTest, KeyReplacementRemovalAndReadBack) {
    auto layer = childOf(root);
    BasicAnimation first("opacity");
    first.fromValue = 0.0;
    first.toValue = 1.0;
    first.duration = 1;
    BasicAnimation second = first;
    second.fromValue = 0.5;
    second.duration = 3;

    int firstDone = 0;
    Transaction::begin();
    // The completion belongs to the open transaction and waits for the animation added before the
    // commit. The two added after the commit don't hold it up.
    Transaction::setCompletion([&] { ++firstDone; });
    layer->addAnimation(first, "k");
    Transaction::commit();
    layer->addAnimation(second, "k");
    layer->addAnimation(first, "other");
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"k", "other"}));
    ASSERT_NE(layer->animation("k"), nullptr);
    EXPECT_EQ(layer->animation("k")->duration, 3);
    EXPECT_NEAR(layer->presentation(now()).opacity, 0.0, 1e-9);  // "other" was added last and starts at 0
    // Of two animations on one property the later one wins, so taking it away uncovers "k", whose
    // replacement starts at 0.5.
    layer->removeAnimation("other");
    EXPECT_NEAR(layer->presentation(now()).opacity, 0.5, 1e-9);

    // The replaced animation counts as removed: its transaction completes.
    EXPECT_EQ(firstDone, 0);
    // The clock hasn't moved; the replacement alone ended the first animation. The completion runs
    // from the update, not from inside addAnimation.
    Animator::update();
    EXPECT_EQ(firstDone, 1);

    // The layer keeps its own copy.
    second.duration = 9;
    EXPECT_EQ(layer->animation("k")->duration, 3);

    layer->removeAllAnimations();
    EXPECT_TRUE(layer->animationKeys().empty());
    EXPECT_EQ(layer->presentation().opacity, 1);
    layer->removeAnimation("missing");  // nothing happens
}

TEST_F(AnimationTest, DurationZeroTakesTheTransactionDuration) {
    auto layer = childOf(root);
    BasicAnimation a("opacity");
    layer->addAnimation(a, "default");
    EXPECT_EQ(layer->animation("default")->duration, Transaction::defaultAnimationDuration);
    Transaction::begin();
    Transaction::setAnimationDuration(0.2);
    // The duration is settled in the layer's copy. The caller's animation stays unset, so the same
    // object can pick up 0.2 here after taking the default above.
    layer->addAnimation(a, "set");
    Transaction::commit();
    EXPECT_EQ(layer->animation("set")->duration, 0.2);
}

TEST_F(AnimationTest, KeyPaths) {
    auto layer = childOf(root);
    layer->setFilters({{"blur", 0}});
    {
        Transaction::Scope t;
        Transaction::setDisableActions(true);
        EXPECT_TRUE(layer->setValue("filters.blur.inputRadius", 7.0));
        EXPECT_TRUE(layer->setValue("bounds.origin.y", 40.0));
        EXPECT_TRUE(layer->setValue("transform.scale", 2.0));
        // Scale and rotation share one matrix. Setting the rotation has to keep the scale of 2 set
        // just before, and both are read back below.
        EXPECT_TRUE(layer->setValue("transform.rotation.z", std::numbers::pi / 2));
        EXPECT_FALSE(layer->setValue("filters.sharpen.inputRadius", 1.0));
        // A value of the wrong type is refused just like an unknown path: opacity takes a number,
        // not a point.
        EXPECT_FALSE(layer->setValue("opacity", QPointF(1, 1)));
        EXPECT_FALSE(layer->setValue("cornerRadius", 3.0));
    }
    // number() gives NaN for a missing value or another type, and NaN equals nothing, so the check
    // fails then instead of throwing.
    EXPECT_EQ(number(layer->value("filters.blur.inputRadius")), 7);
    EXPECT_EQ(layer->bounds().y(), 40);
    EXPECT_NEAR(number(layer->value("transform.scale")), 2, 1e-12);
    EXPECT_NEAR(number(layer->value("transform.rotation.z")), std::numbers::pi / 2, 1e-12);
    EXPECT_FALSE(layer->value("nothing").has_value());

    BasicAnimation blur("filters.blur.inputRadius");
    blur.fromValue = 0.0;
    blur.toValue = 7.0;
    blur.duration = 0.4;
    layer->addAnimation(blur, "kestrane.grid.blur");
    // A quarter of 0.4 s has passed, so the radius is a quarter of 7.
    EXPECT_NEAR(number(layer->presentation(now() + 0.1).value("filters.blur.inputRadius")), 1.75, 1e-9);

    // An animation of a key path the layer lacks shows nothing.
    BasicAnimation unknown("filters.sharpen.inputRadius");
    unknown.fromValue = 0.0;
    unknown.toValue = 1.0;
    // The layer accepts it without complaint. A second later the 0.4 s blur is over as well, so
    // the whole filter list has to equal the model's, with no sharpen entry added.
    layer->addAnimation(unknown, "unknown");
    EXPECT_EQ(layer->presentation(now() + 1).filters, layer->filters());
}
