// An open folder over the launcher on a 2560 × 1600 pixel screen (1280 × 800 points at 2 pixels
// per point), offscreen: a page of 35 icons with one folder of 20 apps, the folder's overlay (dim,
// glass panel, its grid of 7 × 3 icons and its title) over the main grid, which blurs.
//
// BM_FolderOpeningFrame: one frame painted (`presentFrameNow`) while the folder opens: the panel
// grows out of the folder's icon, the overlay fades in and the main grid's blur rises, each frame
// 1/120 s after the last, so no frame repeats the one before (goal: half of a 120 Hz frame,
// 4.15 ms).
// Its counters split the mean: the first frame of an opening, frames whose grid blur is narrower
// than 4 pixels (worked out at full resolution) and those with a wider one, in milliseconds.
// BM_FolderOpenFrame: one frame of the open folder at rest, painted whole, for comparison.
//
// Beside them: `floors`, the mean frame as a multiple of the floor of the same run (BM_Floor:
// every pixel of such a frame written once), and `cpu_ms`, the processor time of all threads
// per frame, which a machine busy with other work disturbs less than the time on the clock.
//
// With the environment variable KESTRANE_BENCH_FRAMES set to a folder, the frames at 25, 50 and
// 75 % of the panel's growth and of the grid blur's rise are written there as PNGs; with
// KESTRANE_BENCH_POINTS (e.g. "960x540") on a screen of that many points instead, to look at
// another size.
#include "FrameFloor.h"
#include "Kestrane/launcher/FolderOverlay.h"
#include "Kestrane/layout/LayoutFolderAdapter.h"
#include "OffscreenLauncher.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <variant>

using namespace kestrane;

namespace {

void ensureApplication() {
    int width = 1280, height = 800;
    if (const QByteArray points = qgetenv("KESTRANE_BENCH_POINTS"); !points.isEmpty()) {
        const QList<QByteArray> sides = points.split('x');
        if (sides.size() == 2 && sides[0].toInt() > 0 && sides[1].toInt() > 0) {
            width = sides[0].toInt();
            height = sides[1].toInt();
        }
    }
    bench::ensureApplication("bench_folder_overlay", "wide", width, height);
}

constexpr double frame = 1.0 / 120;
// How long the main grid's blur takes to rise as a folder opens (FolderPresenter).
constexpr double blurRise = 0.2;

// The launcher open, with a folder about to open over it; media time moves by hand.
struct Scene : bench::OffscreenLauncher {
    Scene() {
        launcher->grid().setPages(pagesWithFolder(35));
        launcher->show();
        QCoreApplication::processEvents();
        settle();
        step(1);
    }
    ~Scene() {
        adapter.reset();
        launcher.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Animator::update();
    }
};

void BM_FolderOpeningFrame(benchmark::State& state) {
    ensureApplication();
    Scene scene;
    LauncherWindow& window = scene.launcher->window();
    scene.openFolder();
    scene.step(frame);
    window.presentFrameNow();
    if (const QByteArray out = qgetenv("KESTRANE_BENCH_FRAMES"); !out.isEmpty()) {
        // At a quarter, half and three quarters of the panel's growth, and of the grid blur's
        // rise, each in a folder opened afresh.
        for (const auto& [name, duration] : {std::pair{"opening", FolderOverlay::presentGrowth}, {"blur", blurRise}}) {
            for (const int percent : {25, 50, 75}) {
                scene.closeFolder();
                scene.openFolder();
                scene.step(duration * percent / 100);
                window.presentFrameNow();
                window.grab().toImage().save(
                    QDir(QString::fromLocal8Bit(out))
                        .filePath(QStringLiteral("folder-%1-%2.png").arg(QLatin1String(name)).arg(percent)));
            }
        }
    }
    int frames = 0;
    bool first = false;
    // Milliseconds and frames: the first of an opening, narrow blur, wide blur.
    double spent[3] = {}, counted[3] = {};
    double processor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Within the first 0.16 s, while the blur, the fade and the growth all run; then again.
        if (MediaClock::now() - scene.opened > 0.16) {
            scene.closeFolder();
            scene.openFolder();
            first = true;
        }
        scene.step(frame);
        const auto radius = scene.launcher->grid().rootLayer()->presentedValue("filters.blur.inputRadius");
        const double sigma = radius && std::holds_alternative<double>(*radius) ? std::get<double>(*radius) * 2 : 0;
        const int kind = first ? 0 : sigma < 4 ? 1 : 2;
        first = false;
        state.ResumeTiming();
        const double cpu = bench::processorMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        window.presentFrameNow();
        spent[kind] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        processor += bench::processorMilliseconds() - cpu;
        ++counted[kind];
        ++frames;
    }
    state.counters["frames"] = frames;
    state.counters["cpu_ms"] = frames > 0 ? processor / frames : 0;
    bench::reportFloors(state, frames > 0 ? (spent[0] + spent[1] + spent[2]) / frames : 0);
    state.counters["firstMs"] = counted[0] > 0 ? spent[0] / counted[0] : 0;
    state.counters["narrowMs"] = counted[1] > 0 ? spent[1] / counted[1] : 0;
    state.counters["wideMs"] = counted[2] > 0 ? spent[2] / counted[2] : 0;
    const auto& statistics = window.renderer().statistics();
    state.counters["layers"] = statistics.layers;
    state.counters["groups"] = statistics.groups;
    state.counters["blurs"] = statistics.blurs;
    state.counters["glassCopies"] = statistics.glassCopies;
}
BENCHMARK(BM_FolderOpeningFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FolderOpenFrame(benchmark::State& state) {
    ensureApplication();
    Scene scene;
    LauncherWindow& window = scene.launcher->window();
    scene.openFolder();
    scene.step(1);
    window.presentFrameNow();
    const double cpu = bench::processorMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    // The same frame each time, repainted whole: presenting it would find nothing changed.
    for (auto _ : state) window.repaint();
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = (bench::processorMilliseconds() - cpu) / frames;
    bench::reportFloors(
        state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames);
}
BENCHMARK(BM_FolderOpenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
