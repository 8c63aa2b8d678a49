/*
 * Checks how locale variables become an ordered list of language tags, using a map in place of the
 * process environment.
 */
#include "KestraneCore/text/PreferredLanguages.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace kestrane;

TEST(PreferredLanguages, ComeFromTheLocaleVariables) {
    auto languages = [](std::map<std::string, std::string> environment) {
        // A variable missing from the map is reported as nullopt, which is distinct from one set
        // to an empty text.
        return PreferredLanguages::fromEnvironment([&](std::string_view name) -> std::optional<std::string> {
            const auto found = environment.find(std::string(name));
            if (found == environment.end()) return std::nullopt;
            return found->second;
        });
    };
    using List = std::vector<std::string>;
    EXPECT_EQ(languages({{"LANG", "de_CH.UTF-8"}}), List{"de-CH"});
    // LANGUAGE comes first and the locale follows. Here de-DE arises from both and is listed once,
    // without codeset or @euro.
    EXPECT_EQ(languages({{"LANGUAGE", "fr:de_DE"}, {"LANG", "de_DE.UTF-8@euro"}}), (List{"fr", "de-DE"}));
    // LC_ALL outranks LC_MESSAGES, which outranks LANG.
    EXPECT_EQ(languages({{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "en_US"}}), List{"ja-JP"});
    EXPECT_EQ(languages({{"LC_MESSAGES", "ko_KR"}, {"LANG", "en_US"}}), List{"ko-KR"});
    EXPECT_EQ(languages({{"LANGUAGE", "fr"}, {"LC_ALL", "C.UTF-8"}}), List{"en"});  // C ignores LANGUAGE
    EXPECT_EQ(languages({}), List{"en"});
    EXPECT_EQ(languages({{"LANGUAGE", "sr@latin:sr"}, {"LANG", "sr_RS.UTF-8@latin"}}),
              (List{"sr-Latn", "sr", "sr-Latn-RS"}));
}
