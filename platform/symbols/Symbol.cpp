/*
 * Looks up a drawing by name, runs it with a pen whose stroke comes from the weight, and keeps the
 * outline it leaves for reuse. Drawings work in a fixed space of 100 units to the point size, so
 * size plays no part until the kept outline is scaled. The outline and size queries scale by point
 * size, while drawing fits the box into a rectangle instead. Images and icons both end in that
 * same drawing call. The drawing table and the kept outlines are the shared state, the first
 * constant once built, the second guarded by a mutex.
 */
#include "symbols/Symbol.h"

#include "symbols/SymbolPen.h"

#include <QIconEngine>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

namespace kestrane {

namespace {

using P = QPointF;

// One drawing: its box in design units (100 to the point size) and how to draw it.
struct Drawing {
    // Width and height of the space the drawing is laid out in. Scaling and centring use this box
    // and not the bounds of the ink, so ink near an edge can pass it slightly at heavy weights.
    QSizeF box;
    // A plain function pointer, so the lambdas in the table can capture nothing. A drawing
    // therefore depends on the pen alone, which is why a name and a weight are enough to identify
    // its outline.
    void (*draw)(SymbolPen&);
};

// The standard stroke of a regular weight, in design units.
constexpr double regularStroke = 9;

// Multiplies the regular stroke: bold gives 9 × 1.62 = 14.58 design units, ultraLight 9 × 0.3 =
// 2.7.
double weightFactor(Symbol::Weight weight) {
    switch (weight) {
    case Symbol::Weight::ultraLight:
        return 0.3;
    case Symbol::Weight::thin:
        return 0.5;
    case Symbol::Weight::light:
        return 0.75;
    case Symbol::Weight::regular:
        return 1;
    case Symbol::Weight::medium:
        return 1.18;
    case Symbol::Weight::semibold:
        return 1.38;
    case Symbol::Weight::bold:
        return 1.62;
    case Symbol::Weight::heavy:
        return 1.9;
    case Symbol::Weight::black:
        return 2.2;
    }
    // Reached only by a value outside the enum, which is then drawn as regular.
    return 1;
}

QPainterPath roundedRectPath(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath circlePath(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The silhouette of a hand with the index finger pointing up and to the left, inside a box of
// about 90 × 104 design units placed at `origin` and scaled by `scale`.
QPainterPath handPointingUpLeft(QPointF origin, double scale) {
    // Scales about the hand's own corner first and then moves it: with origin (64, 40) and scale
    // 0.68 the point (22, 14) lands on (78.96, 49.52).
    const auto at = [&](double x, double y) { return origin + P(x, y) * scale; };
    // A pen of its own with a fixed width, so the fingers keep their girth at every weight. Only
    // the line that a caller draws round the silhouette gets thicker.
    SymbolPen solid(17 * scale);
    solid.line(at(22, 14), at(46, 60));  // the index finger
    solid.line(at(50, 50), at(58, 64));  // the folded fingers' knuckles
    solid.line(at(62, 48), at(70, 62));
    solid.line(at(74, 52), at(80, 64));
    solid.line(at(26, 66), at(42, 76));                                 // the thumb
    solid.fillRoundedRect(QRectF(at(36, 54), at(84, 98)), 18 * scale);  // the palm
    // Merges the overlapping fingers and palm into one outline. Without this, stroking the result
    // would also trace the edges hidden inside the hand.
    return solid.result().simplified();
}

// The table from symbol name to drawing.
const std::map<std::string, Drawing, std::less<>>& drawings() {
    // Built on first use, and C++ makes that initialisation safe between threads. The transparent
    // comparator lets a string_view be looked up without building a string, and the map's key
    // order is the order in which names are listed.
    static const std::map<std::string, Drawing, std::less<>> table = {
        {"app.badge",
         {{100, 100},
          [](SymbolPen& p) {
              p.roundedRect(QRectF(8, 14, 78, 78), 20);
              // The notch has to be cut before the badge is filled, or it would remove the badge
              // too. Its radius follows the weight: 22 + 4.5 = 26.5 at regular, which leaves a
              // ring of 10.5 round the disc of 16.
              p.cutCircle(P(80, 20), 22 + p.stroke() / 2);
              p.fillCircle(P(80, 20), 16);
          }}},
        {"arrow.triangle.2.circlepath",
         {{110, 100},
          [](SymbolPen& p) {
              const P c(55, 50);
              const double r = 36;
              // Qt measures angles counterclockwise from three o'clock, so a negative span runs
              // clockwise. This arc goes from 150 to 30 degrees and the next from -30 to -150,
              // leaving a gap of 60 degrees on each side for the heads.
              p.arc(c, r, 150, -120);  // over the top, left to right
              p.arc(c, r, -30, -120);  // under the bottom, right to left
              const auto onCircle = [&](double degrees) {
                  const double a = degrees * std::numbers::pi / 180;
                  // The sine is negated because y grows downwards here while the angles count
                  // upwards: 20 degrees gives about (88.8, 37.7), above the centre.
                  return c + P(std::cos(a) * r, -std::sin(a) * r);
              };
              // Heads pointing on round the circle, clockwise.
              const P right = onCircle(20), left = onCircle(200);
              // The base lies close to where the upper arc ends, at about (86, 32), and the tip
              // points down into the gap. The left head is the same shape turned by half a circle.
              p.fillPolygon({right + P(-14, -4), right + P(14, -4), right + P(0, 16)});
              p.fillPolygon({left + P(-14, 4), left + P(14, 4), left + P(0, -16)});
          }}},
        {"arrow.up.arrow.down",
         {{110, 100},
          [](SymbolPen& p) {
              p.line(P(34, 90), P(34, 12));
              p.polyline({P(14, 32), P(34, 12), P(54, 32)});
              p.line(P(76, 10), P(76, 88));
              p.polyline({P(56, 68), P(76, 88), P(96, 68)});
          }}},
        {"calendar.badge.plus",
         {{112, 100},
          [](SymbolPen& p) {
              p.roundedRect(QRectF(6, 14, 80, 76), 12);
              p.fillRoundedRect(QRectF(6, 14, 80, 20), 10);
              // Squares off the lower corners of the header band: the rounded bar spans y 14 to
              // 34, and this plain rectangle covers 24 to 34, so only the top corners stay round.
              p.fillRoundedRect(QRectF(6, 24, 80, 10), 0);
              for (int row = 0; row < 2; ++row)
                  for (int col = 0; col < 4; ++col) p.fillCircle(P(22 + col * 16, 48 + row * 16), 4.5);
              p.line(P(26, 6), P(26, 16));
              p.line(P(66, 6), P(66, 16));
              // Clears the calendar's corner, with parts of the frame and the last dots, before
              // the plus goes in. At regular weight the plus reaches 16 + 4.95 from the centre,
              // about 3 short of the edge of the hole.
              p.cutCircle(P(88, 78), 24);
              p.line(P(88, 62), P(88, 94), 1.1);
              p.line(P(72, 78), P(104, 78), 1.1);
          }}},
        {"chart.bar",
         {{100, 100},
          [](SymbolPen& p) {
              // Top and height add up to 92 in all three bars, which keeps them on one baseline.
              // Changing one number means changing the other.
              p.roundedRect(QRectF(10, 56, 20, 36), 4);
              p.roundedRect(QRectF(40, 32, 20, 60), 4);
              p.roundedRect(QRectF(70, 8, 20, 84), 4);
          }}},
        {"checkmark",
         {{100, 80},
          [](SymbolPen& p) {
              p.polyline({P(10, 42), P(38, 70), P(90, 10)}, 1.2);
          }}},
        {"checkmark.circle.fill",
         {{100, 100},
          [](SymbolPen& p) {
              p.fillCircle(P(50, 50), 47);
              QPainterPath check(P(29, 52));
              check.lineTo(P(44, 67));
              check.lineTo(P(71, 35));
              // The tick is a hole in the disc and not a second colour, so whatever lies behind
              // the symbol shows through. A heavier weight widens the hole while the disc stays
              // the same.
              p.cutStroke(check, 1.1);
          }}},
        {"chevron.down",
         {{100, 60},
          [](SymbolPen& p) {
              p.polyline({P(10, 12), P(50, 48), P(90, 12)}, 1.1);
          }}},
        {"clock",
         {{100, 100},
          [](SymbolPen& p) {
              p.circle(P(50, 50), 44);
              p.polyline({P(50, 22), P(50, 52), P(70, 62)});
          }}},
        {"ellipsis.circle",
         {{100, 100},
          [](SymbolPen& p) {
              p.circle(P(50, 50), 44);
              // Filled dots do not thicken by themselves, so part of the stroke is added to the
              // radius: 4.5 + 1.8 = 6.3 at regular.
              const double r = 4.5 + p.stroke() * 0.2;
              for (double x : {28.0, 50.0, 72.0}) p.fillCircle(P(x, 50), r);
          }}},
        {"exclamationmark.triangle.fill",
         {{110, 100},
          [](SymbolPen& p) {
              const std::initializer_list<P> corners = {P(55, 10), P(102, 90), P(8, 90)};
              p.fillPolygon(corners);
              // Strokes the same triangle with a fixed pen to round its corners. That adds 6 units
              // all round, so the base at y 90 reaches 96 and still fits the box of 100. Nothing
              // in this drawing uses the pen's own stroke, so it looks the same at every weight.
              SymbolPen round(12);
              round.polygon(corners);
              p.fillPath(round.result());
              p.cut(roundedRectPath(QRectF(49.5, 32, 11, 36), 5.5));
              p.cutCircle(P(55, 79), 6.5);
          }}},
        {"folder",
         {{112, 90},
          [](SymbolPen& p) {
              QPainterPath outline(P(6, 16));
              outline.quadTo(P(6, 10), P(12, 10));
              outline.lineTo(P(38, 10));
              outline.quadTo(P(43, 10), P(46, 14));
              outline.lineTo(P(51, 20));
              outline.lineTo(P(100, 20));
              outline.quadTo(P(106, 20), P(106, 26));
              outline.lineTo(P(106, 76));
              outline.quadTo(P(106, 84), P(98, 84));
              outline.lineTo(P(14, 84));
              outline.quadTo(P(6, 84), P(6, 76));
              outline.closeSubpath();
              p.strokePath(outline);
              p.line(P(6, 32), P(106, 32));
          }}},
        {"gearshape",
         {{100, 100},
          [](SymbolPen& p) {
              // The teeth are united with the disc before any stroking, so the line follows the
              // gear's outer edge only. Each tooth spans 26 to 46 from the centre and so overlaps
              // the disc of 32, leaving no seam between them.
              QPainterPath gear = circlePath(P(50, 50), 32);
              for (int i = 0; i < 8; ++i) {
                  QPainterPath tooth;
                  tooth.addRoundedRect(QRectF(-8, -46, 16, 20), 4, 4);
                  // The transform acts on points in the reverse of the order written: the tooth
                  // turns about the origin first and then moves to (50, 50). With i = 2 the top
                  // tooth ends up on the right.
                  gear = gear.united(QTransform().translate(50, 50).rotate(i * 45.0).map(tooth));
              }
              p.strokePath(gear.simplified());
              p.circle(P(50, 50), 13);
          }}},
        {"hand.pinch.fill",
         {{100, 100},
          [](SymbolPen& p) {
              // Thumb and index finger meet at their tips in a loop over the palm.
              QPainterPath loop;
              loop.addEllipse(QPointF(0, 0), 24, 15);
              // The ellipse is tilted about its own centre and then placed. This loop thickens
              // with the weight, 9 × 1.7 = 15.3 at regular, while the curled fingers below use a
              // fixed pen of 17.
              p.strokePath(QTransform().translate(34, 36).rotate(-40).map(loop), 1.7);
              SymbolPen curled(17);
              curled.line(P(64, 50), P(80, 30));  // the other three fingers, curled up
              curled.line(P(74, 58), P(90, 42));
              curled.line(P(80, 70), P(94, 60));
              p.fillPath(curled.result());
              p.fillRoundedRect(QRectF(42, 44, 50, 52), 20);
          }}},
        {"hand.point.up.left", {{92, 104}, [](SymbolPen& p) { p.strokePath(handPointingUpLeft(P(2, 0), 1), 0.85); }}},
        {"hare",
         {{130, 92},
          [](SymbolPen& p) {
              QPainterPath back(P(26, 76));
              back.cubicTo(P(8, 74), P(10, 42), P(40, 40));
              back.cubicTo(P(62, 38), P(78, 46), P(92, 50));
              p.strokePath(back);
              p.line(P(26, 76), P(104, 76));
              p.circle(P(104, 48), 14);
              // Both ears are open curves that start and end about 14 units from (104, 48), on the
              // ring of the head, so the head closes them. Moving the head means moving these
              // points too.
              QPainterPath ears(P(96, 36));
              ears.cubicTo(P(84, 20), P(82, 6), P(90, 6));
              ears.cubicTo(P(98, 6), P(104, 22), P(104, 34));
              p.strokePath(ears, 0.9);
              QPainterPath ear(P(108, 35));
              ear.cubicTo(P(110, 20), P(116, 6), P(122, 10));
              ear.cubicTo(P(126, 14), P(120, 28), P(114, 38));
              p.strokePath(ear, 0.9);
              p.fillCircle(P(12, 56), 7);
              p.line(P(104, 62), P(118, 76));
              p.fillCircle(P(108, 46), 2.5);
          }}},
        {"info.circle",
         {{100, 100},
          [](SymbolPen& p) {
              p.circle(P(50, 50), 44);
              p.fillCircle(P(50, 29), 4 + p.stroke() * 0.3);
              p.polyline({P(42, 45), P(50, 45), P(50, 72)});
              p.line(P(41, 72), P(59, 72));
          }}},
        {"lock",
         {{84, 104},
          [](SymbolPen& p) {
              QPainterPath shackle(P(20, 46));
              shackle.lineTo(P(20, 30));
              // Starts at the left end of the oval, (20, 30), where the line before it stops, and
              // runs clockwise over the top to (64, 30). If the two points differed, arcTo would
              // join them with an extra line.
              shackle.arcTo(QRectF(20, 10, 44, 40), 180, -180);
              shackle.lineTo(P(64, 46));
              p.strokePath(shackle);
              p.roundedRect(QRectF(8, 46, 68, 52), 9);
          }}},
        {"macwindow",
         {{120, 96},
          [](SymbolPen& p) {
              p.roundedRect(QRectF(6, 8, 108, 80), 11);
              p.line(P(6, 30), P(114, 30));
              const double r = 3 + p.stroke() * 0.15;
              for (double x : {20.0, 31.0, 42.0}) p.fillCircle(P(x, 19), r);
          }}},
        {"magnifyingglass",
         {{100, 100},
          [](SymbolPen& p) {
              p.circle(P(42, 42), 31);
              p.line(P(65, 65), P(91, 91), 1.4);
          }}},
        {"paintbrush",
         {{100, 110},
          [](SymbolPen& p) {
              QPainterPath handle;
              handle.addRoundedRect(QRectF(-9, -44, 18, 62), 9, 9);
              // The handle is built upright about the origin, which serves as the pivot for the
              // tilt, and is moved into place afterwards.
              p.strokePath(QTransform().translate(67, 47).rotate(34).map(handle));
              QPainterPath tip(P(44, 66));
              tip.cubicTo(P(26, 64), P(16, 78), P(18, 92));
              tip.cubicTo(P(18, 100), P(12, 104), P(6, 104));
              tip.cubicTo(P(26, 108), P(50, 100), P(56, 80));
              tip.closeSubpath();
              p.fillPath(tip);
          }}},
        {"power",
         {{100, 100},
          [](SymbolPen& p) {
              // Runs from 122 degrees through 296 to 418, which is 58: the gap of 64 degrees is
              // centred on the top, where the vertical line passes through.
              p.arc(P(50, 54), 38, 122, 296);
              p.line(P(50, 8), P(50, 48));
          }}},
        {"rectangle.and.hand.point.up.left",
         {{132, 112},
          [](SymbolPen& p) {
              p.roundedRect(QRectF(6, 6, 104, 72), 11);
              const QPainterPath hand = handPointingUpLeft(P(64, 40), 0.68);
              // A margin around the hand keeps it apart from the rectangle's edge.
              QPainterPath margin = hand;
              // The stroke covers a band on both sides of the outline and the hand itself covers
              // the middle, so together they clear the whole area. At regular weight the band
              // reaches 11.7 outwards and the line drawn later 3.8, leaving a gap of about 7.9.
              margin.addPath(p.stroked(hand, 2.6));
              p.cut(margin);
              p.strokePath(hand, 0.85);
          }}},
        {"rectangle.inset.filled",
         {{120, 90},
          [](SymbolPen& p) {
              p.roundedRect(QRectF(6, 8, 108, 74), 12);
              p.fillRoundedRect(QRectF(20, 22, 80, 46), 5);
          }}},
        {"rectangle.split.2x1",
         {{120, 90},
          [](SymbolPen& p) {
              p.roundedRect(QRectF(6, 8, 108, 74), 12);
              p.line(P(60, 8), P(60, 82));
          }}},
        {"slider.horizontal.3",
         {{110, 100},
          [](SymbolPen& p) {
              const double r = 10;
              const struct { double y, knob; } rows[] = {{18, 72}, {50, 34}, {82, 62}};
              for (const auto& row : rows) p.line(P(8, row.y), P(102, row.y));
              // Cuts must follow the lines and precede the knobs: the rail is then missing inside
              // each knob, and the knob itself is not cut away. At regular the hole has a radius
              // of 19 and the knob an outer one of 14.5, a gap of 4.5.
              for (const auto& row : rows) p.cutCircle(P(row.knob, row.y), r + p.stroke());
              for (const auto& row : rows) p.circle(P(row.knob, row.y), r);
          }}},
        {"square.grid.3x3",
         {{100, 100},
          [](SymbolPen& p) {
              for (int row = 0; row < 3; ++row)
                  for (int col = 0; col < 3; ++col) p.roundedRect(QRectF(4 + col * 35, 4 + row * 35, 22, 22), 5, 0.85);
          }}},
        {"square.grid.3x3.square",
         {{100, 100},
          [](SymbolPen& p) {
              p.roundedRect(QRectF(6, 6, 88, 88), 18);
              // The lines divide the inner width of 88 into thirds: 6 + 29.3 and 6 + 58.7.
              for (double v : {35.3, 64.7}) {
                  p.line(P(v, 6), P(v, 94));
                  p.line(P(6, v), P(94, v));
              }
          }}},
        {"textformat",
         {{124, 90},
          [](SymbolPen& p) {
              p.polyline({P(8, 84), P(36, 10), P(64, 84)});
              p.line(P(19, 60), P(53, 60));
              p.circle(P(92, 67), 16);
              p.line(P(108, 48), P(108, 84));
          }}},
        {"tortoise",
         {{130, 84},
          [](SymbolPen& p) {
              QPainterPath shell(P(22, 58));
              // The oval is 88 high but only its upper half is drawn, so the shell rises 44 from
              // the line at y 58 to y 14.
              shell.arcTo(QRectF(22, 14, 80, 88), 180, -180);
              p.strokePath(shell);
              p.line(P(12, 58), P(110, 58));
              p.line(P(28, 38), P(96, 38), 0.7);
              p.line(P(48, 38), P(48, 58), 0.7);
              p.line(P(76, 38), P(76, 58), 0.7);
              p.circle(P(116, 46), 9);
              p.line(P(36, 60), P(32, 74));
              p.line(P(88, 60), P(92, 74));
              p.line(P(12, 58), P(4, 64));
          }}},
        {"xmark",
         {{80, 80},
          [](SymbolPen& p) {
              p.line(P(12, 12), P(68, 68));
              p.line(P(68, 12), P(12, 68));
          }}},
    };
    return table;
}

// The pointer refers into the constant table and so stays valid after the call. Names must match
// exactly, and an unknown one gives null, which callers have to test.
const Drawing* find(std::string_view name) {
    const auto& table = drawings();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// Outlines in design units, made once per name and weight.
QPainterPath designOutline(std::string_view name, const Drawing& drawing, Symbol::Weight weight) {
    // Held while drawing as well, so two threads asking for the same new outline do not both make
    // it. The mutex is not recursive: a drawing that called back into this function would lock up.
    static std::mutex mutex;
    // Nothing is ever removed, but the size is bounded: callers pass only names found in the
    // table, each with a handful of weights. Point size is not in the key because scaling happens
    // afterwards.
    static std::map<std::pair<std::string, Symbol::Weight>, QPainterPath> kept;
    std::lock_guard lock(mutex);
    const auto key = std::make_pair(std::string(name), weight);
    if (const auto it = kept.find(key); it != kept.end()) return it->second;
    SymbolPen pen(regularStroke * weightFactor(weight));
    drawing.draw(pen);
    const QPainterPath outline = pen.result();
    kept.emplace(key, outline);
    return outline;
}

// Draws symbols for menus and buttons at whatever size they are asked for.
class SymbolIconEngine : public QIconEngine {
public:
    SymbolIconEngine(std::string name, QColor color, Symbol::Weight weight)
        : name_(std::move(name)), color_(color), weight_(weight) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QColor c = color_;
        // Scales the colour's own alpha instead of replacing it, so a colour at 0.5 becomes 0.2
        // when disabled. Other modes and the on/off state make no difference.
        if (mode == QIcon::Disabled) c.setAlphaF(c.alphaF() * 0.4f);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        Symbol::draw(*painter, name_, QRectF(rect), c, {static_cast<double>(rect.height()), weight_});
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // Drawn on a transparent ground, at the pixel ratio asked for.
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before anything is blended
        // onto it.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is moved from.
            QPainter p(&image);
            paint(&p, image.rect(), mode, state);
        }
        // Set only after painting. Painting uses the full pixel rectangle, 32 × 32 for a size of
        // 16 at scale 2; with the ratio set earlier the painter would scale by 2 again.
        image.setDevicePixelRatio(scale);
        return QPixmap::fromImage(std::move(image));
    }
    QIconEngine* clone() const override { return new SymbolIconEngine(name_, color_, weight_); }

private:
    std::string name_;
    QColor color_;
    Symbol::Weight weight_;
};

}  // namespace

bool Symbol::exists(std::string_view name) { return find(name) != nullptr; }

std::vector<std::string> Symbol::names() {
    std::vector<std::string> names;
    for (const auto& [name, drawing] : drawings()) names.push_back(name);
    return names;
}

std::optional<QPainterPath> Symbol::outline(std::string_view name, Configuration configuration) {
    const Drawing* drawing = find(name);
    if (!drawing) return std::nullopt;
    const double s = configuration.pointSize / 100;
    // Maps to a new path and leaves the kept one untouched. At 17 points the factor is 0.17, so a
    // regular stroke of 9 becomes 1.53.
    return QTransform::fromScale(s, s).map(designOutline(name, *drawing, configuration.weight));
}

std::optional<QSizeF> Symbol::size(std::string_view name, Configuration configuration) {
    const Drawing* drawing = find(name);
    if (!drawing) return std::nullopt;
    return drawing->box * (configuration.pointSize / 100);
}

// Reads only the weight from the configuration: the rectangle decides the size, and the point size
// has no effect here.
bool Symbol::draw(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color,
                  Configuration configuration) {
    const Drawing* drawing = find(name);
    if (!drawing || rect.isEmpty()) return false;
    const QPainterPath path = designOutline(name, *drawing, configuration.weight);
    // Fitted by its box, so every size of a symbol has the same proportions.
    const QSizeF box = drawing->box;
    // The tighter side wins. A box of 100 × 80 in a 32 × 32 rectangle gives min(0.32, 0.4) = 0.32,
    // so the symbol is 32 × 25.6 with 3.2 free above and below.
    const double s = std::min(rect.width() / box.width(), rect.height() / box.height());
    const QPointF origin(rect.center().x() - box.width() * s / 2, rect.center().y() - box.height() * s / 2);
    painter.fillPath((path * QTransform::fromScale(s, s)).translated(origin), color);
    return true;
}

QImage Symbol::image(std::string_view name, QSizeF size, double scale, const QColor& color,
                     Configuration configuration) {
    // Written as a negation so that a NaN scale is refused along with zero and negative ones.
    if (!exists(name) || size.isEmpty() || !(scale > 0)) return {};
    // Rounded up so that a partly covered last pixel is kept: 17 points at 1.5 make 25.5, hence 26
    // pixels.
    QImage image(
        QSize(static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale))),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Lets the drawing below work in points. The device pixel ratio is set after painting,
        // since otherwise both scales would apply.
        p.scale(scale, scale);
        draw(p, name, QRectF(QPointF(0, 0), size), color, configuration);
    }
    image.setDevicePixelRatio(scale);
    return image;
}

QIcon Symbol::icon(std::string_view name, const QColor& color, Weight weight) {
    if (!exists(name)) return {};
    // QIcon takes ownership of the engine. The name is copied into a string because the icon may
    // outlive the view passed in.
    return QIcon(new SymbolIconEngine(std::string(name), color, weight));
}

}  // namespace kestrane
