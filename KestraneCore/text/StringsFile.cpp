/*
 * Reads a strings table in any of several encodings by looking at its first bytes. A binary
 * property list goes straight to its parser; other input is first brought to UTF-8 without a
 * byte-order mark, and its first visible character then selects the XML or the old-style parser.
 * Input that cannot be decoded gives nothing.
 */
#include "KestraneCore/text/StringsFile.h"

#include "foundation/OldStylePropertyList.h"
#include "foundation/Text.h"

#include <string>

namespace kestrane::StringsFile {

namespace {

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-16 after its byte-order mark; absent on an odd length or an unpaired surrogate.
std::optional<std::string> decodeUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (isHighSurrogate(c)) {
            // The size is even, so this means that no second unit follows the high surrogate.
            if (i + 3 >= bytes.size()) return std::nullopt;
            const char32_t low = unit(i + 2);
            if (!isLowSurrogate(low)) return std::nullopt;
            // Each surrogate carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (isLowSurrogate(c)) {
            return std::nullopt;
        }
        Text::appendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::optional<PropertyList::Dictionary> parse(std::string_view bytes) {
    // Tested before any decoding, because binary data need not be valid text and would be refused
    // below.
    if (bytes.starts_with("bplist")) {
        auto list = PropertyList::parse(bytes);
        if (!list || list->dictionary() == nullptr) return std::nullopt;
        return *list->dictionary();
    }

    std::string text;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        // The mark FE FF means big-endian, FF FE little-endian; its two bytes are cut off so that
        // they do not become a character.
        auto decoded = decodeUtf16(bytes.substr(2), bytes[0] == '\xFE');
        if (!decoded) return std::nullopt;
        text = std::move(*decoded);
    } else {
        text.assign(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
        if (!Text::isValidUtf8(text)) return std::nullopt;
    }

    const auto first = text.find_first_not_of(" \t\r\n");
    // Leading whitespace is skipped for this test and for the XML parser, while the old-style
    // parser gets the whole text.
    if (first != std::string::npos && text[first] == '<') {
        auto list = PropertyList::parse(std::string_view(text).substr(first));
        // A property list may have another type at its root, such as an array; only a dictionary
        // can serve as a strings table.
        if (!list || list->dictionary() == nullptr) return std::nullopt;
        return *list->dictionary();
    }
    return OldStylePropertyList::parseStringsTable(text);
}

}  // namespace kestrane::StringsFile
