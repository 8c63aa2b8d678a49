/*
 * Matches a preferred language against a bundle's localisation names with ICU. The constructor
 * parses the names once and keeps two index lists into the original strings, so a match returns
 * the name exactly as the bundle spells it. Names and the requested language go through the same
 * parser, so old folder names and underscores work on both sides.
 */
#include "KestraneCore/text/LocalizationMatcher.h"

#include <unicode/localematcher.h>
#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <utility>

namespace kestrane {

namespace {

// Folder names from before language codes were used.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> oldNames{{
    {"English", "en"},
    {"German", "de"},
    {"French", "fr"},
    {"Japanese", "ja"},
    {"Spanish", "es"},
    {"Italian", "it"},
    {"Dutch", "nl"},
}};

std::optional<icu::Locale> locale(std::string_view name) {
    if (name.empty() || name == "Base") return std::nullopt;
    for (const auto& [old, code] : oldNames) {
        if (name == old) name = code;
    }
    std::string tag(name);
    // ICU expects a language tag here, so "pt_BR" has to become "pt-BR".
    std::replace(tag.begin(), tag.end(), '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale result = icu::Locale::forLanguageTag(tag, status);
    // A tag can parse without naming a language, as "und" does; such a result is of no use for
    // matching.
    if (U_FAILURE(status) || result.isBogus() || std::string_view(result.getLanguage()).empty()) return std::nullopt;
    return result;
}

}  // namespace

// Defined here so that the header needs no ICU matcher type; the destructor is defined below for
// the same reason, since unique_ptr needs the complete type to delete it.
struct LocalizationMatcher::Matcher {
    icu::LocaleMatcher matcher;
};

LocalizationMatcher::LocalizationMatcher(std::vector<std::string> available) : available_(std::move(available)) {
    std::vector<icu::Locale> locales;
    for (std::size_t i = 0; i < available_.size(); ++i) {
        auto parsed = locale(available_[i]);
        if (!parsed) continue;
        // candidates_ and locales must grow together, because ICU answers with a position in
        // locales. For "Base", "de", "en", candidates_ is {1, 2}, so ICU's index 0 leads to
        // available_[1], "de". english_ indexes available_ directly.
        candidates_.push_back(i);
        if (!english_ && std::string_view(parsed->getLanguage()) == "en") english_ = i;
        locales.push_back(std::move(*parsed));
    }
    if (locales.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    icu::LocaleMatcher::Builder builder;
    // Without setNoDefaultLocale, ICU would offer a supported locale even when nothing matches,
    // and the English fallback in match would not be reached.
    builder.setSupportedLocales(locales.begin(), locales.end()).setNoDefaultLocale();
    icu::LocaleMatcher built = builder.build(status);
    if (U_SUCCESS(status)) matcher_ = std::make_unique<Matcher>(Matcher{std::move(built)});
}

LocalizationMatcher::~LocalizationMatcher() = default;

std::optional<std::string> LocalizationMatcher::match(std::string_view language) const {
    if (matcher_) {
        if (auto desired = locale(language)) {
            UErrorCode status = U_ZERO_ERROR;
            const auto result = matcher_->matcher.getBestMatchResult(*desired, status);
            const int index = result.getSupportedIndex();
            if (U_SUCCESS(status) && index >= 0 && static_cast<std::size_t>(index) < candidates_.size()) {
                return available_[candidates_[static_cast<std::size_t>(index)]];
            }
        }
    }
    if (english_) return available_[*english_];
    return std::nullopt;
}

}  // namespace kestrane
