#pragma once

#include "KestraneCore/geometry/Geometry.h"
#include "animation/Layer.h"

#include <QRectF>

namespace kestrane {

inline QRectF toQRect(const Rect& r) { return {r.minX(), r.minY(), r.width(), r.height()}; }

// Bounds and position, never the frame: a cell may carry a transform (a swell, a lifted icon),
// and its frame is then the box around the transformed bounds.
inline void place(Layer& layer, const QRectF& frame) {
    layer.setBounds(QRectF(layer.bounds().topLeft(), frame.size()));
    layer.setPosition(
        {frame.x() + layer.anchorPoint().x() * frame.width(), frame.y() + layer.anchorPoint().y() * frame.height()});
}

}  // namespace kestrane
