#pragma once

#include "animation/Layer.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>
#include <string_view>

namespace kestrane {

// The search field at the top of the launcher, drawn with layers: a magnifying glass, the typed
// text (an input method's uncommitted text underlined) or a dimmed placeholder, a blinking caret
// and a round more button at the right end. It never takes the keyboard or the pointer: the
// input controller copies the text here, the grid decides what a click hit, and the grid's glass
// lies behind it. Nothing animates implicitly. Main thread only.
class SearchFieldLayer final : public Layer {
public:
    // Lengths derived from the field's height, in points.
    struct Sizes {
        double fontSize = 13;
        double iconSide = 14;
        double padding = 14;
        double iconGap = 7;
        QSizeF caretSize{1.5, 16};
        double moreSide = 20;
        double moreInset = 10;

        static Sizes forHeight(double height);
        friend bool operator==(const Sizes&, const Sizes&) = default;
    };

    static constexpr const char* blinkKey = "blink";

    static std::shared_ptr<SearchFieldLayer> create();
    SearchFieldLayer();

    const std::shared_ptr<Layer>& moreLayer() const { return moreLayer_; }
    const std::shared_ptr<Layer>& iconLayer() const { return iconLayer_; }
    const std::shared_ptr<Layer>& textLayer() const { return textLayer_; }
    const std::shared_ptr<Layer>& caretLayer() const { return caretLayer_; }
    double scale() const { return scale_; }
    const QString& placeholder() const { return placeholder_; }
    const QString& committed() const { return committed_; }
    const QString& markedText() const { return marked_; }
    const Sizes& sizes() const { return sizes_; }
    // How many times the field drew itself (for tests of what it skips).
    int renderCount() const { return renderCount_; }

    // Sizes and draws the field; nothing when all three are unchanged.
    void configure(const QRectF& frame, double scale, const QString& placeholder);
    void setText(const QString& committed, const QString& marked);
    bool isFocused() const { return isFocused_; }
    void setFocused(bool focused);
    // Where the caret was last placed, in the field's coordinates (input-method windows anchor
    // to it).
    QRectF caretRect() const { return caretRect_; }
    // The more button's frame in the field's coordinates.
    QRectF moreButtonFrame() const;

    void render();
    void restartBlink();

private:
    // A system symbol tinted with the search text colour at `opacity`, in a square of `side`
    // points; null when the symbol is missing.
    QImage symbol(std::string_view name, double side, double scale, double opacity) const;
    // The text drawn from `x` (points) into the text area, and the width of its line.
    QImage drawText(const QString& text, int markedFrom, const QColor& color, double x, double* lineWidth) const;
    double textX() const;
    double textWidth() const;

    std::shared_ptr<Layer> moreLayer_;
    std::shared_ptr<Layer> iconLayer_;
    std::shared_ptr<Layer> textLayer_;
    std::shared_ptr<Layer> caretLayer_;
    double scale_ = 2;
    QString placeholder_;
    QString committed_;
    QString marked_;
    double renderedIconScale_ = 0;
    Sizes sizes_;
    bool isFocused_ = false;
    QRectF caretRect_;
    bool configured_ = false;
    int renderCount_ = 0;
};

}  // namespace kestrane
