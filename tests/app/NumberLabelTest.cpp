// Numbers that change in place keep their width whatever their digits, also in a font whose
// digits are of different widths.
#include "Kestrane/common/NumberLabel.h"
#include "support/Application.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <optional>

namespace kestrane {
namespace {

// A font on this machine whose "1" is narrower than its "0"; none when every font has digits
// of one width.
std::optional<QFont> proportionalDigits() {
    for (const QString& family : QFontDatabase::families()) {
        QFont font(family);
        font.setPixelSize(13);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(QChar('1')) + 0.5 < metrics.horizontalAdvance(QChar('0'))) return font;
    }
    return std::nullopt;
}

TEST(NumberLabel, EveryDigitTakesTheWidthOfTheWidest) {
    test::ensureApplication<QApplication>();
    const auto font = proportionalDigits();
    if (!font) GTEST_SKIP() << "no installed font has digits of different widths to try";
    struct Case {
        QString one;
        QString other;
    };
    for (const Case& c :
         std::vector<Case>{{"0.25 s", "1.11 s"}, {"100%", "888%"}, {"131", "111"}, {"1,1 MB", "8,8 MB"}}) {
        EXPECT_EQ(NumberLabel::positions(*font, c.one), NumberLabel::positions(*font, c.other))
            << c.one.toStdString() << " / " << c.other.toStdString();
    }
    NumberLabel label;
    label.setFont(*font);
    label.setText(QStringLiteral("11.11 s"));
    const int narrow = label.sizeHint().width();
    label.setText(QStringLiteral("00.00 s"));
    EXPECT_EQ(label.sizeHint().width(), narrow);
    // Letters and signs keep their own width.
    const auto positions = NumberLabel::positions(*font, QStringLiteral("1 s"));
    EXPECT_DOUBLE_EQ(positions[2] - positions[1], QFontMetricsF(*font).horizontalAdvance(QChar(' ')));
}

}  // namespace
}  // namespace kestrane
