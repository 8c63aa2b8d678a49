#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Toneless Latin readings of Chinese characters, for finding names by what a user types.
namespace kestrane::Pinyin {

// Readings of characters with more than one common pronunciation, in table order.
const std::vector<std::pair<std::string, std::vector<std::string>>>& alternates();

// True when `character` (one extended grapheme cluster) is ideographic.
bool isHan(std::string_view character);

// The readings of one character: lower-case ASCII letters only, no duplicates; empty unless
// the character is ideographic. Each ideograph is transformed once per process and cached.
std::vector<std::string> readings(std::string_view character);

// The readings from a given Mandarin-to-Latin output (nothing when the transform failed),
// with the character's table readings after them.
std::vector<std::string> readings(std::string_view character, const std::optional<std::string>& transformed);

}  // namespace kestrane::Pinyin
