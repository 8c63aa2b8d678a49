#pragma once

namespace kestrane {

// What the launcher shows at one progress of its open and close transition.
struct TransitionState {
    double backdropOpacity = 0;
    double contentOpacity = 0;
    double contentScale = 1;

    bool operator==(const TransitionState&) const = default;
};

// Turns the transition's progress (0 hidden, 1 fully shown) into opacities and a scale: both
// opacities follow the progress, and the content shrinks from `hiddenScale` to its own size.
struct TransitionCurve {
    double hiddenScale = 1.1;

    // Only the opacities change.
    static const TransitionCurve reducedMotion;

    // The progress is clamped to 0...1; a value that is not a number counts as 0 (hidden).
    TransitionState state(double progress) const;
    // The progress that shows this content opacity: the opacity clamped to 0...1 (not a
    // number: 0).
    static double progress(double forContentOpacity);

    bool operator==(const TransitionCurve&) const = default;
};

inline const TransitionCurve TransitionCurve::reducedMotion{1.0};

}  // namespace kestrane
