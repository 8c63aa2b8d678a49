#include "animation/CornerPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrane {

namespace {

constexpr double degrees = std::numbers::pi / 180;

// How far the continuous corner eases in: 0 is a circular arc, 0.6 the smoothing that matches
// the platform's own continuous corners closely.
constexpr double smoothing = 0.6;

// One corner of a continuous curve, drawn in a frame where the corner's two edges run along +x
// (coming in) and +y (going out) from the corner point at the origin, then mapped by `place`.
// A cubic eases from the edge into a circular arc that spans less than a right angle, and a
// mirrored cubic eases out of it; curvature rises from zero instead of jumping to 1 / r.
struct CornerShape {
    double p, a, b, c, d, arc, r, arcDegrees;

    CornerShape(double radius, double room) {
        r = radius;
        double s = smoothing;
        // Shorter sides leave less room: first give up smoothing, then radius.
        if ((1 + s) * r > room) s = std::max(room / std::max(r, 1e-9) - 1, 0.0);
        r = std::min(r, room);
        p = (1 + s) * r;
        arcDegrees = 90 * (1 - s);
        arc = std::sin(arcDegrees / 2 * degrees) * r * std::numbers::sqrt2;
        const double alpha = (90 - arcDegrees) / 2;
        const double tangent = r * std::tan(alpha / 2 * degrees);
        const double beta = 45 * s;
        c = tangent * std::cos(beta * degrees);
        d = c * std::tan(beta * degrees);
        b = (p - arc - c - d) / 3;
        a = 2 * b;
    }
};

}  // namespace

QPainterPath roundedRectPath(const QRectF& rect, double radius, Layer::CornerCurve curve) {
    QPainterPath path;
    const double room = std::min(rect.width(), rect.height()) / 2;
    if (!(radius > 0) || !(room > 0)) {
        path.addRect(rect);
        return path;
    }
    if (curve == Layer::CornerCurve::circular) {
        const double r = std::min(radius, room);
        path.addRoundedRect(rect, r, r);
        return path;
    }
    const CornerShape k(radius, room);
    // Each corner in its own frame: u runs along the incoming edge towards the corner, v along
    // the outgoing edge away from it; `at` maps (u, v), measured from where the bend starts (p
    // before the corner), into the rectangle. The outline runs clockwise on screen.
    struct Corner {
        QPointF corner;
        QPointF in;   // unit direction of the incoming edge
        QPointF out;  // unit direction of the outgoing edge
    };
    const Corner corners[] = {
        {rect.topRight(), {1, 0}, {0, 1}},
        {rect.bottomRight(), {0, 1}, {-1, 0}},
        {rect.bottomLeft(), {-1, 0}, {0, -1}},
        {rect.topLeft(), {0, -1}, {1, 0}},
    };
    path.moveTo(rect.left() + k.p, rect.top());
    for (const Corner& c : corners) {
        const QPointF start = c.corner - c.in * k.p;
        const auto at = [&](double u, double v) { return start + c.in * u + c.out * v; };
        path.lineTo(start);
        path.cubicTo(at(k.a, 0), at(k.a + k.b, 0), at(k.a + k.b + k.c, k.d));
        // The arc of radius r about the point r in from both edges.
        const QPointF centre = c.corner - c.in * k.r + c.out * k.r;
        const QPointF from = at(k.a + k.b + k.c, k.d) - centre;
        const double startAngle = std::atan2(-from.y(), from.x()) / degrees;
        path.arcTo(QRectF(centre.x() - k.r, centre.y() - k.r, 2 * k.r, 2 * k.r), startAngle, -k.arcDegrees);
        const QPointF arcEnd = at(k.a + k.b + k.c + k.arc, k.d + k.arc);
        path.cubicTo(arcEnd + c.in * k.d + c.out * k.c, arcEnd + c.in * k.d + c.out * (k.b + k.c),
                     arcEnd + c.in * k.d + c.out * (k.a + k.b + k.c));
    }
    path.closeSubpath();
    return path;
}

}  // namespace kestrane
