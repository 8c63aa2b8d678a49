/*
 * Derives the grid's whole layout from one Input in the constructor, then answers position
 * questions from the stored lengths. The order of the calculation matters: the bands give the
 * content area, that gives the cell size, then come label, icon and search field, each using the
 * lengths before it. The frame methods turn an index into rectangles, and index() and
 * pageDotIndex() go the other way, from a point to an item or page.
 */
#include "KestraneCore/geometry/GridMetrics.h"

#include <algorithm>
#include <cmath>

namespace kestrane {

GridMetrics::GridMetrics(const Input& in) : input(in) {
    const double W = in.size.width;
    const double H = in.size.height;
    const double S = in.safeAreaTop;
    const Insets& D = in.dockInsets;

    // A folder grid (fixed bands) may have a single row.
    const int minRows = in.bands ? 1 : rowRange.lowerBound;
    // The clamped counts go into the member, while `in` keeps the raw ones; everything below must
    // divide by the member's. A request for 12 columns becomes 10, and 0 becomes 4, so there is no
    // division by zero.
    input.columns = std::min(std::max(in.columns, columnRange.lowerBound), columnRange.upperBound);
    input.rows = std::min(std::max(in.rows, minRows), rowRange.upperBound);

    Bands bands;
    if (in.bands) {
        bands = *in.bands;
    } else {
        bands.side = std::max(0.07 * W, 40.0);
        bands.top = std::max(0.085 * H, 64.0);
        bands.bottom = std::max(0.05 * H, 40.0);
    }

    // The lower limit of 1 keeps the area positive when the margins exceed a tiny window.
    contentRect =
        Rect(D.left + bands.side, S + bands.top, std::max(1.0, W - D.left - bands.side - D.right - bands.side),
             std::max(1.0, H - S - bands.top - D.bottom - bands.bottom));

    const double cw = contentRect.width() / input.columns;
    const double ch = contentRect.height() / input.rows;
    cellSize = {cw, ch};

    // Cell heights below 90, below 110 and from 110 up give label heights of 16, 17 and 19 after
    // rounding up.
    labelFontSize = ch < 90 ? 11 : (ch < 110 ? 12 : 13);
    labelSize = {std::floor(cw - 8), std::ceil(labelFontSize * 1.4)};
    labelGap = 6;
    const double lh = labelSize.height;

    // The largest icon that fits beside the label, held between 16 and 160.
    const double base = std::min(std::max(std::min(cw - 8, ch - lh - 6), 16.0), 160.0);
    // The preferred size also leaves spare height and stays within 56% of the cell width. For a
    // 177 by 156 cell with a 19 point label, the smaller of 120.08 and 99.12 is rounded down to 99
    // at scale 1.
    const double wanted = std::floor(std::min(ch - lh - 6 - std::max(0.07 * ch, 6.0), 0.56 * cw) * in.iconScale);
    // The scale cannot push the icon above `base`, nor below 32 unless `base` itself is smaller.
    iconSize = std::min(base, std::max(wanted, std::min(base, 32.0)));

    const double fieldWidth = std::min(contentRect.width(), std::max(roundHalfAway(3.05 * iconSize), 240.0));
    const double fieldHeight = std::min(std::floor(bands.top - 8), std::max(roundHalfAway(0.4 * iconSize), 30.0));
    searchFieldFrame = Rect(roundHalfAway(contentRect.midX() - fieldWidth / 2),
                            roundHalfAway(S + (bands.top - fieldHeight) / 2), fieldWidth, fieldHeight);

    pageDotsCenter = {contentRect.midX(), H - D.bottom - bands.bottom / 2};
    pageDotDiameter = 8;
    pageDotSpacing = 17;
}

// The index counts within one page, row by row: with 7 columns, index 9 is row 1, column 2. It is
// not checked against capacity().
Rect GridMetrics::cellFrame(int index) const {
    const int row = index / input.columns;
    const int column = index % input.columns;
    return Rect(contentRect.minX() + column * cellSize.width, contentRect.minY() + row * cellSize.height,
                cellSize.width, cellSize.height);
}

// Centres icon, gap and label as one block, so the icon itself sits above the cell's middle.
Rect GridMetrics::iconFrameInCell() const {
    return Rect(roundHalfAway((cellSize.width - iconSize) / 2),
                roundHalfAway((cellSize.height - (iconSize + labelGap + labelSize.height)) / 2), iconSize, iconSize);
}

Rect GridMetrics::labelFrameInCell() const {
    return Rect(roundHalfAway((cellSize.width - labelSize.width) / 2), iconFrameInCell().maxY() + labelGap,
                labelSize.width, labelSize.height);
}

// Reaches 8 points past the icon on either side, 4 above it and 2 below the label.
Rect GridMetrics::hitFrame(int index) const {
    const Rect icon = iconFrameInCell();
    const Rect label = labelFrameInCell();
    const Rect cell = cellFrame(index);
    return Rect(cell.minX() + icon.minX() - 8, cell.minY() + icon.minY() - 4, iconSize + 16,
                (label.maxY() - icon.minY()) + 6);
}

// Finds the cell under the point by division, then accepts it only inside that cell's hit frame,
// so the gaps between items and the unused cells after the last item give nothing.
std::optional<int> GridMetrics::index(Point p, int itemCount) const {
    if (!contentRect.contains(p)) return std::nullopt;
    // The limit guards against rounding at the far edge producing a column one too many.
    const int column = std::min(input.columns - 1, static_cast<int>((p.x - contentRect.minX()) / cellSize.width));
    const int row = std::min(input.rows - 1, static_cast<int>((p.y - contentRect.minY()) / cellSize.height));
    const int i = row * input.columns + column;
    if (i < itemCount && hitFrame(i).contains(p)) return i;
    return std::nullopt;
}

// Spreads the dots evenly around the centre: three dots sit at -17, 0 and +17 points from it.
Point GridMetrics::pageDotCenter(int index, int count) const {
    return {pageDotsCenter.x - (count - 1) * pageDotSpacing / 2 + index * pageDotSpacing, pageDotsCenter.y};
}

std::optional<int> GridMetrics::pageDotIndex(Point p, int count) const {
    if (count < 2 || std::abs(p.y - pageDotsCenter.y) > pageDotSpacing) return std::nullopt;
    const double raw = roundHalfAway((p.x - pageDotCenter(0, count).x) / pageDotSpacing);
    // Checked while still a double, so a point far away cannot overflow the conversion to int.
    if (raw < 0 || raw >= count) return std::nullopt;
    const int i = static_cast<int>(raw);
    if (std::abs(p.x - pageDotCenter(i, count).x) <= pageDotSpacing / 2) return i;
    return std::nullopt;
}

}  // namespace kestrane
