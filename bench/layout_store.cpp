// Encoding, saving and loading a large layout: 5,000 apps, 200 of whose folders hold 20 each.
#include "KestraneCore/LayoutJSON.h"
#include "KestraneCore/LayoutStore.h"
#include "foundation/SerialExecutor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

using namespace kestrane;

namespace {

class InlineMainQueue final : public MainQueue {
public:
    void post(std::function<void()> job) override { job(); }
};

LayoutDocument largeDocument() {
    // 200 folders of 20 apps (4,000) and 1,000 loose apps, 35 items to a page.
    std::vector<LayoutItem> items;
    int app = 0;
    auto next = [&app] {
        ++app;
        return AppIdentity("com.example.app" + std::to_string(app), "/Applications/Example App " + std::to_string(app) + ".app");
    };
    for (int f = 0; f < 200; ++f) {
        LayoutFolder folder{Uuid::random(), "Folder " + std::to_string(f), false, {{}, {}}};
        for (int i = 0; i < 20; ++i) folder.pages[static_cast<std::size_t>(i / 12)].push_back(next());
        items.push_back(LayoutItem::folder(std::move(folder)));
    }
    for (int i = 0; i < 1000; ++i) items.push_back(LayoutItem::app(next()));
    LayoutDocument document;
    for (std::size_t i = 0; i < items.size(); i += 35) {
        LayoutPage page{Uuid::random(), {}};
        for (std::size_t j = i; j < std::min(items.size(), i + 35); ++j) page.items.push_back(items[j]);
        document.pages.push_back(std::move(page));
    }
    return document;
}

// A store in a fresh folder that is removed afterwards.
struct BenchStore {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kestrane-bench-" + std::to_string(::getpid()));
    InlineMainQueue main;
    LayoutStore store{dir, std::make_shared<SerialExecutor>("bench"), main, SystemClock::shared()};

    BenchStore() { std::filesystem::remove_all(dir); }
    ~BenchStore() { std::filesystem::remove_all(dir); }
};

void BM_Encode(benchmark::State& state) {
    const auto document = largeDocument();
    for (auto _ : state) benchmark::DoNotOptimize(LayoutJSON::encode(document));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

// A changed document each time: encode, compare, back up, atomic write with fsync.
void BM_SaveChanged(benchmark::State& state) {
    BenchStore bench;
    auto document = largeDocument();
    for (auto _ : state) {
        document.pages[0].id = Uuid::random();
        if (bench.store.saveNow(document)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveChanged)->Unit(benchmark::kMillisecond);

// The common case of a save after an edit that changed nothing on disk.
void BM_SaveUnchanged(benchmark::State& state) {
    BenchStore bench;
    const auto document = largeDocument();
    bench.store.saveNow(document);
    for (auto _ : state) {
        if (bench.store.saveNow(document)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    BenchStore bench;
    bench.store.saveNow(largeDocument());
    for (auto _ : state) {
        auto loaded = bench.store.loadSync();
        if (!loaded || !loaded->has_value()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

}  // namespace
