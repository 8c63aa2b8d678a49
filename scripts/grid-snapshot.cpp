// Renders the launcher's main grid of a fixture set of apps into PNG files, light and dark, at
// two screen sizes, so that anyone can look at a page without a desktop:
//
//   build/scripts/kestrane_grid_snapshot <output folder> [scale]
//
// writes grid-<width>x<height>-<light|dark>.png (and one page in editing mode, with marks, a
// search with no result, the pages in the middle of a swipe, pulled past the last page, stacked
// vertically, blurred, and in the middle of a drag: three marked icons carried with the gap open
// where they would land, and one icon resting on another that swells as the drop target) over a
// made-up desktop picture. The icons are
// drawn here too: a rounded tile with a gradient and a symbol, darker for the dark variant.
#include "Kestrane/grid/GridView.h"
#include "Kestrane/grid/GridView_p.h"
#include "KestraneCore/icons/IconStore.h"
#include "animation/Animator.h"
#include "animation/MediaClock.h"
#include "foundation/Clock.h"
#include "imaging/GaussianBlur.h"
#include "support/FixtureWallpaper.h"
#include "support/GridViewHost.h"
#include "support/InlineExecutor.h"
#include "support/ManualMainQueue.h"
#include "symbols/Symbol.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

using namespace kestrane;

namespace {

// The name is shown under the icon and is also the key by which fixtureOf finds the drawing again,
// so it must be unique in the list. Symbols may repeat.
struct Fixture {
    const char* name;
    const char* symbol;
    QColor colour;
};

// mainPages picks entries by index, so inserting or reordering entries changes which apps land on
// which page. The list is static, which keeps the pointers that fixtureOf returns valid for the
// whole run.
const std::vector<Fixture>& fixtures() {
    static const std::vector<Fixture> list = {
        {"Safari", "magnifyingglass", QColor(30, 144, 255)},
        {"Mail", "app.badge", QColor(52, 120, 246)},
        {"Calendar", "calendar.badge.plus", QColor(255, 59, 48)},
        {"Clock", "clock", QColor(40, 40, 46)},
        {"Notes", "textformat", QColor(255, 204, 0)},
        {"Files", "folder", QColor(0, 122, 255)},
        {"Settings", "gearshape", QColor(142, 142, 147)},
        {"Paint", "paintbrush", QColor(255, 149, 0)},
        {"Activity Monitor", "chart.bar", QColor(52, 199, 89)},
        {"Keychain Access", "lock", QColor(120, 120, 128)},
        {"Terminal", "macwindow", QColor(28, 28, 30)},
        {"Screen Sharing", "rectangle.inset.filled", QColor(88, 86, 214)},
        {"System Information", "info.circle", QColor(90, 200, 250)},
        {"Migration Assistant", "arrow.triangle.2.circlepath", QColor(175, 82, 222)},
        {"Shortcuts", "hand.point.up.left", QColor(255, 45, 85)},
        {"Font Book", "textformat", QColor(162, 132, 94)},
        {"Console", "exclamationmark.triangle.fill", QColor(60, 60, 67)},
        {"Photo Booth", "hand.pinch.fill", QColor(220, 40, 60)},
        {"Reminders", "checkmark.circle.fill", QColor(255, 159, 10)},
        {"Stocks", "chart.bar", QColor(20, 20, 22)},
        {"Power Manager", "power", QColor(48, 209, 88)},
        {"Transfer", "arrow.up.arrow.down", QColor(10, 132, 255)},
        {"Quick Sprint", "hare", QColor(255, 214, 10)},
        {"Slow Reader", "tortoise", QColor(100, 210, 150)},
        {"Dictionary", "textformat", QColor(160, 40, 40)},
        {"Preview", "rectangle.and.hand.point.up.left", QColor(0, 150, 200)},
        {"Disk Utility", "gearshape", QColor(110, 110, 120)},
        {"Dock Helper", "app.badge", QColor(64, 156, 255)},
        {"Archive Utility", "folder", QColor(200, 160, 90)},
    };
    return list;
}

// An app icon as a designer would draw one: a rounded tile with a gradient, a soft shadow and
// a white symbol; the dark variant darkens the tile and tints the symbol instead.
QImage drawIcon(const Fixture& fixture, int side, bool dark) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = side;
    // All measures are fractions of the side, so the icon looks alike at every size. At 256 pixels
    // the tile is about 210 wide with 23 free on the left and right; the margin below (0.10) is
    // larger than the one above (0.08), which leaves room for the shadow.
    const QRectF tile(s * 0.09, s * 0.08, s * 0.82, s * 0.82);
    QPainterPath path;
    path.addRoundedRect(tile, s * 0.19, s * 0.19);
    // Shadow.
    {
        // The shadow gets an image of its own because the blur works on a whole image; blurring
        // the icon itself would soften the tile too.
        QImage shadow(side, side, QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        QPainter sp(&shadow);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.fillPath(path.translated(0, s * 0.015), QColor(0, 0, 0, 90));
        // Painting must have ended before the blur changes the pixels underneath the painter.
        sp.end();
        GaussianBlur::apply(shadow, s * 0.015);
        p.drawImage(0, 0, shadow);
    }
    QColor top = fixture.colour.lighter(130);
    QColor bottom = fixture.colour.darker(115);
    QColor glyph = Qt::white;
    if (dark) {
        top = QColor(58, 58, 62);
        bottom = QColor(30, 30, 33);
        glyph = fixture.colour.lighter(140);
    }
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillPath(path, gradient);
    // The outline is one pixel wide up to a side of 128 and grows from there: 2 pixels at 256. It
    // is fainter on the dark tile, where white stands out more.
    p.setPen(QPen(QColor(255, 255, 255, dark ? 40 : 70), std::max(1.0, s / 128)));
    p.drawPath(path);
    // An inset of 22% on each side leaves the symbol the middle 56% of the tile, about 118 pixels
    // of a 256 pixel icon.
    const QRectF symbolRect =
        tile.adjusted(tile.width() * 0.22, tile.height() * 0.22, -tile.width() * 0.22, -tile.height() * 0.22);
    Symbol::draw(p, fixture.symbol, symbolRect, glyph, {s * 0.4, SymbolWeight::semibold});
    return image;
}

AppRecord record(const Fixture& fixture, bool available = true) {
    AppRecord r;
    const std::string name = fixture.name;
    r.identity =
        AppIdentity("org.example." + std::to_string(std::hash<std::string>{}(name)), "/Applications/" + name + ".app");
    r.displayName = name;
    r.fileName = name + ".app";
    r.isAvailable = available;
    r.modificationDate = Date(std::chrono::seconds(1700000000));
    return r;
}

// Only the last path component counts, without its extension: "/Applications/More3/Clock.app"
// gives "Clock". Copies of an app in other folders therefore get the same drawing. Null when no
// fixture has that name.
const Fixture* fixtureOf(const std::filesystem::path& path) {
    const std::string stem = path.stem().string();
    for (const auto& f : fixtures())
        if (stem == f.name) return &f;
    return nullptr;
}

// The fixture desktop picture, dimmed as the launcher's backdrop shows it.
QImage backdrop(QSize size, bool dark) {
    QImage image = test::fixtureWallpaper(size, dark, false).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // Black at alpha 90 of 255 takes away about 35% of the light, at 50 about 20%.
    p.fillRect(image.rect(), QColor(0, 0, 0, dark ? 90 : 50));
    return image;
}

// Reports the path on standard output or the failure on standard error. A failure is returned
// rather than ending the program, so the remaining pictures are still written.
bool write(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The size is in unscaled units; the scale comes in only when the picture is rendered. The default
// of 7 by 5 gives 35 cells, the number mainPages fills its first page to, so change the two
// together.
GridMetrics metricsFor(QSize size, int columns = 7, int rows = 5) {
    GridMetrics::Input input;
    input.size = {double(size.width()), double(size.height())};
    input.safeAreaTop = 25;  // a top panel
    input.columns = columns;
    input.rows = rows;
    return GridMetrics(input);
}

// Makes three pages: a full one, one with 12 apps and one with a single app. The scenes in main
// refer to items of the first page by index (apps at 0 to 7, folders at 8 and 9), so new items
// belong after those.
GridView::Pages mainPages() {
    const auto& all = fixtures();
    std::vector<AppRecord> utilities;
    for (std::size_t i = 8; i < 20; ++i) utilities.push_back(record(all[i]));
    std::vector<AppRecord> creative;
    for (std::size_t i = 14; i < 18; ++i) creative.push_back(record(all[i]));

    GridView::Pages pages(3);
    auto& first = pages[0];
    // The last argument is false for items 0, 3 and 6 and true for the others, so the page shows
    // both cases side by side.
    for (std::size_t i = 0; i < 8; ++i) first.push_back(GridView::Item::app(record(all[i]), all[i].name, i % 3 != 0));
    // The folder gets a new identifier on each call, so a scene must take it from the grid's own
    // pages and not from another call of this function.
    first.push_back(GridView::Item::folder(Uuid::random(), utilities, QStringLiteral("Utilities")));
    first.push_back(GridView::Item::folder(Uuid::random(), creative, QStringLiteral("Creativity")));
    // A long name, names in other scripts, and an app whose volume is not mounted.
    first.push_back(GridView::Item::app(record(all[12]), QStringLiteral("System Information and Diagnostics"), true));
    first.push_back(GridView::Item::app(record(all[24]), QStringLiteral("辞書"), true));
    first.push_back(GridView::Item::app(record(all[25]), QStringLiteral("معاينة الصور"), true));
    first.push_back(GridView::Item::app(record(all[26], false), QStringLiteral("Disk Utility (on Backup)"), false));
    // Adds 20 to 23, 27 and 28, six apps. With the 14 items before them that makes 20, and 15
    // copies then bring the page to 35.
    for (std::size_t i = 20; i < all.size(); ++i) {
        if (i == 24 || i == 25 || i == 26) continue;  // shown above under other names
        first.push_back(GridView::Item::app(record(all[i]), all[i].name, true));
    }
    // More copies, each its own app (another folder), to fill the page.
    for (std::size_t k = 0; first.size() < 35; ++k) {
        // The remainder wraps round to the first fixture should the list ever be shorter than the
        // number of copies needed.
        const auto& f = all[k % all.size()];
        AppRecord r = record(f);
        // The counter in the folder name keeps the paths apart: the first copy is
        // "/Applications/More0/Safari.app", next to the "/Applications/Safari.app" already on the
        // page.
        r.identity.path = "/Applications/More" + std::to_string(k) + "/" + std::string(f.name) + ".app";
        first.push_back(GridView::Item::app(r, QString::fromUtf8(f.name), true));
    }
    for (std::size_t i = 0; i < 12; ++i) {
        AppRecord r = record(all[i]);
        r.identity.path = "/Applications/Second/" + std::string(all[i].name) + ".app";
        pages[1].push_back(GridView::Item::app(r, all[i].name, true));
    }
    AppRecord last = record(all[3]);
    last.identity.path = "/Applications/Third/Clock.app";
    pages[2].push_back(GridView::Item::app(last, QStringLiteral("Clock"), true));
    return pages;
}

}  // namespace

// Renders every scene once in light and once in dark. Exits with 2 for bad arguments, 1 when the
// folder or any picture could not be written, and 0 otherwise.
int main(int argc, char** argv) {
    // Has to come before the QApplication, which chooses its platform plugin when it is
    // constructed. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output folder> [scale]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The path "." makes the output folder itself, with any missing parents; a folder that already
    // exists is fine.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const double scale = argc == 3 ? std::atof(argv[2]) : 1.0;
    // Text that is no number becomes 0 in atof and is refused here. Testing for the good range and
    // negating it also refuses NaN, for which both comparisons are false.
    if (!(scale > 0 && scale <= 4)) {
        std::fprintf(stderr, "the scale must lie in (0, 4]\n");
        return 2;
    }

    // A new cache folder for each run, removed at the end, so a changed drawing is never hidden by
    // icons kept from an earlier run. The executors and the queue are declared out here too, and
    // so outlive the stores and grids that use them.
    QTemporaryDir cache;
    auto executor = std::make_shared<test::InlineExecutor>();
    test::InlineExecutor titles;
    test::ManualMainQueue main;
    bool ok = true;
    for (const bool dark : {false, true}) {
        // Stands in for reading icons from disk, since the fixture apps do not exist. The
        // appearance is captured by value, so the function does not depend on the loop variable.
        IconRenderer::IconOfFile variantIcons = [dark](const std::filesystem::path& file,
                                                       int side) -> std::optional<QImage> {
            const Fixture* fixture = fixtureOf(file);
            static const Fixture unknown{"", "app.badge", QColor(120, 120, 130)};
            return drawIcon(fixture ? *fixture : unknown, side, dark);
        };
        // Light and dark have separate folders because the same app path has a different drawing
        // in each.
        IconStore store((cache.path() + (dark ? "/dark" : "/light")).toStdString(), 500, variantIcons, executor,
                        executor, main);
        const GridView::Services services{store, main, titles};
        const auto variant =
            GridView::iconVariant(dark ? DesktopSettings::Appearance::dark : DesktopSettings::Appearance::light);
        const char* appearance = dark ? "dark" : "light";

        // Draws one picture from a grid built afresh, so nothing a scene sets carries over to the
        // next. The scene is applied after the pages, whose item identifiers it reads, and before
        // the queue is drained and the animations updated, so that its effects are in the picture.
        auto render = [&](QSize size, const QString& name, const std::function<void(GridView&)>& configure) {
            auto* grid = new GridView(services, metricsFor(size));
            grid->setIconVariant(variant);
            GridViewHost host(grid);
            host.resize(size);
            // The backdrop is made in device pixels: 1440 by 900 at scale 2 needs 2880 by 1800.
            // The grid itself keeps its unscaled size.
            host.background()->setContents(backdrop(size * scale, dark));
            grid->setPages(mainPages());
            configure(*grid);
            main.drain();
            Animator::update();
            // The write stands first so that it runs even after an earlier failure; with ok in
            // front, the first failure would skip all later pictures.
            ok = write(host.renderImage(scale), out.filePath(name)) && ok;
        };

        for (const QSize size : {QSize(2560, 1600), QSize(1440, 900)}) {
            render(size, QStringLiteral("grid-%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(appearance),
                   [](GridView&) {});
        }
        const QSize laptop(1440, 900);
        render(laptop, QStringLiteral("grid-editing-%1.png").arg(appearance), [](GridView& grid) {
            grid.onUninstall = [](const AppRecord&) {};
            grid.setEditing(true);
            // Marks an app (Calendar, 2) and a folder (Creativity, 9), so both kinds of item are
            // seen marked. The drop target below is a third item, Notes at 4.
            std::unordered_set<ItemID> marks{grid.pages()[0][2].id(), grid.pages()[0][9].id()};
            grid.setMarked(marks);
            grid.setDropTarget(grid.pages()[0][4].id(), true);
            grid.searchField()->setFocused(true);
            grid.searchField()->setText(QStringLiteral("Sa"), QStringLiteral("f"));
        });
        // The pages in motion: fingers half way to the next page, pulled before the first page (the
        // rubber band), the pages stacked and scrolled, and blurred behind an open folder.
        const auto swipeBy = [](GridView& grid, double points) {
            GridViewTestAccess(grid).beginSwipe();
            // The sign is turned round: a positive distance leads to the next page and is sent as
            // a negative delta.
            GridViewTestAccess(grid).continueSwipe({-points, 0, true, ScrollEvent::began, ScrollEvent::none, 1.0});
        };
        // 0.4 of 1440 is a pull of 576, sent as -576.
        render(laptop, QStringLiteral("grid-mid-swipe-%1.png").arg(appearance),
               [&](GridView& grid) { swipeBy(grid, 0.4 * laptop.width()); });
        // The opposite direction from the first page, where no page lies, so the grid shows its
        // resistance.
        render(laptop, QStringLiteral("grid-rubber-band-%1.png").arg(appearance),
               [&](GridView& grid) { swipeBy(grid, -500); });
        render(laptop, QStringLiteral("grid-vertical-%1.png").arg(appearance), [](GridView& grid) {
            grid.setScrollsVertically(true);
            grid.scrollVertically(0.6 * grid.metrics().contentRect.height(), false);
            grid.setSelection(GridPosition{1, 3});
        });
        render(laptop, QStringLiteral("grid-blurred-%1.png").arg(appearance),
               [](GridView& grid) { grid.setBlurred(true, 0); });
        // A drag runs on the application's timers: let them run for a while, as the pointer rests.
        const auto rest = [](int milliseconds) {
            // Each turn handles the events that are due, for at most about 10 ms, and then looks
            // at the clock again. The wait can therefore run slightly over the time asked for.
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        };
        // A point in a cell, measured from the cell's top left corner.
        const auto cellPoint = [](GridView& grid, int index, QPointF within) {
            const Rect cell = grid.metrics().cellFrame(index);
            return QPointF(cell.minX(), cell.minY()) + within;
        };
        const auto iconCentre = [](GridView& grid, int index) {
            const Rect cell = grid.metrics().cellFrame(index);
            const Rect icon = grid.metrics().iconFrameInCell();
            // The icon's frame is relative to its cell, so both origins are added before half the
            // icon's size.
            return QPointF(cell.minX() + icon.minX() + icon.width() / 2, cell.minY() + icon.minY() + icon.height() / 2);
        };
        render(laptop, QStringLiteral("grid-drag-gap-%1.png").arg(appearance), [&](GridView& grid) {
            grid.onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
            grid.setEditing(true);
            const auto& page = grid.pages()[0];
            // The drag below starts on item 5, which is one of the marked ones, so the other two
            // are carried along with it.
            grid.setMarked({page[2].id(), page[5].id(), page[7].id()});
            const QPointF start = iconCentre(grid, 5);
            GridViewTestAccess(grid).beginDrag(page[5], GridViewTestAccess(grid).iconLayer(page[5].id()), start, start);
            // Cell 17 is the fourth in the third row (2 × 7 + 3). The point lies near the cell's
            // corner rather than on the icon's centre, which asks for a gap and not for a drop
            // onto the icon.
            const QPointF over = cellPoint(grid, 17, QPointF(30, 20));
            grid.continueDrag(over);
            rest(900);
            // Reports the same point again once the timers have run. The drag is never ended, so
            // the picture shows the icons still being carried.
            grid.continueDrag(over);
        });
        render(laptop, QStringLiteral("grid-drag-target-%1.png").arg(appearance), [&](GridView& grid) {
            grid.onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
            grid.setEditing(true);
            const auto& page = grid.pages()[0];
            const QPointF start = iconCentre(grid, 1);
            GridViewTestAccess(grid).beginDrag(page[1], GridViewTestAccess(grid).iconLayer(page[1].id()), start, start);
            // Carries Mail (1) onto the icon in cell 11, the fifth in the second row. Aiming close
            // to the icon's centre is what sets this scene apart from the gap above.
            grid.continueDrag(iconCentre(grid, 11) + QPointF(8, 6));
            rest(900);
        });
        render(laptop, QStringLiteral("grid-no-results-%1.png").arg(appearance), [](GridView& grid) {
            // The empty result is handed in directly, so the text set below has to be kept in
            // agreement with it by hand.
            grid.showResults(std::vector<GridView::Item>{});
            grid.searchField()->setFocused(true);
            grid.searchField()->setText(QStringLiteral("zzz"), QString());
        });
    }
    return ok ? 0 : 1;
}
