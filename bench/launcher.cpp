// The launcher on a 2560 × 1600 pixel screen (1280 × 800 points at 2 pixels per point), with
// 35 apps on the first page and a blurred desktop picture, offscreen:
//
// BM_FirstFrameAfterShow: from `show()` to the first frame painted and handed to the window,
// with the desktop picture's rendering already cached (goal: 16 ms).
// BM_FrameHalfwayOpen: one frame painted whole half-way through the opening animation,
// backdrop and grid fading and scaling (goal: half of a 120 Hz frame, 4.15 ms).
//
// `floors`: the half-way frame as a multiple of the floor of the same run (BM_Floor: every
// pixel of such a frame written once); `cpu_ms`: the processor time of all threads per frame.
//
// With the environment variable KESTRANE_BENCH_FRAMES set to a folder, the half-way frame is
// written there as a PNG.
#include "FrameFloor.h"
#include "OffscreenLauncher.h"
#include "animation/LayerRenderer.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace kestrane;

namespace {

// A launcher with its picture rendered once, hidden; media time moves by hand.
struct Launcher : bench::OffscreenLauncher {
    Launcher() {
        launcher->grid().setPages(test::fixturePages(35, 35));
        settle();
    }
};

void ensureApplication() { bench::ensureApplication("bench_launcher", "wide", 1280, 800); }

void BM_FirstFrameAfterShow(benchmark::State& state) {
    ensureApplication();
    Launcher scene;
    // Once through, so icons, titles and the picture are all cached.
    scene.launcher->show();
    QCoreApplication::processEvents();
    scene.settle();
    scene.step(1);
    scene.launcher->hide(false);
    scene.step(1);
    for (auto _ : state) {
        scene.launcher->show();
        // Until the window system has shown the window and the frame is painted.
        for (int i = 0; i < 1000 && scene.launcher->firstFramePending(); ++i) QCoreApplication::processEvents();
        state.PauseTiming();
        scene.settle();
        scene.step(1);
        scene.launcher->hide(false);
        scene.step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameAfterShow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameHalfwayOpen(benchmark::State& state) {
    ensureApplication();
    Launcher scene;
    scene.launcher->show();
    QCoreApplication::processEvents();
    scene.settle();
    scene.step(0.175);
    LauncherWindow& window = scene.launcher->window();
    window.presentFrameNow();
    if (const QByteArray out = qgetenv("KESTRANE_BENCH_FRAMES"); !out.isEmpty()) {
        LayerRenderer renderer;
        renderer.renderImage(*window.rootLayer(), QSize(2560, 1600), 2, MediaClock::now())
            .save(QDir(QString::fromLocal8Bit(out)).filePath(QStringLiteral("launcher-halfway-open.png")));
    }
    const double cpu = bench::processorMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    // The same frame each time, repainted whole: presenting it would find nothing changed.
    for (auto _ : state) window.repaint();
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = (bench::processorMilliseconds() - cpu) / frames;
    bench::reportFloors(
        state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames);
    state.counters["progress"] = scene.launcher->presentationProgress();
    state.counters["prepared"] = scene.launcher->backdrop().isPrepared();
}
BENCHMARK(BM_FrameHalfwayOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
