#include "Kestrane/common/AppIconStyle.h"

#include "Kestrane/common/Palette.h"
#include "support/Application.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <string>

using namespace kestrane;

namespace {

QColor opaque(const Palette::Color& colour) { return colour.light.toQColor(); }

// `top` covered by `over` at `alpha`.
QColor blend(const QColor& over, double alpha, const QColor& under) {
    auto mix = [&](double a, double b) { return a * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(float(mix(over.redF(), under.redF())), float(mix(over.greenF(), under.greenF())),
                            float(mix(over.blueF(), under.blueF())));
}

// The base's gradient at a height of `y` units of the picture's 1024 grid.
QColor gradientAt(const AppIconStyle::Colours& colours, double y) {
    const double t = (y - 100) / 824;
    return blend(colours.gradientBottom, t, colours.gradientTop);
}

// The pixel at a point of the picture's own 1024 grid.
QColor pixelAt(const QImage& image, double x, double y) {
    const double scale = image.width() / 1024.0;
    return image.pixelColor(int(std::floor(x * scale)), int(std::floor(y * scale)));
}

// A point of the second grid, the one laid over the base square, on the picture's grid.
double onBase(double grid) { return 100 + 824 * grid / 1024; }

void expectNear(const QColor& actual, const QColor& expected, int tolerance) {
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << actual.name(QColor::HexArgb).toStdString();
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << actual.name(QColor::HexArgb).toStdString();
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << actual.name(QColor::HexArgb).toStdString();
    EXPECT_EQ(actual.alpha(), 255);
}

// Compared premultiplied, so that nearly transparent pixels do not magnify rounding.
int largestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size()) return 256;
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

}  // namespace

TEST(AppIconStyle, ThreeStylesByRawValueWithTheirTitles) {
    const auto& all = AppIconStyle::allCases();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], AppIconStyle::standard);
    EXPECT_EQ(all[1], AppIconStyle::graphite);
    EXPECT_EQ(all[2], AppIconStyle::daylight);
    EXPECT_EQ(all[0].rawValue(), "standard");
    EXPECT_EQ(all[1].id(), "graphite");
    EXPECT_EQ(all[2].rawValue(), "daylight");
    for (const auto style : all) EXPECT_EQ(AppIconStyle::fromRawValue(style.rawValue()), style);
    EXPECT_EQ(AppIconStyle::fromRawValue("Graphite"), std::nullopt);
    EXPECT_EQ(AppIconStyle::fromRawValue(""), std::nullopt);
    EXPECT_EQ(all[0].title(), "Indigo");
    EXPECT_EQ(all[1].title(), "Graphite");
    EXPECT_EQ(all[2].title(), "Daylight");
}

TEST(AppIconStyle, TheDrawnStylesTakeTheirColoursFromThePalette) {
    const auto graphite = AppIconStyle(AppIconStyle::graphite).colours();
    EXPECT_EQ(graphite.gradientTop, opaque(Palette::iconGraphiteTop));
    EXPECT_EQ(graphite.gradientBottom, opaque(Palette::iconGraphiteBottom));
    EXPECT_EQ(graphite.tile, opaque(Palette::iconTile));
    EXPECT_EQ(graphite.accent, opaque(Palette::iconAccent));
    const auto daylight = AppIconStyle(AppIconStyle::daylight).colours();
    EXPECT_EQ(daylight.gradientTop, opaque(Palette::iconDaylightTop));
    EXPECT_EQ(daylight.gradientBottom, opaque(Palette::iconDaylightBottom));
    EXPECT_EQ(daylight.tile, opaque(Palette::iconDaylightTile));
    EXPECT_EQ(daylight.accent, opaque(Palette::iconAccent));
    for (const auto& colours : {graphite, daylight}) {
        EXPECT_EQ(colours.shadow.rgb(), opaque(Palette::iconShadow).rgb());
        EXPECT_NEAR(colours.shadow.alphaF(), 0.3, 0.002);
    }
}

TEST(AppIconStyle, DrawsTheBaseTilesAndTurnedAccentAtEverySize) {
    for (const auto style : {AppIconStyle(AppIconStyle::graphite), AppIconStyle(AppIconStyle::daylight)}) {
        const auto colours = style.colours();
        for (const int side : {512, 96}) {
            SCOPED_TRACE(std::string(style.rawValue()) + " at " + std::to_string(side));
            const int tolerance = side >= 512 ? 3 : 6;
            const QImage image = style.image(side);
            ASSERT_EQ(image.size(), QSize(side, side));

            // Outside the base: nothing; its rounded corner is cut away.
            EXPECT_EQ(pixelAt(image, 10, 10).alpha(), 0);
            EXPECT_LT(pixelAt(image, 110, 110).alpha(), 128);
            // The gradient runs from the top colour down to the bottom colour.
            expectNear(pixelAt(image, 512, 112), gradientAt(colours, 112), tolerance);
            expectNear(pixelAt(image, 512, 900), gradientAt(colours, 900), tolerance);
            // Tiles: the first of the top row, and the last of the bottom row, fainter.
            const double first = onBase(186 + 90), last = onBase(658 + 90), bottom = onBase(186 + 2 * 236 + 90);
            expectNear(pixelAt(image, first, first), blend(colours.tile, 0.95, gradientAt(colours, first)), tolerance);
            expectNear(pixelAt(image, last, bottom), blend(colours.tile, 0.75, gradientAt(colours, bottom)), tolerance);
            // The middle row has its third tile; the top row's third place is left empty below
            // the accent tile.
            const double middle = onBase(186 + 236 + 90);
            expectNear(pixelAt(image, last, middle), blend(colours.tile, 0.85, gradientAt(colours, middle)), tolerance);
            const double emptyX = onBase(670), emptyY = onBase(350);
            expectNear(pixelAt(image, emptyX, emptyY), gradientAt(colours, emptyY), tolerance);
            // The accent tile over the empty place, turned clockwise: its top edge rises on the
            // left and sinks on the right (large enough to tell only at the larger size).
            expectNear(pixelAt(image, onBase(792), onBase(232)), colours.accent, tolerance);
            if (side >= 512) {
                expectNear(pixelAt(image, onBase(762), onBase(129)), colours.accent, tolerance);
                expectNear(pixelAt(image, onBase(854), onBase(140)), gradientAt(colours, onBase(140)), tolerance);
            }
            // The shadow falls below the base, more than above it.
            const QColor below = pixelAt(image, 512, 930), above = pixelAt(image, 512, 94);
            EXPECT_GT(below.alpha(), 20);
            EXPECT_GT(below.alpha(), above.alpha());
            EXPECT_LT(below.lightness(), 40);
        }
    }
}

TEST(AppIconStyle, ImagesHaveThePixelsOfTheirScale) {
    const QImage sharp = AppIconStyle(AppIconStyle::graphite).image(96, 2.0);
    EXPECT_EQ(sharp.size(), QSize(192, 192));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    // The same picture as at twice the side, but for the rounding of a few edge pixels.
    EXPECT_LE(largestDifference(sharp, AppIconStyle(AppIconStyle::graphite).image(192)), 12);
    EXPECT_TRUE(AppIconStyle(AppIconStyle::graphite).image(0).isNull());
}

TEST(AppIconStyle, IconsAreDrawnAfreshAtTheSizeAsked) {
    test::ensureApplication();
    const QIcon icon = AppIconStyle(AppIconStyle::daylight).icon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(512, 512)));
    for (const int side : {16, 200, 1000}) {
        const QImage drawn = icon.pixmap(QSize(side, side), 1.0).toImage();
        EXPECT_EQ(largestDifference(drawn, AppIconStyle(AppIconStyle::daylight).image(side)), 0) << side;
    }
}

TEST(AppIconStyle, KestranesOwnIconIsTheArtworkDrawnInIndigo) {
    test::ensureApplication();
    const auto indigo = AppIconStyle(AppIconStyle::standard).colours();
    for (const int side : AppIconStyle::usualSizes) {
        SCOPED_TRACE(side);
        const QImage built = QImage(QStringLiteral(":/kestrane/icons/hicolor/%1x%1/apps/kestrane.png").arg(side));
        ASSERT_EQ(built.size(), QSize(side, side));
        // The committed artwork is what the routine draws now.
        QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            AppIconStyle::draw(painter, side, indigo);
        }
        EXPECT_LE(largestDifference(built, drawn), 1);
    }
    const QImage standard = AppIconStyle(AppIconStyle::standard).image(512);
    ASSERT_EQ(standard.size(), QSize(512, 512));
    expectNear(pixelAt(standard, 512, 112), gradientAt(indigo, 112), 3);
    expectNear(pixelAt(standard, onBase(792), onBase(232)), indigo.accent, 3);
    EXPECT_EQ(AppIconStyle(AppIconStyle::standard).image(96).size(), QSize(96, 96));
}
