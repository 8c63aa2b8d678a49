/*
 * Checks text handling on UTF-8 strings: comparison by canonical form, trimming, decoding and
 * encoding of scalars, hex digits, and counting of characters as a reader sees them. Most inputs
 * are spelled as escaped bytes, so what is tested does not depend on the encoding or normalisation
 * of the source. Ill-formed input is a normal case throughout: comparison falls back to plain
 * bytes, and decoding reports a bad unit and carries on.
 */
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace Text = kestrane::Text;

TEST(Text, CanonicallyEquivalentTextsAreEqualAndHashAlike) {
    const std::string precomposed = "/Applications/Caf\xC3\xA9.app";  // é
    const std::string decomposed = "/Applications/Cafe\xCC\x81.app";  // e + combining acute
    EXPECT_TRUE(Text::equal(precomposed, decomposed));
    // Equal texts must hash alike, or an unordered container could look in the wrong bucket and
    // miss an entry.
    EXPECT_EQ(Text::hash(precomposed), Text::hash(decomposed));
    EXPECT_FALSE(Text::equal(precomposed, "/Applications/Cafe.app"));
    EXPECT_FALSE(Text::equal("Safari", "safari"));
    // Hangul syllable against its conjoining jamo.
    EXPECT_TRUE(Text::equal("\xEA\xB0\x80", "\xE1\x84\x80\xE1\x85\xA1"));
}

TEST(Text, ContainersKeyedByTextHoldOneEntryPerCanonicalForm) {
    std::unordered_set<std::string, Text::Hash, Text::Equal> names;
    names.insert("Caf\xC3\xA9");   // é
    names.insert("Cafe\xCC\x81");  // e + combining acute
    names.insert("Cafe");
    // The first two spellings share one entry and the unaccented "Cafe" is the other.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(names.contains("Cafe\xCC\x81"));
}

TEST(Text, BytesThatAreNotUtf8CompareAsBytes) {
    // The bytes FF and FE never occur in UTF-8. If both were replaced by U+FFFD before comparing,
    // these two different paths would look equal.
    const std::string bad1 = "/Apps/\xFF.app";
    const std::string bad2 = "/Apps/\xFE.app";
    EXPECT_FALSE(Text::isValidUtf8(bad1));
    EXPECT_FALSE(Text::equal(bad1, bad2));
    EXPECT_TRUE(Text::equal(bad1, bad1));
    EXPECT_EQ(Text::canonical(bad1), bad1);
    EXPECT_FALSE(Text::isValidUtf8("\xED\xA0\x80"));  // a lone surrogate encoded in UTF-8
    EXPECT_TRUE(Text::isValidUtf8("plain \xE4\xB8\xAD"));
}

TEST(Text, TrimmedRemovesUnicodeWhiteSpaceAndLineBreaks) {
    EXPECT_EQ(Text::trimmed("  Work\n"), "Work");
    EXPECT_EQ(Text::trimmed("\xE3\x80\x80Games\xC2\xA0\t"), "Games");  // ideographic space, no-break space
    EXPECT_EQ(Text::trimmed(" \n\t "), "");
    EXPECT_EQ(Text::trimmed("a b"), "a b");
}

TEST(Text, ScalarsAreDecodedOneAtATimeAndIllFormedBytesAsOneUnit) {
    // "a", "é", "€", "𝄞", then a lone continuation byte, a truncated sequence and an overlong "/".
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\x80\xE2\x82\xC0\xAF";
    std::vector<std::optional<char32_t>> decoded;
    std::vector<std::size_t> ends;
    // The header has no increment because nextScalar moves i past what it consumed. It must
    // advance on bad bytes too, or this loop would not end.
    for (std::size_t i = 0; i < text.size();) {
        decoded.push_back(Text::nextScalar(text, i));
        ends.push_back(i);
    }
    const std::vector<std::optional<char32_t>> expected = {U'a',         U'\u00E9',    U'\u20AC',    U'\U0001D11E',
                                                           std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(decoded, expected);
    // The four scalars take 1, 2, 3 and 4 bytes and end at 10. The lone 80 is one unit (11), the
    // truncated E2 82 is a single unit of two bytes (13), and C0 and AF count separately (14, 15).
    EXPECT_EQ(ends, (std::vector<std::size_t>{1, 3, 6, 10, 11, 13, 14, 15}));
    EXPECT_EQ(Text::scalars(text), (std::vector<char32_t>{U'a', U'\u00E9', U'\u20AC', U'\U0001D11E', U'\uFFFD',
                                                          U'\uFFFD', U'\uFFFD', U'\uFFFD'}));
    // The first 10 bytes are exactly the four well-formed scalars.
    EXPECT_TRUE(Text::isValidUtf8(text.substr(0, 10)));
    EXPECT_FALSE(Text::isValidUtf8(text));
    EXPECT_FALSE(Text::isValidUtf8("\xED\xA0\x80"));  // an encoded surrogate
}

TEST(Text, ScalarsAreEncodedAndWhatIsNoScalarBecomesTheReplacementCharacter) {
    std::string out;
    for (const char32_t c : {U'a', U'\u00E9', U'\u20AC', U'\U0001D11E'}) Text::appendUtf8(out, c);
    EXPECT_EQ(out, "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E");
    // Both ends of the surrogate range, and the first value past U+10FFFF.
    for (const char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string replaced;
        Text::appendUtf8(replaced, c);
        EXPECT_EQ(replaced, "\xEF\xBF\xBD");
    }
}

TEST(Text, HexDigitValues) {
    EXPECT_EQ(Text::hexDigitValue('0'), 0);
    EXPECT_EQ(Text::hexDigitValue('9'), 9);
    EXPECT_EQ(Text::hexDigitValue('a'), 10);
    EXPECT_EQ(Text::hexDigitValue('F'), 15);
    // '/', ':', '@', '`', 'g' and 'G' sit right next to the accepted ranges, so a bound that is
    // off by one shows up here.
    for (const char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\xFF'})
        EXPECT_EQ(Text::hexDigitValue(c), -1) << int(c);
}

TEST(TextTest, CharactersAreCountedAsAReaderCountsThem) {
    struct Case {
        const char* text;
        std::size_t count;
    };
    // Neither bytes nor scalars are counted: the ZWJ sequence has 11 bytes and three scalars but
    // counts as 1, and "\r\n" is one character, so "a\r\nb" gives 3.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"Cafe\xcc\x81", 4},                                  // e + combining acute is one character
        {"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb", 1},  // a ZWJ sequence
        {"\xed\x95\x9c\xea\xb8\x80", 2},                      // two Hangul syllables
        {"a\r\nb", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::characterCount(c.text), c.count) << c.text;
}
