/*
 * Tests the symbol drawings through their outlines, sizes, images and icons, down to the alpha of
 * single pixels. The shape test keeps a table of points that must be inked or empty, and a helper
 * maps each point from the symbol's own units to a pixel of a freshly drawn image. Other tests
 * compare stroke weights by their total ink, check what unknown names return, and write a contact
 * sheet for a person to look at. The tests share no state of their own, except that the icon test
 * creates a Qt application if the process has none yet.
 */
#include "symbols/Symbol.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrane;

namespace {

// Whether the symbol, drawn into a square of `side` points at `scale`, covers the point given
// in design units of a 100-unit square (the symbol's own box fitted and centred inside).
double coverage(std::string_view name, double side, double scale, QPointF design,
                Symbol::Weight weight = Symbol::Weight::regular) {
    // Drawn in black, so the alpha of a pixel is the share of it the symbol covers, whatever the
    // tint would be.
    const QImage image = Symbol::image(name, {side, side}, scale, Qt::black, {side, weight});
    // The size is dereferenced unchecked, so the name must be one that exists.
    const QSizeF box = *Symbol::size(name, {100});
    // The smaller ratio makes the box fit both ways, and the offset centres what is left over. For
    // a box of 100 by 60, s is min(1, 1.67) = 1 and the offset is (0, 20), so the design point
    // (50, 48) lands at (50, 68) of the square. At side 64 and scale 2 that is pixel (64, 87) of
    // 128.
    const double s = std::min(100 / box.width(), 100 / box.height());
    const QPointF offset((100 - box.width() * s) / 2, (100 - box.height() * s) / 2);
    const QPointF inSquare = offset + design * s;
    const QPoint pixel(static_cast<int>(inSquare.x() / 100 * side * scale),
                       static_cast<int>(inSquare.y() / 100 * side * scale));
    return image.pixelColor(pixel).alphaF();
}

struct Probe {
    QPointF at;  // in the symbol's design units
    bool covered;
};

// One symbol and its points: covered ones lie on strokes or fills, the others in gaps, holes or
// corners, so a drawing that is filled in by mistake fails as well as one that lost a part.
struct Shape {
    const char* name;
    std::vector<Probe> probes;
};

}  // namespace

// The list is written out by hand, so a symbol that is renamed or dropped fails here under the
// name that was expected.
TEST(SymbolTest, EveryNameTheLauncherUsesHasADrawing) {
    for (const char* name : {"magnifyingglass",
                             "xmark",
                             "ellipsis.circle",
                             "folder",
                             "checkmark.circle.fill",
                             "chevron.down",
                             "lock",
                             "tortoise",
                             "hare",
                             "hand.pinch.fill",
                             "square.grid.3x3",
                             "square.grid.3x3.square",
                             "calendar.badge.plus",
                             "arrow.up.arrow.down",
                             "chart.bar",
                             "gearshape",
                             "hand.point.up.left",
                             "textformat",
                             "clock",
                             "rectangle.split.2x1",
                             "arrow.triangle.2.circlepath",
                             "power",
                             "rectangle.and.hand.point.up.left",
                             "rectangle.inset.filled",
                             "macwindow",
                             "paintbrush",
                             "app.badge",
                             "slider.horizontal.3",
                             "info.circle",
                             "exclamationmark.triangle.fill",
                             "checkmark"}) {
        EXPECT_TRUE(Symbol::exists(name)) << name;
        const auto outline = Symbol::outline(name);
        // An assertion that ends the test, because the outline is dereferenced just below.
        ASSERT_TRUE(outline) << name;
        // Every drawing stays inside its box.
        const QSizeF box = *Symbol::size(name);
        // Half a unit of slack on every side: a box of 100 by 60 admits outlines from -0.5 to
        // 100.5 across and from -0.5 to 60.5 down. The message gives only the right and bottom
        // edges, so when both look fine the outline sticks out at the left or top.
        EXPECT_TRUE(QRectF(QPointF(-0.5, -0.5), box + QSizeF(1, 1)).contains(outline->boundingRect()))
            << name << " reaches " << outline->boundingRect().right() << "," << outline->boundingRect().bottom();
    }
    // Ties the list above to the whole set: it has 31 names, so a newly added symbol fails here
    // until it is listed and the number raised.
    EXPECT_EQ(Symbol::names().size(), 31u);
}

TEST(SymbolTest, UnknownNamesDrawNothing) {
    EXPECT_FALSE(Symbol::exists("no.such.symbol"));
    EXPECT_FALSE(Symbol::outline("no.such.symbol"));
    EXPECT_TRUE(Symbol::image("no.such.symbol", {20, 20}, 2, Qt::white).isNull());
    // A known name with no width: an empty area gives a null image just as an unknown name does.
    EXPECT_TRUE(Symbol::image("xmark", {0, 20}, 2, Qt::white).isNull());
    EXPECT_TRUE(Symbol::icon("no.such.symbol", Qt::white).isNull());
    // The pixels are left uninitialised, which is fine because only the result of the draw call is
    // looked at.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    EXPECT_FALSE(Symbol::draw(p, "", QRectF(0, 0, 10, 10), Qt::white));
}

TEST(SymbolTest, ShapesCoverWhatTheirNamesSay) {
    // Points are in each symbol's own units, not in those of the square, so flat or narrow symbols
    // need no correction here. Moving a stroke in a drawing means checking its points again.
    const Shape shapes[] = {
        {"magnifyingglass", {{{11, 42}, true}, {{42, 42}, false}, {{80, 80}, true}, {{88, 12}, false}}},
        {"xmark", {{{40, 40}, true}, {{16, 16}, true}, {{64, 16}, true}, {{40, 12}, false}, {{12, 40}, false}}},
        {"ellipsis.circle", {{{50, 50}, true}, {{28, 50}, true}, {{50, 30}, false}, {{50, 6}, true}}},
        {"checkmark.circle.fill",
         {{{50, 12}, true}, {{85, 50}, true}, {{44, 67}, false}, {{71, 35}, false}, {{2, 2}, false}}},
        {"checkmark", {{{38, 70}, true}, {{64, 40}, true}, {{30, 20}, false}, {{80, 60}, false}}},
        {"chevron.down", {{{50, 48}, true}, {{12, 13}, true}, {{50, 22}, false}, {{50, 58}, false}}},
        {"folder", {{{6, 50}, true}, {{56, 32}, true}, {{56, 60}, false}, {{80, 10}, false}}},
        {"lock", {{{42, 98}, true}, {{42, 72}, false}, {{20, 38}, true}, {{42, 30}, false}}},
        {"square.grid.3x3",
         {{{4, 15}, true}, {{15, 15}, false}, {{50, 50}, false}, {{50, 39}, true}, {{32.5, 50}, false}}},
        {"arrow.up.arrow.down", {{{34, 50}, true}, {{76, 50}, true}, {{55, 50}, false}, {{34, 12}, true}}},
        {"chart.bar", {{{10, 80}, true}, {{20, 80}, false}, {{80, 10}, true}, {{20, 20}, false}}},
        {"clock", {{{50, 35}, true}, {{30, 50}, false}, {{50, 6}, true}}},
        {"power", {{{50, 20}, true}, {{30, 12}, false}, {{12, 54}, true}, {{50, 70}, false}}},
        {"info.circle", {{{50, 60}, true}, {{30, 60}, false}, {{50, 29}, true}}},
        {"exclamationmark.triangle.fill", {{{30, 80}, true}, {{55, 50}, false}, {{55, 79}, false}, {{10, 20}, false}}},
        {"app.badge", {{{80, 20}, true}, {{66, 34}, false}, {{8, 60}, true}, {{47, 53}, false}}},
        {"rectangle.inset.filled", {{{60, 45}, true}, {{13, 45}, false}, {{6, 45}, true}}},
        {"gearshape", {{{50, 50}, false}, {{50, 37}, true}, {{50, 6}, true}}},
        {"hand.pinch.fill", {{{60, 80}, true}, {{10, 10}, false}}},
    };
    // The same points at two sizes and two densities.
    for (const Shape& shape : shapes)
        for (double side : {16.0, 64.0})
            for (double scale : {1.0, 2.0}) {
                // Of the four combinations only side 16 at scale 1 is left out; the others give
                // 32, 64 and 128 pixels.
                if (side * scale < 30) continue;  // too few pixels to tell a thin stroke from its gap
                for (const Probe& probe : shape.probes) {
                    // Half coverage is the dividing line, so a point may fall on a softened edge
                    // pixel as long as it leans the right way; exactly 0.5 fails both ways.
                    const double c = coverage(shape.name, side, scale, probe.at);
                    if (probe.covered)
                        EXPECT_GT(c, 0.5) << shape.name << " at " << probe.at.x() << "," << probe.at.y() << ", side "
                                          << side << " × " << scale;
                    else
                        EXPECT_LT(c, 0.5) << shape.name << " at " << probe.at.x() << "," << probe.at.y() << ", side "
                                          << side << " × " << scale;
                }
            }
}

TEST(SymbolTest, WeightThickensStrokesAndTheTintColoursThem) {
    // Adds up the alpha of all pixels, which gives the inked area in whole pixels and counts
    // partly covered edges by their share.
    const auto inked = [](Symbol::Weight weight) {
        const QImage image = Symbol::image("xmark", {40, 40}, 2, QColor(255, 59, 48), {40, weight});
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).alphaF();
        return sum;
    };
    const double thin = inked(Symbol::Weight::thin), regular = inked(Symbol::Weight::regular),
                 bold = inked(Symbol::Weight::bold);
    // Wide margins, so that a weight which barely changes the stroke does not pass: if regular
    // inks 1000 pixels, thin must stay under 700 and bold exceed 1400.
    EXPECT_LT(thin, regular * 0.7);
    EXPECT_GT(bold, regular * 1.4);
    // A point in the middle of a stroke takes the tint exactly.
    const QImage image = Symbol::image("xmark", {40, 40}, 2, QColor(255, 59, 48), {40});
    // The image is 80 pixels square, so this is its centre. The comparison includes alpha, so the
    // pixel has to be fully covered.
    EXPECT_EQ(image.pixelColor(40, 40), QColor(255, 59, 48));
    // 40 points at scale 2 give 80 pixels, and the ratio stored in the image lets Qt draw it at 40
    // points again.
    EXPECT_EQ(image.devicePixelRatio(), 2);
    EXPECT_EQ(image.size(), QSize(80, 80));
    // A flat symbol keeps its proportions: the chevron fills the width, not the height.
    const QSizeF chevron = *Symbol::size("chevron.down", {20});
    EXPECT_DOUBLE_EQ(chevron.width() / chevron.height(), 100.0 / 60);
}

TEST(SymbolTest, Pictures) {
    // Every symbol, light on dark and dark on light, at 14 and 40 points, for a look.
    const auto names = Symbol::names();
    const int columns = 6;
    // Rounds up so that a last, partly filled row still gets its space: 31 names in 6 columns make
    // (31 + 5) / 6 = 6 rows.
    const int rows = static_cast<int>((names.size() + columns - 1) / columns);
    const double cell = 120;
    // Twice the columns wide, since the whole grid is drawn once on each background.
    QImage sheet(QSize(static_cast<int>(columns * cell * 2), static_cast<int>(rows * cell)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary pixels, so it is filled first; the left half stays white and
    // the right half is painted dark over it.
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(columns * cell, 0, columns * cell, rows * cell), QColor(30, 32, 40));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const double x = static_cast<double>(i % columns) * cell;
        const double y = static_cast<double>(i / columns) * cell;
        for (int half = 0; half < 2; ++half) {
            const QColor ink = half == 0 ? QColor(20, 20, 20) : QColor(240, 240, 240);
            // The second pass shifts by the full width of the grid. Symbol 7 sits at x = 120, y =
            // 120, and its light copy at x = 120 + 720 = 840.
            const double left = x + half * columns * cell;
            Symbol::draw(p, names[i], QRectF(left + 10, y + 10, 40, 40), ink, {40, Symbol::Weight::medium});
            Symbol::draw(p, names[i], QRectF(left + 70, y + 20, 14, 14), ink, {14, Symbol::Weight::medium});
        }
    }
    // Painting must be finished before the image is saved.
    p.end();
    // Saving does not create missing folders.
    std::filesystem::create_directories(KESTRANE_SYMBOLS_OUTPUT);
    // The output folder must be a string literal, as it is joined to the file name by the
    // compiler. Only the saving is checked, not how the symbols look.
    EXPECT_TRUE(sheet.save(QString::fromUtf8(KESTRANE_SYMBOLS_OUTPUT "/symbols.png")));
}

TEST(SymbolTest, IconsDrawAtEverySizeTheyAreAskedFor) {
    // Pixmaps need a QGuiApplication. Qt keeps referring to argc and argv, so they are static, and
    // the application is left alive for the rest of the process.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "symbols_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QIcon icon = Symbol::icon("chart.bar", QColor(0, 122, 255));
    for (int side : {16, 32}) {
        const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
        // Ends the test on a wrong size, since the pixels below are picked by the side asked for.
        ASSERT_EQ(image.size(), QSize(side, side));
        // The left side of the tallest bar, on the right, is drawn in the colour given.
        const QColor c = image.pixelColor(static_cast<int>(side * 0.7), side / 2);
        // Compares the colour without its alpha: rgb() always reports an opaque value. The points
        // are (11, 8) at side 16 and (22, 16) at side 32.
        EXPECT_EQ(c.rgb(), QColor(0, 122, 255).rgb()) << side;
        // The upper left, above the shorter bars, has to stay fully transparent.
        EXPECT_EQ(image.pixelColor(static_cast<int>(side * 0.2), side / 4).alpha(), 0) << side;
    }
    // Disabled, it is drawn faint.
    const QImage disabled = icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage();
    // The same point as in the loop at side 32. Its alpha must lie between 61 and 127 of 255, so a
    // disabled icon is neither invisible nor at full strength.
    EXPECT_GT(disabled.pixelColor(22, 16).alpha(), 60);
    EXPECT_LT(disabled.pixelColor(22, 16).alpha(), 128);
}
