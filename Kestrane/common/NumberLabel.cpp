/*
 * Lays out and paints a text character by character, with digits in cells of equal width.
 * `positions` is the single source of the layout: `sizeHint` takes the total width from it and
 * `paintEvent` the place of each character, so the room asked for matches what is drawn.
 */
#include "Kestrane/common/NumberLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

double widestDigit(const QFontMetricsF& metrics) {
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

}  // namespace

NumberLabel::NumberLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

// Gives one entry more than the text has characters, so `back()` is valid even for an empty text
// (just 0). With digits 8 wide and "%" 10 wide, "42%" gives 0, 8, 16, 26.
std::vector<double> NumberLabel::positions(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const double cell = widestDigit(metrics);
    std::vector<double> starts;
    starts.reserve(static_cast<std::size_t>(text.size()) + 1);
    double x = 0;
    for (const QChar character : text) {
        starts.push_back(x);
        x += character.isDigit() ? cell : metrics.horizontalAdvance(character);
    }
    starts.push_back(x);
    return starts;
}

QSize NumberLabel::sizeHint() const {
    const QSize base = QLabel::sizeHint();
    const double width = positions(font(), text()).back();
    const QMargins margins = contentsMargins();
    // Rounded up, as a width of 26.2 cut to 26 would clip the last character.
    return {static_cast<int>(std::ceil(width)) + margins.left() + margins.right() + 2 * margin(), base.height()};
}

QSize NumberLabel::minimumSizeHint() const { return sizeHint(); }

void NumberLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = text();
    const std::vector<double> starts = positions(font(), shown);
    const double width = starts.back();
    // Swaps left and right in a right-to-left layout, unless the alignment is absolute.
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    double left = area.left();
    if (horizontal & Qt::AlignRight) {
        // QRect's `right()` is the last pixel inside, hence the 1: an area from 0, 100 wide, ends
        // at 99, and a text 26 wide starts at 74.
        left = area.right() + 1 - width;
    } else if (horizontal & Qt::AlignHCenter) {
        left = area.left() + (area.width() - width) / 2;
    }
    const QFontMetricsF metrics(font());
    // The line is centred vertically whatever the vertical alignment says.
    const double baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar character = shown[i];
        const auto index = static_cast<std::size_t>(i);
        // The extra last entry of `starts` closes the last character's cell.
        const double cell = starts[index + 1] - starts[index];
        // A digit in the middle of its cell.
        const double inset = character.isDigit() ? (cell - metrics.horizontalAdvance(character)) / 2 : 0;
        painter.drawText(QPointF(left + starts[index] + inset, baseline), QString(character));
    }
}

}  // namespace kestrane
