/*
 * Checks that random identifiers print as upper-case version 4 UUIDs, and that parsing takes
 * either letter case but only the 36-character hyphenated form.
 */
#include "foundation/Uuid.h"

#include <gtest/gtest.h>

#include <set>

using kestrane::Uuid;

TEST(Uuid, RandomIsVersionFourAndWrittenUpperCase) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string text = Uuid::random().string();
        // Ends the test here on a wrong length, before the fixed positions 14 and 19 are read.
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4');
        // Position 19 opens the fourth group; its digit carries the variant bits 10xx, hence 8, 9,
        // A or B.
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
        for (const char c : text) EXPECT_FALSE(c >= 'a' && c <= 'z') << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Uuid, ParsesEitherCaseAndRejectsEverythingElse) {
    const auto upper = Uuid::parse("9D6E2A7F-5C3B-4A8E-9F1D-6B2C7E4A8D5F");
    const auto lower = Uuid::parse("9d6e2a7f-5c3b-4a8e-9f1d-6b2c7e4a8d5f");
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(*upper, *lower);
    EXPECT_EQ(lower->string(), "9D6E2A7F-5C3B-4A8E-9F1D-6B2C7E4A8D5F");

    // Several of these still have 36 characters (underscore, G, trailing space, braces, shifted
    // hyphen), so a length check alone would not refuse them.
    for (const char* bad : {"", "9D6E2A7F5C3B4A8E9F1D6B2C7E4A8D5F", "9D6E2A7F-5C3B-4A8E-9F1D-6B2C7E4A8D5",
                            "9D6E2A7F-5C3B-4A8E-9F1D-6B2C7E4A8D5FF", "9D6E2A7F-5C3B-4A8E-9F1D_6B2C7E4A8D5F",
                            "GD6E2A7F-5C3B-4A8E-9F1D-6B2C7E4A8D5F", "9D6E2A7F-5C3B-4A8E-9F1D-6B2C7E4A8D5 ",
                            "{D6E2A7F-5C3B-4A8E-9F1D-6B2C7E4A8D5}", "9D6E2A7-F5C3B-4A8E-9F1D-6B2C7E4A8D5F"}) {
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
    }
}
