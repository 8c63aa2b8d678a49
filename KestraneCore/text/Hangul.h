#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Korean text as typed on the Korean keyboard: syllables spelled out in compatibility jamo.
namespace kestrane::Hangul {

// Leading consonants, vowels and trailing consonants in the order of syllable composition;
// compound vowels and finals are written as the two keys that type them.
const std::array<std::string, 19>& initials();
const std::array<std::string, 21>& vowels();
const std::array<std::string, 28>& finals();

// Compound compatibility jamo and their two keys.
const std::array<std::pair<std::string, std::string>, 18>& compounds();

// Every syllable replaced by its keyboard letters and every compound jamo split; text without
// Hangul comes back unchanged.
std::string letters(std::string_view text);

// The leading consonant of each syllable, in order; nothing for fewer than two syllables.
std::optional<std::string> initialConsonants(std::string_view text);

}  // namespace kestrane::Hangul
