/*
 * Converts locale names to language tags and tags back to the locale names worth trying. The two
 * directions are not exact inverses: encodings are lost one way, and some scripts the other.
 */
#include "foundation/PosixLocale.h"

#include <gtest/gtest.h>

using namespace kestrane;

TEST(PosixLocale, NamesBecomeLanguageTags) {
    // The encoding is dropped. A script modifier goes between language and region, a variant after
    // them, and an unreadable modifier is ignored.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"de_CH.UTF-8", "de-CH"},
        {"de_DE.UTF-8@euro", "de-DE"},
        {"sr_RS@latin", "sr-Latn-RS"},
        {"sr_RS.UTF-8@cyrillic", "sr-Cyrl-RS"},
        {"ca_ES.UTF-8@valencia", "ca-ES-valencia"},
        {"uz@Latin", "uz-Latn"},
        {"fr", "fr"},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"@latin", std::nullopt},
        {"de_DE@\xFF", "de-DE"},
        {"\xFF", std::nullopt},
    };
    for (const auto& [locale, tag] : cases) EXPECT_EQ(PosixLocale::toLanguageTag(locale), tag) << locale;
}

TEST(PosixLocale, TagsGiveTheLocaleNamesToTryBestFirst) {
    using List = std::vector<std::string>;
    // The region outranks the modifier, so sr_RS is tried before sr@latin. Letter case is put
    // right, and a tag without a language gives an empty list.
    const std::vector<std::pair<std::string, List>> cases{
        {"sr-Latn-RS", {"sr_RS@latin", "sr_RS", "sr@latin", "sr"}},
        {"de-CH", {"de_CH", "de"}},
        {"de", {"de"}},
        {"sr-Latn", {"sr@latin", "sr"}},
        {"ca-ES-valencia", {"ca_ES@valencia", "ca_ES", "ca@valencia", "ca"}},
        {"zh-Hant-TW", {"zh_TW", "zh"}},  // no locale modifier names this script
        {"es-419", {"es_419", "es"}},
        {"PT_br", {"pt_BR", "pt"}},
        {"", {}},
        {"1234", {}},
    };
    for (const auto& [tag, expected] : cases) EXPECT_EQ(PosixLocale::candidates(tag), expected) << tag;
}
