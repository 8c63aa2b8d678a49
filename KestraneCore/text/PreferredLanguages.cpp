/*
 * Answers which languages the user prefers: an explicit choice held in shared state if there is
 * one, otherwise a list worked out from locale variables. The choice is guarded by a mutex, while
 * the environment is read anew on each call that needs it. Lookups go through a callback, so the
 * parsing itself does not touch the process environment.
 */
#include "KestraneCore/text/PreferredLanguages.h"

#include "foundation/PosixLocale.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace kestrane::PreferredLanguages {

namespace {

std::optional<std::string> tag(std::string_view locale) { return PosixLocale::toLanguageTag(locale); }

std::mutex chosenLock;
// An empty list stands for no choice, so no separate flag is needed. Hold chosenLock while using
// the reference.
std::vector<std::string>& chosen() {
    static std::vector<std::string> languages;
    return languages;
}

}  // namespace

std::vector<std::string> fromEnvironment(const Lookup& lookup) {
    std::vector<std::string> result;
    auto add = [&](std::string_view locale) {
        auto language = tag(locale);
        if (language && std::find(result.begin(), result.end(), *language) == result.end()) {
            result.push_back(std::move(*language));
        }
    };
    std::optional<std::string> primary;
    // An empty value counts as unset. The first value found wins even if it names no language:
    // LC_ALL=C hides LANG=de_DE, and the result is "en".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = lookup(name);
        if (value && !value->empty()) {
            primary = std::move(value);
            break;
        }
    }
    // Like gettext, LANGUAGE counts only when the locale is not the plain C locale.
    const bool plainLocale = !primary || !tag(*primary);
    if (auto list = lookup("LANGUAGE"); list && !plainLocale) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            add(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // The locale itself comes after the list. LANGUAGE=de:en with LANG=de_CH.UTF-8 gives "de",
    // "en", "de-CH".
    if (primary) add(*primary);
    if (result.empty()) result.push_back("en");
    return result;
}

std::vector<std::string> current() {
    {
        const std::lock_guard lock(chosenLock);
        if (!chosen().empty()) return chosen();
    }
    return fromEnvironment([](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    });
}

void choose(std::vector<std::string> languages) {
    const std::lock_guard lock(chosenLock);
    chosen() = std::move(languages);
}

}  // namespace kestrane::PreferredLanguages
