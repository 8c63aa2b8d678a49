#pragma once

// The floor of a frame: every pixel of a 2560 × 1600 picture written once, one band of rows per
// processor on the global thread pool the renderer paints on. No frame can cost less; machines
// differ by two or three times in it, so frames are stated as multiples of it, which travel.
//
// BM_Floor times it; `frameFloorMilliseconds()` is its median, measured once per program, for
// the other benchmarks' `floors` counters.

#include <sys/resource.h>

#include <QImage>
#include <QThread>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <latch>
#include <vector>

namespace kestrane::bench {

class FrameFloor {
public:
    FrameFloor() : image_(2560, 1600, QImage::Format_ARGB32_Premultiplied) { image_.fill(Qt::black); }

    // One frame: every band fills its rows with this frame's colour.
    void write() {
        const int bands = std::clamp(QThread::idealThreadCount(), 1, 8);
        const auto value = 0xff000000u | (++frame_ & 0xffffffu);
        uchar* bits = image_.bits();
        const auto bytesPerLine = image_.bytesPerLine();
        const int height = image_.height(), width = image_.width();
        const auto band = [=](int index) {
            const int top = height * index / bands, bottom = height * (index + 1) / bands;
            for (int y = top; y < bottom; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(bits + y * bytesPerLine);
                std::fill(row, row + width, value);
            }
        };
        std::latch done(bands - 1);
        for (int i = 1; i < bands; ++i)
            QThreadPool::globalInstance()->start([&band, &done, i] {
                band(i);
                done.count_down();
            });
        band(0);
        done.wait();
        benchmark::DoNotOptimize(bits);
    }

private:
    QImage image_;
    std::uint32_t frame_ = 0;
};

// The median of many floors, in milliseconds, measured the first time it is asked for.
inline double frameFloorMilliseconds() {
    static const double median = [] {
        FrameFloor floor;
        for (int i = 0; i < 20; ++i) floor.write();
        std::vector<double> times;
        for (int i = 0; i < 201; ++i) {
            const auto start = std::chrono::steady_clock::now();
            floor.write();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + 100, times.end());
        return times[100];
    }();
    return median;
}

// Processor time of all the program's threads so far, in milliseconds: on a machine busy with
// other work it varies far less than the time a frame takes on the clock.
inline double processorMilliseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Sets `floors` to a mean frame time as a multiple of the floor, and `floor_ms` beside it.
inline void reportFloors(benchmark::State& state, double frameMilliseconds, const char* name = "floors") {
    const double floor = frameFloorMilliseconds();
    state.counters["floor_ms"] = floor;
    state.counters[name] = floor > 0 ? frameMilliseconds / floor : 0;
}

inline void BM_Floor(benchmark::State& state) {
    FrameFloor floor;
    floor.write();
    for (auto _ : state) floor.write();
}

}  // namespace kestrane::bench

BENCHMARK(kestrane::bench::BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
