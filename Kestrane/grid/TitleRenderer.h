#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

namespace kestrane {

// Turns one line of text into a bitmap: the title under an icon, the title of a folder's grid
// and "No Results". Every title gets the system's user-interface font, centring, truncation at
// its end with "…" and a soft shadow one point below, drawn at the screen's pixel density.
// Right-to-left and mixed scripts are laid out by Qt's text engine (bidi and font fallback).
// Pure: callable from any thread.
namespace TitleRenderer {

struct Ink {
    QColor color;
    QColor shadowColor;     // alpha included
    double shadowBlur = 0;  // points; also narrows the room for the text
};

// What every caller passes: `Palette.label`, `Palette.labelShadow` at alpha 0.55, blur 3.
Ink standardInk();

// A premultiplied ARGB image of ceil(width × scale) × ceil(height × scale) pixels (its device
// pixel ratio is `scale`), or absent for an empty, negative or unusable size. A text wider
// than the size less twice the blur is cut at its end and ends with "…".
std::optional<QImage> render(const QString& text, QSizeF size, double fontSize, double scale, const Ink& ink);

// A cut text that ends in "…" without the spaces before the ellipsis ("Very …" gives "Very…");
// any other text as it is.
QString closingUp(QString cut);

}  // namespace TitleRenderer

}  // namespace kestrane
