#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// Text equality is canonical equivalence: "é" precomposed equals "e" + combining acute.
// Values are stored exactly as found (a path's bytes are never rewritten); only comparisons
// and hashes go through the canonical form.
namespace Text {

bool isValidUtf8(std::string_view text);

// The NFC form of valid UTF-8; other bytes are returned unchanged, so they compare bytewise.
std::string canonical(std::string_view text);

bool equal(std::string_view a, std::string_view b);
std::size_t hash(std::string_view text);

// Hash and equality for containers keyed by text under canonical equivalence.
struct Hash {
    std::size_t operator()(std::string_view text) const { return hash(text); }
};
struct Equal {
    bool operator()(std::string_view a, std::string_view b) const { return equal(a, b); }
};

// Mixes `value` into `seed` (boost-style), for hashing records field by field.
inline void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
}

// Trims white space and line breaks (Unicode White_Space) at both ends.
std::string trimmed(std::string_view text);

// The code point that begins at `offset` of UTF-8 text, moving `offset` past it. A sequence
// that is not UTF-8 gives nothing and is passed over as one unit (its maximal subpart).
// `offset` must lie inside the text.
std::optional<char32_t> nextScalar(std::string_view text, std::size_t& offset);

// The code points of UTF-8 text; bytes that are not UTF-8 read as U+FFFD.
std::vector<char32_t> scalars(std::string_view text);

// The non-empty parts of `text` between `separator`s ("a;;b;" gives "a", "b").
std::vector<std::string> split(std::string_view text, char separator);

// How many characters (extended grapheme clusters) UTF-8 text holds, as a reader counts them.
std::size_t characterCount(std::string_view text);

// Appends the UTF-8 form of a code point; one that is not a Unicode scalar value (a
// surrogate, or past U+10FFFF) as U+FFFD.
void appendUtf8(std::string& out, char32_t scalar);

// The value of a hexadecimal digit (either case), or -1 for any other character.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace Text

}  // namespace kestrane
