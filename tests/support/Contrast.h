/*
 * A call to faults() goes through the descendants of the root, drops those that shown() refuses
 * and hands the rest to check(), which picks the rectangles to measure by control type. edge(),
 * fill() and text() turn these from widget coordinates into image pixels, take the most frequent
 * colour nearby as the background and the strongest contrast against it as the result; expect()
 * notes a line when that misses the goal. The picture is fixed at construction but the geometry is
 * read from the live widgets, so the window must keep its layout between rendering and faults().
 */
#pragma once

// Whether what a window draws can be seen: walks the visible controls of a rendered window and
// measures, on the picture, each text against its background (at least 4.5:1) and each
// control's edge or fill against what lies around it (at least 3:1). Disabled controls, which
// ask nothing of the user, are left out.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrane::test {

// WCAG's relative luminance, from 0 for black to 1 for white: the channels are made linear before
// they are weighted, and the weights add up to 1. Alpha is ignored.
inline double relativeLuminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// The 0.05 on both sides keeps the divisor above zero and bounds the result: black on white gives
// 1.05 / 0.05 = 21, equal colours give 1. The order of the arguments does not matter.
inline double contrastRatio(QRgb a, QRgb b) {
    const double one = relativeLuminance(a) + 0.05;
    const double two = relativeLuminance(b) + 0.05;
    return std::max(one, two) / std::min(one, two);
}

class ContrastCheck {
public:
    static constexpr double textRatio = 4.5;
    static constexpr double controlRatio = 3.0;

    // `image` is `root` rendered at the image's device pixel ratio from its top-left corner.
    ContrastCheck(QWidget& root, const QImage& image)
        : root_(root), image_(image.convertToFormat(QImage::Format_RGB32)), scale_(image.devicePixelRatio()) {}

    // One line per control that falls short, naming it and the ratio measured.
    std::vector<std::string> faults() {
        // Cleared first, so that a second call does not repeat the faults of the one before.
        faults_.clear();
        for (QWidget* widget : root_.findChildren<QWidget*>()) {
            if (!shown(widget)) continue;
            check(widget);
        }
        return faults_;
    }

    // The class name comes first, so even a control with no text, accessible name or object name
    // can be told by its kind.
    static std::string name(const QWidget* widget) {
        QString text;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
        if (text.isEmpty()) text = widget->accessibleName();
        if (text.isEmpty()) text = widget->objectName();
        return std::string(widget->metaObject()->className()) + " \"" + text.toStdString() + "\"";
    }

private:
    // Visibility is asked relative to the root, so the window itself need not be on the screen.
    bool shown(QWidget* widget) const {
        if (!widget->isVisibleTo(&root_) || !widget->isEnabled() || widget->width() < 2 || widget->height() < 2) {
            return false;
        }
        // Only what is drawn whole: a control a scroll area cuts is measured where it is not.
        const QRect whole(widget->mapTo(&root_, QPoint(0, 0)), widget->size());
        // Cutting the rectangle with each ancestor's leaves it unchanged only if none of them
        // clips it: a button 100 wide of which a viewport hides 20 ends up 80 wide and is skipped.
        // The loop stops at the root, whose own bounds are tested in the return.
        QRect seen = whole;
        for (QWidget* parent = widget->parentWidget(); parent && parent != &root_; parent = parent->parentWidget()) {
            seen &= QRect(parent->mapTo(&root_, QPoint(0, 0)), parent->size());
        }
        return seen == whole && QRect(QPoint(0, 0), root_.size()).contains(whole);
    }

    // Position and size are rounded separately: at scale 1.5, x 3 and width 5 become 5 and 8.
    // Clipping to the picture keeps later pixel() calls within it; a rectangle wholly outside
    // comes back empty.
    QRect onImage(const QWidget* widget, const QRect& rect) const {
        const QPoint origin = widget->mapTo(&root_, rect.topLeft());
        return QRect(static_cast<int>(std::lround(origin.x() * scale_)),
                     static_cast<int>(std::lround(origin.y() * scale_)),
                     static_cast<int>(std::lround(rect.width() * scale_)),
                     static_cast<int>(std::lround(rect.height() * scale_)))
            .intersected(image_.rect());
    }

    // Only a strictly higher count replaces the best, so in a tie the colour that got there first
    // stays. Without points the answer is opaque black.
    QRgb dominant(const std::vector<QPoint>& points) const {
        std::unordered_map<QRgb, int> counts;
        QRgb best = 0;
        int most = 0;
        for (const QPoint& p : points) {
            const int n = ++counts[image_.pixel(p) & 0xffffff];
            if (n > most) {
                most = n;
                best = image_.pixel(p) & 0xffffff;
            }
        }
        return best | 0xff000000;
    }

    // QRect's bottom() and right() are the last row and column inside it, hence <=; an empty
    // rectangle yields no points.
    std::vector<QPoint> inside(const QRect& rect) const {
        std::vector<QPoint> points;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) points.emplace_back(x, y);
        }
        return points;
    }

    // The band `from` to `to` device pixels outside `rect` (inside it when negative).
    std::vector<QPoint> band(const QRect& rect, int from, int to) const {
        // With 2 and 5 this is a frame three pixels wide that starts two pixels out. Where the
        // shape touches the picture's border, that side of the frame is cut away.
        const QRect outer = rect.adjusted(-to, -to, to, to).intersected(image_.rect());
        const QRect inner = rect.adjusted(-from, -from, from, from);
        std::vector<QPoint> points;
        for (const QPoint& p : inside(outer)) {
            if (!inner.contains(p)) points.push_back(p);
        }
        return points;
    }

    // The maximum makes the half-blended pixels of antialiased edges harmless. It starts at 1, the
    // lowest ratio there is, so no points at all count as no contrast.
    double strongest(const std::vector<QPoint>& points, QRgb against) const {
        double ratio = 1;
        for (const QPoint& p : points) ratio = std::max(ratio, contrastRatio(image_.pixel(p), against));
        return ratio;
    }

    void expect(const QWidget* widget, const char* what, double ratio, double goal) {
        // The small allowance keeps a ratio that equals the goal from failing on floating-point
        // rounding.
        if (ratio + 1e-9 >= goal) return;
        faults_.push_back(name(widget) + ": " + what + " " + std::to_string(ratio) + ":1, needs " +
                          std::to_string(goal) + ":1");
    }

    // The edge of a shape: its outer two pixels against what lies around it.
    void edge(const QWidget* widget, const QRect& shape) {
        const QRect r = onImage(widget, shape);
        // The next step shrinks the shape by three pixels on each side, which would turn anything
        // narrower than six inside out.
        if (r.width() < 6 || r.height() < 6) return;
        const QRgb around = dominant(band(r, 2, 5));
        // Shrunk by three and widened by three again, the band is the ring of the shape's
        // outermost three pixels. One pixel with enough contrast is enough to pass.
        expect(widget, "edge", strongest(band(r.adjusted(3, 3, -3, -3), 0, 3), around), controlRatio);
    }
    // Everything inside a shape against what lies around it (a fill, a symbol).
    void fill(const QWidget* widget, const QRect& shape, const char* what) {
        const QRect r = onImage(widget, shape);
        if (r.isEmpty()) return;
        const QRgb around = dominant(band(r, 2, 5));
        expect(widget, what, strongest(inside(r), around), controlRatio);
    }
    // The background is the most frequent colour within the area itself, which holds as long as
    // the glyphs cover less of it than the plain ground does.
    void text(const QWidget* widget, const QRect& area) {
        const QRect r = onImage(widget, area);
        if (r.width() < 4 || r.height() < 4) return;
        const auto points = inside(r);
        expect(widget, "text", strongest(points, dominant(points)), textRatio);
    }

    // The first matching type decides and returns, so the order matters: a QCheckBox is also a
    // QAbstractButton and has to be caught before that branch. Types without a branch are not
    // measured.
    void check(QWidget* widget) {
        QStyle* style = widget->style();
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // The option is used for geometry alone, so the check state is left unset.
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            edge(box, style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box));
            if (!box->text().isEmpty()) text(box, style->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
            return;
        }
        if (auto* slider = qobject_cast<QSlider*>(widget)) {
            QStyleOptionSlider option;
            option.initFrom(slider);
            option.orientation = slider->orientation();
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = slider->sliderPosition();
            option.sliderValue = slider->value();
            option.subControls = QStyle::SC_All;
            const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
            const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
            // The track where the knob is not: the longer side of it.
            QRect track = groove;
            // With a groove from 0 to 99 and a knob from 60 to 69, 60 is more than 30, so the
            // track ends at 58; with the knob from 20 to 29 it starts at 31. Either way one pixel
            // next to the knob is left out.
            if (handle.left() - groove.left() > groove.right() - handle.right()) {
                track.setRight(handle.left() - 2);
            } else {
                track.setLeft(handle.right() + 2);
            }
            fill(slider, track, "track");
            fill(slider, handle, "knob");
            return;
        }
        if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
            // Without a range there is nothing to scroll, so no knob is asked for.
            if (bar->maximum() <= bar->minimum()) return;
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = bar->orientation();
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = bar->sliderPosition();
            option.sliderValue = bar->value();
            option.pageStep = bar->pageStep();
            option.singleStep = bar->singleStep();
            option.subControls = QStyle::SC_All;
            fill(bar, style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar), "knob");
            return;
        }
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            if (field->hasFrame()) edge(field, field->rect());
            // The inset keeps the frame's own pixels from passing for text.
            if (!field->text().isEmpty()) text(field, field->rect().adjusted(4, 4, -4, -4));
            return;
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            // The text sits in a line edit that is a child of the spin box, and faults() visits
            // that by itself.
            edge(spin, spin->rect());
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            edge(combo, combo->rect());
            // The right side loses a square as wide as the box is high, for the arrow: in a box of
            // 120 by 30 the text area starts at 5 and is 85 wide.
            if (!combo->currentText().isEmpty()) text(combo, combo->rect().adjusted(5, 4, -combo->height(), -4));
            return;
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            // Only the frame is measured here; the items are painted by the view and are not
            // widgets of their own.
            if (view->frameShape() != QFrame::NoFrame) edge(view, view->rect());
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const auto* tool = qobject_cast<QToolButton*>(button);
            const auto* push = qobject_cast<QPushButton*>(button);
            // Auto-raise tool buttons and flat push buttons show no border at rest, so no edge is
            // asked of them.
            const bool bordered = (tool && !tool->autoRaise()) || (push && !push->isFlat());
            if (bordered) edge(button, button->rect());
            // An icon-only tool button can still carry a text that it does not draw, so its symbol
            // is measured instead.
            if (!button->text().isEmpty() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)) {
                text(button, button->rect().adjusted(4, 4, -4, -4));
            } else if (!button->icon().isNull()) {
                fill(button, button->rect().adjusted(3, 3, -3, -3), "symbol");
            }
            return;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label that shows a picture has an empty text and is passed over.
            if (!label->text().isEmpty()) text(label, label->contentsRect());
        }
    }

    QWidget& root_;
    QImage image_;
    double scale_;
    std::vector<std::string> faults_;
};

}  // namespace kestrane::test
