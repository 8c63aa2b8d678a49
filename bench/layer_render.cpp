// One frame of the launcher's grid drawn by our layer renderer into a 2560 × 1600 pixel image
// (1280 × 800 points at 2 pixels per point). At 120 Hz a frame has 8.3 ms; the goal is half of it.
//
// BM_Page*: a full page of 35 icons with titles over a blurred desktop picture, at rest, with
// animations in flight and while a new picture fades in.
// BM_Grid*: the main grid as the launcher shows it: 35 icons of which five are folders on
// glass tiles, the search field on glass, the page dots, and the pages on either side (off
// screen); at rest, with every icon jiggling (and the tiles wobbling with them), and while the
// whole grid fades as one group. BM_FolderOverlay: an open folder (dim, glass panel, a small
// grid) over the blurred main grid.
//
// Each runs on one thread (/1) and in bands on every processor (/0). With the environment
// variable KESTRANE_BENCH_FRAMES set to a folder, each writes its first frame there as a PNG.
#include "KestraneCore/geometry/GridMetrics.h"
#include "animation/Animation.h"
#include "animation/Animator.h"
#include "animation/GlassLayer.h"
#include "animation/Layer.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"
#include "support/Application.h"
#include "symbols/Symbol.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace kestrane;

namespace {

// Pixels per point. The scenes below are laid out in a fixed 1280 × 800 points, so this and
// `pixels` have to change together: 1280 × 2 = 2560 and 800 × 2 = 1600.
constexpr double scale = 2;
constexpr QSize pixels(2560, 1600);

// Painted at the full pixel size of the target. The constructor leaves the image's memory unset,
// which does no harm here because the opaque base gradient covers every pixel before the blobs are
// blended over it.
QImage wallpaper() {
    // Soft colour fields, like a desktop picture blurred beforehand.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient base(0, 0, pixels.width(), pixels.height());
    base.setColorAt(0, QColor(30, 60, 110));
    base.setColorAt(1, QColor(120, 40, 90));
    p.fillRect(image.rect(), base);
    // Six blobs spread from left to right in three heights: the first is centred at (400, 300),
    // the last at (400 + 5 × 380, 300 + 2 × 450) = (2300, 1200). Hues run from 0 to 250, and each
    // blob fades to nothing 500 pixels from its centre.
    for (int i = 0; i < 6; ++i) {
        QRadialGradient blob(QPointF(400 + i * 380, 300 + (i % 3) * 450), 500);
        blob.setColorAt(0, QColor::fromHsv(i * 50, 160, 230, 160));
        blob.setColorAt(1, Qt::transparent);
        p.fillRect(image.rect(), blob);
    }
    return image;
}

// Draws a stand-alone app picture; `side` is in pixels, not points. The index picks the hue in
// steps of 37 degrees, so neighbours differ clearly: index 204 gives 7548 % 360 = 348 at the top
// and 388 % 360 = 28 at the bottom.
QImage icon(int index, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new image holds unset memory, and the rounded rectangle does not reach the corners, so
    // they have to be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, side);
    g.setColorAt(0, QColor::fromHsv((index * 37) % 360, 150, 250));
    g.setColorAt(1, QColor::fromHsv((index * 37 + 40) % 360, 200, 200));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, side, side), side * 0.22, side * 0.22);
    return image;
}

// Takes its size in points, unlike `icon`, and returns a picture `scale` times as large in each
// direction. Drawing text needs the application object, so the callers create it before they build
// a scene.
QImage title(int index, QSizeF size) {
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // From here on the painter works in points: the 13 pixel font below comes out at 26 pixels of
    // the image, and the text rectangle can use `size` as it was given.
    p.scale(scale, scale);
    QFont font;
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignHCenter | Qt::AlignTop, QString("App %1").arg(index));
    return image;
}

// The plain page: root holds the backdrop, a dim and `content`; `content` holds `scroll` with the
// icons, and beside it the dots and the search field. Moving the bounds of `scroll` therefore
// shifts the icons only, while a filter on `content` takes in the dots and the field but leaves
// the backdrop sharp.
struct Scene {
    std::shared_ptr<Layer> root = Layer::create();
    std::shared_ptr<Layer> content = Layer::create();
    std::shared_ptr<Layer> scroll = Layer::create();
    std::vector<std::shared_ptr<Layer>> icons;
    std::vector<std::shared_ptr<Layer>> images;
    std::shared_ptr<Layer> backdrop = Layer::create();

    Scene() {
        // Actions are off while the tree is built, so that setting the properties starts no
        // animations of its own and the scene at rest is really at rest.
        Transaction::Scope t;
        Transaction::setDisableActions(true);
        GridMetrics::Input input;
        input.size = {1280, 800};
        input.safeAreaTop = 25;
        input.columns = 7;
        input.rows = 5;
        input.iconScale = 1;
        const GridMetrics m(input);

        root->setAnchorPoint({0, 0});
        root->setBounds({0, 0, 1280, 800});

        backdrop->setFrame({0, 0, 1280, 800});
        backdrop->setContents(wallpaper());
        backdrop->setContentsGravity(Layer::ContentsGravity::resizeAspectFill);
        backdrop->setMasksToBounds(true);
        root->addSublayer(backdrop);
        auto dim = Layer::create();
        dim->setFrame({0, 0, 1280, 800});
        dim->setBackgroundColor(QColor(0, 0, 0, 38));
        root->addSublayer(dim);

        content->setFrame({0, 0, 1280, 800});
        root->addSublayer(content);
        scroll->setFrame({0, 0, 1280, 800});
        content->addSublayer(scroll);
        auto page = Layer::create();
        page->setFrame({0, 0, 1280, 800});
        scroll->addSublayer(page);

        const auto iconFrame = m.iconFrameInCell();
        const auto labelFrame = m.labelFrameInCell();
        // Rounded to whole pixels at the target's scale, so the pictures need next to no
        // resampling when drawn: an icon of 80 points would get a picture 160 pixels wide.
        const int iconPixels = static_cast<int>(std::lround(m.iconSize * scale));
        for (int i = 0; i < m.capacity(); ++i) {
            const auto cell = m.cellFrame(i);
            auto cellLayer = Layer::create();
            cellLayer->setFrame({cell.minX(), cell.minY(), cell.width(), cell.height()});
            auto image = Layer::create();
            image->setFrame({iconFrame.minX(), iconFrame.minY(), iconFrame.width(), iconFrame.height()});
            image->setContents(icon(i, iconPixels));
            image->setContentsGravity(Layer::ContentsGravity::resizeAspect);
            image->setContentsScale(scale);
            cellLayer->addSublayer(image);
            auto label = Layer::create();
            label->setFrame({labelFrame.minX(), labelFrame.minY(), labelFrame.width(), labelFrame.height()});
            label->setContents(title(i, {labelFrame.width(), labelFrame.height()}));
            label->setContentsGravity(Layer::ContentsGravity::resizeAspect);
            label->setContentsScale(scale);
            cellLayer->addSublayer(label);
            page->addSublayer(cellLayer);
            // `icons` keeps the whole cells, picture and title together, and `images` just the
            // pictures, both in cell order. `animate` turns the first and swells one of the
            // second.
            icons.push_back(cellLayer);
            images.push_back(image);
        }
        // Page dots and the search field, as plain rounded layers.
        for (int i = 0; i < 3; ++i) {
            auto dot = Layer::create();
            const auto c = m.pageDotCenter(i, 3);
            // An 8 point square centred on the dot's position; the corner radius of 4, half its
            // side, makes it a circle.
            dot->setFrame({c.x - 4, c.y - 4, 8, 8});
            dot->setCornerRadius(4);
            dot->setBackgroundColor(QColor(255, 255, 255, i == 0 ? 255 : 90));
            content->addSublayer(dot);
        }
        auto field = Layer::create();
        const auto f = m.searchFieldFrame;
        field->setFrame({f.minX(), f.minY(), f.width(), f.height()});
        field->setCornerRadius(f.height() / 2);
        field->setBackgroundColor(QColor(255, 255, 255, 40));
        field->setBorderWidth(1);
        field->setBorderColor(QColor(255, 255, 255, 110));
        content->addSublayer(field);
    }

    // Editing mode with a page turn and a drop target: every icon jiggles, the page springs
    // back into place and one icon swells.
    void animate() {
        // In radians, 1.6 degrees to either side.
        const double a = 0.027925268031909273;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            KeyframeAnimation jiggle("transform.rotation.z");
            jiggle.values = {-a, a, -a};
            jiggle.keyTimes = {0, 0.5, 1};
            // Period and phase vary with the index so the icons do not move in step. Icon 12 takes
            // 0.25 + 0.01 × 2 = 0.27 s and began 0.03 × 5 = 0.15 s ago. As 5 and 7 share no
            // factor, the pair repeats only after 35 icons.
            jiggle.duration = 0.25 + 0.01 * static_cast<double>(i % 5);
            jiggle.repeatCount = Animation::repeatForever;
            jiggle.additive = true;
            // A begin time in the past puts each icon at its own point of the cycle from the first
            // frame on, instead of having it wait for its turn.
            jiggle.beginTime = MediaClock::now() - 0.03 * static_cast<double>(i % 7);
            icons[i]->addAnimation(jiggle, "kestrane.icon.jiggle");
        }
        // Animates the bounds' origin, not the position: the layer stays where it is and its
        // children slide, starting 300 points off and springing back to 0.
        SpringAnimation page("bounds.origin.x");
        page.fromValue = 300.0;
        page.toValue = 0.0;
        page.stiffness = 260;
        page.damping = 30;
        page.duration = 1e6;  // stays in flight for the whole run
        page.repeatCount = 1;
        scroll->addAnimation(page, "kestrane.grid.page");
        SpringAnimation swell("transform.scale");
        swell.fromValue = 1.0;
        swell.toValue = 1.18;
        swell.stiffness = 300;
        swell.damping = 18;
        swell.duration = 1e6;
        // The swell is on the picture while the jiggle is on the cell around it, so the two
        // transforms combine and the title keeps its size. The page must have at least four cells.
        images[3]->addAnimation(swell, "kestrane.icon.target");
    }

    // The grid blurred behind an open folder, its radius animating.
    void blurContent() {
        // The filter comes first because the animation's key path finds it by its name, `blur`.
        // The changing radius, between 6 and 7, means the blur is asked for at a new strength as
        // the frames go by.
        content->setFilters({{"blur", 7}});
        KeyframeAnimation blur("filters.blur.inputRadius");
        blur.values = {6.0, 7.0, 6.0};
        blur.duration = 1;
        blur.repeatCount = Animation::repeatForever;
        content->addAnimation(blur, "kestrane.grid.blur");
    }

    // A new desktop picture fading in behind the page.
    void fadeWallpaper() {
        // The transition is added while the old picture is still the layer's contents, and the new
        // one is set after it. The new picture is the same one mirrored left to right, so the two
        // differ but are equally large and equally costly to draw.
        FadeTransition fade;
        fade.duration = 1e6;  // stays in flight for the whole run
        backdrop->addAnimation(fade, "kestrane.wallpaper");
        QImage next = wallpaper().mirrored(true, false);
        backdrop->setContents(std::move(next));
    }
};

void ensureApplication() { test::ensureApplication<QGuiApplication>(); }

// The argument is the number of bands painted at once (0: one per processor, up to 8).
void runFrames(benchmark::State& state, const Layer& root, ManualClock& clock, const char* picture = nullptr) {
    // The renderer and the target are made once, outside the timed loop, and serve all frames of
    // the run, so the time of a frame does not include allocating the image.
    LayerRenderer renderer;
    renderer.setMaximumBands(static_cast<int>(state.range(0)));
    QImage target(pixels, QImage::Format_ARGB32_Premultiplied);
    bool first = true;
    for (auto _ : state) {
        // The clock moves by one 120 Hz frame however long the drawing took, so the animations
        // pass through the same states on a slow machine as on a fast one. The order matters:
        // advance, let the animator catch up, then render at that same time.
        clock.advance(std::chrono::microseconds(8333));
        Animator::update();
        renderer.renderInto(target, root, scale, MediaClock::now());
        // Keeps the compiler from treating the pixels as unused. `constBits` is used because
        // `bits` could make the image detach and copy itself.
        benchmark::DoNotOptimize(target.constBits());
        // Needs a picture name, which the BM_Page* scenes do not pass, and the run with argument
        // 0. The benchmark library may call the function several times while it looks for an
        // iteration count; each call writes the same file again.
        if (first && picture && state.range(0) == 0 && !qEnvironmentVariableIsEmpty("KESTRANE_BENCH_FRAMES")) {
            const QString folder = qEnvironmentVariable("KESTRANE_BENCH_FRAMES");
            QDir().mkpath(folder);
            target.save(folder + "/" + picture + ".png");
        }
        first = false;
    }
    // Read once after the last frame. The counters carry no averaging flag, so they are reported
    // as the renderer gives them, not divided by the number of iterations.
    const auto& s = renderer.statistics();
    state.counters["layers"] = s.layers;
    state.counters["skipped"] = s.skipped;
    state.counters["groups"] = s.groups;
    state.counters["glassCopies"] = s.glassCopies;
    state.counters["blurs"] = s.blurs;
}

void runFrames(benchmark::State& state, Scene& scene, ManualClock& clock) { runFrames(state, *scene.root, clock); }

// One page of icons, set up by `prepare`, rendered frame after frame.
template <class Prepare>
void runScene(benchmark::State& state, Prepare prepare) {
    // The order is needed: the application before any text is drawn, and the manual clock in place
    // before `prepare`, because the animations take their begin times from `MediaClock::now()`. On
    // return the scene goes first, while its clock still exists.
    ensureApplication();
    ManualClock clock;
    ScopedMediaClock scoped(clock);
    Scene scene;
    prepare(scene);
    runFrames(state, scene, clock);
}

void BM_PageAtRest(benchmark::State& state) {
    runScene(state, [](Scene&) {});
}

void BM_PageAnimating(benchmark::State& state) {
    runScene(state, [](Scene& scene) { scene.animate(); });
}

void BM_PageAnimatingBlurred(benchmark::State& state) {
    runScene(state, [](Scene& scene) {
        scene.animate();
        scene.blurContent();
    });
}

void BM_PageWallpaperFade(benchmark::State& state) {
    runScene(state, [](Scene& scene) { scene.fadeWallpaper(); });
}

// The launcher's main grid

constexpr double jiggleAngle = 0.027925268031909273;

// An icon of the main grid: picture and title, or a folder's nine previews.
struct Cell {
    // Copies of a cell share these layers. In a folder's cell `image` has no contents of its own
    // but nine small sublayers, and its glass tile is kept apart in `Launcher::tiles`.
    std::shared_ptr<Layer> layer = Layer::create();
    std::shared_ptr<Layer> image = Layer::create();
    std::shared_ptr<Layer> title = Layer::create();
    bool folder = false;
};

// The layers of the launcher as the grid and the launcher window build them: the backdrop,
// the glass tile stage, the grid's content (viewport, scroll, pages, dots), the search stage.
struct Launcher {
    GridMetrics metrics;
    std::shared_ptr<Layer> root = Layer::create();
    std::shared_ptr<Layer> backdrop = Layer::create();
    std::shared_ptr<Layer> tileRoot = Layer::create();
    std::shared_ptr<Layer> tileScroll = Layer::create();
    std::shared_ptr<Layer> content = Layer::create();
    std::shared_ptr<Layer> scroll = Layer::create();
    std::shared_ptr<Layer> searchRoot = Layer::create();
    std::shared_ptr<GlassLayer> searchGlass = GlassLayer::create();
    std::shared_ptr<Layer> selection = Layer::create();
    std::vector<Cell> cells;  // of the current page
    std::vector<std::shared_ptr<GlassLayer>> tiles;

    // Static because the constructor calls it in its initialiser list, before the layers exist.
    // The values match those of `Scene`, so both kinds of page have the same 7 × 5 layout.
    static GridMetrics makeMetrics() {
        GridMetrics::Input input;
        input.size = {1280, 800};
        input.safeAreaTop = 25;
        input.columns = 7;
        input.rows = 5;
        input.iconScale = 1;
        return GridMetrics(input);
    }

    // Adds a new layer on top of the parent's present children. The parent keeps it alive, so
    // callers may drop the returned pointer once they have set it up.
    static std::shared_ptr<Layer> frameLayer(const std::shared_ptr<Layer>& parent, QRectF frame) {
        auto layer = Layer::create();
        layer->setFrame(frame);
        parent->addSublayer(layer);
        return layer;
    }

    // The order of adding is the order from back to front: backdrop, dim, tiles, content, search.
    // Tiles, content and search field have separate roots, so each can be blurred or faded by
    // itself.
    Launcher() : metrics(makeMetrics()) {
        Transaction::Scope t;
        Transaction::setDisableActions(true);
        const QRectF all(0, 0, 1280, 800);
        root->setAnchorPoint({0, 0});
        root->setBounds(all);

        backdrop->setFrame(all);
        backdrop->setContents(wallpaper());
        backdrop->setContentsGravity(Layer::ContentsGravity::resizeAspectFill);
        backdrop->setMasksToBounds(true);
        root->addSublayer(backdrop);
        frameLayer(root, all)->setBackgroundColor(QColor(0, 0, 0, 38));

        // The glass tiles lie behind the icons and scroll with the pages.
        tileRoot->setFrame(all);
        root->addSublayer(tileRoot);
        tileScroll->setFrame(all);
        // The same origin as `scroll` gets below. Tiles and icons lie in separate trees, and only
        // equal origins keep each tile behind its folder.
        tileScroll->setBounds({1280, 0, 1280, 800});
        tileRoot->addSublayer(tileScroll);

        content->setFrame(all);
        root->addSublayer(content);
        // The scrolling part gets a layer of its own inside `content`; the page dots are added
        // beside it and so stay put when the pages move.
        auto viewport = frameLayer(content, all);
        scroll->setFrame(all);
        scroll->setBounds({1280, 0, 1280, 800});  // on the second of three pages
        viewport->addSublayer(scroll);
        selection->setBackgroundColor(QColor(255, 255, 255, 51));
        selection->setCornerRadius(14);
        selection->setHidden(true);
        // Added before the pages, so it lies beneath their icons. It stays hidden until `fade`
        // places it.
        scroll->addSublayer(selection);

        const auto iconFrame = metrics.iconFrameInCell();
        const auto labelFrame = metrics.labelFrameInCell();
        const int iconPixels = static_cast<int>(std::lround(metrics.iconSize * scale));
        const QImage preview = icon(3, iconPixels / 3);
        for (int page = 0; page < 3; ++page) {
            // The pages stand side by side, 1280 points apart. With the scroll origin at 1280,
            // page 1 fills the screen and pages 0 and 2 lie just outside it.
            auto pageLayer = frameLayer(scroll, {page * 1280.0, 0, 1280, 800});
            for (int i = 0; i < metrics.capacity(); ++i) {
                Cell cell;
                const auto c = metrics.cellFrame(i);
                cell.layer->setFrame({c.minX(), c.minY(), c.width(), c.height()});
                cell.image->setFrame({iconFrame.minX(), iconFrame.minY(), iconFrame.width(), iconFrame.height()});
                cell.image->setContentsGravity(Layer::ContentsGravity::resizeAspect);
                // True where the column is one more than the row, on the middle page only: cells
                // 1, 9, 17, 25 and 33. Cell 17, for example, is in row 2 and column 17 % 7 = 3.
                cell.folder = page == 1 && i % 7 == 1 + i / 7 % 7 && i / 7 < 5;  // five on a diagonal
                if (cell.folder) {
                    // Margins of a tenth and gaps of a twentieth of the width leave 0.7 w for
                    // three previews. For a width of 80: margin 8, gap 4, side (80 − 16 − 8) / 3 ≈
                    // 18.67.
                    const double w = iconFrame.width(), m = 0.1 * w, g = 0.05 * w, side = (w - 2 * m - 2 * g) / 3;
                    cell.image->setCornerRadius(std::round(0.22 * w));
                    for (int k = 0; k < 9; ++k) {
                        // `k % 3` is the column and `k / 3` the row, so preview 5 sits at the
                        // right of the middle row. At a width of 80 that is x = 2 × 22.67 + 8 ≈
                        // 53.3 and y = 22.67 + 8 ≈ 30.7.
                        auto p =
                            frameLayer(cell.image, {(k % 3) * (side + g) + m, (k / 3) * (side + g) + m, side, side});
                        p->setContents(icon(i * 9 + k, static_cast<int>(side * scale)));
                        p->setContentsGravity(Layer::ContentsGravity::resizeAspect);
                    }
                    auto tile = GlassLayer::create();
                    // The tile is no child of the cell, so the offsets of page, cell and icon are
                    // added up by hand. Whoever moves a cell or its icon has to move the tile as
                    // well; the corner radius likewise repeats the formula used for the image.
                    tile->setFrame(QRectF(page * 1280.0 + c.minX() + iconFrame.minX(), c.minY() + iconFrame.minY(),
                                          iconFrame.width(), iconFrame.height()));
                    tile->setCornerRadius(std::round(0.22 * iconFrame.width()));
                    tileScroll->addSublayer(tile);
                    tiles.push_back(tile);
                } else {
                    // Pages are 100 apart, more than a page's capacity, so no two app icons share
                    // an index: cell 4 of page 2 gets 204.
                    cell.image->setContents(icon(page * 100 + i, iconPixels));
                }
                (void)preview;
                cell.layer->addSublayer(cell.image);
                cell.title->setFrame({labelFrame.minX(), labelFrame.minY(), labelFrame.width(), labelFrame.height()});
                cell.title->setContents(title(i, {labelFrame.width(), labelFrame.height()}));
                cell.title->setContentsGravity(Layer::ContentsGravity::resizeAspect);
                cell.layer->addSublayer(cell.title);
                pageLayer->addSublayer(cell.layer);
                if (page == 1) cells.push_back(cell);
            }
        }
        for (int i = 0; i < 3; ++i) {
            const auto c = metrics.pageDotCenter(i, 3);
            auto dot = frameLayer(content, {c.x - 4, c.y - 4, 8, 8});
            dot->setCornerRadius(4);
            dot->setBackgroundColor(QColor(255, 255, 255, i == 1 ? 255 : 90));
        }

        // The search field on its glass, on top of everything.
        searchRoot->setFrame(all);
        root->addSublayer(searchRoot);
        const auto f = metrics.searchFieldFrame;
        searchGlass->setFrame({f.minX(), f.minY(), f.width(), f.height()});
        searchGlass->setCornerRadius(f.height() / 2);
        searchGlass->setCornerCurve(Layer::CornerCurve::continuous);
        searchRoot->addSublayer(searchGlass);
        const double h = f.height();
        // Parts of the search field scale with its height but never fall below a minimum. At a
        // height of 36: icon max(13, 14) = 14, padding max(14, 9) = 14.
        const double iconSide = std::max(std::round(0.37 * h), 14.0), padding = std::max(std::round(0.40 * h), 9.0);
        auto glass = frameLayer(searchGlass, {padding, std::round((h - iconSide) / 2), iconSide, iconSide});
        glass->setContents(Symbol::image("magnifyingglass", {iconSide, iconSide}, scale, QColor(255, 255, 255, 178),
                                         {iconSide - 2, Symbol::Weight::medium}));
        const double moreSide = std::max(std::round(0.40 * h), 20.0), moreInset = std::max(std::round(0.30 * h), 7.0);
        // Measured from the right edge. At a height of 36 the button is 20 wide with an inset of
        // 11, so in a field 240 wide it starts at 209.
        auto more = frameLayer(searchGlass,
                               {f.width() - moreInset - moreSide, std::round((h - moreSide) / 2), moreSide, moreSide});
        more->setContents(Symbol::image("ellipsis.circle", {moreSide, moreSide}, scale, QColor(255, 255, 255, 217),
                                        {moreSide - 2, Symbol::Weight::medium}));
        const double textX = padding + iconSide + std::max(std::round(0.22 * h), 5.0);
        // The text runs from the magnifying glass to 8 points short of the button. With the
        // numbers above it starts at 14 + 14 + 8 = 36 and is 209 − 36 − 8 = 165 wide.
        auto placeholder = frameLayer(searchGlass, {textX, 0, more->frame().left() - textX - 8, h});
        QImage text((placeholder->bounds().size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        text.fill(Qt::transparent);
        {
            // The block ends the painter before the image is handed to the layer; an image copied
            // while it is being painted on cannot share its pixels and is copied whole.
            QPainter p(&text);
            p.scale(scale, scale);
            QFont font;
            font.setPixelSize(static_cast<int>(std::max(std::round(0.33 * h), 13.0)));
            p.setFont(font);
            p.setPen(QColor(255, 255, 255, 153));
            p.drawText(QRectF(QPointF(0, 0), placeholder->bounds().size()), Qt::AlignVCenter | Qt::AlignLeft, "Search");
        }
        placeholder->setContents(text);
    }

    // Editing mode: every icon of the displayed pages jiggles, the tiles wobble with theirs.
    void jiggle() {
        // Counts on across the pages, so neighbouring pages do not start with the same pattern.
        // Cell 13 takes 0.24 + 0.015 × 3 = 0.285 s and began 0.04 × 5 = 0.2 s ago.
        int n = 0;
        // The hidden selection is one of these sublayers too, but it has no children, so the inner
        // loop passes over it. The pages off screen are animated like the one in view.
        for (const auto& page : scroll->sublayers()) {
            for (const auto& cell : page->sublayers()) {
                KeyframeAnimation a("transform.rotation.z");
                a.values = {-jiggleAngle, jiggleAngle, -jiggleAngle};
                a.keyTimes = {0, 0.5, 1};
                a.duration = 0.24 + 0.015 * (n % 5);
                a.repeatCount = Animation::repeatForever;
                a.additive = true;
                a.beginTime = MediaClock::now() - 0.04 * (n % 8);
                cell->addAnimation(a, "kestrane.icon.jiggle");
                ++n;
            }
        }
        for (const auto& tile : tiles) {
            // Each matrix moves the tile's centre to the origin, turns, and moves it back, so the
            // centre stays fixed; `QTransform` applies the left factor first. All tiles share one
            // period and phase, unlike the cells.
            const QPointF pivot = tile->bounds().center();
            KeyframeAnimation w("transform");
            for (double angle : {-jiggleAngle, jiggleAngle, -jiggleAngle})
                w.values.push_back(QTransform::fromTranslate(-pivot.x(), -pivot.y()) *
                                   QTransform().rotateRadians(angle) * QTransform::fromTranslate(pivot.x(), pivot.y()));
            w.keyTimes = {0, 0.5, 1};
            w.duration = 0.27;
            w.repeatCount = Animation::repeatForever;
            w.additive = true;
            tile->addAnimation(w, "kestrane.glass.wobble");
        }
    }

    // The launcher closing: the content and the glass stages fade together, the content as one
    // group (the keyboard selection lies under an icon).
    void fade() {
        {
            Transaction::Scope t;
            Transaction::setDisableActions(true);
            selection->setHidden(false);
            // Cell 9 is the folder in row 1, column 2. The 1280 is added because the selection
            // lies in `scroll`, whose coordinates span all the pages.
            const auto c = metrics.cellFrame(9);
            selection->setFrame({1280 + c.minX(), c.minY(), c.width(), c.height()});
        }
        for (const auto& layer : {content, tileRoot, searchRoot}) {
            KeyframeAnimation a("opacity");
            // The opacity stays strictly between 0 and 1, so in no frame is a stage fully hidden
            // or fully opaque, either of which would be easier to draw. The backdrop and the dim
            // are not faded.
            a.values = {0.2, 0.8, 0.2};
            a.duration = 0.5;
            a.repeatCount = Animation::repeatForever;
            layer->addAnimation(a, "kestrane.transition.opacity");
        }
    }
};

// The open folder over the blurred main grid: a dim over everything and a glass panel with
// the folder's title and two rows of seven icons.
struct FolderScene {
    // Built before the constructor's body runs, so the overlay can be added to a finished tree. It
    // becomes the root's last child and covers the search field too.
    Launcher launcher;
    std::shared_ptr<Layer> overlay = Layer::create();

    FolderScene() {
        Transaction::Scope t;
        Transaction::setDisableActions(true);
        // Icons and tiles are in separate trees, so both need the filter, with the same radius,
        // for the grid to look evenly blurred. The search field is dimmed but not blurred.
        launcher.content->setFilters({{"blur", 7}});
        launcher.tileRoot->setFilters({{"blur", 7}});
        const QRectF all(0, 0, 1280, 800);
        overlay->setFrame(all);
        launcher.root->addSublayer(overlay);
        Launcher::frameLayer(overlay, all)->setBackgroundColor(QColor(0, 0, 0, 115));

        const GridMetrics& m = launcher.metrics;
        // The 56 is a margin of 28 on either side of seven cells. The 98 is 64 above the first
        // row, which leaves room for the title, and 34 below the second.
        const double w = m.cellSize.width * 7 + 56, h = m.cellSize.height * 2 + 98;
        const QPointF centre(m.contentRect.midX(), m.contentRect.midY());
        auto panel = GlassLayer::create();
        panel->setFrame({std::round(centre.x() - w / 2), std::round(centre.y() - h / 2), w, h});
        panel->setCornerRadius(34);
        overlay->addSublayer(panel);
        auto titleLayer = Launcher::frameLayer(panel, {28, 17, w - 56, 30});
        titleLayer->setContents(title(0, {w - 56, 30}));
        titleLayer->setContentsGravity(Layer::ContentsGravity::resizeAspect);
        const double iconSide = m.iconSize;
        const int iconPixels = static_cast<int>(std::lround(iconSide * scale));
        for (int i = 0; i < 14; ++i) {
            // Icon 9 is in column 2 of row 1: x is 28 plus two cell widths, y is 64 plus one cell
            // height.
            const double x = 28 + (i % 7) * m.cellSize.width, y = 64 + (i / 7) * m.cellSize.height;
            auto cell = Launcher::frameLayer(panel, {x, y, m.cellSize.width, m.cellSize.height});
            auto image = Launcher::frameLayer(cell, {(m.cellSize.width - iconSide) / 2, 8, iconSide, iconSide});
            image->setContents(icon(200 + i, iconPixels));
            // The picture starts 8 points down the cell, so `iconSide + 14` leaves a gap of 6
            // between it and the title.
            auto label = Launcher::frameLayer(cell, {0, iconSide + 14, m.cellSize.width, 18});
            label->setContents(title(i, {m.cellSize.width, 18}));
            label->setContentsGravity(Layer::ContentsGravity::resizeAspect);
        }
    }
};

// The counterpart of `runScene` for the full launcher, with the same need for order: application,
// clock, layers, then `prepare`. `picture` is the file name without its ending.
template <class Prepare>
void runLauncher(benchmark::State& state, const char* picture, Prepare prepare) {
    ensureApplication();
    ManualClock clock;
    ScopedMediaClock scoped(clock);
    Launcher launcher;
    prepare(launcher);
    runFrames(state, *launcher.root, clock, picture);
}

void BM_GridAtRest(benchmark::State& state) {
    runLauncher(state, "grid-at-rest", [](Launcher&) {});
}

void BM_GridJiggling(benchmark::State& state) {
    runLauncher(state, "grid-jiggling", [](Launcher& l) { l.jiggle(); });
}

void BM_GridFading(benchmark::State& state) {
    runLauncher(state, "grid-fading", [](Launcher& l) { l.fade(); });
}

// Sets itself up instead of using `runLauncher`, since the launcher here is part of a
// `FolderScene`. Rendering from the launcher's root includes the overlay, which was added beneath
// it.
void BM_FolderOverlay(benchmark::State& state) {
    ensureApplication();
    ManualClock clock;
    ScopedMediaClock scoped(clock);
    FolderScene scene;
    runFrames(state, *scene.launcher.root, clock, "folder-overlay");
}

}  // namespace

// Real time decides the iteration count and the result, because with several bands the main
// thread's processor time would leave out work done on other threads. The processor time reported
// beside it is that of the whole process.
BENCHMARK(BM_GridAtRest)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_GridJiggling)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_GridFading)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FolderOverlay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PageAtRest)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PageAnimating)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PageAnimatingBlurred)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_PageWallpaperFade)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
