#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

enum class SymbolWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// A point size and a weight, as a font would have. At point size P a symbol's box is about P
// high (wider or flatter symbols keep their own proportions), and a regular stroke is 0.09 P
// thick.
struct SymbolConfiguration {
    double pointSize = 17;
    SymbolWeight weight = SymbolWeight::regular;
    bool operator==(const SymbolConfiguration&) const = default;
};

// The system symbols that the launcher names ("magnifyingglass", "xmark", "folder", ...), drawn
// by us as vector outlines, so they look the same with or without an icon theme. Each name maps
// to one drawing in a table; a drawing scales to any point size and thickens its strokes with
// the weight, and is filled in one colour. Safe on any thread.
class Symbol {
public:
    using Weight = SymbolWeight;
    using Configuration = SymbolConfiguration;

    // Whether a drawing has that name.
    static bool exists(std::string_view name);
    // Every name with a drawing, in alphabetical order.
    static std::vector<std::string> names();

    // The symbol's outline in points, inside its box with the top-left corner at the origin;
    // filled with its own fill rule. Absent for an unknown name.
    static std::optional<QPainterPath> outline(std::string_view name, Configuration configuration = {});
    // The size of the symbol's box.
    static std::optional<QSizeF> size(std::string_view name, Configuration configuration = {});

    // Draws the symbol in one colour, fitted into the rectangle with its proportions kept and
    // centred. False (and nothing drawn) for an unknown name or an empty rectangle.
    static bool draw(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color,
                     Configuration configuration = {});
    // A transparent image of `size` points at `scale` pixels per point (its device pixel ratio)
    // with the symbol drawn into it as `draw` does. Null for an unknown name or an empty size.
    static QImage image(std::string_view name, QSizeF size, double scale, const QColor& color,
                        Configuration configuration = {});
    // An icon for menus and buttons, drawn at the sizes asked of it, in the colour given. Null
    // for an unknown name.
    static QIcon icon(std::string_view name, const QColor& color, Weight weight = Weight::regular);
};

}  // namespace kestrane
