#include "Kestrane/grid/TitleRenderer.h"

#include "Kestrane/common/Palette.h"
#include "imaging/GaussianBlur.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>

namespace kestrane {

namespace {

// Beyond this many pixels a side the size cannot come from a screen.
constexpr double largestSide = 16384;

// A name may hold tabs or line breaks (a desktop entry's, say); a title is one line.
QString oneLine(QString text) {
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

// The text cut to a start that is surely wider than `room` pixels, at a character boundary, or
// the whole text when it is not that wide: laying out and eliding cost what the text holds, and
// a pasted name can hold a hundred thousand characters. The elided title is the same, since it
// ends well inside the part kept.
QString fittingStart(const QString& text, const QFont& font, const QPaintDevice* device, double room) {
    const QFontMetricsF metrics(font, device);
    // Twice the room and a few characters more: the ellipsis and the shaping at the cut stay
    // far from where the title ends.
    const double enough = 2 * std::max(room, 0.0) + 4 * metrics.height();
    qsizetype length = 64;
    while (length < text.size()) {
        // Only the characters around the cut decide where one ends.
        const QString window = text.left(length + 32);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
        finder.setPosition(length);
        const qsizetype cut = finder.isAtBoundary() ? length : finder.toPreviousBoundary();
        if (cut > 0) {
            QString start = oneLine(window.left(cut));
            if (metrics.horizontalAdvance(start) > enough) return start;
        }
        // Narrow or zero-width characters: look further.
        length *= 4;
    }
    return oneLine(text);
}

}  // namespace

QString TitleRenderer::closingUp(QString cut) {
    // Qt cuts between characters, so the ellipsis may follow a space: "Very …", which reads
    // as a word of its own. A title's ellipsis stands against the last letter kept.
    const QChar ellipsis(0x2026);
    if (!cut.endsWith(ellipsis)) return cut;
    qsizetype end = cut.size() - 1;
    while (end > 0 && cut.at(end - 1).isSpace()) --end;
    if (end == 0) return cut;
    cut.remove(end, cut.size() - 1 - end);
    return cut;
}

TitleRenderer::Ink TitleRenderer::standardInk() {
    QColor shadow = Palette::labelShadow.resolved(DesktopSettings::Appearance::light);
    shadow.setAlphaF(0.55f);
    return {Palette::label.resolved(DesktopSettings::Appearance::light), shadow, 3};
}

std::optional<QImage> TitleRenderer::render(const QString& text, QSizeF size, double fontSize, double scale,
                                            const Ink& ink) {
    const double w = size.width();
    const double h = size.height();
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(scale) || !std::isfinite(fontSize))
        return std::nullopt;
    if (scale <= 0 || fontSize <= 0) return std::nullopt;
    const double pw = std::ceil(w * scale);
    const double ph = std::ceil(h * scale);
    if (pw <= 0 || ph <= 0 || pw > largestSide || ph > largestSide) return std::nullopt;

    QImage image(static_cast<int>(pw), static_cast<int>(ph), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::transparent);

    // Everything is laid out in pixels, so glyphs are hinted at the size they are shown at.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(fontSize * scale * 72.0 / image.logicalDpiY());
    font.setWeight(QFont::Normal);
    font.setItalic(false);

    const double blur = std::max(ink.shadowBlur, 0.0);
    const double room = (w - 2 * blur) * scale;
    const QString line = fittingStart(text, font, &image, room);

    auto layOut = [&](QTextLayout& layout, const QString& string) {
        layout.setText(string);
        layout.setFont(font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LayoutDirectionAuto);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        if (textLine.isValid()) textLine.setLineWidth(largestSide * 4);
        layout.endLayout();
        return textLine;
    };

    QTextLayout layout(QString(), font, &image);
    QTextLine textLine = layOut(layout, line);
    if (!textLine.isValid()) return image;  // an empty title: a transparent bitmap
    if (textLine.naturalTextWidth() > room) {
        // Cut at the end of the text (its logical end, the left for right-to-left text).
        const QString cut =
            closingUp(QFontMetricsF(font, &image).elidedText(line, Qt::ElideRight, std::max(room, 0.0)));
        if (!cut.isEmpty()) textLine = layOut(layout, cut);
    }

    const double lw = textLine.naturalTextWidth();
    const double ascent = textLine.ascent();
    const double descent = textLine.descent();
    // Centred horizontally; the ascent-plus-descent box centred vertically.
    const double x = (w * scale - lw) / 2;
    const double baseline = ph - ((h * scale - (ascent + descent)) / 2 + descent);
    // A right-to-left line lies at the right end of its (wide) line box: place its ink, not its box.
    const QPointF origin(x - textLine.naturalTextRect().left(), baseline - ascent - textLine.y());

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (ink.shadowColor.alpha() > 0) {
        QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter sp(&shadow);
            sp.setPen(ink.shadowColor);
            layout.draw(&sp, origin);
        }
        if (blur > 0) GaussianBlur::apply(shadow, blur * scale / 2);
        // One point straight down.
        painter.drawImage(QPointF(0, scale), shadow);
    }
    painter.setPen(ink.color);
    layout.draw(&painter, origin);
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}

}  // namespace kestrane
