#pragma once

#include "KestraneCore/geometry/TransitionCurve.h"
#include "animation/Layer.h"
#include "animation/TimingFunction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrane {

// The launcher's open and close transition: applies the curve's state for a progress to the
// backdrop, the grid's content layers and their followers at once, or animates them from what
// is on screen to a target progress, along a timed curve or with a spring that starts at the
// pinch's speed. Main thread only.
class TransitionController {
public:
    struct Timing {
        double openDuration = 0.35;
        double closeDuration = 0.28;
        // Divides the timed durations; used within 0.25...4 (not finite: 1).
        double speed = 1;
        // Single-precision control points, as the platform's media timing functions keep them.
        TimingFunction openCurve = TimingFunction::cubic(0.2f, 0.85f, 0.3f, 1.0f);
        TimingFunction closeCurve = TimingFunction::cubic(0.4f, 0.0f, 0.7f, 1.0f);

        double effectiveSpeed() const;
    };

    // Called once the animation has ended or was removed; `finished` is false when a later
    // request replaced it or the controller is gone.
    using Completion = std::function<void(bool finished)>;

    static constexpr const char* opacityKey = "kestrane.transition.opacity";
    static constexpr const char* scaleKey = "kestrane.transition.scale";
    // A release faster than this (progress per second, either way) is taken at this speed.
    static constexpr double maximumVelocity = 10;

    // Starts hidden: the curve's state at progress 0. `contents` must not be empty.
    TransitionController(std::shared_ptr<Layer> backdrop, std::vector<std::shared_ptr<Layer>> contents,
                         std::vector<std::shared_ptr<Layer>> followers);
    TransitionController(const TransitionController&) = delete;
    TransitionController& operator=(const TransitionController&) = delete;

    TransitionCurve curve;
    Timing timing;

    // The target of the last `animate` or jump.
    double progress() const { return progress_; }
    // The progress now on screen.
    double presentationProgress() const;

    // Animates from the progress on screen to `target` (clamped to 0...1; a target that is not
    // finite keeps the current progress). With a velocity (progress per second; not finite
    // counts as 0) it runs a spring, else the timed curve of its direction.
    void animate(double target, std::optional<double> velocity, Completion completion);
    // Sets the progress at once, stopping a running animation. A value that is not finite is
    // ignored.
    void jump(double to);

    // Layers that fade exactly like the backdrop, without scaling: the windowed launcher's rim
    // and shadow, which lie outside the backdrop's clip. They take the current state at once.
    void setBackdropCompanions(std::vector<std::shared_ptr<Layer>> layers);

private:
    void apply(const TransitionState& state);
    void removeAnimations();

    std::shared_ptr<Layer> backdrop_;
    std::vector<std::shared_ptr<Layer>> contents_;
    std::vector<std::shared_ptr<Layer>> followers_;
    std::vector<std::shared_ptr<Layer>> companions_;
    double progress_ = 0;
    // Shared with the completions, which hold it weakly: gone means the controller is gone.
    std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace kestrane
