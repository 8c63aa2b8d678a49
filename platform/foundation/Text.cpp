/*
 * Compares, hashes, trims, splits and counts UTF-8 text, with ICU doing the Unicode work. Equality
 * and hashing both go through canonical(), so texts that compare equal also hash equal, and ASCII
 * text skips ICU because normalization leaves it unchanged. Where the input is not valid UTF-8 or
 * is too long for ICU, normalizing and trimming hand the bytes back as they came.
 */
#include "foundation/Text.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace kestrane::Text {

namespace {

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// ICU counts in 32-bit lengths.
bool fitsIcu(std::string_view text) { return text.size() <= static_cast<std::size_t>(INT32_MAX); }

// ICU owns this shared instance, so callers must not delete it. Null means ICU could not supply
// it, and canonical() then returns its input.
const icu::Normalizer2* nfc() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

}  // namespace

std::vector<char32_t> scalars(std::string_view text) {
    std::vector<char32_t> out;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(nextScalar(text, i).value_or(U'\uFFFD'));
    return out;
}

void appendUtf8(std::string& out, char32_t scalar) {
    if ((scalar >= 0xD800 && scalar <= 0xDFFF) || scalar > 0x10FFFF) scalar = 0xFFFD;
    if (scalar < 0x80) {
        out.push_back(static_cast<char>(scalar));
    } else if (scalar < 0x800) {
        // U+00E9 gives 0xC3 0xA9: its upper bits (3) go into the lead byte, its lower six (0x29)
        // into the next.
        out.push_back(static_cast<char>(0xC0 | (scalar >> 6)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else if (scalar < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (scalar >> 12)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (scalar >> 18)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    }
}

std::string canonical(std::string_view text) {
    if (isAscii(text) || !fitsIcu(text) || !isValidUtf8(text)) return std::string(text);
    const icu::Normalizer2* normalizer = nfc();
    if (normalizer == nullptr) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    // Most text is already composed; checking the bytes spares converting them.
    const icu::StringPiece piece(text.data(), static_cast<std::int32_t>(text.size()));
    if (normalizer->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return std::string(text);
    // ICU calls return at once when handed a failed status, so it is reset before the next one.
    status = U_ZERO_ERROR;
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    if (normalizer->isNormalized(source, status) && U_SUCCESS(status)) return std::string(text);
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = normalizer->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    std::string out;
    normalized.toUTF8String(out);
    return out;
}

bool equal(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Two ASCII texts are their own canonical forms, so differing bytes settle it. A mixed pair
    // must still be normalized: the Kelvin sign U+212A becomes a plain "K".
    if (isAscii(a) && isAscii(b)) return false;
    return canonical(a) == canonical(b);
}

std::size_t hash(std::string_view text) {
    if (isAscii(text)) return std::hash<std::string_view>{}(text);
    // std::hash gives a string and a string_view of the same characters the same value, so text
    // that normalizes to ASCII meets the hash of its ASCII twin above.
    return std::hash<std::string>{}(canonical(text));
}

std::string trimmed(std::string_view text) {
    if (!fitsIcu(text) || !isValidUtf8(text)) return std::string(text);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < length) {
        std::int32_t next = start;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        if (!u_isUWhiteSpace(c)) break;
        // Moves only past whole code points that were white space, so `start` stays on a character
        // boundary.
        start = next;
    }
    std::int32_t end = length;
    // Text that is all white space leaves `start` at `length`, so this loop is skipped and the
    // result is empty.
    while (end > start) {
        std::int32_t previous = end;
        UChar32 c = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"  // inside ICU's macro
        U8_PREV(bytes, 0, previous, c);
#pragma GCC diagnostic pop
        if (!u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto at = text.find(separator);
        // A separator at position 0 marks an empty part, which is skipped; without a separator,
        // npos takes the rest of the text.
        if (at != 0) parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

std::size_t characterCount(std::string_view text) {
    if (text.empty()) return 0;
    UErrorCode status = U_ZERO_ERROR;
    const auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator the count falls back to code points, so "e" plus a combining acute
    // gives 2 instead of 1.
    if (U_FAILURE(status) || !breaks) return static_cast<std::size_t>(unicode.countChar32());
    breaks->setText(unicode);
    std::size_t count = 0;
    // Each boundary after the start closes one cluster, so counting boundaries counts characters.
    for (std::int32_t at = breaks->next(); at != icu::BreakIterator::DONE; at = breaks->next()) ++count;
    return count;
}

}  // namespace kestrane::Text
