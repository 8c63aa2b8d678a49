/*
 * Turns a screen's frames and the launcher's settings into the window's rectangle and the grid's
 * input. A screen is first reduced to its whole and visible rectangles by `frames`; the other
 * steps work on those values alone and keep no state. `metricsInput` gets its windowed size from
 * `windowFrame`, so grid and window agree to the pixel.
 */
#include "Kestrane/launcher/LauncherGeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

constexpr double windowedWidthShare = 0.72;
constexpr double windowedHeightShare = 0.8;

}  // namespace

int LauncherGeometry::rounded(double value) { return static_cast<int>(std::round(value)); }

QScreen* LauncherGeometry::screenUnderPointer() {
    const auto screens = QGuiApplication::screens();
    // Callers must expect null here; `first()` below needs a list that is not empty.
    if (screens.isEmpty()) return nullptr;
    const QPoint pointer = QCursor::pos();
    for (QScreen* screen : screens)
        if (screen->geometry().contains(pointer)) return screen;
    if (QScreen* primary = QGuiApplication::primaryScreen()) return primary;
    return screens.first();
}

LauncherGeometry::ScreenFrames LauncherGeometry::frames(const QScreen* screen) {
    // Equal rectangles make every panel inset come out as zero.
    if (screen == nullptr) return {fallbackFrame, fallbackFrame};
    return {screen->geometry(), screen->availableGeometry()};
}

QRect LauncherGeometry::windowFrame(const ScreenFrames& screen, bool windowed) {
    if (!windowed) return screen.frame;
    // As QRectF the centre keeps its half points, which QRect's integer centre would lose.
    const QRectF visible(screen.visible);
    const int w = rounded(windowedWidthShare * visible.width());
    const int h = rounded(windowedHeightShare * visible.height());
    // Centres the already rounded size: for 1440 × 900 at the origin, 1037 × 720 lies at (202,
    // 90), x being 201.5 rounded.
    return {rounded(visible.center().x() - w / 2.0), rounded(visible.center().y() - h / 2.0), w, h};
}

GridMetrics::Input LauncherGeometry::metricsInput(const ScreenFrames& screen, bool windowed, GridShape shape,
                                                  double iconScale) {
    GridMetrics::Input input;
    input.columns = shape.columns;
    input.rows = shape.rows;
    input.iconScale = iconScale;
    // The window already lies inside the visible frame, so no panel insets are set.
    if (windowed) {
        const QRect frame = windowFrame(screen, true);
        input.size = {double(frame.width()), double(frame.height())};
        return input;
    }
    // Qt's rectangles end one short of x + width; the edges here are x and x + width.
    const QRectF frame(screen.frame), visible(screen.visible);
    input.size = {frame.width(), frame.height()};
    // The top panel stands where the menu bar would.
    input.safeAreaTop = std::max(visible.top() - frame.top(), 0.0);
    input.dockInsets.left = std::max(visible.left() - frame.left(), 0.0);
    // A frame 1080 high with a visible part from 32 to 1032 gives 32 at the top and 48 here; the
    // clamp keeps insets from going negative.
    input.dockInsets.bottom = std::max((frame.top() + frame.height()) - (visible.top() + visible.height()), 0.0);
    input.dockInsets.right = std::max((frame.left() + frame.width()) - (visible.left() + visible.width()), 0.0);
    return input;
}

}  // namespace kestrane
