// The launcher's backdrop: a 6K desktop picture (6016 × 3384) rendered for a 2560 × 1600
// screen through the wallpaper renderer, from the request on the main thread to the answer
// back there, with the rendering on the renderer's own executor.
#include "KestraneCore/wallpaper/WallpaperRenderer.h"
#include "foundation/SerialExecutor.h"
#include "support/WaitingMainQueue.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

constexpr int screenPixels = 2560;

// A photograph-like picture: soft gradients, shapes and grain, so the encoder has real work.
QImage picture() {
    QImage image(6016, 3384, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(0.6, QColor(230, 160, 90));
    sky.setColorAt(1, QColor(30, 40, 30));
    painter.fillRect(image.rect(), sky);
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < 400; ++i) {
        const int x = static_cast<int>(next() % 6016), y = static_cast<int>(next() % 3384);
        const int r = 40 + static_cast<int>(next() % 400);
        QRadialGradient blob(x, y, r);
        blob.setColorAt(0, QColor::fromHsv(static_cast<int>(next() % 360), 120, 200, 140));
        blob.setColorAt(1, Qt::transparent);
        painter.fillRect(x - r, y - r, 2 * r, 2 * r, blob);
    }
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = static_cast<int>(next() % 17) - 8;
            const auto channel = [grain](int c) { return std::clamp(c + grain, 0, 255); };
            row[x] = qRgb(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])));
        }
    }
    return image;
}

// The pictures, written once for all benchmarks and removed at exit.
std::string& folderName() {
    static std::string name;
    return name;
}

void removeFolder() {
    std::error_code ignored;
    fs::remove_all(folderName(), ignored);
}

fs::path folder() {
    if (folderName().empty()) {
        std::string pattern = (fs::temp_directory_path() / "kestrane-bench-wallpaper-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folderName() = pattern;
        std::atexit(removeFolder);
        const QImage image = picture();
        for (const char* name : {"/desktop.jpg", "/desktop-copy.jpg"})
            image.save(QString::fromStdString(pattern + name), "jpg", 90);
        for (const char* name : {"/desktop.png", "/desktop-copy.png"})
            image.save(QString::fromStdString(pattern + name), "png");
    }
    return folderName();
}

// Each round alternates between two copies of the picture, so every request misses the
// cache and renders the picture again.
void render(benchmark::State& state, const char* extension, double strength) {
    const fs::path paths[] = {folder() / ("desktop" + std::string(extension)),
                              folder() / ("desktop-copy" + std::string(extension))};
    auto executor = std::make_shared<SerialExecutor>("wallpaper");
    test::WaitingMainQueue main;
    std::atomic<std::size_t> round = 0;
    WallpaperRenderer renderer(
        executor, main, [&] { return std::optional(paths[round.load() % 2]); }, folder() / "no-store");
    QSize size;
    for (auto _ : state) {
        ++round;
        renderer.image(strength, screenPixels, [&size](WallpaperRenderer::Result result) {
            if (!result.image || !result.changed) std::abort();
            size = result.image->size();
        });
        main.runOne();
    }
    state.SetLabel(std::to_string(size.width()) + "x" + std::to_string(size.height()));
}

void cached(benchmark::State& state) {
    const fs::path path = folder() / "desktop.jpg";
    auto executor = std::make_shared<SerialExecutor>("wallpaper");
    test::WaitingMainQueue main;
    WallpaperRenderer renderer(
        executor, main, [path] { return std::optional(path); }, folder() / "no-store");
    renderer.image(1.0, screenPixels, {});
    main.runOne();
    for (auto _ : state) {
        renderer.image(1.0, screenPixels, [](WallpaperRenderer::Result result) {
            if (result.changed) std::abort();
        });
        main.runOne();
    }
}

}  // namespace

// Goal: at most 150 ms at the default strength.
BENCHMARK_CAPTURE(render, jpeg_strength_1, ".jpg", 1.0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(render, png_strength_1, ".png", 1.0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(render, jpeg_strength_0_25, ".jpg", 0.25)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(render, jpeg_strength_0, ".jpg", 0.0)->Unit(benchmark::kMillisecond)->UseRealTime();
// Preparing a presentation again when nothing changed.
BENCHMARK(cached)->Unit(benchmark::kMillisecond)->UseRealTime();
