/*
 * Builds the same list on each call from fixed word tables, with no random source, so runs can be
 * compared. Records come in groups of four, one per script, whose members share two word
 * positions. The index at the end of each name keeps all 1,000 names and paths distinct.
 */
#pragma once

// 1,000 app records named in Latin, Chinese, Japanese and Korean, shared by the search
// benchmarks so that they measure the same names.
#include "KestraneCore/apps/AppRecord.h"

#include <string>
#include <vector>

namespace kestrane::bench {

inline std::vector<AppRecord> mixedRecords() {
    const std::vector<std::string> latin = {"Photo", "Video",    "Stream", "Capture", "Editor",   "Studio",  "Music",
                                            "Notes", "Calendar", "Maps",   "Mail",    "Terminal", "Console", "Books",
                                            "Pixel", "Sketch",   "Cloud",  "Sync",    "Code",     "Word"};
    const std::vector<std::string> chinese = {"音乐", "日历",   "照片", "相机", "地图",   "邮件", "计算器",
                                              "天气", "备忘录", "视频", "编辑", "专业版", "重庆", "银行"};
    const std::vector<std::string> japanese = {"カメラ", "ミュージック", "フォト", "エディタ", "写真",   "計算機",
                                               "天気",   "地図",         "メモ",   "辞書",     "ゲーム", "アプリ"};
    const std::vector<std::string> korean = {"사진", "편집",   "음악", "지도", "메일", "카카오톡",
                                             "날씨", "캘린더", "메모", "은행", "게임", "번역"};
    std::vector<AppRecord> records;
    records.reserve(1000);
    for (std::size_t i = 0; i < 1000; ++i) {
        // Multiplying the group number by 7 and by 13 moves the two positions at different rates.
        // Record 4 is in group 1, so a = 10 and b = 18, which names it "Mail Code 4".
        const std::size_t a = (i / 4) * 7 + 3;
        const std::size_t b = (i / 4) * 13 + 5;
        std::string name;
        switch (i % 4) {
        case 0:
            // This case sees only multiples of 4, so " Pro" goes to multiples of 12.
            name = latin[a % latin.size()] + " " + latin[b % latin.size()] + (i % 3 == 0 ? " Pro" : "");
            break;
        case 1:
            name = chinese[a % chinese.size()] + chinese[b % chinese.size()];
            break;
        case 2:
            name = japanese[a % japanese.size()] + japanese[b % japanese.size()];
            break;
        default:
            name = korean[a % korean.size()] + " " + korean[b % korean.size()];
            break;
        }
        name += " " + std::to_string(i);
        AppRecord r;
        r.displayName = name;
        r.fileName = name;
        // Even indexes are the Latin and Japanese records; the Chinese and Korean ones keep the
        // default bundle name.
        if (i % 2 == 0) r.bundleName = latin[(a + b) % latin.size()] + std::to_string(i);
        r.identity =
            AppIdentity("com.example." + latin[b % latin.size()] + std::to_string(i), "/Applications/" + name + ".app");
        records.push_back(std::move(r));
    }
    return records;
}

}  // namespace kestrane::bench
