/*
 * A proxy style that keeps controls legible by measuring contrast and adjusting colours until they
 * reach a set ratio. install() wraps the current kind of style and starts a PaletteFollower; both
 * polish() and the follower pass palettes through makeReadable(). When drawing, the base style
 * mostly paints first and an edge from edge() is stroked on top, while check boxes are drawn
 * entirely here. install() needs an existing QApplication.
 */
#include "Kestrane/common/ControlStyle.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

// The relative luminance of an sRGB colour.
double luminance(const QColor& colour) {
    // Channels are made linear before they are weighted. The weights add up to 1, so white gives 1
    // and black 0. Alpha is not considered: a translucent colour has to be mixed with its
    // background first.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// An amount of 0 gives `from` and 1 gives `to`. The result is opaque whatever alpha the two
// colours had.
QColor mix(const QColor& from, const QColor& to, double amount) {
    const auto channel = [amount](double a, double b) { return static_cast<float>(a + (b - a) * amount); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()));
}

double weakest(const QColor& ink, std::initializer_list<QColor> backgrounds) {
    // 21 is the highest contrast there is, black on white (1.05 / 0.05), so the first background
    // can only lower it. An empty list keeps 21 and counts as readable.
    double ratio = 21;
    for (const QColor& background : backgrounds) ratio = std::min(ratio, ControlStyle::contrast(ink, background));
    return ratio;
}

// A little more than the goal, so that rounding to 8 bits and antialiasing keep it.
constexpr double textRatio = 4.7;
constexpr double edgeRatio = 3.2;

void strokeEdge(QPainter* painter, const QRectF& rect, const QColor& colour, double radius) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    // A pen one unit wide is centred on its path, so the path is moved in by half. For a 20 by 20
    // rectangle at the origin it runs from 0.5 to 19.5, filling the outermost pixels without
    // blurring or spilling over.
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
}

QColor edgeFor(const QStyleOption* option) {
    QColor colour = ControlStyle::edge(option->palette);
    // A disabled control's edge may fade: it asks nothing of the user.
    if (!(option->state & QStyle::State_Enabled)) colour.setAlphaF(0.45f);
    return colour;
}

void drawCheckBox(const QStyleOption* option, QPainter* painter) {
    const QPalette& palette = option->palette;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool on = option->state & QStyle::State_On;
    const bool mixed = option->state & QStyle::State_NoChange;
    const int side = std::min(option->rect.width(), option->rect.height());
    // The largest centred square: a rectangle 20 by 14 gives a box of 14, moved 3 to the right.
    const QRectF box(option->rect.x() + (option->rect.width() - side) / 2.0,
                     option->rect.y() + (option->rect.height() - side) / 2.0, side, side);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on || mixed) {
        QColor fill = palette.color(QPalette::Highlight);
        if (!enabled) fill.setAlphaF(0.45f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(box, 3, 3);
        // The accent that carries white marks is too dark to stand out from a dark window:
        // an edge of the accent that does.
        const QColor window = palette.color(QPalette::Window);
        if (enabled && ControlStyle::contrast(fill, window) < edgeRatio) {
            strokeEdge(painter, box, ControlStyle::readable(fill, {window, palette.color(QPalette::Base)}, edgeRatio),
                       3);
        }
        // The stroke grows with the box but stays visible in small ones: side 16 gives a width of
        // 2, side 10 the minimum of 1.5.
        QPen pen(palette.color(QPalette::HighlightedText), std::max(1.5, side / 8.0));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        if (mixed) {
            painter->drawLine(QPointF(box.left() + side * 0.27, box.center().y()),
                              QPointF(box.right() - side * 0.27, box.center().y()));
        } else {
            QPainterPath mark;
            // Three points as fractions of the side. In a 16 pixel box at the origin they are
            // about (4, 8.3), (6.9, 11.2) and (12.2, 5.1).
            mark.moveTo(box.left() + side * 0.25, box.top() + side * 0.52);
            mark.lineTo(box.left() + side * 0.43, box.top() + side * 0.70);
            mark.lineTo(box.left() + side * 0.76, box.top() + side * 0.32);
            painter->drawPath(mark);
        }
    } else {
        QColor fill = palette.color(QPalette::Base);
        // While pressed, an empty box moves 12 percent towards the text colour, which darkens a
        // light theme and lightens a dark one.
        if (option->state & QStyle::State_Sunken) fill = mix(fill, palette.color(QPalette::Text), 0.12);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(box, 3, 3);
        strokeEdge(painter, box, edgeFor(option), 3);
    }
    painter->restore();
}

// Makes the application's palette readable whenever it changes, once the change is done.
class PaletteFollower final : public QObject {
public:
    // The application is both parent and watched object, so the follower is destroyed together
    // with it.
    explicit PaletteFollower(QObject* application) : QObject(application) { application->installEventFilter(this); }

    void bringUp() {
        QPalette palette = QGuiApplication::palette();
        ControlStyle::makeReadable(palette);
        // Readable already: nothing changes, and no further change follows.
        if (palette != QGuiApplication::palette()) QGuiApplication::setPalette(palette);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application sees the events of other objects too, hence the test against
        // parent().
        if (event->type() == QEvent::ApplicationPaletteChange && watched == parent()) {
            // Queued, because setting a palette from within the filter would start a second change
            // in the middle of the first. The event itself is passed on untouched.
            QMetaObject::invokeMethod(this, &PaletteFollower::bringUp, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// A null base becomes Fusion. This also covers install() when the factory knows no style of the
// current name.
ControlStyle::ControlStyle(QStyle* base) : QProxyStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ControlStyle::install() {
    // A second call stops here; wrapping the proxy again would be needless.
    if (dynamic_cast<ControlStyle*>(QApplication::style())) return;
    // The proxy owns its base while the application owns the current style, so a new style of the
    // same name is created instead of sharing that one.
    const QString name = QApplication::style() ? QApplication::style()->name() : QString();
    QApplication::setStyle(new ControlStyle(name.isEmpty() ? nullptr : QStyleFactory::create(name)));
    // Qt polishes a palette with the style only when the style is set, not when the palette
    // changes (the desktop turning dark): each new palette is made readable after it came.
    static QPointer<PaletteFollower> follower;
    // The QPointer turns null when the application takes the follower with it, so a later
    // application gets a new one.
    if (!follower) follower = new PaletteFollower(qApp);
    follower->bringUp();
}

double ControlStyle::contrast(const QColor& a, const QColor& b) {
    // The added 0.05 keeps the division from meeting zero for black. The order of the two colours
    // does not matter.
    const double one = luminance(a) + 0.05;
    const double two = luminance(b) + 0.05;
    return std::max(one, two) / std::min(one, two);
}

QColor ControlStyle::readable(const QColor& ink, std::initializer_list<QColor> backgrounds, double ratio) {
    if (weakest(ink, backgrounds) >= ratio) return ink;
    // Towards whichever of black and white stands out more from every background.
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor far = weakest(white, backgrounds) >= weakest(black, backgrounds) ? white : black;
    // Moves in steps of 2.5 percent and stops at the first that passes, so the colour keeps as
    // much of its hue as the ratio allows.
    for (int step = 1; step <= 40; ++step) {
        const QColor next = mix(ink, far, step / 40.0);
        if (weakest(next, backgrounds) >= ratio) return next;
    }
    // Reached when even the far end fails, so callers cannot count on the ratio. Against both
    // black and white, no colour reaches 4.7, and white is returned.
    return far;
}

QColor ControlStyle::edge(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::WindowText);
    // Starts at 40 percent from window to text and goes up by 5, so the edge is the faintest that
    // passes. With black text on white, 40 percent gives a contrast of about 2.85 and fails; 45
    // percent gives about 3.35 and is taken.
    for (int step = 8; step <= 20; ++step) {
        const QColor colour = mix(window, text, step / 20.0);
        if (weakest(colour, {window, base}) >= edgeRatio) return colour;
    }
    return readable(text, {window, base}, edgeRatio);
}

void ControlStyle::makeReadable(QPalette& palette) {
    // The disabled group is left as it is.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor window = palette.color(group, QPalette::Window);
        const QColor base = palette.color(group, QPalette::Base);
        // Secondary text keeps its tone but is made solid: a translucent grey takes too
        // little from a dark window.
        QColor secondary = palette.color(group, QPalette::PlaceholderText);
        // Black at half alpha over a white window becomes a solid mid grey. After one pass the
        // alpha is 1 and mixing changes nothing, which lets PaletteFollower settle.
        secondary = mix(window, secondary, secondary.alphaF());
        palette.setColor(group, QPalette::PlaceholderText, readable(secondary, {window, base}, textRatio));
        const QColor selectedText = palette.color(group, QPalette::HighlightedText);
        // The highlight is moved and the selected text kept, since the text colour is the one
        // background it is measured against.
        palette.setColor(group, QPalette::Highlight,
                         readable(palette.color(group, QPalette::Highlight), {selectedText}, textRatio));
    }
}

void ControlStyle::polish(QPalette& palette) {
    // The base style goes first because it may change colours itself; correcting before it could
    // be undone.
    QProxyStyle::polish(palette);
    makeReadable(palette);
}

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    switch (element) {
    case PE_IndicatorCheckBox:
        drawCheckBox(option, painter);
        return;
    case PE_PanelButtonCommand:
        // The base paints before the edge, or its panel would cover the line.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        strokeEdge(painter, QRectF(option->rect.adjusted(0, 1, -1, 0)), edgeFor(option), 2);
        return;
    case PE_FrameLineEdit:
    case PE_Frame:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        strokeEdge(painter, QRectF(option->rect), edgeFor(option), element == PE_Frame ? 0 : 2);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
    switch (control) {
    case CC_Slider:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            QStyleOptionSlider part = *slider;
            // The slider is drawn in two passes. With everything drawn at once, the groove's edge,
            // stroked afterwards, would run across the handle.
            part.subControls = slider->subControls & ~SC_SliderHandle;
            QProxyStyle::drawComplexControl(control, &part, painter, widget);
            if (slider->subControls & SC_SliderGroove) {
                strokeEdge(painter, QRectF(subControlRect(control, slider, SC_SliderGroove, widget)), edgeFor(option),
                           2);
            }
            if (slider->subControls & SC_SliderHandle) {
                part.subControls = SC_SliderHandle;
                QProxyStyle::drawComplexControl(control, &part, painter, widget);
                strokeEdge(painter, QRectF(subControlRect(control, slider, SC_SliderHandle, widget)), edgeFor(option),
                           3);
            }
            return;
        }
        break;
    case CC_ScrollBar:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (option->subControls & SC_ScrollBarSlider) {
            const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
            // An empty handle is skipped. Otherwise a bar in the edge colour is painted over the
            // base style's handle, 2 pixels in from each side: a handle 12 wide shows a bar of 8.
            if (!handle.isEmpty()) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(Qt::NoPen);
                painter->setBrush(edgeFor(option));
                painter->drawRoundedRect(QRectF(handle).adjusted(2, 2, -2, -2), 3, 3);
                painter->restore();
            }
        }
        return;
    case CC_SpinBox:
    case CC_ComboBox:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        strokeEdge(painter, QRectF(option->rect), edgeFor(option), 2);
        return;
    default:
        break;
    }
    // Reached by controls without a case above, and by a slider whose option is not a
    // QStyleOptionSlider.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

}  // namespace kestrane
