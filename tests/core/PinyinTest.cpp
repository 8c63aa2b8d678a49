#include "KestraneCore/text/Pinyin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace kestrane;

using Strings = std::vector<std::string>;

TEST(Pinyin, ReadingsOfIdeographsWithoutTonesThenTableReadings) {
    struct Case {
        const char* character;
        Strings readings;
    };
    const Case cases[] = {
        {"女", {"nu", "nv"}},   // nǚ: the tone sits on the ü, so the v form survives
        {"虐", {"nue"}},        // nüè: the v form keeps the è and is dropped
        {"乐", {"le", "yue"}},  // lè folds to a table reading: listed once, first
        {"和", {"he", "huo", "hu"}},
        {"日", {"ri"}},
        {"只", {"zhi"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pinyin::readings(c.character), c.readings) << c.character;
    EXPECT_TRUE(Pinyin::isHan("历"));
    EXPECT_FALSE(Pinyin::isHan("a"));
    EXPECT_FALSE(Pinyin::isHan("カ"));
}

TEST(Pinyin, StepsAfterTheTransformFromAGivenOutput) {
    EXPECT_EQ(Pinyin::readings("女", std::string("N\xC7\x9A")), (Strings{"nu", "nv"}));
    EXPECT_EQ(Pinyin::readings("虐", std::string("n\xC3\xBC\xC3\xA8")), (Strings{"nue"}));
    EXPECT_EQ(Pinyin::readings("乐", std::string("l\xC3\xA8")), (Strings{"le", "yue"}));
    EXPECT_EQ(Pinyin::readings("乐", std::string("yu\xC3\xA8")), (Strings{"yue", "le"}));
    // A failed transform still gives the table readings; one that only echoes the ideograph
    // gives nothing of its own.
    EXPECT_EQ(Pinyin::readings("落", std::nullopt), (Strings{"luo", "la", "lao"}));
    EXPECT_EQ(Pinyin::readings("々", std::string("々")), Strings{});
    EXPECT_EQ(Pinyin::readings("𪚥", std::nullopt), Strings{});
}

TEST(Pinyin, TableHoldsEveryEntryInOrder) {
    const auto& table = Pinyin::alternates();
    ASSERT_EQ(table.size(), 86u);
    EXPECT_EQ(table.front(), (std::pair<std::string, Strings>{"乐", {"le", "yue"}}));
    EXPECT_EQ(table.back(), (std::pair<std::string, Strings>{"转", {"zhuan"}}));
    const auto singles = std::count_if(table.begin(), table.end(), [](const auto& e) { return e.second.size() == 1; });
    EXPECT_EQ(singles, 11);
}

TEST(Pinyin, OnlyIdeographsHaveReadingsTheSameOnEveryThread) {
    EXPECT_TRUE(Pinyin::readings("a").empty());
    EXPECT_TRUE(Pinyin::readings("7").empty());
    EXPECT_TRUE(Pinyin::readings("カ").empty());

    // Several index builds may ask at once.
    const char* characters[] = {"鑫", "淼", "犇", "骉"};
    std::vector<std::thread> threads;
    std::vector<Strings> results(4);
    for (std::size_t i = 0; i < 4; ++i) {
        threads.emplace_back([&, i] {
            for (const char* c : characters) results[i] = Pinyin::readings(c);
        });
    }
    for (auto& t : threads) t.join();
    for (const Strings& r : results) EXPECT_EQ(r, results.front());
    EXPECT_FALSE(results.front().empty());
    EXPECT_EQ(Pinyin::readings("鑫"), Strings{"xin"});
}
