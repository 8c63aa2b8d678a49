/*
 * Holds the finished measurements of one page of the grid, along with the input they came from.
 * Frames named "InCell" are relative to a cell's top left corner, while the other frames and
 * points share the coordinates of the whole area. The measurements are not recomputed when a field
 * is changed, so a new size or setting calls for a new object.
 */
#pragma once

#include "KestraneCore/geometry/Geometry.h"

#include <optional>

namespace kestrane {

// Every length the grid draws and hit-tests with, computed once from the area it fills.
class GridMetrics {
public:
    struct Insets {
        double top = 0;
        double left = 0;
        double bottom = 0;
        double right = 0;
        bool operator==(const Insets&) const = default;
    };

    // Margins around the content, added to the safe area and dock insets; `side` applies to left
    // and right alike.
    struct Bands {
        double top = 0;
        double bottom = 0;
        double side = 0;
        bool operator==(const Bands&) const = default;
    };

    struct Input {
        Size size;
        double safeAreaTop = 0;
        Insets dockInsets;
        int columns = 0;
        int rows = 0;
        double iconScale = 1;
        // When set, replaces the margins worked out from the size and lowers the row minimum to 1.
        std::optional<Bands> bands;
        bool operator==(const Input&) const = default;
    };

    // A closed range of whole numbers, both ends included.
    struct ClosedRange {
        int lowerBound;
        int upperBound;
        bool contains(int value) const { return value >= lowerBound && value <= upperBound; }
    };

    // Counts outside these limits are clamped by the constructor, not rejected.
    static constexpr ClosedRange columnRange{4, 10};
    static constexpr ClosedRange rowRange{3, 8};

    explicit GridMetrics(const Input& input);

    // Holds the clamped column and row counts, which may differ from those passed in.
    Input input;
    Rect contentRect;
    Size cellSize;
    double iconSize = 0;
    double labelFontSize = 0;
    Size labelSize;
    double labelGap = 6;
    Rect searchFieldFrame;
    // The middle of the whole row of dots, not of the first one.
    Point pageDotsCenter;
    double pageDotDiameter = 8;
    double pageDotSpacing = 17;

    int columns() const { return input.columns; }
    int rows() const { return input.rows; }
    int capacity() const { return input.columns * input.rows; }

    Rect cellFrame(int index) const;
    Rect iconFrameInCell() const;
    Rect labelFrameInCell() const;
    Rect hitFrame(int index) const;
    std::optional<int> index(Point point, int itemCount) const;
    Point pageDotCenter(int index, int count) const;
    std::optional<int> pageDotIndex(Point point, int count) const;

    bool operator==(const GridMetrics&) const = default;
};

}  // namespace kestrane
