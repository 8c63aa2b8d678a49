// Typing into the launcher over 1,000 installed apps with names in Latin, Chinese, Japanese and
// Korean (1440 × 900 points, 35 apps a page), offscreen.
//
// BM_KeyToResultPages: from one key event sent to the key input view to the result pages laid
// out in the grid (cells placed, their pictures asked for), the search running on its own
// thread as in the application (argument 1) or at once on the main thread (argument 0). Words
// are typed letter by letter and cleared between words. Goal: 2 ms, and at most 10 times the
// index's bare search of the same text, measured in the same run (counters "bare_search_us"
// and "times_bare").
#include "Kestrane/grid/GridView_p.h"
#include "KestraneCore/icons/IconStore.h"
#include "MixedRecords.h"
#include "OffscreenLauncher.h"
#include "support/InlineExecutor.h"

#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace kestrane;
using SteadyClock = std::chrono::steady_clock;

namespace {

void ensureApplication() { bench::ensureApplication("bench_typing", "main", 1440, 900); }

// Words typed one character a key: Latin, pinyin, kana and Hangul.
const std::vector<QString>& words() {
    static const std::vector<QString> typed = {
        QStringLiteral("editor"), QStringLiteral("photo"),  QStringLiteral("yinyue"),  QStringLiteral("カメラ"),
        QStringLiteral("사진"),   QStringLiteral("studio"), QStringLiteral("xiangji"), QStringLiteral("maps")};
    return typed;
}

void BM_KeyToResultPages(benchmark::State& state) {
    ensureApplication();
    ManualClock clock;
    clock.advance(std::chrono::seconds(100));
    ScopedMediaClock media(clock);
    test::ManualMainQueue main;
    // The cells' pictures are asked for and never drawn: work of other threads, not of the key.
    auto dropping = std::make_shared<test::DiscardingExecutor>();
    test::DiscardingExecutor titles;
    IconStore icons(
        std::filesystem::path(bench::folder().path().toStdString()) / "icons", 200,
        [](const std::filesystem::path&, int) -> std::optional<QImage> { return std::nullopt; }, dropping, dropping,
        main);
    auto windows = WindowSystem::create();
    const bool threaded = state.range(0) != 0;
    std::shared_ptr<Executor> searches;
    if (threaded)
        searches = std::make_shared<SerialExecutor>("search");
    else
        searches = std::make_shared<test::InlineExecutor>();
    auto launcher = std::make_unique<LauncherController>(LauncherController::Services{
        .grid = GridView::Services{icons, main, titles},
        .windowSystem = *windows,
        .mainQueue = main,
        .wallpaperExecutor = std::make_shared<test::InlineExecutor>(),
        .reportedPicture = [] { return std::optional<std::filesystem::path>(); },
        .wallpaperStore = std::filesystem::path(bench::folder().path().toStdString()) / "no-store",
        .wallpaperCache = {},
        .reducesMotion = [] { return false; },
        .searchIndexExecutor = std::make_shared<test::InlineExecutor>(),
        .searchExecutor = searches,
    });
    InputController& input = launcher->input();
    const std::vector<AppRecord> records = bench::mixedRecords();
    launcher->grid().setPages(test::fixturePages(35 * 4, 35));
    input.setRecords(records);
    main.drain();
    launcher->show();
    main.drain();
    clock.advance(std::chrono::seconds(1));
    Animator::update();
    KeyInputView& keys = *launcher->keyInput();
    const SearchIndex::LastUsed lastUsed = [](const AppIdentity&) -> std::optional<Date> { return std::nullopt; };

    std::size_t word = 0, letter = 0;
    double keyTotal = 0, bareTotal = 0;
    std::size_t results = 0;
    for (auto _ : state) {
        const QString& current = words()[word];
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, current.mid(static_cast<qsizetype>(letter), 1));
        const auto start = SteadyClock::now();
        QCoreApplication::sendEvent(&keys, &event);
        while (input.searchPending()) main.drain();
        const auto shown = SteadyClock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        keyTotal += std::chrono::duration<double>(shown - start).count();

        const auto bareStart = SteadyClock::now();
        const auto matches = input.index().search(keys.text().toStdString(), lastUsed);
        bareTotal += std::chrono::duration<double>(SteadyClock::now() - bareStart).count();
        benchmark::DoNotOptimize(matches.data());
        if (launcher->grid().results()) results += GridViewTestAccess(launcher->grid()).resultItems()->size();

        if (++letter == static_cast<std::size_t>(current.size())) {
            letter = 0;
            word = (word + 1) % words().size();
            keys.clear();
            main.drain();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_search_us"] = bareTotal / n * 1e6;
    state.counters["times_bare"] = bareTotal > 0 ? keyTotal / bareTotal : 0;
    state.counters["results"] = static_cast<double>(results) / n;
    launcher.reset();
    Animator::update();
}
BENCHMARK(BM_KeyToResultPages)->Arg(0)->Arg(1)->ArgName("threaded")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
