#include "animation/TextLayer.h"

#include <QFontDatabase>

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

double TextLayer::fontSize() const {
    if (font_.pointSizeF() > 0) return font_.pointSizeF();
    return font_.pixelSize() > 0 ? font_.pixelSize() : 0;
}

}  // namespace kestrane
