// Encoding, saving and loading a large layout: 5,000 apps, 200 of whose folders hold 20 each;
// and refusing hostile layout files, with the most memory that takes.
#include "KestraneCore/layout/LayoutJSON.h"
#include "KestraneCore/layout/LayoutStore_p.h"
#include "foundation/SerialExecutor.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <new>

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
        return AppIdentity("com.example.app" + std::to_string(app),
                           "/Applications/Example App " + std::to_string(app) + ".app");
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
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrane-bench-" + std::to_string(::getpid()));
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
        auto loaded = LayoutStoreDetail::decodeFile(bench.store.fileURL());
        if (!loaded) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- hostile files ----

namespace {

// Every allocation of the process, to show the most memory an operation held at once.
std::atomic<std::size_t> allocated{0};
std::atomic<std::size_t> mostAllocated{0};

// Arrays nested just under the depth limit, side by side, until the file has `bytes`.
std::string nestedArrays(std::size_t bytes) {
    const std::string one = std::string(62, '[') + std::string(62, ']');
    std::string text = "{\"schemaVersion\": 1, \"pages\": [";
    while (text.size() + one.size() + 3 < bytes) {
        text += one;
        text += ',';
    }
    text += "[]]}";
    return text;
}

// Reading a hostile layout file of the given KiB until it is refused: the time, and the most
// memory held. 960 KiB holds just under the most values a text may have, so it is parsed whole
// before the document reader refuses it: the worst case. 8 MiB is the size cap.
void BM_RefuseNestedArrays(benchmark::State& state) {
    BenchStore bench;
    std::filesystem::create_directories(bench.dir);
    const auto file = bench.dir / "hostile.json";
    {
        const std::string text = nestedArrays(static_cast<std::size_t>(state.range(0)) * 1024);
        std::FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    std::size_t most = 0;
    for (auto _ : state) {
        const std::size_t before = allocated.load();
        mostAllocated.store(before);
        auto result = LayoutStoreDetail::decodeFile(file);
        if (result) state.SkipWithError("a hostile file was read as a layout");
        most = std::max(most, mostAllocated.load() - before);
        benchmark::DoNotOptimize(result);
    }
    state.counters["peak_MB"] = static_cast<double>(most) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RefuseNestedArrays)
    ->Arg(960)
    ->Arg(1024)
    ->Arg(8 * 1024)
    ->Arg(10 * 1024)
    ->Arg(64 * 1024)
    ->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (!pointer) throw std::bad_alloc();
    const std::size_t now = allocated.fetch_add(::malloc_usable_size(pointer)) + ::malloc_usable_size(pointer);
    std::size_t most = mostAllocated.load();
    while (now > most && !mostAllocated.compare_exchange_weak(most, now)) {}
    return pointer;
}

void operator delete(void* pointer) noexcept {
    if (!pointer) return;
    allocated.fetch_sub(::malloc_usable_size(pointer));
    std::free(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
