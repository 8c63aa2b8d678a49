// Building the search index for 1,000 apps with names in Latin, Chinese, Japanese and Korean,
// and one search per keystroke while a six-letter query is typed, next to a plain case-folded
// substring scan over the same names.
#include "KestraneCore/search/SearchIndex.h"
#include "MixedRecords.h"

#include <benchmark/benchmark.h>

#include <unicode/unistr.h>

#include <string>
#include <vector>

using namespace kestrane;

namespace {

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
    const std::vector<AppRecord> records = bench::mixedRecords();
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
    const SearchIndex index(bench::mixedRecords(), LocalizedComparator("en_US"), true);
    const SearchIndex::LastUsed lastUsed = [](const AppIdentity&) -> std::optional<Date> { return std::nullopt; };
    std::size_t found = 0;
    for (auto _ : state) {
        for (const std::string& typed : keystrokes()) {
            auto matches = index.search(typed, lastUsed);
            found = matches.size();
            benchmark::DoNotOptimize(matches);
        }
    }
    state.counters["keystroke"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(keystrokes().size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchWhileTyping)->Unit(benchmark::kMicrosecond);

// The floor to compare with: the query case-folded, then a substring test on each display
// name folded in advance.
void BM_PlainSubstringScanWhileTyping(benchmark::State& state) {
    std::vector<std::string> folded;
    for (const AppRecord& r : bench::mixedRecords()) folded.push_back(caseFolded(r.displayName));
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
    state.counters["keystroke"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(keystrokes().size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK(BM_PlainSubstringScanWhileTyping)->Unit(benchmark::kMicrosecond);

// A pasted query of 100,000 characters in several scripts.
void BM_SearchPastedQuery(benchmark::State& state) {
    const SearchIndex index(bench::mixedRecords(), LocalizedComparator("en_US"), true);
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
