// A page of 35 icons at 256 px: from memory, from the disk cache, rendered from .icns files,
// and 35 requests for one key at once.
#include "KestraneCore/icons/IconStore.h"
#include "foundation/SerialExecutor.h"
#include "foundation/ThreadPool.h"
#include "support/WaitingMainQueue.h"
#include "workspace/Workspace.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// Number of apps in the fixture and also of requests in each round, so the waits and the item
// counts below must use this same value.
constexpr int pageSize = 35;
constexpr int pixelSize = 256;

// Encodes in memory: the writer sends its output through the buffer into `bytes`, which needs the
// buffer opened for writing first.
std::string png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes.toStdString();
}

// The seed only turns the hue, in steps of 37 degrees modulo 360: seed 10 gives 370 % 360 = 10 for
// the centre and 100 for the edge. Since 37 and 360 share no factor, the 35 seeds of a page all
// get different hues.
QImage artwork(int side, int seed) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(side * 0.3, side * 0.3, side * 0.9);
    gradient.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, 255));
    gradient.setColorAt(1, QColor::fromHsv((seed * 37 + 90) % 360, 255, 120));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(side * 0.1, side * 0.1, side * 0.8, side * 0.8), side * 0.18, side * 0.18);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(side * 0.5, side * 0.5), side * 0.2, side * 0.2);
    return image;
}

// A bundle with a typical icon file: PNG images from 16 to 1024 px.
void writeBundle(const fs::path& bundle, int seed) {
    // The folders must come first, as an ofstream does not create missing ones.
    fs::create_directories(bundle / "Contents" / "Resources");
    std::ofstream(bundle / "Contents" / "Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>com.example.app"
        << seed
        << "</string>"
           "<key>CFBundleIconFile</key><string>AppIcon</string></dict></plist>";
    std::string body;
    // Appends the highest byte first, whatever the machine's byte order: 264 becomes 00 00 01 08.
    const auto bigEndian = [](std::string& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
    };
    for (const auto& [type, side] :
         {std::pair{"icp4", 16}, {"icp5", 32}, {"ic07", 128}, {"ic08", 256}, {"ic09", 512}, {"ic10", 1024}}) {
        const std::string data = png(artwork(side, seed));
        body += type;
        // The length counts its own header, four bytes of type and four of length, so a PNG of 100
        // bytes is entered as 108.
        bigEndian(body, static_cast<std::uint32_t>(8 + data.size()));
        body += data;
    }
    std::string file = "icns";
    bigEndian(file, static_cast<std::uint32_t>(8 + body.size()));
    std::ofstream(bundle / "Contents" / "Resources" / "AppIcon.icns", std::ios::binary) << file << body;
}

struct Fixture {
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "kestrane-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the writable string; each run gets a folder of
        // its own.
        root = ::mkdtemp(pattern.data());
        for (int i = 0; i < pageSize; ++i) {
            AppRecord record;
            record.identity = AppIdentity("com.example.app" + std::to_string(i),
                                          (root / "Applications" / ("App " + std::to_string(i) + ".app")).string());
            // Fixed dates keep an app's request the same from one store to the next, so files
            // cached by an earlier store can be found again.
            record.modificationDate = Date(std::chrono::seconds(1700000000 + i));
            writeBundle(record.identity.path, i);
            apps.push_back(record);
        }
    }
    ~Fixture() { fs::remove_all(root); }

    // Every store starts with its own memory but shares the `Icons` folder, the executors and the
    // main queue. What one store wrote to disk is there for the next until the folder is removed.
    std::unique_ptr<IconStore> store(IconRenderer::IconOfFile iconOfFile = Workspace::iconImage) {
        return std::make_unique<IconStore>(root / "Icons", 160, std::move(iconOfFile), executor, renderers, main);
    }

    // Requests the whole page, then runs the main queue until all 35 callbacks have come.
    // Returning earlier would leave callbacks holding a reference to the dead `answered`. A
    // missing image aborts, so a failed load cannot pass for a fast one.
    void page(IconStore& store) {
        std::atomic<int> answered{0};
        for (const auto& app : apps) {
            store.icon(app, pixelSize, "-Light", [&](std::optional<QImage> image) {
                if (!image) std::abort();
                ++answered;
            });
        }
        main.runUntil([&] { return answered.load() >= pageSize; });
    }

    fs::path root;
    std::vector<AppRecord> apps;
    std::shared_ptr<SerialExecutor> executor = std::make_shared<SerialExecutor>("icons");
    std::shared_ptr<ThreadPool> renderers = std::make_shared<ThreadPool>("renderers", IconStore::renderingThreads());
    test::WaitingMainQueue main;
};

// Built on first use and kept until the program exits, so the bundles are written once and the
// benchmarks share one disk cache.
Fixture& fixture() {
    static Fixture shared;
    return shared;
}

void BM_PageFromMemory(benchmark::State& state) {
    auto& f = fixture();
    auto store = f.store();
    // Fills the store's memory before timing starts.
    f.page(*store);
    for (auto _ : state) f.page(*store);
    state.SetItemsProcessed(state.iterations() * pageSize);
}
// Real time, because work on other threads would not show in the main thread's processor time.
BENCHMARK(BM_PageFromMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PageFromDiskCache(benchmark::State& state) {
    auto& f = fixture();
    f.page(*f.store());  // the files exist
    for (auto _ : state) {
        state.PauseTiming();
        auto store = f.store();  // a new run: memory is empty
        state.ResumeTiming();
        f.page(*store);
        state.PauseTiming();
        // Reset by hand while timing is paused; otherwise the store would be destroyed at the end
        // of the body, with the clock running again.
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * pageSize);
}
BENCHMARK(BM_PageFromDiskCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PageRenderedFromIcns(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied before each round, or only the first would render. An absent folder is no error
        // here.
        fs::remove_all(f.root / "Icons");
        auto store = f.store();
        state.ResumeTiming();
        f.page(*store);  // disk miss, Info.plist, .icns, draw, PNG write
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * pageSize);
}
BENCHMARK(BM_PageRenderedFromIcns)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConcurrentRequestsForOneKey(benchmark::State& state) {
    auto& f = fixture();
    std::atomic<int> renderings{0};
    // The store gets a copy of this lambda, but the captured reference still leads to the one
    // counter, which is atomic because renderings may run on pool threads.
    const auto counted = [&renderings](const fs::path& file, int side) {
        ++renderings;
        return Workspace::iconImage(file, side);
    };
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(f.root / "Icons");
        auto store = f.store(counted);
        state.ResumeTiming();
        std::atomic<int> answered{0};
        for (int i = 0; i < pageSize; ++i) {
            store->icon(f.apps.front(), pixelSize, "-Light", [&](std::optional<QImage> image) {
                if (!image) std::abort();
                ++answered;
            });
        }
        f.main.runUntil([&] { return answered.load() >= pageSize; });
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    // 1 means one rendering served all 35 requests of a round; 35 would mean that none was shared.
    state.counters["renderings per 35 requests"] =
        benchmark::Counter(static_cast<double>(renderings.load()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ConcurrentRequestsForOneKey)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FileName(benchmark::State& state) {
    // Built outside the loop, so only making the name is timed.
    const IconKey key("/Applications/Safari.app", Date(std::chrono::seconds(1700000000)), 256, "Graphite-Dark");
    for (auto _ : state) benchmark::DoNotOptimize(key.fileName());
}
BENCHMARK(BM_FileName);

}  // namespace
