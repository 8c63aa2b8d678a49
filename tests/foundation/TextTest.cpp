#include "foundation/Text.h"

#include <gtest/gtest.h>

namespace Text = kestrane::Text;

TEST(Text, CanonicallyEquivalentTextsAreEqualAndHashAlike) {
    const std::string precomposed = "/Applications/Caf\xC3\xA9.app";   // é
    const std::string decomposed = "/Applications/Cafe\xCC\x81.app";   // e + combining acute
    EXPECT_TRUE(Text::equal(precomposed, decomposed));
    EXPECT_EQ(Text::hash(precomposed), Text::hash(decomposed));
    EXPECT_FALSE(Text::equal(precomposed, "/Applications/Cafe.app"));
    EXPECT_FALSE(Text::equal("Safari", "safari"));
    // Hangul syllable against its conjoining jamo.
    EXPECT_TRUE(Text::equal("\xEA\xB0\x80", "\xE1\x84\x80\xE1\x85\xA1"));
}

TEST(Text, BytesThatAreNotUtf8CompareAsBytes) {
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
