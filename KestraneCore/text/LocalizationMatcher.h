#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// Picks a bundle's localisation (the names of its ".lproj" folders or loctable keys: "de",
// "pt_BR", "zh-Hans", or old names like "German") for one preferred language, matching
// language, script and region the way ICU's locale matcher does. When nothing matches, the
// English localisation serves if the bundle has one; otherwise there is none.
class LocalizationMatcher {
public:
    explicit LocalizationMatcher(std::vector<std::string> available);
    ~LocalizationMatcher();
    LocalizationMatcher(const LocalizationMatcher&) = delete;
    LocalizationMatcher& operator=(const LocalizationMatcher&) = delete;

    // One of the available localisations, as given, or absent.
    std::optional<std::string> match(std::string_view language) const;

private:
    struct Matcher;
    std::vector<std::string> available_;
    std::vector<std::size_t> candidates_;  // indexes of the localisations that name a language
    std::optional<std::size_t> english_;
    std::unique_ptr<Matcher> matcher_;
};

}  // namespace kestrane
