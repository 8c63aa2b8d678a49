/*
 * Checks two services on UTF-8 text: fold, which removes differences of case, diacritics and width
 * as its options ask, and the splitting of text into the characters a reader sees, with questions
 * about a single one. Combining marks are written as escapes, so that composed and decomposed
 * spellings stay distinct.
 */
#include "KestraneCore/text/TextServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrane;

using Strings = std::vector<std::string>;

TEST(TextServices, FoldIgnoresCaseDiacriticsAndWidthAndKeepsSyllables) {
    const TextServices::FoldOptions all{
        .caseInsensitive = true, .diacriticInsensitive = true, .widthInsensitive = true};
    struct Case {
        const char* text;
        const char* folded;
    };
    // The voicing mark of half-width ｸﾞ goes as a diacritic, giving ク, and a byte that is not
    // UTF-8 becomes the replacement character.
    const Case cases[] = {
        {"Café", "cafe"},      {"Cafe\xCC\x81", "cafe"}, {"ＳＡＦＡＲＩ", "safari"},
        {"ﾒﾓ", "メモ"},        {"한글", "한글"},         {"ﾊﾝｸﾞﾙ", "ハンクル"},
        {"Straße", "strasse"}, {"İstanbul", "istanbul"}, {"\xFF", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextServices::fold(c.text, all), c.folded) << c.text;
    EXPECT_EQ(TextServices::fold("Café", {.caseInsensitive = true}), "café");
    // Even without options the result is composed: e and its combining accent come out as é.
    EXPECT_EQ(TextServices::fold("Cafe\xCC\x81", {}), "Café");
}

TEST(TextServices, CharactersAreGraphemeClusters) {
    EXPECT_EQ(TextServices::characters("e\xCC\x81x"), (Strings{"e\xCC\x81", "x"}));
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
