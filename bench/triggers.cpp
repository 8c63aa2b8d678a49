// The triggers' per-event and per-poll costs. One hot-corner poll reads the pointer, the
// screens and the X server's button mask (two round trips) on a real X server (Xvfb, started
// here; goal ≤ 1 ms, 50× under the 50 ms interval). The key filter decodes an X key event and
// decides on it (goal ≤ 1 µs per event), for a key that passes and for a repeat it swallows.
// One re-read of the system gestures walks the process list.
#include "Kestrane/triggers/HotCornerTrigger.h"
#include "Kestrane/triggers/LaunchpadKeyTrigger.h"
#include "Kestrane/triggers/SystemGestures.h"
#include "input/X11KeyGrabber.h"
#include "support/ManualMainQueue.h"
#include "support/XSession.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace kestrane;

class NoGrabber final : public KeyGrabber {
public:
    Result grabKey(std::uint8_t, std::uint16_t) override { return Result::grabbed; }
    void ungrabKey(std::uint8_t, std::uint16_t) override {}
    Result grabKeyboard() override { return Result::grabbed; }
    void ungrabKeyboard() override {}
};

QApplication* application(bool onX) {
    static QApplication* app = nullptr;
    if (app != nullptr) return app;
    static test::XSession session;
    if (onX && session.start().empty()) {
        ::setenv("DISPLAY", session.display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ::setenv("XDG_SESSION_TYPE", "x11", 1);
    static int argc = 1;
    static char name[] = "bench_triggers";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    return app;
}

void hotCornerPoll(benchmark::State& state) {
    application(true);
    auto sources = HotCornerTrigger::systemSources();
    if (!sources) {
        state.SkipWithError("needs an X server (Xvfb with openbox)");
        return;
    }
    int toggles = 0;
    HotCornerTrigger trigger([&] { ++toggles; }, sources);
    trigger.configure({HotCornerDetector::Corner::topLeft}, 0.25);
    for (auto _ : state) trigger.poll();
    benchmark::DoNotOptimize(toggles);
}
BENCHMARK(hotCornerPoll)->Unit(benchmark::kMicrosecond);

void keyFilter(benchmark::State& state, bool grabbedKey) {
    application(false);
    test::ManualMainQueue queue;
    LaunchpadKeyTrigger trigger([] {}, std::make_unique<NoGrabber>(), &queue);
    trigger.configure(true, 131);
    xcb_key_press_event_t event{};
    event.response_type = XCB_KEY_PRESS;
    event.detail = grabbedKey ? 212 : 38;
    if (grabbedKey) trigger.handle({true, 212, 0, 1});  // held down: every further press repeats
    queue.drain();
    for (auto _ : state) {
        ++event.time;
        const auto decoded = X11KeyGrabber::keyEvent(&event);
        benchmark::DoNotOptimize(trigger.handle(*decoded));
    }
}
BENCHMARK_CAPTURE(keyFilter, anotherKey, false)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(keyFilter, repeatOfTheKey, true)->Unit(benchmark::kNanosecond);

// One re-read of the system gestures: the process list and, for a running gesture program,
// its configuration (goal ≤ 1 ms against the 1 s period; this machine's own process list).
// The first walk reads every process's name; a walk of the watch reads the new ones only.
void systemGesturesRead(benchmark::State& state, bool cached) {
    const SystemGestures::Environment environment = SystemGestures::Environment::current();
    SystemGestures::ProcessCache cache;
    SystemGestures::competingDaemon(environment, &cache);
    for (auto _ : state)
        benchmark::DoNotOptimize(SystemGestures::competingDaemon(environment, cached ? &cache : nullptr));
    state.counters["processes"] = double(cache.programs.size());
}
BENCHMARK_CAPTURE(systemGesturesRead, first, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(systemGesturesRead, watching, true)->Unit(benchmark::kMicrosecond);

}  // namespace
