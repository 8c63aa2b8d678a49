/*
 * Checks the conversions that make Chinese, Korean and Japanese names typeable: pinyin readings of
 * an ideograph, keyboard letters and initials of Hangul, and romaji and dictionary readings for
 * Japanese. Pinyin readings form an ordered list, with the transform's own result first and the
 * table's further readings behind it. Text that a conversion does not apply to gives an empty list
 * or no value, except that Hangul::letters returns it unchanged. The last tests cover the folding
 * and the character classes.
 */
#include "KestraneCore/Hangul.h"
#include "KestraneCore/Kana.h"
#include "KestraneCore/Pinyin.h"
#include "KestraneCore/TextServices.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <thread>

using namespace kestrane;

using Strings = std::vector<std::string>;

TEST(Pinyin, ReadingsOfIdeographsWithoutTonesThenTableReadings) {
    struct Case {
        const char* character;
        Strings readings;
    };
    const Case cases[] = {
        {"女", {"nu", "nv"}},        // nǚ: the tone sits on the ü, so the v form survives
        {"虐", {"nue"}},             // nüè: the v form keeps the è and is dropped
        {"乐", {"le", "yue"}},       // lè folds to a table reading: listed once, first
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
    // The second argument takes the place of the transform's output, so the steps after it are
    // tested on fixed input. The bytes are tone-marked syllables in UTF-8, here a capital N with
    // ǚ.
    EXPECT_EQ(Pinyin::readings("女", std::string("N\xC7\x9A")), (Strings{"nu", "nv"}));
    EXPECT_EQ(Pinyin::readings("虐", std::string("n\xC3\xBC\xC3\xA8")), (Strings{"nue"}));
    EXPECT_EQ(Pinyin::readings("乐", std::string("l\xC3\xA8")), (Strings{"le", "yue"}));
    // The given output decides the order: yuè puts yue first, and le follows from the table.
    EXPECT_EQ(Pinyin::readings("乐", std::string("yu\xC3\xA8")), (Strings{"yue", "le"}));
    // A failed transform still gives the table readings; one that only echoes the ideograph
    // gives nothing of its own.
    EXPECT_EQ(Pinyin::readings("落", std::nullopt), (Strings{"luo", "la", "lao"}));
    EXPECT_EQ(Pinyin::readings("々", std::string("々")), Strings{});
    // Neither an output nor a table entry is there, so no reading is left.
    EXPECT_EQ(Pinyin::readings("𪚥", std::nullopt), Strings{});
}

TEST(Pinyin, TableHoldsEveryEntryInOrder) {
    const auto& table = Pinyin::alternates();
    // front() and back() below need a table that is not empty, so a wrong size ends the test here.
    ASSERT_EQ(table.size(), 86u);
    EXPECT_EQ(table.front(), (std::pair<std::string, Strings>{"乐", {"le", "yue"}}));
    EXPECT_EQ(table.back(), (std::pair<std::string, Strings>{"转", {"zhuan"}}));
    // An entry with one reading still matters when the transform gives nothing, as the table is
    // then the only source.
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
        // i is captured by value because the loop goes on changing it while the threads run. Each
        // thread writes only to its own element of results, which already has its full size, so no
        // lock is needed; the joins below must come before the results are read.
        threads.emplace_back([&, i] {
            for (const char* c : characters) results[i] = Pinyin::readings(c);
        });
    }
    for (auto& t : threads) t.join();
    for (const Strings& r : results) EXPECT_EQ(r, results.front());
    EXPECT_FALSE(results.front().empty());
    EXPECT_EQ(Pinyin::readings("鑫"), Strings{"xin"});
}

TEST(Hangul, KeyboardLettersAndInitials) {
    struct Case {
        const char* text;
        const char* letters;
    };
    // Compound vowels and finals are split into the keys that type them: ㅘ into ㅗ and ㅏ, and the
    // final of 닭 into ㄹ and ㄱ. Doubled consonants such as ㄲ and ㅆ are one key and stay whole. Once
    // there is Hangul to convert the text is rebuilt, so a stray byte becomes the replacement
    // character.
    const Case cases[] = {
        {"한", "ㅎㅏㄴ"},         {"왜", "ㅇㅗㅐ"},   {"닭", "ㄷㅏㄹㄱ"},
        {"ㄳ", "ㄱㅅ"},           {"A한", "Aㅎㅏㄴ"}, {"Safari", "Safari"},
        {"까", "ㄲㅏ"},           {"했", "ㅎㅐㅆ"},   {"사진편집", "ㅅㅏㅈㅣㄴㅍㅕㄴㅈㅣㅂ"},
        {"의", "ㅇㅡㅣ"},         {"ㅘ", "ㅗㅏ"},     {"가\xFF", "ㄱㅏ\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hangul::letters(c.text), c.letters) << c.text;
    // Text without Hangul comes back byte for byte, even when it is not UTF-8.
    EXPECT_EQ(Hangul::letters("caf\xFF"), "caf\xFF");

    EXPECT_EQ(Hangul::initialConsonants("한글"), "ㅎㄱ");
    // Initials need at least two syllables, and other characters between the syllables are
    // skipped.
    EXPECT_EQ(Hangul::initialConsonants("한"), std::nullopt);
    EXPECT_EQ(Hangul::initialConsonants("한 A 글"), "ㅎㄱ");
    EXPECT_EQ(Hangul::initialConsonants("Safari"), std::nullopt);
    // The lists follow the order in which Unicode composes syllables, so a position in them is
    // meaningful. Final 0 means that the syllable has none.
    EXPECT_EQ(Hangul::initials().size(), 19u);
    EXPECT_EQ(Hangul::vowels()[9], "ㅗㅏ");
    EXPECT_EQ(Hangul::finals()[0], "");
    EXPECT_EQ(Hangul::finals()[27], "ㅎ");
}

TEST(Kana, DetectionAndRomaji) {
    EXPECT_TRUE(Kana::containsKana("カメラ"));
    EXPECT_TRUE(Kana::containsKana("ｶﾒﾗ"));
    EXPECT_TRUE(Kana::containsKana("ー"));
    EXPECT_FALSE(Kana::containsKana("写真"));
    EXPECT_FALSE(Kana::containsKana("Camera"));

    EXPECT_EQ(Kana::romaji("カメラ"), "kamera");
    EXPECT_EQ(Kana::romaji("かめら"), "kamera");
    EXPECT_EQ(Kana::romaji("ｶﾒﾗ"), "kamera");
    // The long vowel mark repeats the vowel before it: コー becomes koo and ヒー becomes hii.
    EXPECT_EQ(Kana::romaji("コーヒー"), "koohii");
    EXPECT_EQ(Kana::romaji("ガイド"), "gaido");
    EXPECT_EQ(Kana::romaji("Camera"), std::nullopt);  // Latin without kana
    EXPECT_EQ(Kana::romaji("写真"), std::nullopt);
    EXPECT_EQ(Kana::romaji("ー"), std::nullopt);  // nothing left after keeping letters
}

TEST(Kana, ReadingsOfNamesWithIdeographs) {
    EXPECT_EQ(Kana::reading("写真"), "しゃしん");
    EXPECT_EQ(Kana::reading("日本語 入力"), "にほんご にゅうりょく");
    // Word boundaries found by the tokenizer turn into spaces, and 計算機 is taken as two words.
    EXPECT_EQ(Kana::reading("計算機"), "けいさん き");
    // Unknown words written in kana read as written; Latin words have no reading.
    EXPECT_EQ(Kana::reading("写真アプリ"), "しゃしん あぷり");
    EXPECT_EQ(Kana::reading("Photo 写真"), "しゃしん");
    // None of these three texts holds an ideograph, so there is nothing to look up.
    EXPECT_EQ(Kana::reading("カメラ"), std::nullopt);
    EXPECT_EQ(Kana::reading("Camera"), std::nullopt);
    EXPECT_EQ(Kana::reading(""), std::nullopt);
}

TEST(Kana, NoDictionaryGivesNoReadings) {
    test::TemporaryDirectory empty;
    // The dictionary folder is empty. Constructing the tokenizer must still work, and every
    // question to it then counts as having no answer.
    const TextServices::JapaneseTokenizer tokenizer(empty.path().string());
    EXPECT_TRUE(tokenizer.latinTranscriptions("写真").empty());
    EXPECT_EQ(Kana::reading("写真", tokenizer), std::nullopt);
}

TEST(TextServices, FoldIgnoresCaseDiacriticsAndWidthAndKeepsSyllables) {
    const TextServices::FoldOptions all{.caseInsensitive = true, .diacriticInsensitive = true, .widthInsensitive = true};
    struct Case {
        const char* text;
        const char* folded;
    };
    // İ lower-cases to i with a combining dot, and removing diacritics takes the dot away, which
    // leaves a plain i.
    const Case cases[] = {
        {"Café", "cafe"},      {"Cafe\xCC\x81", "cafe"},  {"ＳＡＦＡＲＩ", "safari"}, {"ﾒﾓ", "メモ"},
        {"한글", "한글"},      {"ﾊﾝｸﾞﾙ", "ハンクル"},     {"Straße", "strasse"},      {"İstanbul", "istanbul"},
        {"\xFF", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextServices::fold(c.text, all), c.folded) << c.text;
    EXPECT_EQ(TextServices::fold("Café", {.caseInsensitive = true}), "café");
    EXPECT_EQ(TextServices::fold("Cafe\xCC\x81", {}), "Café");
}

TEST(TextServices, CharactersAreGraphemeClusters) {
    EXPECT_EQ(TextServices::characters("e\xCC\x81x"), (Strings{"e\xCC\x81", "x"}));
    // A carriage return and a line feed form one cluster and are not split.
    EXPECT_EQ(TextServices::characters("a\r\nb"), (Strings{"a", "\r\n", "b"}));
    EXPECT_EQ(TextServices::characters("한글"), (Strings{"한", "글"}));
    EXPECT_TRUE(TextServices::characters("").empty());
    EXPECT_TRUE(TextServices::isUppercase("A"));
    EXPECT_TRUE(TextServices::isUppercase("A\xCC\x81"));  // by its case mapping
    EXPECT_TRUE(TextServices::isLowercase("e\xCC\x81"));
    EXPECT_FALSE(TextServices::isUppercase("1"));
    EXPECT_FALSE(TextServices::isUppercase("カ"));  // uncased: neither
    EXPECT_FALSE(TextServices::isLowercase("カ"));
    EXPECT_TRUE(TextServices::isNumber("٣"));
    EXPECT_TRUE(TextServices::isNumber("Ⅻ"));
    EXPECT_TRUE(TextServices::isIdeographic("〇"));
}
