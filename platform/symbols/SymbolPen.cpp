/*
 * Builds one filled shape out of strokes, fills and cuts. Lines are turned into the outline of
 * their stroke and filled like any other area, so the shape never needs a pen to paint it. Order
 * matters: a cut removes only what was added before it, and later additions may cover the hole
 * again.
 */
#include "symbols/SymbolPen.h"

#include <QPainterPathStroker>

namespace kestrane {

// `thickness` is a factor on the pen's stroke, not a width: 1.2 on a stroke of 9 gives 10.8, half
// on each side of the path. The shape is left unchanged.
QPainterPath SymbolPen::stroked(const QPainterPath& path, double thickness) const {
    QPainterPathStroker stroker;
    stroker.setWidth(stroke_ * thickness);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

void SymbolPen::strokePath(const QPainterPath& path, double thickness) { fillPath(stroked(path, thickness)); }

void SymbolPen::line(QPointF a, QPointF b, double thickness) {
    QPainterPath path(a);
    path.lineTo(b);
    strokePath(path, thickness);
}

void SymbolPen::polyline(std::initializer_list<QPointF> points, double thickness) {
    // An empty list has no first point to read, so it adds nothing.
    if (points.size() == 0) return;
    QPainterPath path(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it) path.lineTo(*it);
    strokePath(path, thickness);
}

void SymbolPen::polygon(std::initializer_list<QPointF> points, double thickness) {
    if (points.size() == 0) return;
    QPainterPath path(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it) path.lineTo(*it);
    path.closeSubpath();
    strokePath(path, thickness);
}

void SymbolPen::circle(QPointF centre, double radius, double thickness) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    strokePath(path, thickness);
}

void SymbolPen::ellipse(const QRectF& rect, double thickness) {
    QPainterPath path;
    path.addEllipse(rect);
    strokePath(path, thickness);
}

void SymbolPen::arc(QPointF centre, double radius, double start, double span, double thickness) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    // Moves to the start of the arc first; otherwise arcTo would draw a line to it from the path's
    // origin.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, span);
    strokePath(path, thickness);
}

void SymbolPen::roundedRect(const QRectF& rect, double radius, double thickness) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    strokePath(path, thickness);
}

void SymbolPen::fillCircle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    fillPath(path);
}

void SymbolPen::fillEllipse(const QRectF& rect) {
    QPainterPath path;
    path.addEllipse(rect);
    fillPath(path);
}

void SymbolPen::fillRoundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    fillPath(path);
}

void SymbolPen::fillPolygon(std::initializer_list<QPointF> points) {
    if (points.size() == 0) return;
    QPainterPath path(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it) path.lineTo(*it);
    path.closeSubpath();
    fillPath(path);
}

void SymbolPen::fillPath(const QPainterPath& path) {
    QPainterPath p = path;
    p.setFillRule(Qt::WindingFill);
    // Until something is cut, appending is enough and cheaper. Afterwards the shape has edges of
    // holes, and an appended contour could cancel against them, so the areas are united instead.
    if (cut_)
        shape_ = shape_.united(p);
    else
        shape_.addPath(p);
}

void SymbolPen::cut(const QPainterPath& path) {
    QPainterPath p = path;
    p.setFillRule(Qt::WindingFill);
    shape_ = shape_.subtracted(p);
    // Stays set, so each later fill takes the uniting branch.
    cut_ = true;
}

void SymbolPen::cutCircle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    cut(path);
}

void SymbolPen::cutStroke(const QPainterPath& path, double thickness) { cut(stroked(path, thickness)); }

}  // namespace kestrane
