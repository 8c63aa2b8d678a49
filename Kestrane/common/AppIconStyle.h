#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class QPainter;

namespace kestrane {

// The user's choice of picture for the app's icon (the window's and the tray's): Kestrane's
// own icon, or one of two pictures drawn at run time from rounded rectangles, sharp at any
// size. Stored by its raw value, which is also its id.
class AppIconStyle {
public:
    enum Case : std::uint8_t { standard, graphite, daylight };

    // The first case; so that values can live in Qt's variants and properties.
    constexpr AppIconStyle() : value_(standard) {}
    constexpr AppIconStyle(Case value) : value_(value) {}

    constexpr Case value() const { return value_; }
    std::string_view rawValue() const;
    std::string_view id() const { return rawValue(); }
    // Exactly one of the raw values, letter case included; anything else gives nothing.
    static std::optional<AppIconStyle> fromRawValue(std::string_view raw);
    static const std::array<AppIconStyle, 3>& allCases();

    // The localized title the settings show: "Indigo", "Graphite", "Daylight".
    QString title() const;

    // The picture as an icon: Kestrane's own for `standard` (the theme's "kestrane", else the
    // copy built into the program), drawn afresh at each size asked for the others.
    QIcon icon() const;
    // The picture in a square of `side` points, at `devicePixelRatio` pixels a point.
    QImage image(double side, double devicePixelRatio = 1.0) const;

    // The colours a picture is drawn in.
    struct Colours {
        QColor gradientTop;
        QColor gradientBottom;  // also the base under the shadow
        QColor tile;
        QColor accent;
        QColor shadow;  // with its alpha
    };
    // `daylight` has the daylight colours, `graphite` the graphite ones; `standard` has the
    // Indigo colours that Kestrane's own icon was drawn in.
    Colours colours() const;
    // Draws the picture into the square (0, 0, side, side) of the painter's coordinates
    // (y growing downward). The artwork of Kestrane's own icon is made by the same routine.
    static void draw(QPainter& painter, double side, const Colours& colours);

    // Kestrane's own icon in the icon theme, and the sizes it is made in (which the drawn
    // pictures also offer to window managers and trays that ask).
    static constexpr const char* iconName = "kestrane";
    static constexpr std::array<int, 8> usualSizes{16, 24, 32, 48, 64, 128, 256, 512};

    friend constexpr bool operator==(AppIconStyle a, AppIconStyle b) { return a.value_ == b.value_; }
    friend constexpr bool operator==(AppIconStyle a, Case b) { return a.value_ == b; }

private:
    Case value_;
};

}  // namespace kestrane
