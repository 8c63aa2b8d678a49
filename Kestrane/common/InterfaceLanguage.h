#pragma once

#include <QLocale>

#include <string>
#include <vector>

// The language Kestrane's own texts are shown in, and the translations that show them.
namespace InterfaceLanguage {

// The languages Kestrane is translated into, English first: "en", "zh-Hans", "zh-Hant", "ja",
// "ko", "de", "fr", "es", "pt-BR", "it", "ru".
const std::vector<std::string>& available();

// The first of `preferred` (language tags, most wanted first) that one of `offered` serves,
// matched on language, script and region ("zh-TW" gives "zh-Hant", "pt-PT" the nearest
// Portuguese); English when none does.
std::string choose(const std::vector<std::string>& preferred, const std::vector<std::string>& offered = available());

// Loads Kestrane's translation for `language` (one of `available()`) and Qt's own for its
// dialogs where the system has them, into the running application. English loads nothing.
// Returns whether Kestrane's own translation was found.
bool install(const std::string& language);

// The language whose translation is installed: "en" until `install` loads one.
std::string current();

// The locale of the interface language, for numbers and units (the system's locale may be of
// another language).
QLocale locale();

}  // namespace InterfaceLanguage
