// Whole frames of the launcher as they reach the screen: the launcher window on an Xvfb screen of
// 2560 × 1600 pixels (1280 × 800 points at 2 pixels per point, openbox managing it), 35 apps a
// page over the tests' desktop picture, media time moved by hand 1/120 s a frame through:
//
// BM_ScreenOpening / BM_ScreenClosing: the launcher's opening and closing animations.
// BM_ScreenFolderOpening: a folder of 20 apps growing out of its icon over the blurring grid.
// BM_ScreenFolderOpen: the open folder at rest over the blurred page, repainted whole.
// BM_ScreenPageTurn: the grid turning to the next page and back.
// BM_ScreenJiggling: every icon of the page jiggling.
// BM_ScreenCaretBlinking: the open launcher with the search field's caret blinking, the only
// thing that moves.
// BM_ScreenAtRest: the open launcher, nothing moving, repainted whole (as after an expose).
//
// A frame repaints only where the picture changed, as the launcher does; at rest it would
// repaint nothing, so the two still scenes repaint the whole window.
//
// A frame is timed from its start (`presentFrameNow`) to the end of the backing store's flush to
// the X server (a round trip after it: the server has taken the pixels). The time reported is
// a frame's mean; `draw_ms` is the part spent in the window's painting (the layer tree drawn and
// laid into the backing store), `flush_ms` the rest (the backing store made ready and put to the
// server), `first_ms` the first frame of each run of the animation. `floors` states the mean as a
// multiple of the floor (BM_Floor: every pixel of such a frame written once) of the same run,
// `draw_floors` the drawing alone; `cpu_ms` is the processor time of all threads per frame, which
// a machine busy with other work disturbs less than the time on the clock. Goal: within 3× the floor while animating, 2× at rest, and
// within 4.15 ms (half a 120 Hz frame).
//
// Run on fewer processors with `taskset -c 0,1`, on another screen with the environment variable
// KESTRANE_BENCH_SCREEN (e.g. "1920x1080@1": 1920 × 1080 pixels at one pixel per point; the
// floor stays that of 2560 × 1600). Skips when Xvfb, openbox or dbus-daemon is missing.
#include "FrameFloor.h"
#include "Kestrane/grid/SearchFieldLayer.h"
#include "Kestrane/launcher/FolderOverlay.h"
#include "Kestrane/layout/LayoutFolderAdapter.h"
#include "OffscreenLauncher.h"
#include "support/XSession.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

using namespace kestrane;
using Steady = std::chrono::steady_clock;

namespace {

constexpr double frameInterval = 1.0 / 120;

std::string& skipReason() {
    static std::string reason;
    return reason;
}

// The X session and the application on it, made once for the program.
bool ensureApplication() {
    static test::XSession* session = nullptr;
    if (session) return skipReason().empty();
    session = new test::XSession;
    // Another screen as "<width>x<height>@<pixels per point>", e.g. 1920x1080@1.
    std::string screen = "2560x1600", scale = "2";
    if (const char* given = std::getenv("KESTRANE_BENCH_SCREEN"); given && *given) {
        const std::string text(given);
        const auto at = text.find('@');
        screen = text.substr(0, at);
        if (at != std::string::npos) scale = text.substr(at + 1);
    }
    skipReason() = session->start(screen + "x24");
    if (!skipReason().empty()) return false;
    ::setenv("DISPLAY", session->display().c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", session->busAddress().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("QT_SCALE_FACTOR", scale.c_str(), 1);
    static int argc = 1;
    static char name[] = "bench_launcher_screen";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}

// Waits for the server to have handled every request sent so far.
void roundTrip() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Marks when the window's painting starts and ends.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(LauncherWindow& window) : window_(window) {
        window.installEventFilter(this);
        previous_ = window.onFramePainted;
        window.onFramePainted = [this] {
            painted = Steady::now();
            if (previous_) previous_();
        };
    }
    ~PaintWatch() override {
        window_.removeEventFilter(this);
        window_.onFramePainted = previous_;
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painting = Steady::now();
        return false;
    }
    Steady::time_point painting, painted;

private:
    LauncherWindow& window_;
    std::function<void()> previous_;
};

struct Scene : bench::OffscreenLauncher {
    Scene() {
        launcher->grid().setPages(pagesWithFolder(70));
        settle();
        open();
        watch = std::make_unique<PaintWatch>(launcher->window());
    }
    ~Scene() {
        watch.reset();
        adapter.reset();
        launcher.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Animator::update();
    }

    LauncherWindow& window() { return launcher->window(); }
    // Shown, mapped and at rest.
    void open() {
        launcher->show();
        for (int i = 0; i < 2000 && (launcher->firstFramePending() || !window().isVisible()); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            settle();
        }
        step(1);
        QCoreApplication::processEvents();
    }
    // Closed at once, the window hidden.
    void close() {
        launcher->hide(false);
        step(1);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<PaintWatch> watch;
};

// Sums of the frames' parts, in milliseconds.
struct Frames {
    double total = 0, draw = 0, prepare = 0, first = 0, processor = 0;
    int count = 0, firsts = 0;

    // One frame, already stepped to its time; `first` when it begins a run of the animation;
    // `whole`: the whole window repainted, not only where it changed.
    void present(benchmark::State& state, Scene& scene, bool isFirst, bool whole = false) {
        scene.watch->painting = scene.watch->painted = Steady::now();
        const double cpu = bench::processorMilliseconds();
        const auto start = Steady::now();
        if (whole)
            scene.window().repaint();
        else
            scene.window().presentFrameNow();
        roundTrip();
        const auto end = Steady::now();
        processor += bench::processorMilliseconds() - cpu;
        const auto ms = [](Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        const double frame = ms(end - start);
        state.SetIterationTime(frame / 1000);
        total += frame;
        draw += ms(scene.watch->painted - scene.watch->painting);
        prepare += ms(scene.watch->painting - start);
        ++count;
        if (isFirst) {
            first += frame;
            ++firsts;
        }
    }
    void report(benchmark::State& state) const {
        if (count == 0) return;
        const double mean = total / count;
        state.counters["draw_ms"] = draw / count;
        state.counters["flush_ms"] = (total - draw) / count;
        state.counters["prepare_ms"] = prepare / count;
        state.counters["first_ms"] = firsts > 0 ? first / firsts : 0;
        state.counters["cpu_ms"] = processor / count;
        bench::reportFloors(state, mean);
        state.counters["draw_floors"] = draw / count / bench::frameFloorMilliseconds();
    }
};

bool ready(benchmark::State& state) {
    if (ensureApplication()) return true;
    state.SkipWithError(skipReason().c_str());
    return false;
}

// Runs the frames of an animation: `begin` starts a run (timing paused), `running` tells whether
// the run is still going at the present media time.
void animation(benchmark::State& state, Scene& scene, const std::function<void()>& begin,
               const std::function<bool()>& running, bool whole = false) {
    Frames frames;
    bool first = true;
    begin();
    for (auto _ : state) {
        scene.step(frameInterval);
        if (!running()) {
            begin();
            scene.step(frameInterval);
            first = true;
        }
        frames.present(state, scene, first, whole);
        first = false;
    }
    frames.report(state);
}

void BM_ScreenOpening(benchmark::State& state) {
    if (!ready(state)) return;
    Scene scene;
    animation(
        state, scene,
        [&] {
            scene.close();
            scene.launcher->show();
            // Mapped and exposed before the frames that count.
            const QWindow* handle = scene.window().windowHandle();
            for (int i = 0; i < 2000 && !(handle && handle->isExposed()); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::processEvents();
        },
        [&] { return scene.launcher->phase() == LauncherController::Phase::opening; });
}

void BM_ScreenClosing(benchmark::State& state) {
    if (!ready(state)) return;
    Scene scene;
    animation(
        state, scene,
        [&] {
            if (scene.launcher->phase() != LauncherController::Phase::open) scene.open();
            scene.launcher->hide(false);
        },
        [&] { return scene.launcher->phase() == LauncherController::Phase::closing; });
}

void BM_ScreenFolderOpening(benchmark::State& state) {
    if (!ready(state)) return;
    Scene scene;
    double opened = 0;
    animation(
        state, scene,
        [&] {
            if (scene.adapter) scene.closeFolder();
            scene.openFolder();
            opened = MediaClock::now();
        },
        // The panel grows for 0.32 s.
        [&] { return MediaClock::now() - opened < FolderOverlay::presentGrowth; });
}

void BM_ScreenFolderOpen(benchmark::State& state) {
    if (!ready(state)) return;
    Scene scene;
    scene.openFolder();
    scene.step(1);
    animation(
        state, scene, [] {}, [] { return true; }, true);
}

void BM_ScreenPageTurn(benchmark::State& state) {
    if (!ready(state)) return;
    Scene scene;
    double turned = 0;
    animation(
        state, scene,
        [&] {
            GridView& grid = scene.launcher->grid();
            grid.settle(grid.currentPage() == 0 ? 1 : 0, 0, true);
            turned = MediaClock::now();
        },
        [&] { return MediaClock::now() - turned < 0.4; });
}

void BM_ScreenJiggling(benchmark::State& state) {
    if (!ready(state)) return;
    Scene scene;
    scene.launcher->grid().setEditing(true);
    scene.step(0.5);
    animation(
        state, scene, [] {}, [] { return true; });
}

void BM_ScreenCaretBlinking(benchmark::State& state) {
    if (!ready(state)) return;
    Scene scene;
    scene.launcher->grid().searchField()->setFocused(true);
    scene.step(0.1);
    animation(
        state, scene, [] {}, [] { return true; });
}

void BM_ScreenAtRest(benchmark::State& state) {
    if (!ready(state)) return;
    Scene scene;
    Frames frames;
    scene.window().presentFrameNow();
    for (auto _ : state) frames.present(state, scene, false, true);
    frames.report(state);
}

BENCHMARK(BM_ScreenOpening)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScreenClosing)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScreenFolderOpening)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScreenFolderOpen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScreenPageTurn)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScreenJiggling)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScreenCaretBlinking)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScreenAtRest)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
