// The launcher on a 2560 × 1600 pixel screen (1280 × 800 points at 2 pixels per point), with
// 35 apps on the first page and a blurred desktop picture, offscreen:
//
// BM_FirstFrameAfterShow: from `show()` to the first frame painted and handed to the window,
// with the desktop picture's rendering already cached (goal: 16 ms).
// BM_FrameHalfwayOpen: one frame painted (`presentFrameNow`) half-way through the opening
// animation, backdrop and grid fading and scaling (goal: half of a 120 Hz frame, 4.15 ms).
//
// With the environment variable KESTRANE_BENCH_FRAMES set to a folder, the half-way frame is
// written there as a PNG.
#include "Kestrane/LauncherController.h"
#include "animation/Animator.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "foundation/SerialExecutor.h"
#include "support/LauncherFixture.h"
#include "windowing/WindowSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace kestrane;

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void ensureApplication() {
    if (QApplication::instance() != nullptr) return;
    const QString config = folder().filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1280, "height": 800,
                   "logicalDpi": 96, "dpr": 2}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    static int argc = 1;
    static char name[] = "bench_launcher";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A launcher with its picture rendered once, hidden; media time moves by hand.
struct Launcher {
    Launcher() {
        const QString picture = folder().filePath(QStringLiteral("desktop.png"));
        test::fixtureWallpaper(QSize(3840, 2400), true).save(picture);
        clock.advance(std::chrono::seconds(100));
        fixture = std::make_unique<test::LauncherFixture>(*windows, picture.toStdString(), executor);
        controller = std::make_unique<LauncherController>(fixture->services());
        controller->grid().setPages(test::fixturePages(35, 35));
        settle();
    }
    ~Launcher() {
        controller.reset();
        Animator::update();
    }
    void settle() {
        executor->drain();
        fixture->mainQueue.drain();
        Animator::update();
    }
    void step(double seconds) {
        clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
        Animator::update();
    }

    ManualClock clock;
    ScopedMediaClock media{clock};
    std::unique_ptr<WindowSystem> windows = WindowSystem::create();
    std::shared_ptr<SerialExecutor> executor = std::make_shared<SerialExecutor>("wallpaper");
    std::unique_ptr<test::LauncherFixture> fixture;
    std::unique_ptr<LauncherController> controller;
};

void BM_FirstFrameAfterShow(benchmark::State& state) {
    ensureApplication();
    Launcher launcher;
    // Once through, so icons, titles and the picture are all cached.
    launcher.controller->show();
    QCoreApplication::processEvents();
    launcher.settle();
    launcher.step(1);
    launcher.controller->hide(false);
    launcher.step(1);
    for (auto _ : state) {
        launcher.controller->show();
        // Until the window system has shown the window and the frame is painted.
        for (int i = 0; i < 1000 && launcher.controller->firstFramePending(); ++i) QCoreApplication::processEvents();
        state.PauseTiming();
        launcher.settle();
        launcher.step(1);
        launcher.controller->hide(false);
        launcher.step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameAfterShow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameHalfwayOpen(benchmark::State& state) {
    ensureApplication();
    Launcher launcher;
    launcher.controller->show();
    QCoreApplication::processEvents();
    launcher.settle();
    launcher.step(0.175);
    LauncherWindow& window = launcher.controller->window();
    window.presentFrameNow();
    if (const QByteArray out = qgetenv("KESTRANE_BENCH_FRAMES"); !out.isEmpty()) {
        LayerRenderer renderer;
        renderer.renderImage(*window.rootLayer(), QSize(2560, 1600), 2, MediaClock::now())
            .save(QDir(QString::fromLocal8Bit(out)).filePath(QStringLiteral("launcher-halfway-open.png")));
    }
    for (auto _ : state) window.presentFrameNow();
    state.counters["progress"] = launcher.controller->presentationProgress();
    state.counters["prepared"] = launcher.controller->backdrop().isPrepared();
}
BENCHMARK(BM_FrameHalfwayOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
