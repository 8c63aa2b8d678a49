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

// The languages chosen for the interface (most preferred first), or `fromEnvironment` over the
// process's environment at this moment when none were chosen.
std::vector<std::string> current();

// Makes `languages` the answer of `current` from now on, so that the names the catalog keeps
// and the search matches are those of the interface's languages; an empty list gives the
// environment's back. Safe from any thread.
void choose(std::vector<std::string> languages);

}  // namespace PreferredLanguages

}  // namespace kestrane
