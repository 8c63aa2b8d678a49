#pragma once

#include "animation/AnimationValue.h"
#include "animation/TimingFunction.h"

#include <QImage>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// What an animation shows outside its active time.
enum class FillMode { removed, forwards, backwards, both };

// An explicit animation of one key path of a layer. A layer keeps its own copy of every
// animation added to it, so the caller's object may be changed or added elsewhere afterwards.
//
// Key paths: "position", "position.x", "position.y", "bounds.origin", "bounds.origin.x",
// "bounds.origin.y", "opacity", "transform", "transform.scale", "transform.rotation.z"
// ("transform.rotation" is the same) and "filters.<name>.inputRadius" of a blur filter.
class Animation {
public:
    static constexpr double repeatForever = std::numeric_limits<double>::infinity();

    virtual ~Animation() = default;
    virtual std::shared_ptr<Animation> clone() const = 0;

    std::string keyPath;
    // Absolute media time of the start; 0 means the media time at which it is added.
    double beginTime = 0;
    // Seconds of one repetition; 0 or less takes the transaction's animation duration.
    double duration = 0;
    // Number of repetitions, fractions allowed; 0 counts as 1; `repeatForever` never ends.
    double repeatCount = 0;
    bool additive = false;
    FillMode fillMode = FillMode::removed;
    bool removedOnCompletion = true;

    // Seconds from begin time to the end of the last repetition (infinite when repeated for ever).
    double activeDuration() const;
    // The value at `localTime` seconds into one repetition. `underlying` is what the layer shows
    // beneath this animation, used for absent from- and to-values.
    virtual AnimationValue valueAt(double localTime, const AnimationValue& underlying) const = 0;

protected:
    Animation() = default;
    Animation(const Animation&) = default;
    Animation& operator=(const Animation&) = default;
};

// Interpolates from one value to another along a timing curve. An absent end takes the
// underlying value.
class BasicAnimation : public Animation {
public:
    BasicAnimation() = default;
    explicit BasicAnimation(std::string keyPath);
    std::shared_ptr<Animation> clone() const override;
    AnimationValue valueAt(double localTime, const AnimationValue& underlying) const override;

    std::optional<AnimationValue> fromValue;
    std::optional<AnimationValue> toValue;
    TimingFunction timingFunction = TimingFunction::linear();
};

enum class CalculationMode { linear, discrete };

// Steps through a list of values at key times (fractions of the duration). Linear mode wants
// one key time per value; discrete mode one more than values (each value holds from its key
// time to the next). Without key times the values are spread evenly.
class KeyframeAnimation : public Animation {
public:
    KeyframeAnimation() = default;
    explicit KeyframeAnimation(std::string keyPath);
    std::shared_ptr<Animation> clone() const override;
    AnimationValue valueAt(double localTime, const AnimationValue& underlying) const override;

    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;
    CalculationMode calculationMode = CalculationMode::linear;
};

// A damped spring from one value to another, run in real seconds (the timing curve is unused).
// The initial velocity is in distances from start to end per second.
class SpringAnimation : public BasicAnimation {
public:
    SpringAnimation() = default;
    explicit SpringAnimation(std::string keyPath);
    std::shared_ptr<Animation> clone() const override;
    AnimationValue valueAt(double localTime, const AnimationValue& underlying) const override;

    double mass = 1;
    double stiffness = 100;
    double damping = 10;
    double initialVelocity = 0;

    // The fraction of the way from start to end after `time` seconds (overshoots above 1).
    double progress(double time) const;
    // The time after which the spring stays within `settlingTolerance` of its end, counted in
    // distances from start to end: the smallest T with |1 − progress(t)| ≤ tolerance for
    // every t ≥ T, at most 60 s. Invalid parameters (mass or stiffness not above 0, negative
    // damping) give 0.
    double settlingDuration() const;

    // 0.02 % of the travel: half a point over a 2560 pt page, so ending the animation there
    // leaves no visible jump.
    static constexpr double settlingTolerance = 0.0002;
};

// Cross-fades a layer's contents: when added to a layer, it keeps the contents the layer has
// then, and over its duration shows them fading linearly into whatever contents the layer has
// meanwhile. Every other property changes at once. It has no key path and no value of its own:
// `valueAt` gives the share of the new contents.
class FadeTransition : public Animation {
public:
    FadeTransition() = default;
    std::shared_ptr<Animation> clone() const override;
    AnimationValue valueAt(double localTime, const AnimationValue& underlying) const override;

    // The share of the new contents, 0 to 1, at `localTime` seconds.
    double progress(double localTime) const;

    // Filled in by the layer when the transition is added; a caller's value is replaced.
    QImage previousContents;
};

}  // namespace kestrane
