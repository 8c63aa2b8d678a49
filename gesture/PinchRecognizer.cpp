/*
 * Recognises four- and five-finger pinches and spreads with a state machine whose current state,
 * and the data belonging to it, sit in one variant. `process` first reduces a frame to its
 * distinct touching fingers in millimetres, then acts on the state: idle takes a baseline, a
 * baseline is measured by `track`, and an engagement is followed by `followEngaged`. Both of these
 * turn a change of spread into an amount through `record`, which also keeps the recent samples
 * that `velocity` fits when the gesture ends. After a gesture, or a movement ruled out as one, the
 * machine waits until fewer than two fingers touch. Frames are expected in time order, since the
 * sample window is cut by their timestamps.
 */
#include "gesture/PinchRecognizer.h"

#include "gesture/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace kestrane {

namespace {

// The size the bridge gives a trackpad that reports none.
constexpr double fallbackWidth = 124.8;
constexpr double fallbackHeight = 76.8;

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

// Configuration and events

PinchRecognizer::Configuration PinchRecognizer::Configuration::standard(double surfaceWidth, double surfaceHeight) {
    // The values are matched to the fields by position and all are doubles, so a swapped pair
    // would still compile; keep the order of the declaration.
    return Configuration{surfaceWidth,
                         surfaceHeight,
                         defaultStartDistance,
                         defaultPinchCompletionRatio,
                         defaultSpreadCompletionRatio,
                         defaultMinimumTravel,
                         defaultRadialDominance,
                         defaultVelocityWindow};
}

// The list names each field by hand; a field added to the configuration must be added here too, or
// a NaN in it would pass.
bool PinchRecognizer::Configuration::isFinite() const {
    for (const double value : {surfaceWidth, surfaceHeight, startDistance, pinchCompletionRatio, spreadCompletionRatio,
                               minimumTravel, radialDominance, velocityWindow}) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

// Only the payload that belongs to the type is compared, so two `began` events of one kind are
// equal whatever their amounts hold. A NaN amount makes an event unequal even to itself.
bool operator==(const PinchRecognizer::Event& a, const PinchRecognizer::Event& b) {
    using Type = PinchRecognizer::Event::Type;
    if (a.type != b.type) return false;
    switch (a.type) {
    case Type::began:
        return a.kind == b.kind;
    case Type::changed:
        return a.amount == b.amount;
    case Type::ended:
        return a.amount == b.amount && a.velocity == b.velocity;
    }
    return false;
}

std::string PinchRecognizer::Event::description() const {
    std::string prefix = "ZezavorEda.PinchRecognizer.Event.";
    switch (type) {
    case Type::began:
        return prefix + "began(ZezavorEda.PinchRecognizer.Kind." + (kind == Kind::pinch ? "pinch" : "spread") + ")";
    case Type::changed:
        return prefix + "changed(" + DecimalText::shortest(amount) + ")";
    case Type::ended:
        return prefix + "ended(amount: " + DecimalText::shortest(amount) +
               ", velocity: " + DecimalText::shortest(velocity) + ")";
    }
    return prefix;
}

// The recogniser

PinchRecognizer::PinchRecognizer(const Configuration& configuration) : state_(Idle{}) {
    // Replacement works field by field: a NaN width becomes 124.8 while a valid start distance
    // beside it is kept. `setConfiguration` instead refuses the whole set.
    const Configuration standard = Configuration::standard(fallbackWidth, fallbackHeight);
    configuration_ = Configuration{
        finiteOr(configuration.surfaceWidth, standard.surfaceWidth),
        finiteOr(configuration.surfaceHeight, standard.surfaceHeight),
        finiteOr(configuration.startDistance, standard.startDistance),
        finiteOr(configuration.pinchCompletionRatio, standard.pinchCompletionRatio),
        finiteOr(configuration.spreadCompletionRatio, standard.spreadCompletionRatio),
        finiteOr(configuration.minimumTravel, standard.minimumTravel),
        finiteOr(configuration.radialDominance, standard.radialDominance),
        finiteOr(configuration.velocityWindow, standard.velocityWindow),
    };
}

bool PinchRecognizer::setConfiguration(const Configuration& configuration) {
    // A NaN threshold would fail every "stay" test and begin a gesture of amount NaN.
    if (!configuration.isFinite()) return false;
    configuration_ = configuration;
    return true;
}

// An engaged gesture is dropped without an `ended` event, so a caller that has passed on `began`
// has to close it itself.
void PinchRecognizer::reset() { state_ = Idle{}; }

bool PinchRecognizer::isEngaged() const { return std::holds_alternative<Engagement>(state_); }

std::string PinchRecognizer::traceDescription() const {
    return std::visit(
        [](const auto& state) -> std::string {
            using S = std::decay_t<decltype(state)>;
            if constexpr (std::is_same_v<S, Idle>) {
                return "idle";
            } else if constexpr (std::is_same_v<S, WaitingForLift>) {
                return "waiting for lift";
            } else if constexpr (std::is_same_v<S, Baseline>) {
                return "tracking (baseline spread " + DecimalText::rounded(state.geometry.spread, 1) + " mm)";
            } else {
                // The last branch serves `Engagement`; a state type added to the variant would
                // land here and fail to compile unless it had a kind and an amount.
                return std::string("engaged ") + (state.kind == Kind::pinch ? "pinch" : "spread") + " at " +
                       DecimalText::rounded(state.amount, 2);
            }
        },
        state_);
}

// Scaling by the surface size puts x and y in the same unit, without which distances on a trackpad
// wider than it is high would be distorted.
PinchRecognizer::Fingers PinchRecognizer::touching(const TouchFrame& frame) const {
    Fingers fingers;
    for (const TouchContact& contact : frame.contacts) {
        if (contact.phase != TouchContact::Phase::touching) continue;
        // A repeated identifier keeps its first contact, so the count, the identifiers and the
        // geometry always describe the same fingers.
        const auto end = fingers.ids.begin() + static_cast<std::ptrdiff_t>(fingers.count);
        if (std::find(fingers.ids.begin(), end, contact.id) != end) continue;
        // The arrays are full; further contacts are left out rather than written past the end.
        if (fingers.count == fingers.ids.size()) break;
        fingers.ids[fingers.count] = contact.id;
        fingers.points[fingers.count] =
            Point{contact.x * configuration_.surfaceWidth, contact.y * configuration_.surfaceHeight};
        ++fingers.count;
    }
    return fingers;
}

// The spread is the mean distance of the points from their centroid. Four fingers on the corners
// of a 20 mm square have their centre at (10, 10) and a spread of about 14.1 mm. Shifting all
// fingers together moves the centre but leaves the spread as it was.
PinchRecognizer::Geometry PinchRecognizer::geometry(const Point* points, std::size_t count) {
    // With no points the divisor is 1, giving zeros instead of 0 / 0.
    const double divisor = count >= 2 ? static_cast<double>(count) : 1.0;
    double sumX = 0;
    double sumY = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sumX += points[i].x;
        sumY += points[i].y;
    }
    const Point centre{sumX / divisor, sumY / divisor};
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double dx = points[i].x - centre.x;
        const double dy = points[i].y - centre.y;
        sum += std::sqrt(dy * dy + dx * dx);
    }
    return Geometry{sum / divisor, centre};
}

// Order doesn't matter. Looking one way is enough because the counts are equal and `touching` has
// removed repeated identifiers.
bool PinchRecognizer::sameIdentifiers(const Fingers& a, const Fingers& b) {
    if (a.count != b.count) return false;
    const auto bEnd = b.ids.begin() + static_cast<std::ptrdiff_t>(b.count);
    for (std::size_t i = 0; i < a.count; ++i) {
        if (std::find(b.ids.begin(), bEnd, a.ids[i]) == bEnd) return false;
    }
    return true;
}

PinchRecognizer::Events PinchRecognizer::process(const TouchFrame& frame) {
    const Fingers fingers = touching(frame);
    const std::size_t n = fingers.count;
    const auto makeBaseline = [&] { return Baseline{fingers, geometry(fingers.points.data(), n)}; };

    if (std::holds_alternative<Idle>(state_)) {
        // The frame that sets the baseline is not itself tested for a gesture.
        if (n >= minimumFingers && n <= maximumFingers) state_ = makeBaseline();
        return {};
    }
    if (std::holds_alternative<WaitingForLift>(state_)) {
        // Going from five fingers to three does not rearm the recogniser; a single resting finger
        // does not prevent it. This frame only returns to idle, so a new baseline comes from a
        // later frame at the earliest.
        if (n < 2) state_ = Idle{};
        return {};
    }
    // Engaged gestures are handled before the finger-count tests below, because they have their
    // own rule for ending.
    if (auto* engagement = std::get_if<Engagement>(&state_))
        return followEngaged(*engagement, fingers, frame.timestamp);

    // `baseline` refers into `state_`, so assigning a new state destroys it; each branch below
    // returns straight after doing so.
    const Baseline& baseline = std::get<Baseline>(state_);
    // Too few fingers go back to idle, where a fourth can start afresh at once, whereas too many
    // have to lift first.
    if (n < minimumFingers) {
        state_ = Idle{};
        return {};
    }
    if (n > maximumFingers) {
        state_ = WaitingForLift{};
        return {};
    }
    // When a finger joins or is exchanged, the spread jumps without any movement, so measuring
    // starts again from the new set.
    if (!sameIdentifiers(fingers, baseline.fingers)) {
        state_ = makeBaseline();
        return {};
    }
    return track(baseline, fingers, frame.timestamp);
}

PinchRecognizer::Events PinchRecognizer::track(const Baseline& baseline, const Fingers& fingers, double time) {
    const Configuration& c = configuration_;
    const Geometry now = geometry(fingers.points.data(), fingers.count);
    const double delta = now.spread - baseline.geometry.spread;
    // A change that is no number (a coordinate that is none, or beyond every scale) decides
    // nothing: it stays, rather than failing both tests below and beginning.
    if (!std::isfinite(delta) || std::fabs(delta) < c.startDistance) return {};
    const double dx = now.centre.x - baseline.geometry.centre.x;
    const double dy = now.centre.y - baseline.geometry.centre.y;
    const double displacement = std::sqrt(dy * dy + dx * dx);
    if (!std::isfinite(displacement)) return {};
    // A swipe moves the centre far more than it changes the spread. At a dominance of 0.35, a 3 mm
    // change with the centre 10 mm away fails (3 < 3.5), while at 8 mm it passes (3 ≥ 2.8).
    if (std::fabs(delta) < c.radialDominance * displacement) {
        state_ = WaitingForLift{};
        return {};
    }

    const Kind kind = delta >= 0 ? Kind::spread : Kind::pinch;
    const double ratio = kind == Kind::pinch ? 1 - c.pinchCompletionRatio : c.spreadCompletionRatio - 1;
    // Travel is the change from amount 0 to amount 1, counted after the start distance. With a
    // baseline of 40 mm, a pinch ratio of 0.7 and a start of 2 mm it is 0.3 × 40 − 2 = 10, so the
    // pinch completes at 28 mm. A baseline of 14.1 mm would give 2.23, which the 6 mm minimum
    // replaces.
    double travel = ratio * baseline.geometry.spread - c.startDistance;
    // Written as a negation so that a NaN travel takes the minimum as well.
    if (!(travel > c.minimumTravel)) travel = c.minimumTravel;
    // A travel of nothing would divide by zero: amounts of infinity or NaN.
    if (!(travel > 0) || !std::isfinite(travel)) return {};

    // Built as a local because `baseline` still lives in `state_`; it is moved in only once
    // everything has been copied from it.
    Engagement engagement;
    engagement.fingers = baseline.fingers;
    engagement.kind = kind;
    engagement.baseline = baseline.geometry.spread;
    engagement.travel = travel;
    engagement.samples.reserve(8);
    const double amount = record(engagement, delta, time);
    state_ = std::move(engagement);
    return {Event::began(kind), Event::changed(amount)};
}

PinchRecognizer::Events PinchRecognizer::followEngaged(Engagement& engagement, const Fingers& fingers, double time) {
    const Fingers& gesture = engagement.fingers;
    std::array<Point, maximumFingers> current{};
    std::array<Point, maximumFingers> base{};
    std::size_t matched = 0;
    const auto gestureEnd = gesture.ids.begin() + static_cast<std::ptrdiff_t>(gesture.count);
    // Pairs each of the gesture's fingers with its own baseline point, so both spreads cover the
    // same fingers in the same order. Fingers that landed later are skipped.
    for (std::size_t i = 0; i < fingers.count && matched < gesture.count; ++i) {
        const auto found = std::find(gesture.ids.begin(), gestureEnd, fingers.ids[i]);
        if (found == gestureEnd) continue;
        current[matched] = fingers.points[i];
        base[matched] = gesture.points[static_cast<std::size_t>(found - gesture.ids.begin())];
        ++matched;
    }
    // A fifth finger joining a four-finger gesture changes nothing, but losing one of the original
    // fingers, or a sixth touching, ends it.
    if (matched == gesture.count && fingers.count <= maximumFingers) {
        const double change = geometry(current.data(), matched).spread - geometry(base.data(), matched).spread;
        // A frame whose geometry is no number adds no sample: it would poison the end speed.
        if (!std::isfinite(change)) return {Event::changed(engagement.amount)};
        return {Event::changed(record(engagement, change, time))};
    }
    // The event is made before the state changes, since `engagement` lies inside `state_`. It
    // repeats the last recorded amount; the ending frame adds no sample.
    const Event ended = Event::ended(engagement.amount, velocity(engagement.samples));
    state_ = WaitingForLift{};
    return {ended};
}

double PinchRecognizer::record(Engagement& engagement, double change, double time) const {
    // Progress counts positive in the gesture's own direction, so reversing a pinch lowers its
    // amount instead of turning it into a spread.
    const double signedChange = engagement.kind == Kind::spread ? change : -change;
    // With a start of 2 mm and a travel of 10 mm, a change of 5 mm gives 0.3. The start distance
    // is read from the current configuration, the travel from the moment of engagement.
    const double raw = (signedChange - configuration_.startDistance) / engagement.travel;
    if (std::isfinite(raw)) {
        auto& samples = engagement.samples;
        // The sample keeps the unclamped value, so fingers still moving beyond amount 1 give a
        // speed other than 0.
        samples.push_back(Sample{time, raw});
        const double oldest = time - configuration_.velocityWindow;
        // Stopping at `end() - 1` spares the sample just added, so the list is never empty
        // afterwards. With a window of 0.08 s at time 1.00, samples from before 0.92 go.
        samples.erase(std::remove_if(samples.begin(), samples.end() - 1,
                                     [oldest](const Sample& sample) { return sample.time < oldest; }),
                      samples.end() - 1);
        if (samples.size() > maximumSamples) {
            samples.erase(samples.begin(), samples.end() - static_cast<std::ptrdiff_t>(maximumSamples));
        }
    }
    // NaN is neither above 0 nor above 1: it clamps to 0.
    const double amount = raw > 1 ? 1.0 : (raw > 0 ? raw : 0.0);
    engagement.amount = amount;
    return amount;
}

// The slope of the least-squares line through the samples, which a single jittery frame sways less
// than a difference of two points would. Times 0, 0.01 and 0.02 with amounts 0.1, 0.2 and 0.3 give
// 0.002 / 0.0002 = 10 per second; a receding gesture gives a negative speed.
double PinchRecognizer::velocity(const std::vector<Sample>& samples) {
    if (samples.size() < 2) return 0;
    const double m = static_cast<double>(samples.size());
    double sumTime = 0;
    double sumAmount = 0;
    for (const Sample& sample : samples) {
        sumTime += sample.time;
        sumAmount += sample.amount;
    }
    const double meanTime = sumTime / m;
    const double meanAmount = sumAmount / m;
    double numerator = 0;
    double denominator = 0;
    for (const Sample& sample : samples) {
        const double dt = sample.time - meanTime;
        numerator += (sample.amount - meanAmount) * dt;
        denominator += dt * dt;
    }
    // Samples that share one timestamp have no spread in time, so there is no slope to compute.
    if (!(denominator > 0)) return 0;
    const double slope = numerator / denominator;
    // Timestamps or amounts at the ends of the scale: no speed rather than one of NaN.
    return std::isfinite(slope) ? slope : 0;
}

}  // namespace kestrane
