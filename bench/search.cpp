// Building the search index for 1,000 apps with names in Latin, Chinese, Japanese and Korean,
// and one search per keystroke while a six-letter query is typed, next to a plain case-folded
// substring scan over the same names.
#include "KestraneCore/SearchIndex.h"

#include <benchmark/benchmark.h>

#include <unicode/unistr.h>

#include <string>
#include <vector>

using namespace kestrane;

namespace {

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
        r.fileName = name;
        if (i % 2 == 0) r.bundleName = latin[(a + b) % latin.size()] + std::to_string(i);
        r.identity = AppIdentity("com.example." + latin[b % latin.size()] + std::to_string(i),
                                 "/Applications/" + name + ".app");
        records.push_back(std::move(r));
    }
    return records;
}

const std::vector<std::string>& keystrokes() {
    static const std::vector<std::string> typed = {"e", "ed", "edi", "edit", "edito", "editor"};
    return typed;
}

std::string caseFolded(const std::string& text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    u.foldCase();
    std::string out;
    u.toUTF8String(out);
    return out;
}

void BM_BuildIndex(benchmark::State& state) {
    const std::vector<AppRecord> records = mixedRecords();
    const LocalizedComparator names("en_US");
    const bool japanese = state.range(0) != 0;
    SearchIndex(records, names, japanese);  // transliterators and pinyin cache warm
    for (auto _ : state) {
        SearchIndex index(records, names, japanese);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_BuildIndex)->Arg(0)->Arg(1)->ArgName("japaneseReadings")->Unit(benchmark::kMillisecond);

// Per keystroke: time per iteration divided by six.
void BM_SearchWhileTyping(benchmark::State& state) {
    const SearchIndex index(mixedRecords(), LocalizedComparator("en_US"), true);
    const SearchIndex::LastUsed lastUsed = [](const AppIdentity&) -> std::optional<Date> { return std::nullopt; };
    std::size_t found = 0;
    for (auto _ : state) {
        for (const std::string& typed : keystrokes()) {
            auto matches = index.search(typed, lastUsed);
            found = matches.size();
            benchmark::DoNotOptimize(matches);
        }
    }
    state.counters["keystroke"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(keystrokes().size()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchWhileTyping)->Unit(benchmark::kMicrosecond);

// The floor to compare with: the query case-folded, then a substring test on each display
// name folded in advance.
void BM_PlainSubstringScanWhileTyping(benchmark::State& state) {
    std::vector<std::string> folded;
    for (const AppRecord& r : mixedRecords()) folded.push_back(caseFolded(r.displayName));
    std::size_t found = 0;
    for (auto _ : state) {
        for (const std::string& typed : keystrokes()) {
            const std::string query = caseFolded(typed);
            std::vector<std::size_t> matches;
            for (std::size_t i = 0; i < folded.size(); ++i) {
                if (folded[i].find(query) != std::string::npos) matches.push_back(i);
            }
            found = matches.size();
            benchmark::DoNotOptimize(matches);
        }
    }
    state.counters["keystroke"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(keystrokes().size()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK(BM_PlainSubstringScanWhileTyping)->Unit(benchmark::kMicrosecond);

// A pasted query of 100,000 characters in several scripts.
void BM_SearchPastedQuery(benchmark::State& state) {
    const SearchIndex index(mixedRecords(), LocalizedComparator("en_US"), true);
    const SearchIndex::LastUsed lastUsed = [](const AppIdentity&) -> std::optional<Date> { return std::nullopt; };
    std::string pasted;
    for (int i = 0; i < 5900; ++i) pasted += "Editor カメラ 音乐 사진 ";  // 17 characters each
    for (auto _ : state) {
        auto matches = index.search(pasted, lastUsed);
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_SearchPastedQuery)->Unit(benchmark::kMillisecond);

}  // namespace
