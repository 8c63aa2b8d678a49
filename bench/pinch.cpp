// The pinch path per trackpad frame (a 140 Hz touchpad sends one every ~7 ms) and the hot
// corner per pointer sample (every 50 ms). Goals: recogniser and assembler+decode each at most
// 2 µs a frame, the hot-corner update at most 200 ns.

#include "KestraneCore/geometry/HotCornerDetector.h"
#include "MultitouchBridge/ContactRecords.h"
#include "MultitouchBridge/EvdevFrameAssembler.h"
#include "gesture/PinchRecognizer.h"

#include <linux/input.h>

#include <benchmark/benchmark.h>

#include <vector>

using namespace kestrane;

namespace {

// Times the work done for each touch frame and each pointer sample, on made-up input prepared
// before the loops. The recogniser gets finished frames from the helper here, while the assembler
// gets raw evdev events, whose output goes straight on to the decoder. The recogniser, assembler
// and detector keep state between calls, so each one lives through its whole loop and the
// timestamps must keep rising.
TouchFrame fiveFingers(double t, double r) {
    TouchFrame frame{t, {}, 0};
    // Four fingers form a square around the centre (0.5, 0.5) and the fifth lies above or below it
    // on the y axis, a little further out. With r = 0.2 the corners are at 0.3 and 0.7 and the
    // fifth finger is at (0.5, 0.74). A smaller r is a tighter pinch.
    const double dx[] = {-r, r, r, -r, 0};
    const double dy[] = {-r, -r, r, r, r * 1.2};
    for (int i = 0; i < 5; ++i) frame.contacts.push_back({i, TouchContact::Phase::touching, 0.5 + dx[i], 0.5 + dy[i]});
    return frame;
}

void PinchRecognizerEngagedFiveFingers(benchmark::State& state) {
    PinchRecognizer recognizer(PinchRecognizer::Configuration::standard(100, 62.5));
    double t = 0;
    recognizer.process(fiveFingers(t, 0.2));
    // Going from 0.2 to 0.17 draws the fingers in by 15%, which has to engage the gesture before
    // timing starts. If it does not, the error keeps the loop from running.
    recognizer.process(fiveFingers(t += 0.007, 0.17));
    if (!recognizer.isEngaged()) state.SkipWithError("not engaged");
    TouchFrame a = fiveFingers(0, 0.16);
    TouchFrame b = fiveFingers(0, 0.15);
    bool flip = false;
    for (auto _ : state) {
        // Alternating between 0.15 and 0.16 makes the fingers move in every frame, with both
        // frames built beforehand. The check after the loop makes sure the gesture was still
        // engaged at the end.
        TouchFrame& frame = flip ? a : b;
        flip = !flip;
        frame.timestamp = (t += 0.007);
        benchmark::DoNotOptimize(recognizer.process(frame));
    }
    if (!recognizer.isEngaged()) state.SkipWithError("the gesture ended");
}
BENCHMARK(PinchRecognizerEngagedFiveFingers);

void PinchRecognizerIdleFrame(benchmark::State& state) {
    PinchRecognizer recognizer(PinchRecognizer::Configuration::standard(100, 62.5));
    TouchFrame frame = fiveFingers(0, 0.2);
    // Two of the five fingers remain, and they never move.
    frame.contacts.resize(2);
    double t = 0;
    for (auto _ : state) {
        frame.timestamp = (t += 0.007);
        benchmark::DoNotOptimize(recognizer.process(frame));
    }
}
BENCHMARK(PinchRecognizerIdleFrame);

void AssembleAndDecodeFiveFingerFrame(benchmark::State& state) {
    // 1200 / 12 = 100 and 750 / 12 = 62.5, the same figures the recogniser's configuration gets
    // above.
    const EvdevFrameAssembler::Axes axes{{0, 1200, 12}, {0, 750, 12}, 5};
    EvdevFrameAssembler assembler(axes);
    EvdevFrameAssembler::Output out;
    out.reserve(4);
    std::vector<InputEvent> landing;
    for (std::int32_t s = 0; s < 5; ++s) {
        landing.push_back({0, EV_ABS, ABS_MT_SLOT, s});
        landing.push_back({0, EV_ABS, ABS_MT_TRACKING_ID, 100 + s});
    }
    // A slot keeps its tracking id until it is changed, so the fingers land once here and the
    // timed frames carry only positions.
    for (const auto& e : landing) assembler.feed(e, out);
    std::vector<InputEvent> frame;
    for (std::int32_t s = 0; s < 5; ++s) {
        frame.push_back({0, EV_ABS, ABS_MT_SLOT, s});
        frame.push_back({0, EV_ABS, ABS_MT_POSITION_X, 300 + 100 * s});
        frame.push_back({0, EV_ABS, ABS_MT_POSITION_Y, 200 + 50 * s});
    }
    // The single-touch events that a touchpad sends beside the slots, so the assembler has to go
    // through them too.
    frame.push_back({0, EV_KEY, BTN_TOUCH, 1});
    frame.push_back({0, EV_ABS, ABS_X, 300});
    frame.push_back({0, EV_ABS, ABS_Y, 200});
    frame.push_back({0, EV_ABS, ABS_PRESSURE, 40});
    frame.push_back({0, EV_SYN, SYN_REPORT, 0});  // 20 events
    double t = 0;
    for (auto _ : state) {
        // front() must be this pass's frame, so the last one is cleared first. SYN_REPORT ends the
        // frame and has to come last.
        out.clear();
        t += 0.007;
        for (auto& e : frame) {
            e.time = t;
            assembler.feed(e, out);
        }
        const auto& records = out.front();
        benchmark::DoNotOptimize(ContactRecords::decode(records.bytes.data(), records.count, records.timestamp, 0));
    }
}
BENCHMARK(AssembleAndDecodeFiveFingerFrame);

void HotCornerUpdateFourScreens(benchmark::State& state) {
    HotCornerDetector detector({HotCornerDetector::Corner::topRight, HotCornerDetector::Corner::bottomLeft}, 0.25, 4);
    const std::vector<Rect> screens{Rect(0, 0, 1920, 1080), Rect(1920, 0, 2560, 1440), Rect(4480, 0, 1920, 1200),
                                    Rect(0, 1080, 1920, 1080)};
    // In the last screen's top-right corner: both passes run over all four screens.
    const Point point{1919, 2159};
    // The point is one unit inside the last screen's edges at x = 1920 and y = 2160. The first
    // screen ends at y = 1080, and the other two start at x = 1920 and 4480, so none of them
    // contains it.
    double t = 0;
    for (auto _ : state) {
        t += 0.05;
        benchmark::DoNotOptimize(detector.update(point, screens, t, false));
    }
}
BENCHMARK(HotCornerUpdateFourScreens);

}  // namespace
