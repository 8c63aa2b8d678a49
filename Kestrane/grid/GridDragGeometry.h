#pragma once

#include "KestraneCore/geometry/GridMetrics.h"

#include <QPointF>

#include <optional>

namespace kestrane {

// Where a drag over a grid points: the page, the slot of the gap and the icon a drop may land
// on. Values in, values out: no layers, no widgets, no clock, so the cases can be a table.
// Points are the grid's (origin at its top left, y downward); `offset` is the scroll offset
// along the paging axis as shown on screen.
struct GridDragGeometry {
    GridMetrics metrics;
    bool scrollsVertically = false;
    double offset = 0;

    // The page under a point (vertical mode), clamped to `pageCount` pages; `current` (clamped
    // too) where the point names no page at all.
    int page(QPointF point, int pageCount, int current) const;
    // The slot under a point on a page of `itemCount` items; past the last icon, the slot after
    // it.
    int slot(QPointF point, int page, int itemCount) const;
    // The index, among a page's `itemCount` items with the gap at `slot`, of the item whose icon
    // centre lies closer than a third of the icon size; never the gap.
    std::optional<int> entryUnderCentre(QPointF point, int page, int slot, int itemCount) const;
};

}  // namespace kestrane
