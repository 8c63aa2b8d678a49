// One frame of the launcher's grid drawn by our layer renderer into a 2560 × 1600 pixel image
// (1280 × 800 points at 2 pixels per point): a full page of 35 icons with titles over a
// blurred desktop picture, at rest, with animations in flight and while a new picture fades in.
// At 120 Hz a frame has 8.3 ms.
#include "KestraneCore/GridMetrics.h"
#include "animation/Animation.h"
#include "animation/Animator.h"
#include "animation/Layer.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"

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

constexpr double scale = 2;
constexpr QSize pixels(2560, 1600);

QImage wallpaper() {
    // Soft colour fields, like a desktop picture blurred beforehand.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient base(0, 0, pixels.width(), pixels.height());
    base.setColorAt(0, QColor(30, 60, 110));
    base.setColorAt(1, QColor(120, 40, 90));
    p.fillRect(image.rect(), base);
    for (int i = 0; i < 6; ++i) {
        QRadialGradient blob(QPointF(400 + i * 380, 300 + (i % 3) * 450), 500);
        blob.setColorAt(0, QColor::fromHsv(i * 50, 160, 230, 160));
        blob.setColorAt(1, Qt::transparent);
        p.fillRect(image.rect(), blob);
    }
    return image;
}

QImage icon(int index, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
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

QImage title(int index, QSizeF size) {
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(scale, scale);
    QFont font;
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignHCenter | Qt::AlignTop, QString("App %1").arg(index));
    return image;
}

struct Scene {
    std::shared_ptr<Layer> root = Layer::create();
    std::shared_ptr<Layer> content = Layer::create();
    std::shared_ptr<Layer> scroll = Layer::create();
    std::vector<std::shared_ptr<Layer>> icons;
    std::vector<std::shared_ptr<Layer>> images;
    std::shared_ptr<Layer> backdrop = Layer::create();

    Scene() {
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
            icons.push_back(cellLayer);
            images.push_back(image);
        }
        // Page dots and the search field, as plain rounded layers.
        for (int i = 0; i < 3; ++i) {
            auto dot = Layer::create();
            const auto c = m.pageDotCenter(i, 3);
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
        const double a = 0.027925268031909273;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            KeyframeAnimation jiggle("transform.rotation.z");
            jiggle.values = {-a, a, -a};
            jiggle.keyTimes = {0, 0.5, 1};
            jiggle.duration = 0.25 + 0.01 * static_cast<double>(i % 5);
            jiggle.repeatCount = Animation::repeatForever;
            jiggle.additive = true;
            jiggle.beginTime = MediaClock::now() - 0.03 * static_cast<double>(i % 7);
            icons[i]->addAnimation(jiggle, "kestrane.icon.jiggle");
        }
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
        images[3]->addAnimation(swell, "kestrane.icon.target");
    }

    // The grid blurred behind an open folder, its radius animating.
    void blurContent() {
        content->setFilters({{"blur", 7}});
        KeyframeAnimation blur("filters.blur.inputRadius");
        blur.values = {6.0, 7.0, 6.0};
        blur.duration = 1;
        blur.repeatCount = Animation::repeatForever;
        content->addAnimation(blur, "kestrane.grid.blur");
    }

    // A new desktop picture fading in behind the page.
    void fadeWallpaper() {
        FadeTransition fade;
        fade.duration = 1e6;  // stays in flight for the whole run
        backdrop->addAnimation(fade, "kestrane.wallpaper");
        QImage next = wallpaper().mirrored(true, false);
        backdrop->setContents(std::move(next));
    }
};

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_layer_render";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // fonts for the titles
}

// The argument is the number of bands painted at once (0: one per processor, up to 8).
void runFrames(benchmark::State& state, Scene& scene, ManualClock& clock) {
    LayerRenderer renderer;
    renderer.setMaximumBands(static_cast<int>(state.range(0)));
    QImage target(pixels, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        clock.advance(std::chrono::microseconds(8333));
        Animator::update();
        renderer.renderInto(target, *scene.root, scale, MediaClock::now());
        benchmark::DoNotOptimize(target.constBits());
    }
}

// One page of icons, set up by `prepare`, rendered frame after frame.
template <class Prepare>
void runScene(benchmark::State& state, Prepare prepare) {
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

}  // namespace

BENCHMARK(BM_PageAtRest)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageAnimating)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageAnimatingBlurred)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageWallpaperFade)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
