#include "foundation/Text.h"

// Only ICU's header-only macros here: programs that must start fast (the starter of `kestrane`)
// check text with these two without loading ICU.
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace kestrane::Text {

std::optional<char32_t> nextScalar(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    // A sequence is at most four bytes long, so a window of four reads any text, however long.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + offset);
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - offset, 4));
    std::int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    offset += static_cast<std::size_t>(i);
    if (c < 0) return std::nullopt;
    return static_cast<char32_t>(c);
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {  // ASCII stands for itself: no call to decode it
            ++i;
            continue;
        }
        if (!nextScalar(text, i)) return false;
    }
    return true;
}

}  // namespace kestrane::Text
