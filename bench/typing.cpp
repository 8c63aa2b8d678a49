// Typing into the launcher over 1,000 installed apps with names in Latin, Chinese, Japanese and
// Korean (1440 × 900 points, 35 apps a page), offscreen.
//
// BM_KeyToResultPages: from one key event sent to the key input view to the result pages laid
// out in the grid (cells placed, their pictures asked for), the search running on its own
// thread as in the application (argument 1) or at once on the main thread (argument 0). Words
// are typed letter by letter and cleared between words. Goal: 2 ms, and at most 10 times the
// index's bare search of the same text, measured in the same run (counters "bare_search_us"
// and "times_bare").
#include "KestraneCore/IconStore.h"
#include "OffscreenLauncher.h"

#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace kestrane;
using SteadyClock = std::chrono::steady_clock;

namespace {

void ensureApplication() { bench::ensureApplication("bench_typing", "main", 1440, 900); }

// Keeps nothing: the cells' pictures are asked for and never drawn, which is work of other
// threads, not of the key.
class DroppingExecutor final : public Executor {
public:
    void post(Job) override {}
    std::shared_ptr<Cancellable> postAfter(Duration, Job) override { return std::make_shared<Cancellable>(); }
};

std::vector<AppRecord> mixedRecords() {
    const std::vector<std::string> latin = {"Photo", "Video", "Stream", "Capture", "Editor", "Studio", "Music",
                                            "Notes", "Calendar", "Maps", "Mail", "Terminal", "Console", "Books",
                                            "Pixel", "Sketch", "Cloud", "Sync", "Code", "Word"};
    const std::vector<std::string> chinese = {"音乐", "日历", "照片", "相机", "地图", "邮件", "计算器",
                                              "天气", "备忘录", "视频", "编辑", "专业版", "重庆", "银行"};
    const std::vector<std::string> japanese = {"カメラ", "ミュージック", "フォト", "エディタ", "写真", "計算機",
                                               "天気", "地図", "メモ", "辞書", "ゲーム", "アプリ"};
    const std::vector<std::string> korean = {"사진", "편집", "음악", "지도", "메일", "카카오톡",
                                             "날씨", "캘린더", "메모", "은행", "게임", "번역"};
    std::vector<AppRecord> records;
    records.reserve(1000);
    for (std::size_t i = 0; i < 1000; ++i) {
        const std::size_t a = (i / 4) * 7 + 3;
        const std::size_t b = (i / 4) * 13 + 5;
        std::string name;
        switch (i % 4) {
            case 0: name = latin[a % latin.size()] + " " + latin[b % latin.size()] + (i % 3 == 0 ? " Pro" : ""); break;
            case 1: name = chinese[a % chinese.size()] + chinese[b % chinese.size()]; break;
            case 2: name = japanese[a % japanese.size()] + japanese[b % japanese.size()]; break;
            default: name = korean[a % korean.size()] + " " + korean[b % korean.size()]; break;
        }
        name += " " + std::to_string(i);
        AppRecord r;
        r.displayName = name;
        r.fileName = name + ".app";
        if (i % 2 == 0) r.bundleName = latin[(a + b) % latin.size()] + std::to_string(i);
        r.identity = AppIdentity("com.example." + latin[b % latin.size()] + std::to_string(i),
                                 "/Applications/" + name + ".app");
        records.push_back(std::move(r));
    }
    return records;
}

// Words typed one character a key: Latin, pinyin, kana and Hangul.
const std::vector<QString>& words() {
    static const std::vector<QString> typed = {QStringLiteral("editor"), QStringLiteral("photo"),
                                               QStringLiteral("yinyue"), QStringLiteral("カメラ"),
                                               QStringLiteral("사진"), QStringLiteral("studio"),
                                               QStringLiteral("xiangji"), QStringLiteral("maps")};
    return typed;
}

void BM_KeyToResultPages(benchmark::State& state) {
    ensureApplication();
    ManualClock clock;
    clock.advance(std::chrono::seconds(100));
    ScopedMediaClock media(clock);
    test::ManualMainQueue main;
    auto dropping = std::make_shared<DroppingExecutor>();
    DroppingExecutor titles;
    IconStore icons(std::filesystem::path(bench::folder().path().toStdString()) / "icons", 200,
                    [](const std::filesystem::path&, int) -> std::optional<QImage> { return std::nullopt; },
                    dropping, dropping, main);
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
        .reducesMotion = [] { return false; },
        .searchIndexExecutor = std::make_shared<test::InlineExecutor>(),
        .searchExecutor = searches,
    });
    InputController& input = launcher->input();
    const std::vector<AppRecord> records = mixedRecords();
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
        if (launcher->grid().results()) results += launcher->grid().resultItems()->size();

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
