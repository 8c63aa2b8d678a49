/*
 * Converts between the C library's locale names and language tags. toLanguageTag() takes a name
 * such as `sr_RS.UTF-8@latin` apart and builds one tag; candidates() goes the other way and lists
 * the locale names a tag could match, most specific first. Both use `scriptModifiers`, one looking
 * up the modifier and the other the script.
 */
#include "foundation/PosixLocale.h"

#include "foundation/Text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kestrane::PosixLocale {

namespace {

// The modifiers of the C library's locales that name a script.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> scriptModifiers{{
    {"latin", "Latn"},
    {"cyrillic", "Cyrl"},
    {"devanagari", "Deva"},
}};

// These four handle ASCII only, so the results do not change with the process's own locale.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool allOf(std::string_view text, bool (*test)(char)) {
    // Empty text fails, where std::all_of alone would accept it.
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

// Gives at least one part, even for empty text, so callers may use front() unchecked. The parts
// are views into `text`.
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find_first_of(separators);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

}  // namespace

std::optional<std::string> toLanguageTag(std::string_view locale) {
    const auto at = locale.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : locale.substr(at + 1);
    // Cuts at whichever of `.` and `@` comes first; with neither, both are npos and the whole text
    // stays. `C.UTF-8` becomes `C` and is refused below.
    std::string_view name = locale.substr(0, std::min(at, locale.find('.')));
    if (name.empty() || name == "C" || name == "POSIX" || !Text::isValidUtf8(name)) return std::nullopt;

    const auto parts = split(name, "_");
    std::string tag(parts.front());
    const std::string mod = lowered(modifier);
    const auto script = std::find_if(scriptModifiers.begin(), scriptModifiers.end(),
                                     [&](const auto& entry) { return entry.first == mod; });
    // Appended piece by piece: GCC 12 at -O3 takes "-" + std::string(…) for an overlapping copy
    // (-Wrestrict), which it is not.
    if (script != scriptModifiers.end()) tag.append("-").append(script->second);
    // The script was added before this, as a tag wants it ahead of the country: `sr_RS@latin`
    // becomes `sr-Latn-RS`.
    for (std::size_t i = 1; i < parts.size(); ++i) tag.append("-").append(parts[i]);
    // Other modifiers go last, if they have the length of a variant: `ca_ES@valencia` gives
    // `ca-ES-valencia`, while the `euro` of `de_DE@euro` is too short and is dropped.
    if (script == scriptModifiers.end() && mod.size() >= 5 && mod.size() <= 8 && allOf(mod, isAlpha))
        tag.append("-").append(mod);
    return tag;
}

std::vector<std::string> candidates(std::string_view languageTag) {
    const auto parts = split(languageTag, "-_");
    const std::string_view language = parts.front();
    if (!allOf(language, isAlpha) || language.size() < 2 || language.size() > 8) return {};

    std::string country;
    std::string modifier;
    // Parts are told apart by length and kind, and the first country and first modifier found are
    // kept.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part.size() == 4 && allOf(part, isAlpha) && modifier.empty()) {
            const std::string script = std::string(1, upper(part[0])) + lowered(part.substr(1));
            const auto found = std::find_if(scriptModifiers.begin(), scriptModifiers.end(),
                                            [&](const auto& entry) { return entry.second == script; });
            // A script without a modifier of its own is passed over: `zh-Hans-CN` yields only
            // `zh_CN` and `zh`.
            if (found != scriptModifiers.end()) modifier = found->first;
        } else if (country.empty() &&
                   ((part.size() == 2 && allOf(part, isAlpha)) || (part.size() == 3 && allOf(part, isDigit)))) {
            for (char c : part) country += upper(c);
        } else if (modifier.empty() && part.size() >= 5 && part.size() <= 8 && allOf(part, isAlpha)) {
            modifier = lowered(part);
        }
    }

    const std::string lang = lowered(language);
    std::vector<std::string> result;
    // `sr-Latn-RS` gives `sr_RS@latin`, `sr_RS`, `sr@latin`, `sr`.
    if (!country.empty() && !modifier.empty()) result.push_back(lang + "_" + country + "@" + modifier);
    if (!country.empty()) result.push_back(lang + "_" + country);
    if (!modifier.empty()) result.push_back(lang + "@" + modifier);
    result.push_back(lang);
    return result;
}

}  // namespace kestrane::PosixLocale
