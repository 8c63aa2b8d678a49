#pragma once

#include "KestraneCore/geometry/GridMetrics.h"

#include <QRect>

class QScreen;

namespace kestrane {

// Where the launcher lies on a screen and what the grid is laid out for there: plain functions of
// the screen's frames and the settings, so that tests check them as tables.
class LauncherGeometry {
public:
    struct GridShape {
        int columns = 7;
        int rows = 5;
        bool operator==(const GridShape&) const = default;
    };

    // A screen's whole rectangle and the part of it outside the desktop's panels (points).
    struct ScreenFrames {
        QRect frame;
        QRect visible;
        bool operator==(const ScreenFrames&) const = default;
    };

    // Used while there is no screen at all (a monitor being plugged in).
    static constexpr QRect fallbackFrame{0, 0, 1440, 900};

    // The first screen that contains the pointer, else the primary screen, else the first.
    static QScreen* screenUnderPointer();
    static ScreenFrames frames(const QScreen* screen);
    // Full screen: the screen's whole frame; windowed: 72 % × 80 % of the visible frame,
    // centred in it, each value rounded half away from zero.
    static QRect windowFrame(const ScreenFrames& screen, bool windowed);
    static GridMetrics::Input metricsInput(const ScreenFrames& screen, bool windowed, GridShape shape,
                                           double iconScale);
    // Rounds half away from zero, as every length of the launcher's geometry.
    static int rounded(double value);
};

}  // namespace kestrane
