#pragma once

namespace kestrane {

// The pinch recogniser's thresholds, worked out from the pinch sensitivity setting whenever the
// settings are applied; the settings store does not keep them.
struct PinchRecognizerSettings {
    // How far, in millimetres on the trackpad, the spread of the contacts (their mean distance
    // from their centre) must change before a gesture begins.
    double startDistance = 0;
    // The share of the starting spread at which a pinch (fingers together) is complete.
    double pinchCompletionRatio = 0;
    // The share of the starting spread at which a spread (fingers apart) is complete.
    double spreadCompletionRatio = 0;

    friend bool operator==(const PinchRecognizerSettings&, const PinchRecognizerSettings&) = default;
};

}  // namespace kestrane
