#pragma once

#include <QPointF>
#include <QTransform>

#include <variant>

namespace kestrane {

// A value an animation moves: a number, a point or an affine transform.
using AnimationValue = std::variant<double, QPointF, QTransform>;

// An affine transform split into parts that can be interpolated: shear, then scale, then
// rotation about z (radians), then translation, applied to a point in that order.
struct TransformParts {
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double shear = 0;
    double translateX = 0;
    double translateY = 0;

    static TransformParts of(const QTransform& t);
    QTransform transform() const;
    // The uniform scale a "transform.scale" key path reads.
    double scale() const { return (scaleX + scaleY) / 2; }
};

namespace animation_values {

// Interpolates a to b at fraction f (which may lie outside 0...1, as a spring overshoots).
// Values of different kinds give b.
AnimationValue interpolate(const AnimationValue& a, const AnimationValue& b, double f);
// The additive combination: numbers and points add; a transform is applied before the
// underlying one.
AnimationValue add(const AnimationValue& underlying, const AnimationValue& value);

}  // namespace animation_values

}  // namespace kestrane
