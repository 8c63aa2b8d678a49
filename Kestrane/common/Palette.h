#pragma once

#include "desktop/DesktopSettings.h"

#include <QColor>

namespace kestrane {

// `colour` with its alpha replaced.
inline QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The launcher's named colours, so that its look is defined in one place. Each entry holds
// its light and dark value in sRGB exactly as defined; most are fixed (the same in both).
// Entries are constants: reading one twice reads the same object. Where a reader needs
// transparency it applies its own opacity at the place of use.
namespace Palette {

// sRGB components from 0 to 1.
struct Rgba {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    QColor toQColor() const { return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)); }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

struct Color {
    Rgba light;
    Rgba dark;

    constexpr bool isDynamic() const { return !(light == dark); }
    constexpr const Rgba& components(DesktopSettings::Appearance appearance) const {
        return appearance == DesktopSettings::Appearance::dark ? dark : light;
    }
    QColor resolved(DesktopSettings::Appearance appearance) const { return components(appearance).toQColor(); }
    // In the desktop's appearance now (DesktopSettings::shared(): main thread, after the
    // application object exists); a fixed colour needs neither.
    QColor current() const;
};

constexpr Color fixed(double red, double green, double blue) { return {{red, green, blue, 1}, {red, green, blue, 1}}; }
constexpr Color fixedGrey(double white) { return fixed(white, white, white); }

// Values for the system's dynamic colours. They follow the light and dark values these
// colours have on the platform the launcher's look comes from (8-bit sRGB there), with the
// default blue accent: the desktops here have no such named colours of their own.
namespace system {
constexpr double byte(int value) { return value / 255.0; }
inline constexpr Color red{{1, byte(59), byte(48), 1}, {1, byte(69), byte(58), 1}};
inline constexpr Color green{{byte(52), byte(199), byte(89), 1}, {byte(48), byte(209), byte(88), 1}};
inline constexpr Color controlAccent{{0, byte(122), 1, 1}, {byte(10), byte(132), 1, 1}};
inline constexpr Color controlBackground{{1, 1, 1, 1}, {byte(30), byte(30), byte(30), 1}};
// The one translucent system colour: a hairline that takes its tone from what lies beneath.
inline constexpr Color separator{{0, 0, 0, 0.1}, {1, 1, 1, 0.1}};
}  // namespace system

inline constexpr Color white = fixedGrey(1.0);
inline constexpr Color black = fixedGrey(0.0);

inline constexpr Color label = white;
inline constexpr Color labelShadow = black;
inline constexpr Color backdropDim = black;
inline constexpr Color pageDot = white;
inline constexpr Color pressedOverlay = black;
inline constexpr Color searchFieldRing = white;
inline constexpr Color searchText = white;
inline constexpr Color selection = white;
inline constexpr Color iconGraphiteTop = fixed(0.27, 0.27, 0.29);
inline constexpr Color iconGraphiteBottom = fixed(0.11, 0.11, 0.12);
inline constexpr Color iconDaylightTop = fixed(0.98, 0.98, 0.99);
inline constexpr Color iconDaylightBottom = fixed(0.88, 0.89, 0.92);
inline constexpr Color iconTile = white;
inline constexpr Color iconDaylightTile = fixed(0.25, 0.27, 0.86);
inline constexpr Color iconAccent = fixed(1.0, 0.7, 0.25);
inline constexpr Color iconShadow = black;
inline constexpr Color windowRim = white;
inline constexpr Color folderDim = black;
inline constexpr Color deleteBadgeFill = white;
inline constexpr Color deleteBadgeGlyph = black;
inline constexpr Color renameFieldFill = white;
inline constexpr Color renameFieldEdge = white;
inline constexpr Color countBadge = system::red;
inline constexpr Color countBadgeText = white;
inline constexpr Color hintCard = system::controlBackground;
inline constexpr Color hintCardEdge = system::separator;
inline constexpr Color hintHighlight = system::controlAccent;
inline constexpr Color hintHighlightText = white;
inline constexpr Color hintDone = system::green;

}  // namespace Palette

}  // namespace kestrane
