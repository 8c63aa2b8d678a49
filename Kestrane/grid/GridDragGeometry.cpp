/*
 * Turns a point and the scroll offset into a page, a gap slot or an item index, using only the
 * grid metrics and the arguments. The page comes first, since the other two need it to move the
 * point into that page's own coordinates when the grid scrolls vertically. The slot then tells the
 * hit test which cell is the gap, so that cell numbers can be mapped back to item indices.
 */
#include "Kestrane/grid/GridDragGeometry.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace kestrane {

int GridDragGeometry::page(QPointF point, int pageCount, int current) const {
    const Rect content = metrics.contentRect;
    // Stopping one unit short of the bottom keeps a point on the edge from counting as the next
    // page. The inner max keeps the clamp's bounds in order when the content is less than one unit
    // high.
    const double y = std::clamp(point.y(), content.minY(), std::max(content.minY(), content.maxY() - 1));
    const double length = std::max(scrollsVertically ? content.height() : metrics.input.size.width, 1.0);
    // With a height of 600, an offset of 900 and a point 100 below the top, 1000 / 600 gives page
    // 1.
    const double found = std::floor((y - content.minY() + offset) / length);
    const double last = std::max(static_cast<double>(pageCount) - 1, 0.0);
    // Clamping leaves a NaN as it is, and no NaN may become an index.
    if (!std::isfinite(found)) return std::clamp(current, 0, static_cast<int>(last));
    return static_cast<int>(std::clamp(found, 0.0, last));
}

int GridDragGeometry::slot(QPointF point, int page, int itemCount) const {
    const Rect content = metrics.contentRect;
    if (scrollsVertically) {
        const double length = std::max(content.height(), 1.0);
        // Moves the point into the page's own coordinates: at offset 900, page 1 of height 600, y
        // grows by 300.
        point.ry() += offset - page * length;
    }
    const int columns = std::max(metrics.input.columns, 1);
    const int rows = std::max(metrics.input.rows, 1);
    const double cw = metrics.cellSize.width > 0 ? metrics.cellSize.width : 1;
    const double ch = metrics.cellSize.height > 0 ? metrics.cellSize.height : 1;
    const double x = std::trunc((point.x() - content.minX()) / cw);
    const double y = std::trunc((point.y() - content.minY()) / ch);
    const int column = static_cast<int>(std::clamp(std::isfinite(x) ? x : 0.0, 0.0, columns - 1.0));
    const int row = static_cast<int>(std::clamp(std::isfinite(y) ? y : 0.0, 0.0, rows - 1.0));
    // With 4 columns and 6 items, row 1, column 3 is cell 7, which becomes slot 6, the one after
    // the last item.
    return std::min(row * columns + column, itemCount);
}

std::optional<int> GridDragGeometry::entryUnderCentre(QPointF point, int page, int slot, int itemCount) const {
    const Rect content = metrics.contentRect;
    const QRectF area(content.minX(), content.minY(), content.width(), content.height());
    if (!area.contains(point)) return std::nullopt;
    if (scrollsVertically) {
        point.ry() += offset - page * content.height();
        // The first test rejects points outside the visible area, this one points that lie on a
        // neighbouring page. What remains is not left of or above the content, and min() below
        // takes in the far edges.
        if (!area.contains(point)) return std::nullopt;
    }
    const int columns = std::max(metrics.input.columns, 1);
    const int rows = std::max(metrics.input.rows, 1);
    const double cw = metrics.cellSize.width;
    const double ch = metrics.cellSize.height;
    if (!(cw > 0) || !(ch > 0)) return std::nullopt;
    const int column = std::min(columns - 1, static_cast<int>((point.x() - content.minX()) / cw));
    const int row = std::min(rows - 1, static_cast<int>((point.y() - content.minY()) / ch));
    const int j = row * columns + column;
    if (j == slot) return std::nullopt;
    // Items behind the gap are shown one cell later than their index: with the gap at 2, cell 1 is
    // item 1 but cell 3 is item 2.
    const int entry = j < slot ? j : j - 1;
    if (entry < 0 || entry >= itemCount) return std::nullopt;
    const Rect cellFrame = metrics.cellFrame(j);
    const Rect icon = metrics.iconFrameInCell();
    const double half = metrics.iconSize / 2;
    const QPointF centre(cellFrame.minX() + icon.minX() + half, cellFrame.minY() + icon.minY() + half);
    const QPointF d = point - centre;
    if (std::hypot(d.x(), d.y()) >= metrics.iconSize / 3) return std::nullopt;
    return entry;
}

}  // namespace kestrane
