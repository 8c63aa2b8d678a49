#include "GridTestSupport.h"

#include "Kestrane/grid/TitleRenderer.h"

using namespace kestrane;
using namespace kestrane::test;

namespace {

class TitleRendererTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
    static std::optional<QImage> title(const QString& text, QSizeF size = {80, 17}, double scale = 2) {
        return TitleRenderer::render(text, size, 12, scale, TitleRenderer::standardInk());
    }
};

}  // namespace

TEST_F(TitleRendererTest, SizesInPixelsOfTheScale) {
    EXPECT_FALSE(title(QStringLiteral("A"), {0, 17}));
    EXPECT_FALSE(title(QStringLiteral("A"), {80, 0}));
    EXPECT_FALSE(title(QStringLiteral("A"), {-5, 17}));
    EXPECT_FALSE(title(QStringLiteral("A"), {std::nan(""), 17}));
    const auto image = title(QStringLiteral("A"), {80.2, 17});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(161, 34));
    EXPECT_EQ(image->format(), QImage::Format_ARGB32_Premultiplied);
    // An empty title is a transparent bitmap of the full size.
    const auto empty = title(QString());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), QSize(160, 34));
    EXPECT_EQ(inkColumns(*empty).first, -1);
    // The same arguments give the same pixels.
    EXPECT_EQ(*title(QStringLiteral("Mail")), *title(QStringLiteral("Mail")));
}

TEST_F(TitleRendererTest, AWideTitleEndsWithAnEllipsisWithinTheRoomLeftByTheShadow) {
    const auto image = title(QStringLiteral("Migration Assistant for Everything"));
    ASSERT_TRUE(image);
    const auto [first, last] = inkColumns(*image);
    // 80 pt less twice the blur of 3: 74 pt, that is 148 pixels from 6 to 154.
    EXPECT_GE(first, 5);
    EXPECT_LE(last, 154);
    // "Migration Assistant…": the space before the ellipsis is not drawn.
    EXPECT_GT(last - first, 120);
    EXPECT_TRUE(showsEllipsis(*image, first, last + 1));
}

TEST_F(TitleRendererTest, TheEllipsisStandsAgainstTheLastLetterKept) {
    const QString e(QChar(0x2026));
    const std::vector<std::pair<QString, QString>> cases{
        {"Very " + e, "Very" + e},
        {"Very \t " + e, "Very" + e},
        {"Very" + e, "Very" + e},
        {" " + e, " " + e},  // nothing but the space: kept, or nothing would be left
        {e, e},
        {"Very ", "Very "},  // not cut
        {QString(), QString()},
    };
    for (const auto& [cut, closed] : cases) EXPECT_EQ(TitleRenderer::closingUp(cut), closed) << cut.toStdString();
}

TEST_F(TitleRendererTest, ShortTitlesAreCentredWithAShadowBelow) {
    const auto image = title(QStringLiteral("Mail"));
    ASSERT_TRUE(image);
    const auto [first, last] = inkColumns(*image);
    EXPECT_NEAR(first, image->width() - 1 - last, 2);
    EXPECT_FALSE(showsEllipsis(*image, first, last + 1));
    // The shadow: darker, half-transparent pixels just below the text's lowest row.
    int lowest = -1;
    for (int y = 0; y < image->height(); ++y)
        for (int x = first; x <= last; ++x)
            if (image->pixelColor(x, y).alpha() > 200 && image->pixelColor(x, y).lightness() > 200) lowest = y;
    ASSERT_GT(lowest, 0);
    ASSERT_LT(lowest + 2, image->height());
    bool shadow = false;
    for (int x = first; x <= last; ++x) {
        const QColor c = image->pixelColor(x, lowest + 2);
        shadow = shadow || (c.alpha() > 20 && c.lightness() < 100);
    }
    EXPECT_TRUE(shadow);
}

TEST_F(TitleRendererTest, RightToLeftTitlesAreCutAtTheirLogicalEnd) {
    // Arabic runs from right to left: its end, and so the ellipsis, is on the left.
    const QString arabic = QStringLiteral("معاينة الصور والمستندات والملفات الكثيرة");
    const auto image = title(arabic);
    ASSERT_TRUE(image);
    const auto [first, last] = inkColumns(*image);
    ASSERT_NE(first, -1);
    EXPECT_TRUE(showsEllipsis(*image, first, last + 1, true));
    EXPECT_FALSE(showsEllipsis(*image, first, last + 1, false));
    // A short one is centred like any other.
    const auto shortTitle = title(QStringLiteral("صور"));
    const auto [sFirst, sLast] = inkColumns(*shortTitle);
    // Arabic ink sits a little off its advance.
    EXPECT_NEAR(sFirst, shortTitle->width() - 1 - sLast, 4);
}

TEST_F(TitleRendererTest, ChineseAndJapaneseTitlesDrawTheirGlyphs) {
    // Each ideograph is drawn from a font that has it: two different characters differ, and
    // both differ from a character no font has (drawn as an empty box).
    const auto one = title(QStringLiteral("辞書"));
    const auto two = title(QStringLiteral("設定"));
    const auto missing = title(QString(QChar(0xE000)) + QChar(0xE001));
    ASSERT_TRUE(one && two && missing);
    EXPECT_NE(*one, *two);
    EXPECT_NE(*one, *missing);
    const auto [first, last] = inkColumns(*one);
    EXPECT_GT(last - first, 30);  // two full-width glyphs of 12 pt at scale 2
    EXPECT_NEAR(first, one->width() - 1 - last, 2);
    // Cut like any other title.
    const auto wide = title(QStringLiteral("システム環境設定とアクセシビリティの管理"));
    const auto [wFirst, wLast] = inkColumns(*wide);
    EXPECT_LE(wLast, 154);
    EXPECT_TRUE(showsEllipsis(*wide, wFirst, wLast + 1));
}

TEST_F(TitleRendererTest, AHundredThousandCharacterNameDrawsTheTitleOfItsStart) {
    // Each start is cut by the room already; a long tail changes nothing that is drawn.
    const QString starts[] = {
        QStringLiteral("Migration Assistant for Everything and More"),
        QStringLiteral("مساعد الترحيل لكل شيء وأكثر من ذلك بكثير"),
        QStringLiteral("Cafe\u0301 Cafe\u0301 Cafe\u0301 Cafe\u0301 Cafe\u0301 Cafe\u0301"),
        QStringLiteral("Mail \U0001F4EC דואר אלקטרוני ומכתבים רבים"),
    };
    for (const QString& start : starts) {
        SCOPED_TRACE(start.toStdString());
        QString name = start;
        while (name.size() < 100000) name += start;
        const auto whole = title(name);
        ASSERT_TRUE(whole);
        EXPECT_EQ(*whole, *title(start));
    }
    // Characters that take no room are looked past: the name is still drawn from its start.
    const QString invisible = QString(20000, QChar(0x200B)) + QStringLiteral("Mail");
    const auto drawn = title(invisible);
    ASSERT_TRUE(drawn);
    EXPECT_NE(inkColumns(*drawn).first, -1);
}
