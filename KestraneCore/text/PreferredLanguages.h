#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// The user's preferred languages, most preferred first, as BCP 47 tags ("de-CH").
namespace PreferredLanguages {

using Lookup = std::function<std::optional<std::string>(std::string_view name)>;

// From the locale variables: the list in LANGUAGE ("de_CH:de:en"), then the first of LC_ALL,
// LC_MESSAGES and LANG that is set. Encodings are dropped and script modifiers become script
// subtags ("de_CH.UTF-8@euro" gives "de-CH", "sr_RS@latin" gives "sr-Latn-RS"), "C" and "POSIX"
// name no language, repeats are left out; "en" when nothing names a language.
std::vector<std::string> fromEnvironment(const Lookup& lookup);

// `fromEnvironment` over the process's environment at this moment.
std::vector<std::string> current();

}  // namespace PreferredLanguages

}  // namespace kestrane
