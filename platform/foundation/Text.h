#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// Mixes `value` into `seed` (boost-style), for hashing records field by field.
inline void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
}

// Trims white space and line breaks (Unicode White_Space) at both ends.
std::string trimmed(std::string_view text);

}  // namespace Text

}  // namespace kestrane
