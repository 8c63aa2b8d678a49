/*
 * Checks how the search field lays out its parts from its height, draws its text and moves its
 * caret. Each test calls configure first, since it sets the frame and scale that text and caret
 * are placed by; setText then takes the committed and the composed text separately, and setFocused
 * turns the ring and the blinking on or off. Drawn text is judged by its pixels, and the blink by
 * stepping the fixture's clock.
 */
#include "GridTestSupport.h"

#include "Kestrane/grid/SearchFieldLayer.h"

using namespace kestrane;
using namespace kestrane::test;

using SearchFieldLayerTest = GridFixture;

TEST_F(SearchFieldLayerTest, LengthsFollowTheHeight) {
    using Sizes = SearchFieldLayer::Sizes;
    const Sizes thirty = Sizes::forHeight(30);
    // The third length is 0.4 of the height, 12 here and 24 at sixty, which makes the 16 expected
    // as the icon's left edge at a height of 40.
    EXPECT_EQ(thirty, (Sizes{13, 14, 12, 7, {1.5, 16}, 20, 9}));
    const Sizes sixty = Sizes::forHeight(60);
    EXPECT_EQ(sixty, (Sizes{20, 22, 24, 13, {2, 25}, 24, 18}));

    auto field = SearchFieldLayer::create();
    field->configure({0, 0, 302, 40}, 2, QStringLiteral("Search"));
    EXPECT_EQ(field->cornerRadius(), 20);
    EXPECT_EQ(field->iconLayer()->frame(), QRectF(16, 13, 15, 15));
    EXPECT_EQ(field->moreLayer()->frame(), QRectF(302 - 12 - 20, 10, 20, 20));
    EXPECT_FALSE(field->moreLayer()->contents().isNull());
    EXPECT_FALSE(field->iconLayer()->contents().isNull());
    // The text starts one gap after the icon, at 40, and ends one gap before the more button: that
    // one starts at 270, so the text is 270 - 9 - 40 = 221 wide.
    EXPECT_EQ(field->textLayer()->frame(), QRectF(16 + 15 + 9, 0, 270 - 9 - 40, 40));
    EXPECT_FALSE(field->textLayer()->contents().isNull());
    EXPECT_TRUE(field->caretLayer()->isHidden());
    // Configuring again with the same values draws nothing.
    const int renders = field->renderCount();
    field->configure({0, 0, 302, 40}, 2, QStringLiteral("Search"));
    EXPECT_EQ(field->renderCount(), renders);
}

TEST_F(SearchFieldLayerTest, TypedTextKeepsItsEndAndTheCaretInView) {
    auto field = SearchFieldLayer::create();
    field->configure({0, 0, 302, 40}, 2, QStringLiteral("Search"));
    const QRectF text = field->textLayer()->frame();
    field->setText(QStringLiteral("Sa"), QString());
    const QRectF shortCaret = field->caretRect();
    EXPECT_FALSE(field->caretLayer()->isHidden());
    EXPECT_GT(shortCaret.x(), text.x());
    // At scale 2 a pixel is half a point, so twice the position must be a whole number.
    EXPECT_EQ(shortCaret.x() * 2, std::round(shortCaret.x() * 2));  // on the pixel grid
    field->setText(QString(60, QChar(u'W')), QString());
    const QRectF longCaret = field->caretRect();
    EXPECT_LE(longCaret.right(), text.right());
    EXPECT_GT(longCaret.x(), text.right() - 4);
    // The beginning is cut off on the left: the text's image is inked up to its end.
    const QImage image = field->textLayer()->contents();
    EXPECT_NE(inkRuns(image, image.height() / 2, 0, 8, 100).size(), 0u);
}

TEST_F(SearchFieldLayerTest, ComposedTextIsUnderlinedWithTheCaretAfterIt) {
    auto field = SearchFieldLayer::create();
    field->configure({0, 0, 302, 40}, 2, QStringLiteral("Search"));
    // Both calls show the letters "ka", first all committed, then with the "a" still being
    // composed. Whatever differs between the two images therefore comes from the composing and not
    // from the letters.
    field->setText(QStringLiteral("ka"), QString());
    const QImage plain = field->textLayer()->contents();
    const double plainCaret = field->caretRect().x();
    field->setText(QStringLiteral("k"), QStringLiteral("a"));
    const QImage composing = field->textLayer()->contents();
    EXPECT_NE(plain, composing);  // the underline
    EXPECT_EQ(field->caretRect().x(), plainCaret);
    // The underline runs below the composed letter only: below the baseline, the committed part
    // has no ink.
    int underline = -1;
    // Searches upwards from the bottom row to the middle for a row inked in the composing image
    // alone. It stays -1 if there is none, which the assertion below must catch before the value
    // is used as a row.
    for (int y = composing.height() - 1; y > composing.height() / 2 && underline < 0; --y)
        if (!inkRuns(composing, y, 0, composing.width(), 100).empty() &&
            inkRuns(plain, y, 0, plain.width(), 100).empty())
            underline = y;
    ASSERT_GE(underline, 0);
    const auto runs = inkRuns(composing, underline, 0, composing.width(), 100);
    EXPECT_GT(runs.front().first, 8);
}

TEST_F(SearchFieldLayerTest, FocusShowsTheRingAndABlinkingCaret) {
    auto field = SearchFieldLayer::create();
    field->configure({0, 0, 302, 40}, 2, QStringLiteral("Search"));
    field->setFocused(true);
    EXPECT_EQ(field->borderWidth(), 1);
    EXPECT_NEAR(field->borderColor().alphaF(), 0.45, 0.01);
    EXPECT_FALSE(field->caretLayer()->isHidden());
    // With nothing typed, the caret stands wholly to the left of the text's frame.
    EXPECT_LT(field->caretRect().right(), field->textLayer()->frame().x());
    const auto blink = field->caretLayer()->animation(SearchFieldLayer::blinkKey);
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink->duration, 1.06);
    EXPECT_NEAR(blink->beginTime, MediaClock::now() + 0.5, 1e-9);
    // Solid for the first half second, then off after 0.53 s more.
    clock.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(std::get<double>(*field->caretLayer()->presentedValue("opacity")), 1.0);
    clock.advance(std::chrono::milliseconds(800));
    EXPECT_EQ(std::get<double>(*field->caretLayer()->presentedValue("opacity")), 0.0);
    field->setFocused(false);
    EXPECT_EQ(field->borderWidth(), 0);
    EXPECT_TRUE(field->caretLayer()->isHidden());
    EXPECT_FALSE(field->caretLayer()->animation(SearchFieldLayer::blinkKey));
}
