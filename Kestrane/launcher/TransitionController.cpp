/*
 * Moves a set of layers between hidden (progress 0) and shown (progress 1) by opacity and scale,
 * either at once with jump or over time with animate. progress_ holds the value last jumped to or
 * headed for, while presentationProgress reads what is on screen, so a new animation picks up
 * where a running one stands. Both entry points raise the shared generation count, take off the
 * running animations and set the layers' final values through apply. Animations then only play on
 * top of those values. The opacity and scale keys are shared by these steps, so an animation added
 * under another key would not be removed.
 */
#include "Kestrane/launcher/TransitionController.h"

#include "animation/Animation.h"
#include "animation/Transaction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrane {

namespace {

// Just short of critical damping: 2 * sqrt(240 * 1) is about 30.98, and 29 / 30.98 gives a ratio
// near 0.94, so the spring settles with hardly any overshoot.
constexpr double springMass = 1;
constexpr double springStiffness = 240;
constexpr double springDamping = 29;
constexpr double shortestDuration = 0.1;

double unit(double value) { return std::clamp(value, 0.0, 1.0); }

// Layers keep their opacity in single precision.
double storedOpacity(double opacity) { return static_cast<double>(static_cast<float>(opacity)); }

// Linear from hiddenScale at progress 0 to 1 at progress 1: with a hiddenScale of 0.8, progress
// 0.5 gives 0.2 * 0.5 + 0.8 = 0.9.
double scaleAt(const TransitionCurve& curve, double progress) {
    return (1 - curve.hiddenScale) * progress + curve.hiddenScale;
}

// Scales a follower about its own centre: the first translation applies first.
QTransform followerTransform(const Layer& follower, double scale) {
    // A follower 100 wide at scale 0.5 spans 25 to 75, its middle still at 50.
    const QRectF bounds = follower.bounds();
    const double w = bounds.width(), h = bounds.height();
    return QTransform::fromTranslate(-w / 2, -h / 2) * QTransform::fromScale(scale, scale) *
           QTransform::fromTranslate(w / 2, h / 2);
}

}  // namespace

double TransitionController::Timing::effectiveSpeed() const {
    // The lower bound also keeps the division by this speed in animate away from zero.
    if (!std::isfinite(speed)) return 1;
    return std::clamp(speed, 0.25, 4.0);
}

TransitionController::TransitionController(std::shared_ptr<Layer> backdrop,
                                           std::vector<std::shared_ptr<Layer>> contents,
                                           std::vector<std::shared_ptr<Layer>> followers)
    : backdrop_(std::move(backdrop)), contents_(std::move(contents)), followers_(std::move(followers)) {
    // The owner builds the list; without a content layer nothing could ever show.
    if (contents_.empty() || std::any_of(contents_.begin(), contents_.end(), [](const auto& l) { return !l; }))
        std::abort();
    apply(curve.state(0));
}

// The first content layer speaks for the whole group, since animate gives them all the same
// opacity run. The constructor guarantees that this layer exists.
double TransitionController::presentationProgress() const {
    const auto& first = contents_.front();
    if (first->animation(opacityKey) == nullptr) return progress_;
    return TransitionCurve::progress(first->presentation().opacity);
}

void TransitionController::apply(const TransitionState& state) {
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    for (const auto& layer : contents_) {
        layer->setOpacity(storedOpacity(state.contentOpacity));
        layer->setTransform(QTransform::fromScale(state.contentScale, state.contentScale));
    }
    for (const auto& layer : followers_) {
        if (!layer) continue;
        layer->setOpacity(storedOpacity(state.contentOpacity));
        layer->setTransform(followerTransform(*layer, state.contentScale));
    }
    if (backdrop_) backdrop_->setOpacity(storedOpacity(state.backdropOpacity));
    for (const auto& layer : companions_) layer->setOpacity(storedOpacity(state.backdropOpacity));
}

void TransitionController::setBackdropCompanions(std::vector<std::shared_ptr<Layer>> layers) {
    // Layers leaving the list would otherwise keep an animation that removeAnimations no longer
    // reaches.
    for (const auto& layer : companions_) layer->removeAnimation(opacityKey);
    companions_.clear();
    // Nulls are dropped here, so the loops over companions_ need no check, unlike those over
    // followers_.
    for (auto& layer : layers)
        if (layer) companions_.push_back(std::move(layer));
    // Follows what the backdrop shows now, animation included.
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    for (const auto& layer : companions_) {
        layer->setOpacity(backdrop_ ? backdrop_->opacity() : storedOpacity(curve.state(progress_).backdropOpacity));
        if (backdrop_)
            if (const auto running = backdrop_->animation(opacityKey)) layer->addAnimation(*running, opacityKey);
    }
}

void TransitionController::removeAnimations() {
    for (const auto& group : {&contents_, &followers_}) {
        for (const auto& layer : *group) {
            if (!layer) continue;
            layer->removeAnimation(opacityKey);
            layer->removeAnimation(scaleKey);
        }
    }
    if (backdrop_) backdrop_->removeAnimation(opacityKey);
    for (const auto& layer : companions_) layer->removeAnimation(opacityKey);
}

void TransitionController::jump(double to) {
    // Rejected before anything changes: a running animation carries on.
    if (!std::isfinite(to)) return;
    // Raised before the animations go, so a completion triggered by their removal already reports
    // false.
    ++*generation_;
    removeAnimations();
    progress_ = unit(to);
    apply(curve.state(progress_));
}

void TransitionController::animate(double target, std::optional<double> velocity, Completion completion) {
    // Read before removeAnimations, after which the layers show their stored values and the
    // position in mid-flight is lost.
    const double p0 = presentationProgress();
    const std::uint64_t generation = ++*generation_;
    // A target that is not finite keeps the last one.
    const double t = std::isfinite(target) ? unit(target) : progress_;
    // Having a velocity at all selects the spring below; one that is not finite counts as 0 but
    // still gives a spring.
    if (velocity) {
        const double v = std::isfinite(*velocity) ? *velocity : 0;
        velocity = std::clamp(v, -maximumVelocity, maximumVelocity);
    }

    removeAnimations();
    progress_ = t;

    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    Transaction::setCompletion(
        [weak = std::weak_ptr<std::uint64_t>(generation_), generation, completion = std::move(completion)] {
            // The count is held weakly so that a completion running after the controller is gone
            // reports false. So does an overtaken one: if this call took generation 5 and a later
            // one 6, 5 no longer matches.
            const auto current = weak.lock();
            const bool finished = current && *current == generation;
            if (completion) completion(finished);
        });

    // The target is stored first and the animations run towards it, so the layers stay there once
    // these are removed.
    apply(curve.state(t));

    const double delta = t - p0;
    const bool closing = delta < 0;
    // A spring may have carried the shown progress past 0 or 1; the start values are kept in
    // range.
    const double c0 = unit(p0);
    const double s0 = scaleAt(curve, c0);
    const double s1 = scaleAt(curve, t);

    const auto make = [&](const char* keyPath, AnimationValue from, AnimationValue to) -> std::shared_ptr<Animation> {
        if (velocity) {
            auto spring = std::make_shared<SpringAnimation>(keyPath);
            spring->fromValue = std::move(from);
            spring->toValue = std::move(to);
            spring->mass = springMass;
            spring->stiffness = springStiffness;
            spring->damping = springDamping;
            // The spring takes velocity as a share of the distance left: from 0.25 to 1 at 1.5,
            // that is 1.5 / 0.75 = 2. Moving towards the target is positive in both directions, as
            // closing makes both signs negative. With no distance the division is skipped.
            spring->initialVelocity = delta == 0 ? 0 : *velocity / delta;
            spring->duration = spring->settlingDuration();
            return spring;
        }
        auto basic = std::make_shared<BasicAnimation>(keyPath);
        basic->fromValue = std::move(from);
        basic->toValue = std::move(to);
        const double d = closing ? timing.closeDuration : timing.openDuration;
        // Time shrinks with the distance left: from 0.4 to 1 with an openDuration of 0.5 takes
        // 0.3. The floor applies before the speed, so at speed 4 the shortest run is 0.025.
        basic->duration = std::max(std::abs(delta) * d, shortestDuration) / timing.effectiveSpeed();
        basic->timingFunction = closing ? timing.closeCurve : timing.openCurve;
        return basic;
    };

    for (const auto& layer : contents_) {
        layer->addAnimation(*make("opacity", c0, t), opacityKey);
        layer->addAnimation(*make("transform.scale", s0, s1), scaleKey);
    }
    if (backdrop_) backdrop_->addAnimation(*make("opacity", c0, t), opacityKey);
    for (const auto& layer : companions_) layer->addAnimation(*make("opacity", c0, t), opacityKey);
    for (const auto& layer : followers_) {
        if (!layer) continue;
        layer->addAnimation(*make("opacity", c0, t), opacityKey);
        // Followers animate the whole transform, because the shift that keeps their centre in
        // place changes with the scale. It goes under scaleKey too, so removeAnimations treats
        // them like the contents.
        layer->addAnimation(*make("transform", followerTransform(*layer, s0), followerTransform(*layer, s1)), scaleKey);
    }
}

}  // namespace kestrane
