/*
 * Draws a search field out of four child layers: a magnifier, an image of the text, a caret and a
 * button symbol at the right. configure() sets the frame, scale and sizes that all drawing depends
 * on. setText() and setFocused() store the new state, then call render() and restartBlink() in
 * that order, because the blink depends on the caret's hidden flag that render() sets. The text is
 * drawn into an image here, so the caret's place comes from the measured width of the line.
 */
#include "Kestrane/grid/SearchFieldLayer.h"

#include "Kestrane/common/Palette.h"
#include "KestraneCore/geometry/Geometry.h"
#include "animation/MediaClock.h"
#include "symbols/Symbol.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace kestrane {

namespace {

// render() replaces contents and moves frames on every change of text; with these actions off, the
// changes show at once instead of fading or sliding.
const std::shared_ptr<const Layer::ActionTable>& noAnimation() {
    return Layer::actionsOff(
        {"contents", "bounds", "position", "hidden", "opacity", "backgroundColor", "borderWidth", "borderColor"});
}

std::shared_ptr<Layer> part() {
    auto layer = Layer::create();
    layer->setActions(noAnimation());
    return layer;
}

QColor ringColour() {
    QColor c = Palette::searchFieldRing.current();
    c.setAlphaF(0.45f);
    return c;
}

}  // namespace

// Each size is a share of the height, rounded, with a lower limit for small fields. A height of 44
// gives font 15, icon 16, padding 18, gap 10, a caret of 2 by 18 and inset 13; the button would be
// 18, so its limit of 20 applies.
SearchFieldLayer::Sizes SearchFieldLayer::Sizes::forHeight(double h) {
    Sizes s;
    s.fontSize = std::max(roundHalfAway(0.33 * h), 13.0);
    s.iconSide = std::max(roundHalfAway(0.37 * h), 14.0);
    s.padding = std::max(roundHalfAway(0.40 * h), 9.0);
    s.iconGap = std::max(roundHalfAway(0.22 * h), 5.0);
    s.caretSize = QSizeF(h >= 44 ? 2 : 1.5, std::max(roundHalfAway(0.42 * h), 16.0));
    s.moreSide = std::max(roundHalfAway(0.40 * h), 20.0);
    s.moreInset = std::max(roundHalfAway(0.30 * h), 7.0);
    return s;
}

std::shared_ptr<SearchFieldLayer> SearchFieldLayer::create() { return std::make_shared<SearchFieldLayer>(); }

SearchFieldLayer::SearchFieldLayer() : moreLayer_(part()), iconLayer_(part()), textLayer_(part()), caretLayer_(part()) {
    setActions(noAnimation());
    setAnchorPoint({0, 0});
    setCornerCurve(CornerCurve::continuous);
    setBorderColor(ringColour());
    setBorderWidth(0);
    // Later sublayers lie in front, so the caret is drawn over the text.
    for (const auto& layer : {iconLayer_, textLayer_, caretLayer_, moreLayer_}) addSublayer(layer);
    iconLayer_->setContentsGravity(ContentsGravity::resizeAspect);
    moreLayer_->setContentsGravity(ContentsGravity::resizeAspect);
    textLayer_->setContentsGravity(ContentsGravity::resize);
    caretLayer_->setBackgroundColor(Palette::searchText.current());
    caretLayer_->setHidden(true);
}

QRectF SearchFieldLayer::moreButtonFrame() const {
    const double w = bounds().width();
    const double h = bounds().height();
    return {w - sizes_.moreInset - sizes_.moreSide, roundHalfAway((h - sizes_.moreSide) / 2), sizes_.moreSide,
            sizes_.moreSide};
}

double SearchFieldLayer::textX() const { return sizes_.padding + sizes_.iconSide + sizes_.iconGap; }

// The text ends one gap before the button. A field 300 wide and 44 high has the button at 267 and
// the text from 44, which leaves 213. The minimum of 1 keeps a very narrow field from giving a
// negative width.
double SearchFieldLayer::textWidth() const { return std::max(moreButtonFrame().x() - sizes_.iconGap - textX(), 1.0); }

void SearchFieldLayer::configure(const QRectF& frame, double scale, const QString& placeholder) {
    if (configured_ && this->frame() == frame && scale == scale_ && placeholder == placeholder_) return;
    configured_ = true;
    setFrame(frame);
    scale_ = scale;
    placeholder_ = placeholder;
    // The sizes have to be set before moreButtonFrame() and render() below, which read them
    // together with the new bounds.
    sizes_ = Sizes::forHeight(frame.height());
    setContentsScale(scale);
    for (const auto& layer : {moreLayer_, iconLayer_, textLayer_, caretLayer_}) layer->setContentsScale(scale);
    setCornerRadius(bounds().height() / 2);
    moreLayer_->setFrame(moreButtonFrame());
    moreLayer_->setContents(symbol("ellipsis.circle", sizes_.moreSide, scale, 0.85));
    // The magnifier's size follows the height, so it must be redrawn even at an unchanged scale;
    // zero makes render() do so.
    renderedIconScale_ = 0;
    render();
}

void SearchFieldLayer::setText(const QString& committed, const QString& marked) {
    if (committed == committed_ && marked == marked_) return;
    committed_ = committed;
    marked_ = marked;
    render();
    restartBlink();
}

void SearchFieldLayer::setFocused(bool focused) {
    if (focused == isFocused_) return;
    isFocused_ = focused;
    setBorderColor(ringColour());
    setBorderWidth(focused ? 1 : 0);
    // With no text typed, the caret's visibility depends on the focus, so a change of focus needs
    // a new render.
    render();
    restartBlink();
}

// Returns a null image when the symbol has no size or the side comes to no pixels.
QImage SearchFieldLayer::symbol(std::string_view name, double side, double scale, double opacity) const {
    const Symbol::Configuration configuration{std::max(side - 2, 1.0), SymbolWeight::medium};
    const auto size = Symbol::size(name, configuration);
    if (!size) return {};
    const int p = static_cast<int>(std::ceil(side * scale));
    if (p <= 0) return {};
    QImage image(p, p, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    const double aspect = size->width() / std::max(size->height(), 1.0);
    // The longer side fills the square and the other keeps the proportion: in 32 pixels, an aspect
    // of 2 gives 32 by 16, and 0.5 gives 16 by 32.
    const double w = aspect >= 1 ? p : p * aspect;
    const double h = aspect >= 1 ? p / aspect : p;
    QColor colour = Palette::searchText.current();
    colour.setAlphaF(static_cast<float>(opacity));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in one colour, which tints the symbol and keeps its shape.
    Symbol::draw(painter, name, QRectF((p - w) / 2, (p - h) / 2, w, h), colour, configuration);
    painter.end();
    return image;
}

// Lays the text out as a single line and draws it starting `x` points from the image's left edge;
// a negative `x` pushes its beginning out of view. Text from `markedFrom` on is underlined, and -1
// underlines none. `lineWidth`, when given, receives the width in points, even if no image can be
// made.
QImage SearchFieldLayer::drawText(const QString& text, int markedFrom, const QColor& color, double x,
                                  double* lineWidth) const {
    const double h = bounds().height();
    const int pw = static_cast<int>(std::ceil(textWidth() * scale_));
    const int ph = static_cast<int>(std::ceil(h * scale_));
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (font.family().isEmpty()) font = QFont(QStringLiteral("Helvetica"));
    QImage image;
    if (pw > 0 && ph > 0) image = QImage(pw, ph, QImage::Format_ARGB32_Premultiplied);
    // Point sizes depend on the device's resolution, so the font size divides it out: 15 points at
    // scale 2 and 96 dpi become 22.5, which is 30 pixels.
    const double dpi = image.isNull() ? 72.0 : image.logicalDpiY();
    // Laid out in pixels, so glyphs are hinted at the size they are shown at.
    font.setPointSizeF(sizes_.fontSize * scale_ * 72.0 / dpi);

    QTextLayout layout(text, font, image.isNull() ? nullptr : &image);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    if (markedFrom >= 0 && markedFrom < text.size()) {
        QTextLayout::FormatRange range;
        range.start = markedFrom;
        range.length = static_cast<int>(text.size()) - markedFrom;
        range.format.setFontUnderline(true);
        range.format.setUnderlineColor(color);
        layout.setFormats({range});
    }
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than a typed line needs, so the natural width measures the text and not the field.
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    const double width = line.isValid() ? line.naturalTextWidth() : 0;
    if (lineWidth) *lineWidth = width / scale_;
    if (image.isNull() || !line.isValid()) return {};

    image.fill(Qt::transparent);
    const double ascent = line.ascent();
    const double descent = line.descent();
    // The ascent-plus-descent box centred vertically, on whole points.
    const double baselineFromBottom = roundHalfAway((h - (ascent + descent) / scale_) / 2 + descent / scale_);
    // Turns the distance from the bottom into a pixel row counted from the top. With height 44,
    // scale 2, ascent 28 and descent 8, the distance is 17 points and the row 88 - 34 = 54.
    const double baseline = ph - baselineFromBottom * scale_;
    QPainter painter(&image);
    painter.setPen(color);
    layout.draw(&painter, QPointF(x * scale_ - line.naturalTextRect().left(), baseline - ascent - line.y()));
    painter.end();
    return image;
}

void SearchFieldLayer::render() {
    ++renderCount_;
    // The magnifier doesn't depend on the text, so typing reuses its image.
    if (renderedIconScale_ != scale_) {
        iconLayer_->setContents(symbol("magnifyingglass", sizes_.iconSide, scale_, 0.7));
        renderedIconScale_ = scale_;
    }
    const double h = bounds().height();
    iconLayer_->setFrame({sizes_.padding, roundHalfAway((h - sizes_.iconSide) / 2), sizes_.iconSide, sizes_.iconSide});
    const QRectF textFrame(textX(), 0, textWidth(), h);
    const QSizeF caret = sizes_.caretSize;
    const double caretY = roundHalfAway((h - caret.height()) / 2);

    const QString typed = committed_ + marked_;
    if (!typed.isEmpty()) {
        const QColor colour = Palette::searchText.current();
        double lineWidth = 0;
        // The first pass only measures, since the shift of the second depends on the line's width.
        drawText(typed, marked_.isEmpty() ? -1 : static_cast<int>(committed_.size()), colour, 0, &lineWidth);
        // A text longer than the field scrolls left, so its end and the caret stay in view.
        const double shift = std::min(textWidth() - caret.width() - 1 - lineWidth, 0.0);
        textLayer_->setFrame(textFrame);
        textLayer_->setContents(
            drawText(typed, marked_.isEmpty() ? -1 : static_cast<int>(committed_.size()), colour, shift, nullptr));
        // Snapped to whole device pixels to keep the caret's edges sharp. With 213 points of room,
        // a caret 2 wide and a line of 250, the shift is -40 and the caret stands at 44 + 250 - 40
        // = 254, one point short of the text area's right edge.
        const double x = roundHalfAway((textX() + lineWidth + shift) * scale_) / scale_;
        caretRect_ = QRectF(QPointF(x, caretY), caret);
        caretLayer_->setFrame(caretRect_);
        caretLayer_->setHidden(false);
    } else {
        QColor colour = Palette::searchText.current();
        colour.setAlphaF(0.6f);
        textLayer_->setFrame(textFrame);
        textLayer_->setContents(drawText(placeholder_, -1, colour, 0, nullptr));
        // The caret stands one point left of the placeholder, so it doesn't cover the first
        // letter.
        const double x = roundHalfAway((textX() - caret.width() - 1) * scale_) / scale_;
        caretRect_ = QRectF(QPointF(x, caretY), caret);
        caretLayer_->setFrame(caretRect_);
        caretLayer_->setHidden(!isFocused_);
    }
}

// The old animation goes first, so each change starts again with a solid caret, and a hidden caret
// carries no endless animation.
void SearchFieldLayer::restartBlink() {
    caretLayer_->removeAnimation(blinkKey);
    if (caretLayer_->isHidden()) return;
    // Solid for the first half second, then 0.53 s shown and 0.53 s hidden in turn.
    KeyframeAnimation blink("opacity");
    blink.values = {1.0, 0.0};
    // Discrete mode holds each value until the next key time, so two values need three times.
    blink.keyTimes = {0, 0.5, 1};
    blink.calculationMode = CalculationMode::discrete;
    blink.duration = 1.06;
    blink.repeatCount = Animation::repeatForever;
    blink.beginTime = MediaClock::now() + 0.5;
    // Applies the first value, fully opaque, during the half second before the animation begins.
    blink.fillMode = FillMode::backwards;
    caretLayer_->addAnimation(blink, blinkKey);
}

}  // namespace kestrane
