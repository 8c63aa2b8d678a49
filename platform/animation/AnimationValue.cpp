/*
 * Splits affine transforms into parts and rebuilds them, and blends or adds animation values.
 * Interpolation sends transforms through the parts, while addition multiplies the matrices
 * directly. The split and the rebuild must keep the same order of parts, or a blend would not
 * start and end on the given transforms.
 */
#include "animation/AnimationValue.h"

#include <cmath>
#include <numbers>

namespace kestrane {

TransformParts TransformParts::of(const QTransform& t) {
    // Row-vector convention: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
    TransformParts p;
    const double a = t.m11(), b = t.m12(), c = t.m21(), d = t.m22();
    p.translateX = t.dx();
    p.translateY = t.dy();
    p.scaleX = std::hypot(a, b);
    if (p.scaleX > 0) {
        p.rotation = std::atan2(b, a);
        const double cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        // Turning the second row back by the rotation leaves scaleY and shear * scaleX. A mirrored
        // transform comes out with a negative scaleY, as scaleX is a length.
        p.scaleY = -c * sn + d * cs;
        p.shear = (c * cs + d * sn) / p.scaleX;
    } else {
        // A first row of zeros has no direction to read a rotation from, and the shear would
        // divide by zero.
        p.rotation = 0;
        p.scaleY = d;
        p.shear = 0;
    }
    return p;
}

QTransform TransformParts::transform() const {
    const double cs = std::cos(rotation), sn = std::sin(rotation);
    // Rows of shear · scale · rotation.
    const double a = scaleX * cs, b = scaleX * sn;
    const double c = shear * scaleX * cs - scaleY * sn;
    const double d = shear * scaleX * sn + scaleY * cs;
    return QTransform(a, b, c, d, translateX, translateY);
}

namespace animation_values {

namespace {
double lerp(double a, double b, double f) { return a + (b - a) * f; }

double angleLerp(double a, double b, double f) {
    // Takes the shorter way round: from 170° to -170° the difference of -340° becomes 20°.
    double delta = std::remainder(b - a, 2 * std::numbers::pi);
    return a + delta * f;
}
}  // namespace

AnimationValue interpolate(const AnimationValue& a, const AnimationValue& b, double f) {
    if (a.index() != b.index()) return b;
    if (const auto* x = std::get_if<double>(&a)) return lerp(*x, std::get<double>(b), f);
    if (const auto* p = std::get_if<QPointF>(&a)) {
        const QPointF& q = std::get<QPointF>(b);
        return QPointF(lerp(p->x(), q.x(), f), lerp(p->y(), q.y(), f));
    }
    // Only transforms are left here. Blending raw matrix entries would shrink a turn: halfway from
    // 0° to 180° they would all be 0.
    const TransformParts s = TransformParts::of(std::get<QTransform>(a));
    const TransformParts e = TransformParts::of(std::get<QTransform>(b));
    TransformParts r;
    r.scaleX = lerp(s.scaleX, e.scaleX, f);
    r.scaleY = lerp(s.scaleY, e.scaleY, f);
    r.rotation = angleLerp(s.rotation, e.rotation, f);
    r.shear = lerp(s.shear, e.shear, f);
    r.translateX = lerp(s.translateX, e.translateX, f);
    r.translateY = lerp(s.translateY, e.translateY, f);
    return r.transform();
}

AnimationValue add(const AnimationValue& underlying, const AnimationValue& value) {
    // Values of different kinds leave the underlying one as it is, whereas interpolate gives its
    // second value.
    if (underlying.index() != value.index()) return underlying;
    if (const auto* x = std::get_if<double>(&underlying)) return *x + std::get<double>(value);
    if (const auto* p = std::get_if<QPointF>(&underlying)) return *p + std::get<QPointF>(value);
    return std::get<QTransform>(value) * std::get<QTransform>(underlying);
}

}  // namespace animation_values

}  // namespace kestrane
