#pragma once

#include "animation/Layer.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

namespace kestrane {

// A layer that shows one string in a font and colour, drawn over its background as its
// contents (an image set as contents lies beneath the text). The text keeps to a single line
// unless it holds line breaks, is centred vertically in the bounds, and is cut off only when
// the layer masks to its bounds. None of its own properties animate.
//
// Centring is deliberate: the platform's text layer draws from the top of its bounds, which
// leaves a number in the 22 pt count badge sitting high; ours sits in the middle.
class TextLayer : public Layer {
public:
    enum class Alignment { left, center, right };

    static std::shared_ptr<TextLayer> create();
    TextLayer();

    // The platform's user-interface font at `size` points.
    static QFont systemFont(double size, QFont::Weight weight = QFont::Normal);

    const QString& string() const { return string_; }
    void setString(const QString& string);
    // Family and weight of the font; its point size counts in the layer's points, whatever the
    // resolution it is drawn at. Default: the system font at 36 pt.
    const QFont& font() const { return font_; }
    void setFont(const QFont& font);
    // Default: opaque white.
    QColor foregroundColor() const { return foregroundColor_; }
    void setForegroundColor(const QColor& color);
    // Default: left.
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);

    // The size in points that `font()` stands for (a font given in pixels counts them as points).
    double fontSize() const;

    // The bounds and the box of the text, which may run past them.
    QRectF drawnRect() const override;

private:
    QString string_;
    QFont font_;
    QColor foregroundColor_ = Qt::white;
    Alignment alignment_ = Alignment::left;
    mutable std::uint64_t measuredRevision_ = 0;
    mutable QRectF measured_;
};

}  // namespace kestrane
