/*
 * Holds a string with its font, colour and alignment, and works out how far the text reaches
 * beyond the layer. Each setter returns early on an equal value, so only real changes reach
 * changed(). drawnRect() keeps its measurement per revision().
 */
#include "animation/TextLayer.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>

namespace kestrane {

std::shared_ptr<TextLayer> TextLayer::create() { return std::make_shared<TextLayer>(); }

TextLayer::TextLayer() : font_(systemFont(36)) {}

QFont TextLayer::systemFont(double size, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(size);
    font.setWeight(weight);
    return font;
}

void TextLayer::setString(const QString& string) {
    if (string == string_) return;
    string_ = string;
    changed();
}

void TextLayer::setFont(const QFont& font) {
    if (font == font_) return;
    font_ = font;
    changed();
}

void TextLayer::setForegroundColor(const QColor& color) {
    if (color == foregroundColor_) return;
    foregroundColor_ = color;
    changed();
}

void TextLayer::setAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    changed();
}

QRectF TextLayer::drawnRect() const {
    QRectF rect = Layer::drawnRect();
    if (string_.isEmpty()) return rect;
    if (measuredRevision_ != revision()) {
        // Measured in points: a font of the layer's size in pixels, with a point of slack for
        // antialiasing.
        QFont font = font_;
        // Rounded up so that a fractional size is not measured too small (12.5 becomes 13); Qt
        // needs a pixel size above zero.
        font.setPixelSize(std::max(1, static_cast<int>(std::ceil(fontSize()))));
        const QFontMetricsF metrics(font);
        const QRectF b = bounds();
        const QRectF text = metrics.boundingRect(b, Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextDontClip, string_);
        const double width = text.width() + 2;
        double x = b.left();
        if (alignment_ == Alignment::center) x = b.center().x() - width / 2;
        if (alignment_ == Alignment::right) x = b.right() - width;
        // Covers the bounds' full height even for short text. Left-aligned text 40 wide in bounds
        // starting at 0 gives width 42 and a box from -1 to 43.
        measured_ =
            QRectF(x - 1, std::min(text.top(), b.top()) - 1, width + 2, std::max(text.height(), b.height()) + 2);
        measuredRevision_ = revision();
    }
    return rect | measured_;
}

double TextLayer::fontSize() const {
    // Qt reports -1 here for a font set in pixels.
    if (font_.pointSizeF() > 0) return font_.pointSizeF();
    return font_.pixelSize() > 0 ? font_.pixelSize() : 0;
}

}  // namespace kestrane
