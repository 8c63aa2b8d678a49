/*
 * Checks how Korean text is broken into the letters typed on a keyboard and into the first
 * consonants of its syllables.
 */
#include "KestraneCore/text/Hangul.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrane;

TEST(Hangul, KeyboardLettersAndInitials) {
    struct Case {
        const char* text;
        const char* letters;
    };
    // Compound vowels and finals split into their parts, while doubled consonants such as ㄲ and ㅆ
    // stay whole.
    const Case cases[] = {
        {"한", "ㅎㅏㄴ"}, {"왜", "ㅇㅗㅐ"},   {"닭", "ㄷㅏㄹㄱ"},
        {"ㄳ", "ㄱㅅ"},   {"A한", "Aㅎㅏㄴ"}, {"Safari", "Safari"},
        {"까", "ㄲㅏ"},   {"했", "ㅎㅐㅆ"},   {"사진편집", "ㅅㅏㅈㅣㄴㅍㅕㄴㅈㅣㅂ"},
        {"의", "ㅇㅡㅣ"}, {"ㅘ", "ㅗㅏ"},     {"가\xFF", "ㄱㅏ\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hangul::letters(c.text), c.letters) << c.text;
    // Text without Hangul comes back byte for byte, even when it is not UTF-8.
    EXPECT_EQ(Hangul::letters("caf\xFF"), "caf\xFF");

    EXPECT_EQ(Hangul::initialConsonants("한글"), "ㅎㄱ");
    // One syllable is not enough for a result; two are, even with other text between them.
    EXPECT_EQ(Hangul::initialConsonants("한"), std::nullopt);
    EXPECT_EQ(Hangul::initialConsonants("한 A 글"), "ㅎㄱ");
    EXPECT_EQ(Hangul::initialConsonants("Safari"), std::nullopt);
    EXPECT_EQ(Hangul::initials().size(), 19u);
    EXPECT_EQ(Hangul::vowels()[9], "ㅗㅏ");
    EXPECT_EQ(Hangul::finals()[0], "");
    EXPECT_EQ(Hangul::finals()[27], "ㅎ");
}
