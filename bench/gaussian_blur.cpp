// Our Gaussian blur over a picture the size of a 2560 × 1600 frame with the margin the renderer
// keeps around a blurred layer (2624 × 1664 pixels), at deviations the grid's blur passes
// through while a folder opens, on one thread (/1) and shared out over eight (/8). Beside each,
// `floors`: the blur as a multiple of the floor (BM_Floor: every pixel of a frame written once).
#include "FrameFloor.h"
#include "imaging/GaussianBlur.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace kestrane;

namespace {

// Icons on a transparent ground, as the grid draws them: most rows hold something.
QImage picture() {
    QImage image(2624, 1664, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 7; ++column) {
            const QRectF icon(200 + column * 330, 150 + row * 280, 180, 180);
            QLinearGradient g(icon.topLeft(), icon.bottomLeft());
            g.setColorAt(0, QColor::fromHsv((row * 7 + column) * 37 % 360, 150, 250));
            g.setColorAt(1, QColor::fromHsv((row * 7 + column) * 37 % 360, 200, 190));
            p.setBrush(g);
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(icon, 40, 40);
        }
    return image;
}

void BM_BlurInto(benchmark::State& state) {
    const QImage source = picture();
    QImage target;
    const double sigma = static_cast<double>(state.range(0)) / 2;
    const int threads = static_cast<int>(state.range(1));
    GaussianBlur::blurInto(source, target, sigma, threads);
    double spent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GaussianBlur::blurInto(source, target, sigma, threads);
        spent += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    bench::reportFloors(state, spent / static_cast<double>(state.iterations()));
}

}  // namespace

// Deviations of 1, 3 and 7 pixels (in halves), one thread and eight.
BENCHMARK(BM_BlurInto)
    ->ArgsProduct({{2, 6, 14}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
