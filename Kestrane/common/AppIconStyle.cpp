/*
 * Supplies the app icon's picture as a QIcon or a QImage. The standard style takes it from the
 * icon theme or the built-in PNG files; the other two go through DrawnIconEngine, which comes back
 * to image() or draw() at the size wanted. image() prepares the pixels and the scale, colours()
 * picks the colours, and draw() paints the shadow, base, tiles and accent in that order, each over
 * the last. draw() works in the painter's coordinates, so one routine serves all sizes.
 */
#include "Kestrane/common/AppIconStyle.h"

#include "Kestrane/common/Palette.h"
#include "foundation/RawValue.h"
#include "imaging/GaussianBlur.h"

#include <QCoreApplication>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

// Indexed by the value of Case, so the order must match the enum. These strings are what gets
// stored: changing one makes fromRawValue() reject choices saved earlier.
constexpr std::array<std::string_view, 3> styleNames{"standard", "graphite", "daylight"};

// Kestrane's own icon: the drawn picture in indigo.
constexpr Palette::Rgba indigoTop{0.40, 0.38, 0.95, 1};
constexpr Palette::Rgba indigoBottom{0.18, 0.15, 0.56, 1};

// Uses only the light value of a palette colour, so the picture stays the same when the desktop
// turns dark. `alpha` replaces the colour's own alpha and does not multiply it.
QColor fixedColour(const Palette::Color& colour, double alpha = 1.0) {
    QColor value = colour.light.toQColor();
    value.setAlphaF(static_cast<float>(alpha));
    return value;
}

QPainterPath roundedRectangle(const QRectF& rectangle, double radius) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(rectangle, radius, radius);
    return path;
}

// A rectangle of a 1024 grid laid over `box`.
QRectF onGrid(const QRectF& box, double x, double y, double width, double height) {
    // Positions are relative to the box and not to the whole picture. For the base at side 1024
    // (left 100, width 824), x = 186 lands at 100 + 824 * 186 / 1024, about 249.7, and a width of
    // 180 becomes about 144.8.
    return {box.left() + box.width() * x / 1024, box.top() + box.height() * y / 1024, box.width() * width / 1024,
            box.height() * height / 1024};
}

// The shadow under the base: the base's shape moved down, blurred, in the shadow colour. Made
// at the painter's own pixel size so that it is as fine as the rest of the picture.
void drawShadow(QPainter& painter, double side, const QPainterPath& base, double unit, const QColor& colour) {
    const QTransform device = painter.deviceTransform();
    // The length of the transform's first row gives the scale even when the painter is rotated.
    // The lower bound keeps a collapsed transform from giving a scale of zero.
    const double scale = std::max(std::hypot(device.m11(), device.m12()), 1e-3);
    const int pixels = std::max(1, static_cast<int>(std::ceil(side * scale)));
    QImage shadow(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        // This painter lives only inside the block: it must be finished with the image before the
        // blur works on the pixels.
        QPainter shape(&shadow);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.scale(scale, scale);
        shape.translate(0, 10 * unit);
        shape.fillPath(base, colour);
    }
    // The blur given for such shadows is about two standard deviations.
    GaussianBlur::apply(shadow, 12 * unit * scale);
    painter.drawImage(QRectF(0, 0, side, side), shadow);
}

// Draws a picture afresh at every size it is asked for.
class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(AppIconStyle style) : style_(style) {}

    // Draws the largest square that fits, centred: a 40 by 24 rectangle gives side 24, moved 8 to
    // the right. Mode and state are ignored, so a disabled icon looks like an enabled one.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int side = std::min(rect.width(), rect.height());
        if (side <= 0) return;
        painter->save();
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        AppIconStyle::draw(*painter, side, style_.colours());
        painter->restore();
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::max(0, std::min(size.width(), size.height()));
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty()) return {};
        return QPixmap::fromImage(style_.image(actual.width()));
    }

    // `size` is already in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : AppIconStyle::usualSizes) sizes.append(QSize(side, side));
        return sizes;
    }

    QString key() const override { return QStringLiteral("KestraneDrawnAppIcon"); }
    QIconEngine* clone() const override { return new DrawnIconEngine(style_); }

private:
    AppIconStyle style_;
};

QIcon builtInIcon() {
    QIcon icon;
    for (const int side : AppIconStyle::usualSizes) {
        // Each entry of usualSizes needs a PNG of that size among the program's resources.
        icon.addFile(QStringLiteral(":/kestrane/icons/hicolor/%1x%1/apps/kestrane.png").arg(side), QSize(side, side));
    }
    return icon;
}

}  // namespace

std::string_view AppIconStyle::rawValue() const { return styleNames[value_]; }

std::optional<AppIconStyle> AppIconStyle::fromRawValue(std::string_view raw) {
    return caseWithRawValue(allCases(), raw);
}

const std::array<AppIconStyle, 3>& AppIconStyle::allCases() {
    static constexpr std::array<AppIconStyle, 3> cases{standard, graphite, daylight};
    return cases;
}

// The titles are translated and the standard one reads "Indigo", so a title cannot stand in for
// the raw value when a choice is stored.
QString AppIconStyle::title() const {
    switch (value_) {
    case graphite:
        //: App icon style.
        return QCoreApplication::translate("AppIconStyle", "Graphite");
    case daylight:
        //: App icon style.
        return QCoreApplication::translate("AppIconStyle", "Daylight");
    case standard:
    default:
        //: App icon style.
        return QCoreApplication::translate("AppIconStyle", "Indigo");
    }
}

QIcon AppIconStyle::icon() const {
    if (value_ == standard) return QIcon::fromTheme(QString::fromLatin1(iconName), builtInIcon());
    // The QIcon takes ownership of the engine, which keeps its own copy of the style.
    return QIcon(new DrawnIconEngine(*this));
}

QImage AppIconStyle::image(double side, double devicePixelRatio) const {
    // Written as negations so that NaN is refused along with zero and negative values.
    if (!(side > 0) || !(devicePixelRatio > 0)) return {};
    const int pixels = std::max(1, static_cast<int>(std::lround(side * devicePixelRatio)));
    if (value_ == standard) {
        QImage image = icon().pixmap(QSize(pixels, pixels), 1.0).toImage();
        // An icon may answer with a smaller picture than was asked for: a request for 600 pixels
        // met by the built-in 512 one is enlarged here, so the result has the promised size.
        if (image.size() != QSize(pixels, pixels)) {
            image = image.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // Taken from the rounded pixel count, not from devicePixelRatio, so the picture fills the
        // image exactly. Side 15.5 at ratio 1.5 gives 23 pixels and a scale of 23 / 15.5, about
        // 1.48.
        const double scale = pixels / side;
        painter.scale(scale, scale);
        draw(painter, side, colours());
    }
    // Set only after painting: a painter opened on an image that already has a ratio would apply
    // it on top of the scale above.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

AppIconStyle::Colours AppIconStyle::colours() const {
    const QColor shadow = fixedColour(Palette::iconShadow, 0.3);
    switch (value_) {
    case standard:
        return {indigoTop.toQColor(), indigoBottom.toQColor(), fixedColour(Palette::iconTile),
                fixedColour(Palette::iconAccent), shadow};
    case daylight:
        return {fixedColour(Palette::iconDaylightTop), fixedColour(Palette::iconDaylightBottom),
                fixedColour(Palette::iconDaylightTile), fixedColour(Palette::iconAccent), shadow};
    case graphite:
    default:
        return {fixedColour(Palette::iconGraphiteTop), fixedColour(Palette::iconGraphiteBottom),
                fixedColour(Palette::iconTile), fixedColour(Palette::iconAccent), shadow};
    }
}

void AppIconStyle::draw(QPainter& painter, double side, const Colours& colours) {
    if (!(side > 0)) return;
    const double unit = side / 1024;  // the picture is laid out on a grid of 1024 units
    // The margin of 100 units on each side leaves room for the blurred shadow. At side 512 the
    // base runs from 50 to 462.
    const QRectF base(100 * unit, 100 * unit, 824 * unit, 824 * unit);
    const QPainterPath outline = roundedRectangle(base, 185 * unit);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    drawShadow(painter, side, outline, unit, colours.shadow);
    painter.fillPath(outline, colours.gradientBottom);

    painter.save();
    // Intersecting keeps a clip the caller has set; replacing it would let the gradient paint
    // outside the caller's area.
    painter.setClipPath(outline, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    QLinearGradient gradient(0, base.top(), 0, base.bottom());
    gradient.setColorAt(0, colours.gradientTop);
    gradient.setColorAt(1, colours.gradientBottom);
    painter.fillRect(base, gradient);

    // Eight tiles in three rows; the third place of the first row is left to the accent tile.
    const double radius = base.width() * 46 / 1024;
    for (int row = 0; row < 3; ++row) {
        QColor tile = colours.tile;
        // The rows fade downward: 0.95, 0.85 and 0.75 of the tile colour's own alpha.
        tile.setAlphaF(static_cast<float>(colours.tile.alphaF() * (0.95 - 0.1 * row)));
        // Rows and columns share the places 186, 422 and 658. A tile is 180 wide, so gaps are 56
        // and the last tile ends at 838, leaving the same 186 at the far edge.
        const double y = 186 + 236 * row;
        for (const double x : {186.0, 422.0, 658.0}) {
            if (row == 0 && x == 658.0) continue;
            painter.fillPath(roundedRectangle(onGrid(base, x, y, 180, 180), radius), tile);
        }
    }

    // The accent tile is 1.08 times a normal one (180 * 1.08 = 194.4), as is its corner radius.
    // Its centre is (792, 232), which is 44 right of and 44 above the centre of the place left
    // empty.
    const QRectF accent = onGrid(base, 694.8, 134.8, 194.4, 194.4);
    painter.save();
    // Moving the origin to the tile's centre first makes it turn about itself; otherwise it would
    // swing around the picture's corner.
    painter.translate(accent.center());
    painter.rotate(14);
    painter.fillPath(
        roundedRectangle(QRectF(-accent.width() / 2, -accent.height() / 2, accent.width(), accent.height()),
                         1.08 * radius),
        colours.accent);
    painter.restore();

    painter.restore();  // the clip to the base ends
    painter.restore();
}

}  // namespace kestrane
