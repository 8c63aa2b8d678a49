#pragma once

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

#include <initializer_list>

namespace kestrane {

// Qt's widget style with controls that can be seen in light and in dark: every control's edge
// stands out from what lies behind it by at least 3:1 and every text from its background by at
// least 4.5:1. Fusion alone draws its edges a shade darker than the window, which a dark
// window swallows (an unchecked box vanishes), and its secondary and selected texts fall short
// of the contrast text needs.
class ControlStyle final : public QProxyStyle {
public:
    // Over `base` (taken over), or over Fusion when none is given.
    explicit ControlStyle(QStyle* base = nullptr);

    // Installs the style for the whole application, over the style it has now, unless it is
    // there already. Main thread, after the application object exists.
    static void install();

    // The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
    static double contrast(const QColor& a, const QColor& b);
    // `ink` made lighter or darker, as little as will do, until it stands out from each of
    // `backgrounds` by `ratio` (as far as black or white can).
    static QColor readable(const QColor& ink, std::initializer_list<QColor> backgrounds, double ratio);
    // The colour of a control's edge in `palette`: between the window's text and the window,
    // at least 3:1 against the window and against the base colour of fields and boxes.
    static QColor edge(const QPalette& palette);
    // Brings a palette's secondary text (placeholder text) and selected text up to their contrast.
    static void makeReadable(QPalette& palette);

    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

}  // namespace kestrane
