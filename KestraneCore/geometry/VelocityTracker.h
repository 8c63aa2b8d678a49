#pragma once

#include <vector>

namespace kestrane {

// The recent scroll deltas of a swipe, for its speed at release.
struct VelocityTracker {
    struct Sample {
        double time = 0;
        double delta = 0;
        bool operator==(const Sample&) const = default;
    };

    std::vector<Sample> samples;
    double window = 0.1;

    VelocityTracker() = default;

    void reset();
    void add(double delta, double at);
    double velocity(double at) const;
};

}  // namespace kestrane
