// The grid view: a frame of a full page at rest and with every icon jiggling at 2560 × 1600
// (goal: at most half of a 120 Hz frame, 4.15 ms), building a grid of 500 items on 15 pages with
// its first layout (goal: one 60 Hz frame, 16 ms), and the content-window update after a page
// turn (goal: 1 ms).
#include "Kestrane/GridView.h"
#include "KestraneCore/IconStore.h"
#include "animation/Animator.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "foundation/Clock.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <deque>
#include <memory>

using namespace kestrane;

namespace {

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_grid_view";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

class InlineExecutor final : public Executor {
public:
    void post(Job job) override { job(); }
    std::shared_ptr<Cancellable> postAfter(Duration, Job job) override {
        job();
        return std::make_shared<Cancellable>();
    }
};

// Takes every job and never runs it: for measuring the grid's own work, not the icons'.
class DiscardingExecutor final : public Executor {
public:
    void post(Job) override {}
    std::shared_ptr<Cancellable> postAfter(Duration, Job) override { return std::make_shared<Cancellable>(); }
};

class QueueMainQueue final : public MainQueue {
public:
    void post(std::function<void()> job) override { jobs_.push_back(std::move(job)); }
    void drain() {
        while (!jobs_.empty()) {
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            job();
        }
    }
    void discard() { jobs_.clear(); }

private:
    std::deque<std::function<void()>> jobs_;
};

AppRecord record(int i) {
    AppRecord r;
    r.identity = AppIdentity("org.example.app" + std::to_string(i), "/Applications/App " + std::to_string(i) + ".app");
    r.displayName = "App " + std::to_string(i);
    r.modificationDate = Date(std::chrono::seconds(1000 + i));
    return r;
}

// `count` items on pages of `perPage`, every fifth one a folder of six apps.
GridView::Pages makePages(int count, int perPage) {
    GridView::Pages pages;
    for (int i = 0; i < count; ++i) {
        if (i % perPage == 0) pages.emplace_back();
        if (i % 5 == 4) {
            std::vector<AppRecord> apps;
            for (int k = 0; k < 6; ++k) apps.push_back(record(10000 + i * 10 + k));
            pages.back().push_back(GridView::Item::folder(Uuid::random(), std::move(apps), QStringLiteral("Folder %1").arg(i)));
        } else {
            pages.back().push_back(GridView::Item::app(record(i), QStringLiteral("Application number %1").arg(i), true));
        }
    }
    return pages;
}

GridMetrics metrics(double width, double height) {
    GridMetrics::Input input;
    input.size = {width, height};
    input.safeAreaTop = 25;
    input.columns = 7;
    input.rows = 5;
    return GridMetrics(input);
}

QImage icon(const std::filesystem::path& file, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(static_cast<int>(std::hash<std::string>{}(file.string()) % 360), 160, 220));
    p.drawRoundedRect(QRectF(side * 0.08, side * 0.08, side * 0.84, side * 0.84), side * 0.2, side * 0.2);
    return image;
}

// A full page (35 cells, seven of them folders with glass) at 2560 × 1600 points, scale 1, over
// a backdrop, with every picture loaded.
struct FullPage {
    QTemporaryDir cache;
    std::shared_ptr<InlineExecutor> inline_ = std::make_shared<InlineExecutor>();
    QueueMainQueue main;
    InlineExecutor titles;
    IconStore store{cache.path().toStdString(), 500, [](const std::filesystem::path& f, int side) -> std::optional<QImage> { return icon(f, side); },
                    inline_, inline_, main, SystemClock::shared()};
    std::unique_ptr<GridView> grid;
    std::shared_ptr<Layer> root = Layer::create();
    QImage frame{2560, 1600, QImage::Format_ARGB32_Premultiplied};
    LayerRenderer renderer;

    FullPage() {
        ensureApplication();
        grid = std::make_unique<GridView>(GridView::Services{store, main, titles}, metrics(2560, 1600));
        grid->setIconVariant("-Light");
        grid->onUninstall = [](const AppRecord&) {};
        grid->setPages(makePages(105, 35));
        main.drain();
        auto backdrop = Layer::create();
        backdrop->setAnchorPoint({0, 0});
        backdrop->setBounds({0, 0, 2560, 1600});
        QImage picture(2560, 1600, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&picture);
        QLinearGradient g(0, 0, 2560, 1600);
        g.setColorAt(0, QColor(60, 90, 160));
        g.setColorAt(1, QColor(180, 110, 90));
        p.fillRect(picture.rect(), g);
        p.end();
        backdrop->setContents(picture);
        root->setAnchorPoint({0, 0});
        root->setBounds({0, 0, 2560, 1600});
        root->addSublayer(backdrop);
        root->addSublayer(grid->rootLayer());
        grid->rootLayer()->setPosition({0, 0});
    }
};

// Bands of the figures, so that a small change of machine does not read as a change of speed.
void band(benchmark::State& state, double goalMilliseconds) {
    state.counters["goal_ms"] = goalMilliseconds;
}

void BM_FullPageFrameAtRest(benchmark::State& state) {
    FullPage page;
    double t = MediaClock::now();
    page.renderer.renderInto(page.frame, *page.root, 1, t, Qt::black);
    for (auto _ : state) {
        page.renderer.renderInto(page.frame, *page.root, 1, t, Qt::black);
        benchmark::DoNotOptimize(page.frame.constBits());
    }
    band(state, 8.3 / 2);
}
BENCHMARK(BM_FullPageFrameAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullPageFrameJiggling(benchmark::State& state) {
    FullPage page;
    page.grid->setEditing(true);
    double t = MediaClock::now();
    for (auto _ : state) {
        t += 1.0 / 120;
        page.renderer.renderInto(page.frame, *page.root, 1, t, Qt::black);
        benchmark::DoNotOptimize(page.frame.constBits());
    }
    band(state, 8.3 / 2);
}
BENCHMARK(BM_FullPageFrameJiggling)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Build500ItemsOn15PagesAndLayOut(benchmark::State& state) {
    ensureApplication();
    QTemporaryDir cache;
    auto discard = std::make_shared<DiscardingExecutor>();
    QueueMainQueue main;
    DiscardingExecutor titles;
    IconStore store(cache.path().toStdString(), 500, {}, discard, discard, main, SystemClock::shared());
    const auto pages = makePages(500, 34);
    const GridMetrics m = metrics(2560, 1600);
    for (auto _ : state) {
        auto grid = std::make_unique<GridView>(GridView::Services{store, main, titles}, m);
        grid->setPages(pages);
        benchmark::DoNotOptimize(grid->iconLayers().size());
        state.PauseTiming();
        grid.reset();
        Animator::update();
        state.ResumeTiming();
    }
    band(state, 16);
}
BENCHMARK(BM_Build500ItemsOn15PagesAndLayOut)->Unit(benchmark::kMillisecond);

void BM_ContentWindowAfterPageTurn(benchmark::State& state) {
    ensureApplication();
    QTemporaryDir cache;
    auto discard = std::make_shared<DiscardingExecutor>();
    QueueMainQueue main;
    DiscardingExecutor titles;
    IconStore store(cache.path().toStdString(), 500, {}, discard, discard, main, SystemClock::shared());
    GridView grid(GridView::Services{store, main, titles}, metrics(2560, 1600));
    grid.setPages(makePages(500, 34));
    int page = 0;
    int step = 1;
    for (auto _ : state) {
        if (page + step < 0 || page + step > 14) step = -step;
        page += step;
        // Without animation: the turn's own work, the new neighbours' requests and the far
        // cells emptied.
        grid.settle(page, 0, false);
    }
    band(state, 1);
}
BENCHMARK(BM_ContentWindowAfterPageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
