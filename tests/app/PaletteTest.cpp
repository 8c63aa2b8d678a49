/*
 * Checks the palette at three levels: the raw light and dark components of each colour listed
 * here, their conversion to QColor, and the choice between them when the desktop's appearance
 * changes. The first two tests name the appearance themselves or use colours that are the same in
 * both, so they set up no application. The last one drives the appearance through
 * QGuiApplication's palette, which the whole process shares, so it sets the default palette both
 * before and after its work.
 */
#include "Kestrane/common/Palette.h"

#include "support/Application.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QGuiApplication>
#include <QPalette>

#include <string>

using namespace kestrane;
using Appearance = DesktopSettings::Appearance;
using Palette::Rgba;

namespace {

constexpr Rgba white{1, 1, 1, 1};
constexpr Rgba black{0, 0, 0, 1};
constexpr Rgba rgb(double r, double g, double b) { return {r, g, b, 1}; }
// Maps a channel of 0 to 255 onto 0 to 1, so byte(59) is 59 / 255, about 0.231. The table compares
// without a tolerance, so a rounded decimal in its place would not match.
constexpr double byte(int value) { return value / 255.0; }

}  // namespace

TEST(Palette, HoldsEveryNamedColourWithItsLightAndDarkValue) {
    // Of these rows only hintCardEdge has an alpha other than 1: black at 0.1 in light, white at
    // 0.1 in dark.
    const struct {
        const char* name;
        const Palette::Color& color;
        Rgba light;
        Rgba dark;
    } cases[] = {
        {"label", Palette::label, white, white},
        {"labelShadow", Palette::labelShadow, black, black},
        {"backdropDim", Palette::backdropDim, black, black},
        {"pageDot", Palette::pageDot, white, white},
        {"pressedOverlay", Palette::pressedOverlay, black, black},
        {"searchFieldRing", Palette::searchFieldRing, white, white},
        {"searchText", Palette::searchText, white, white},
        {"selection", Palette::selection, white, white},
        {"iconGraphiteTop", Palette::iconGraphiteTop, rgb(0.27, 0.27, 0.29), rgb(0.27, 0.27, 0.29)},
        {"iconGraphiteBottom", Palette::iconGraphiteBottom, rgb(0.11, 0.11, 0.12), rgb(0.11, 0.11, 0.12)},
        {"iconDaylightTop", Palette::iconDaylightTop, rgb(0.98, 0.98, 0.99), rgb(0.98, 0.98, 0.99)},
        {"iconDaylightBottom", Palette::iconDaylightBottom, rgb(0.88, 0.89, 0.92), rgb(0.88, 0.89, 0.92)},
        {"iconTile", Palette::iconTile, white, white},
        {"iconDaylightTile", Palette::iconDaylightTile, rgb(0.25, 0.27, 0.86), rgb(0.25, 0.27, 0.86)},
        {"iconAccent", Palette::iconAccent, rgb(1.0, 0.7, 0.25), rgb(1.0, 0.7, 0.25)},
        {"iconShadow", Palette::iconShadow, black, black},
        {"windowRim", Palette::windowRim, white, white},
        {"folderDim", Palette::folderDim, black, black},
        {"deleteBadgeFill", Palette::deleteBadgeFill, white, white},
        {"deleteBadgeGlyph", Palette::deleteBadgeGlyph, black, black},
        {"renameFieldFill", Palette::renameFieldFill, white, white},
        {"renameFieldEdge", Palette::renameFieldEdge, white, white},
        {"countBadge", Palette::countBadge, rgb(1, byte(59), byte(48)), rgb(1, byte(69), byte(58))},
        {"countBadgeText", Palette::countBadgeText, white, white},
        {"hintCard", Palette::hintCard, white, rgb(byte(30), byte(30), byte(30))},
        {"hintCardEdge", Palette::hintCardEdge, Rgba{0, 0, 0, 0.1}, Rgba{1, 1, 1, 0.1}},
        {"hintHighlight", Palette::hintHighlight, rgb(0, byte(122), 1), rgb(byte(10), byte(132), 1)},
        {"hintHighlightText", Palette::hintHighlightText, white, white},
        {"hintDone", Palette::hintDone, rgb(byte(52), byte(199), byte(89)), rgb(byte(48), byte(209), byte(88))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.color.light, c.light);
        EXPECT_EQ(c.color.dark, c.dark);
        // A colour is dynamic exactly when its two values differ: countBadge is, with green at 59
        // / 255 and 69 / 255, while label is white in both and is not.
        EXPECT_EQ(c.color.isDynamic(), !(c.light == c.dark));
        EXPECT_EQ(c.color.components(Appearance::light), c.light);
        EXPECT_EQ(c.color.components(Appearance::dark), c.dark);
    }
}

TEST(Palette, ConvertsToQtColoursAtQtsPrecision) {
    const QColor tile = Palette::iconDaylightTile.resolved(Appearance::dark);
    EXPECT_EQ(tile.spec(), QColor::Rgb);
    // QColor keeps 16 bits per channel, so 0.25 becomes 16384 / 65535, about 0.250004. One step of
    // 1 / 65535 is the tolerance that allows for this.
    EXPECT_NEAR(tile.redF(), 0.25, 1.0 / 65535);
    EXPECT_NEAR(tile.greenF(), 0.27, 1.0 / 65535);
    EXPECT_NEAR(tile.blueF(), 0.86, 1.0 / 65535);
    EXPECT_EQ(tile.alphaF(), 1.0f);
    // current() takes no appearance. Both colours used here have equal light and dark values, so
    // the result does not depend on the desktop running the test.
    EXPECT_EQ(Palette::label.current(), QColor(Qt::white));
    EXPECT_EQ(Palette::backdropDim.current(), QColor(Qt::black));
    EXPECT_EQ(Palette::countBadge.resolved(Appearance::light), QColor(255, 59, 48));
    EXPECT_EQ(Palette::countBadge.resolved(Appearance::dark), QColor(255, 69, 58));
    // 0.1 of 255 is 25.5, which must come out rounded up to 26 and not cut to 25.
    EXPECT_EQ(Palette::hintCardEdge.resolved(Appearance::light).alpha(), 26);
}

TEST(Palette, DynamicColoursFollowTheDesktopsAppearance) {
    test::ensureApplication();
    QGuiApplication::setPalette(QPalette());
    // No connection of this name was ever opened, so it is a disconnected one and no portal can
    // answer. The appearance then follows from the application's palette alone.
    DesktopSettings desktop(QDBusConnection(QStringLiteral("kestrane-no-bus")), {});
    ASSERT_EQ(desktop.appearance(), Appearance::light);
    const QColor lightBadge = Palette::countBadge.resolved(desktop.appearance());
    const QColor lightLabel = Palette::label.resolved(desktop.appearance());

    QPalette dark;
    // A dark Window colour is enough to turn the appearance dark; no other role is set.
    dark.setColor(QPalette::Window, QColor(0x1E, 0x1E, 0x1E));
    QGuiApplication::setPalette(dark);
    ASSERT_EQ(desktop.appearance(), Appearance::dark);
    EXPECT_NE(Palette::countBadge.resolved(desktop.appearance()), lightBadge);
    EXPECT_EQ(Palette::countBadge.resolved(desktop.appearance()), QColor(255, 69, 58));
    EXPECT_EQ(Palette::label.resolved(desktop.appearance()), lightLabel);
    // The process's own settings see the same palette (they have no portal here, or its word).
    EXPECT_EQ(Palette::countBadge.current(), Palette::countBadge.resolved(DesktopSettings::shared().appearance()));

    // The same settings object must find its way back to light, without being built anew.
    QGuiApplication::setPalette(QPalette());
    EXPECT_EQ(Palette::countBadge.resolved(desktop.appearance()), lightBadge);
}
