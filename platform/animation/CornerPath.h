#pragma once

#include "animation/Layer.h"

#include <QPainterPath>
#include <QRectF>

namespace kestrane {

// The outline of a rectangle with rounded corners of a radius (cut to half the shorter side)
// and a corner curve; a plain rectangle when the radius is not above 0.
QPainterPath roundedRectPath(const QRectF& rect, double radius,
                             Layer::CornerCurve curve = Layer::CornerCurve::circular);

}  // namespace kestrane
