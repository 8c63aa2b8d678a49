#pragma once

#include "KestraneCore/text/TextServices.h"

#include <optional>
#include <string>
#include <string_view>

// Japanese text in the forms a user types: romaji and hiragana.
namespace kestrane::Kana {

// True when some code point is hiragana, katakana (with the prolonged-sound mark) or
// half-width katakana.
bool containsKana(std::string_view text);

// The Latin form of the text's kana, folded and reduced to letters; nothing when the text has
// no kana or nothing is left.
std::optional<std::string> romaji(std::string_view text);

// The hiragana reading of a text with ideographs, one word per token separated by single
// spaces; nothing for text without ideographs or when some ideograph stays unread.
std::optional<std::string> reading(std::string_view text);
std::optional<std::string> reading(std::string_view text, const TextServices::JapaneseTokenizer& tokenizer);

}  // namespace kestrane::Kana
