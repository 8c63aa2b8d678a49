/*
 * Computes what plain, keyframe, spring and fade animations show at a given moment of one
 * repetition. Local time becomes a fraction, which then blends two values, picks one from a list
 * or, for a fade, is itself the result. The spring solves its equation of motion in closed form,
 * so times can be asked for in any order, and the same solution serves the search for its settling
 * time. Apart from a per-thread cache of settling times, nothing here keeps state between calls.
 */
#include "animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace kestrane {

double Animation::activeDuration() const {
    const double repeats = repeatCount > 0 ? repeatCount : 1;
    // Returns before the product below, since a duration of 0 times infinity would be NaN.
    if (std::isinf(repeats)) return repeatForever;
    return std::max(duration, 0.0) * repeats;
}

// Basic

BasicAnimation::BasicAnimation(std::string path) { keyPath = std::move(path); }

std::shared_ptr<Animation> BasicAnimation::clone() const { return std::make_shared<BasicAnimation>(*this); }

AnimationValue BasicAnimation::valueAt(double localTime, const AnimationValue& underlying) const {
    // A duration of 0 or less goes straight to the end value, which also avoids the division by
    // zero.
    const double fraction = duration > 0 ? std::clamp(localTime / duration, 0.0, 1.0) : 1.0;
    const AnimationValue& from = fromValue ? *fromValue : underlying;
    const AnimationValue& to = toValue ? *toValue : underlying;
    return animation_values::interpolate(from, to, timingFunction.evaluate(fraction));
}

// Keyframe

KeyframeAnimation::KeyframeAnimation(std::string path) { keyPath = std::move(path); }

std::shared_ptr<Animation> KeyframeAnimation::clone() const { return std::make_shared<KeyframeAnimation>(*this); }

AnimationValue KeyframeAnimation::valueAt(double localTime, const AnimationValue& underlying) const {
    const std::size_t n = values.size();
    if (n == 0) return underlying;
    if (n == 1) return values[0];
    const double p = duration > 0 ? std::clamp(localTime / duration, 0.0, 1.0) : 1.0;

    if (calculationMode == CalculationMode::discrete) {
        // Value i holds from key time i up to key time i + 1.
        const bool ownTimes = keyTimes.size() == n + 1 || keyTimes.size() == n;
        std::size_t shown = 0;
        // The last index whose start has been reached wins: values sharing a key time show the
        // later one, and value 0 shows before the first key time.
        for (std::size_t i = 0; i < n; ++i) {
            // Evenly spread, four values start at 0, 0.25, 0.5 and 0.75, so the last one also gets
            // a quarter of the duration.
            const double start = ownTimes ? keyTimes[i] : static_cast<double>(i) / static_cast<double>(n);
            if (p >= start) shown = i;
        }
        return values[shown];
    }

    const auto timeOf = [&](std::size_t i) {
        // Linear mode puts values on both ends, hence n - 1: three values fall at 0, 0.5 and 1.
        return keyTimes.size() == n ? keyTimes[i] : static_cast<double>(i) / static_cast<double>(n - 1);
    };
    if (p <= timeOf(0)) return values[0];
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double a = timeOf(i), b = timeOf(i + 1);
        if (p <= b) {
            // The checks so far have ruled out p <= a. With key times 0, 0.4 and 1, p = 0.7 lies
            // between 0.4 and 1 and gives f = 0.5.
            const double f = b > a ? (p - a) / (b - a) : 1.0;
            return animation_values::interpolate(values[i], values[i + 1], f);
        }
    }
    // The last key time may lie below 1; from there on the last value holds.
    return values[n - 1];
}

// Spring

namespace {

// The displacement u = progress − 1 of a unit spring released at u(0) = −1 with u'(0) = v0, as
// the closed-form solution of m u'' + c u' + k u = 0, plus an upper bound of |u| that only
// falls with time.
struct SpringSolution {
    enum class Kind { under, critical, over } kind;
    double w0 = 0, zeta = 0, wd = 0;
    double A = 0, B = 0;    // under / critical
    double r1 = 0, r2 = 0;  // over
    double C1 = 0, C2 = 0;

    // Needs m and k above 0 and c not below 0; callers check this with validSpring first. For m =
    // 1, k = 100, c = 10 and v0 = 0, w0 is 10, zeta 0.5, wd about 8.66 and B about -0.58, an
    // underdamped spring.
    SpringSolution(double m, double k, double c, double v0) {
        w0 = std::sqrt(k / m);
        zeta = c / (2 * std::sqrt(k * m));
        A = -1;
        // The other two forms divide by wd or by r2 - r1, which both shrink to 0 as zeta nears 1,
        // so a narrow band around 1 takes the critical form.
        if (std::abs(zeta - 1) < 1e-9) {
            kind = Kind::critical;
            B = v0 + w0 * A;
        } else if (zeta < 1) {
            kind = Kind::under;
            wd = w0 * std::sqrt(1 - zeta * zeta);
            B = (v0 + zeta * w0 * A) / wd;
        } else {
            kind = Kind::over;
            const double root = std::sqrt(zeta * zeta - 1);
            r1 = -w0 * (zeta - root);
            r2 = -w0 * (zeta + root);
            // Solves C1 + C2 = A for the start and r1 * C1 + r2 * C2 = v0 for the velocity.
            C2 = (v0 - r1 * A) / (r2 - r1);
            C1 = A - C2;
        }
    }

    double u(double t) const {
        switch (kind) {
        case Kind::under:
            return std::exp(-zeta * w0 * t) * (A * std::cos(wd * t) + B * std::sin(wd * t));
        case Kind::critical:
            return (A + B * t) * std::exp(-w0 * t);
        case Kind::over:
            return C1 * std::exp(r1 * t) + C2 * std::exp(r2 * t);
        }
        return 0;
    }

    // Leaves out the swing of the underdamped form: |u| dips to 0 at each crossing of the end,
    // while this bound does not, so a small value here really means the spring has calmed down.
    double envelope(double t) const {
        switch (kind) {
        case Kind::under:
            return std::exp(-zeta * w0 * t) * std::hypot(A, B);
        case Kind::critical:
            return (std::abs(A) + std::abs(B) * t) * std::exp(-w0 * t);
        case Kind::over:
            return std::abs(C1) * std::exp(r1 * t) + std::abs(C2) * std::exp(r2 * t);
        }
        return 0;
    }
};

bool validSpring(double m, double k, double c) { return m > 0 && k > 0 && c >= 0; }

constexpr double maximumSettlingDuration = 60;

double computeSettlingDuration(double m, double k, double c, double v0) {
    if (!validSpring(m, k, c) || !std::isfinite(v0)) return 0;
    const SpringSolution s(m, k, c, v0);
    const double tol = SpringAnimation::settlingTolerance;
    // Past `end` the bound, and so the spring, stays within the tolerance. The critical bound
    // first rises, hence the scan over the whole range.
    double end = maximumSettlingDuration;
    // Each try is 25 % later than the last, so 50 tries cover 1 ms to 60 s. An undamped spring
    // passes none of them and keeps the full 60 s.
    for (double t = 0.001; t < maximumSettlingDuration; t *= 1.25) {
        if (s.envelope(t) <= tol && s.envelope(t * 1.25) <= tol) {
            end = t;
            break;
        }
    }
    // The last time step at which the spring is still outside the tolerance.
    const double step = 0.0005;
    const auto samples = static_cast<long>(std::ceil(end / step));
    long last = -1;
    // Keeps the last hit instead of stopping at the first sample inside, because a swinging spring
    // passes through its end and leaves the tolerance again.
    for (long i = 0; i <= samples; ++i)
        if (std::abs(s.u(static_cast<double>(i) * step)) > tol) last = i;
    if (last < 0) return 0;
    double lo = static_cast<double>(last) * step, hi = lo + step;
    // Narrows the final crossing between two samples by bisection: lo stays outside the tolerance
    // and hi on the settled side, which is why hi is returned.
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (std::abs(s.u(mid)) > tol ? lo : hi) = mid;
    }
    // A spring still outside at the final sample puts hi beyond 60 s, so the limit is applied once
    // more.
    return std::min(hi, maximumSettlingDuration);
}

}  // namespace

SpringAnimation::SpringAnimation(std::string path) : BasicAnimation(std::move(path)) {}

std::shared_ptr<Animation> SpringAnimation::clone() const { return std::make_shared<SpringAnimation>(*this); }

double SpringAnimation::progress(double time) const {
    // An invalid spring counts as already at its end, in agreement with its settling duration of
    // 0.
    if (!validSpring(mass, stiffness, damping)) return 1;
    if (time <= 0) return 0;
    return 1 + SpringSolution(mass, stiffness, damping, initialVelocity).u(time);
}

double SpringAnimation::settlingDuration() const {
    // Springs of a few fixed kinds are made over and over; remember their durations.
    using Key = std::tuple<double, double, double, double>;
    // One cache per thread needs no lock. The key must hold every parameter that shapes the
    // motion, or different springs would share a duration.
    thread_local std::map<Key, double> cache;
    const Key key{mass, stiffness, damping, initialVelocity};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const double result = computeSettlingDuration(mass, stiffness, damping, initialVelocity);
    // Clearing comes before the insertion, so the new result survives and the map never exceeds
    // 257 entries.
    if (cache.size() > 256) cache.clear();
    cache.emplace(key, result);
    return result;
}

AnimationValue SpringAnimation::valueAt(double localTime, const AnimationValue& underlying) const {
    const AnimationValue& from = fromValue ? *fromValue : underlying;
    const AnimationValue& to = toValue ? *toValue : underlying;
    // Local time goes in as seconds, not as a share of the duration, and a progress above 1
    // carries the value beyond its end.
    return animation_values::interpolate(from, to, progress(std::max(localTime, 0.0)));
}

// Fade

std::shared_ptr<Animation> FadeTransition::clone() const { return std::make_shared<FadeTransition>(*this); }

double FadeTransition::progress(double localTime) const {
    return duration > 0 ? std::clamp(localTime / duration, 0.0, 1.0) : 1.0;
}

AnimationValue FadeTransition::valueAt(double localTime, const AnimationValue&) const { return progress(localTime); }

}  // namespace kestrane
