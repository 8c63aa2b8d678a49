#pragma once

#include "gesture/TouchFrame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kestrane {

// Turns the frames of one trackpad into a pinch (four or five fingers closing) or a spread
// (opening): when it begins, how far it has got (0 to 1) and when it ends, with the speed of
// its amount at the end. A plain value: no clock, no threads; its events depend only on its
// configuration, its state and the frames.
class PinchRecognizer {
public:
    struct Configuration {
        double surfaceWidth = 0;           // mm; scales normalised x
        double surfaceHeight = 0;          // mm; scales normalised y
        double startDistance = 0;          // mm of spread change before a gesture begins
        double pinchCompletionRatio = 0;   // a pinch is complete at this fraction of the baseline spread
        double spreadCompletionRatio = 0;  // a spread is complete at this multiple of it
        double minimumTravel = 0;          // mm; amount 1 never takes less change than start + this
        double radialDominance = 0;        // spread change against the centre's movement
        double velocityWindow = 0;         // s of samples behind the end speed

        // What the pinch trigger gives a trackpad of this size unless the settings say otherwise.
        static Configuration standard(double surfaceWidth, double surfaceHeight);
        // Every field is a finite number; a configuration with any other is refused.
        bool isFinite() const;

        friend bool operator==(const Configuration&, const Configuration&) = default;
    };

    static constexpr double defaultStartDistance = 2.0;
    static constexpr double defaultPinchCompletionRatio = 0.7;
    static constexpr double defaultSpreadCompletionRatio = 1.5;
    static constexpr double defaultMinimumTravel = 6.0;
    static constexpr double defaultRadialDominance = 0.35;
    static constexpr double defaultVelocityWindow = 0.08;
    // The numbers of touching fingers that can make a gesture.
    static constexpr std::size_t minimumFingers = 4;
    static constexpr std::size_t maximumFingers = 5;
    // The end speed never needs more; timestamps that stand still would otherwise keep all.
    static constexpr std::size_t maximumSamples = 64;

    enum class Kind : std::uint8_t { pinch, spread };

    // began(kind), changed(amount) or ended(amount, velocity); compared by case and payload.
    struct Event {
        enum class Type : std::uint8_t { began, changed, ended };
        Type type = Type::changed;
        Kind kind = Kind::pinch;  // began
        double amount = 0;        // changed, ended: 0 to 1
        double velocity = 0;      // ended: amount per second

        static Event began(Kind kind) { return Event{Type::began, kind, 0, 0}; }
        static Event changed(double amount) { return Event{Type::changed, Kind::pinch, amount, 0}; }
        static Event ended(double amount, double velocity) { return Event{Type::ended, Kind::pinch, amount, velocity}; }

        // The diagnostics' form, with the type path written out:
        // "ZezavorEda.PinchRecognizer.Event.changed(0.25)".
        std::string description() const;

        friend bool operator==(const Event& a, const Event& b);
    };
    using Events = std::vector<Event>;

    // A configuration with non-finite fields takes the standard values in their place (a
    // trackpad of unknown size counts as 124.8 x 76.8 mm).
    explicit PinchRecognizer(const Configuration& configuration);

    const Configuration& configuration() const { return configuration_; }
    // From the next frame on; the state stays, and an engaged gesture keeps its travel. False,
    // and nothing changed, for a configuration with a non-finite field.
    bool setConfiguration(const Configuration& configuration);

    // The events of one frame, in order: none, one, or began followed by changed.
    Events process(const TouchFrame& frame);
    // Back to idle without events.
    void reset();
    bool isEngaged() const;
    // "idle", "waiting for lift", "tracking (baseline spread 14.1 mm)", "engaged pinch at 0.85".
    std::string traceDescription() const;

private:
    struct Point {
        double x = 0;
        double y = 0;
    };
    // The touching fingers of a frame, each identifier once, in frame order.
    struct Fingers {
        std::array<std::int64_t, TouchFrame::maximumContacts> ids{};
        std::array<Point, TouchFrame::maximumContacts> points{};
        std::size_t count = 0;
    };
    struct Geometry {
        double spread = 0;
        Point centre;
    };
    struct Baseline {
        Fingers fingers;  // at most five
        Geometry geometry;
    };
    struct Sample {
        double time = 0;
        double amount = 0;
    };
    struct Engagement {
        Fingers fingers;  // the gesture's fingers at their baseline points
        Kind kind = Kind::pinch;
        double baseline = 0;
        double travel = 0;
        std::vector<Sample> samples;
        double amount = 0;
    };
    struct Idle {};
    struct WaitingForLift {};
    using State = std::variant<Idle, Baseline, Engagement, WaitingForLift>;

    Fingers touching(const TouchFrame& frame) const;
    static Geometry geometry(const Point* points, std::size_t count);
    static bool sameIdentifiers(const Fingers& a, const Fingers& b);
    Events track(const Baseline& baseline, const Fingers& fingers, double time);
    Events followEngaged(Engagement& engagement, const Fingers& fingers, double time);
    double record(Engagement& engagement, double change, double time) const;
    static double velocity(const std::vector<Sample>& samples);

    Configuration configuration_;
    State state_;
};

}  // namespace kestrane
