#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// Between the locale names of the C library ("sr_RS.UTF-8@latin") and BCP 47 language tags
// ("sr-Latn-RS"), which is what the rest of the program speaks.
namespace PosixLocale {

// The tag of a locale name: the encoding is dropped; a script modifier (@latin, @cyrillic,
// @devanagari) becomes the script subtag, another word of 5 to 8 letters (@valencia) a
// variant, anything else (@euro) is dropped. Absent for "C", "POSIX", an empty name and a
// name that is not valid UTF-8.
std::optional<std::string> toLanguageTag(std::string_view locale);

// The locale names to try for a tag, best first, by the desktop's rule for localized keys:
// lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang. "sr-Latn-RS" gives sr_RS@latin,
// sr_RS, sr@latin, sr; "de-CH" gives de_CH, de. Empty for a tag without a language.
std::vector<std::string> candidates(std::string_view languageTag);

}  // namespace PosixLocale

}  // namespace kestrane
