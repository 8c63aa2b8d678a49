#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <initializer_list>

namespace kestrane {

// Builds the outline of one symbol in design units (100 to the symbol's point size, y growing
// downward): strokes with round caps and joins at the weight's width, filled shapes, and cuts
// that take a shape out of everything drawn so far. Angles are in degrees, counter-clockwise
// from three o'clock, as `QPainterPath::arcTo` takes them.
class SymbolPen {
public:
    explicit SymbolPen(double stroke) : stroke_(stroke) { shape_.setFillRule(Qt::WindingFill); }

    // The width of a stroke at this weight.
    double stroke() const { return stroke_; }

    // Strokes; `thickness` multiplies the width.
    void line(QPointF a, QPointF b, double thickness = 1);
    void polyline(std::initializer_list<QPointF> points, double thickness = 1);
    void polygon(std::initializer_list<QPointF> points, double thickness = 1);
    void circle(QPointF centre, double radius, double thickness = 1);
    void ellipse(const QRectF& rect, double thickness = 1);
    void arc(QPointF centre, double radius, double start, double span, double thickness = 1);
    void roundedRect(const QRectF& rect, double radius, double thickness = 1);
    void strokePath(const QPainterPath& path, double thickness = 1);

    // Filled shapes.
    void fillCircle(QPointF centre, double radius);
    void fillEllipse(const QRectF& rect);
    void fillRoundedRect(const QRectF& rect, double radius);
    void fillPolygon(std::initializer_list<QPointF> points);
    void fillPath(const QPainterPath& path);

    // Takes a shape, or a band of `thickness` strokes along a path, out of what is drawn.
    void cut(const QPainterPath& path);
    void cutCircle(QPointF centre, double radius);
    void cutStroke(const QPainterPath& path, double thickness);

    // The outline of a path stroked at `thickness` strokes.
    QPainterPath stroked(const QPainterPath& path, double thickness = 1) const;

    const QPainterPath& result() const { return shape_; }

private:
    double stroke_;
    QPainterPath shape_;
    // After a cut the shape is the result of a boolean operation, whose holes only the odd-even
    // rule keeps: later drawing must be joined by union, not just added.
    bool cut_ = false;
};

}  // namespace kestrane
