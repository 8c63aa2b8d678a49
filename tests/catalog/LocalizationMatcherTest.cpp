/*
 * Checks which of a bundle's localizations serves a requested language, across old names such as
 * "English", underscores, scripts and regions.
 */
#include "KestraneCore/text/LocalizationMatcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace kestrane;

TEST(LocalizationMatcher, MatchesLanguageScriptAndRegion) {
    const LocalizationMatcher matcher({"Base", "English", "de", "pt_BR", "zh-Hans", "zh_TW", "fr-CA"});
    // The Hant script leads zh-Hant-HK to zh_TW, while ko and the empty tag fall back to English.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"de-CH", "de"},         {"de", "de"},    {"en-GB", "English"}, {"pt-PT", "pt_BR"}, {"zh-CN", "zh-Hans"},
        {"zh-Hant-HK", "zh_TW"}, {"fr", "fr-CA"}, {"ko", "English"},    {"", "English"},
    };
    for (const auto& [language, expected] : cases) EXPECT_EQ(matcher.match(language), expected) << language;
    // The fallback is English, not the first entry, so a list without it gives no match.
    EXPECT_EQ(LocalizationMatcher({"de", "fr"}).match("ja"), std::nullopt);
    EXPECT_EQ(LocalizationMatcher({}).match("en"), std::nullopt);
}
