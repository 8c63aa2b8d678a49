/*
 * Reads a strings file, be it a binary property list, an XML one or the old text format, into a
 * dictionary. parse decides by the first bytes: binary data goes straight to PropertyList, while
 * the rest is first brought to UTF-8, from UTF-16 when a byte-order mark says so. Text that starts
 * with "<" then goes to PropertyList too, and other text to Parser, which moves a single position
 * forward through it. A bad encoding or a syntax error gives no dictionary at all, not the pairs
 * read so far.
 */
#include "KestraneCore/StringsFile.h"

#include "foundation/Text.h"

#include <cstdint>
#include <string>

namespace kestrane::StringsFile {

namespace {

// The lead byte tells the length and each following byte carries six bits: U+00E9 becomes 0xC0 | 3
// = C3, then 0x80 | 0x29 = A9. Nothing is checked here, so callers must keep surrogates out; they
// combine, replace or reject them first.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A character above U+FFFF takes two UTF-16 units, a high one followed by a low one, each carrying
// ten bits.
bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-16 after its byte-order mark; absent on an odd length or an unpaired surrogate.
std::optional<std::string> decodeUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    // Reads two bytes at i, which the even length makes possible. The casts to unsigned char
    // matter: where char is signed, a byte such as 0xE9 would turn negative and spoil the combined
    // value.
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (isHighSurrogate(c)) {
            // The low half needs bytes i + 2 and i + 3; a high half in the last unit has no
            // partner.
            if (i + 3 >= bytes.size()) return std::nullopt;
            const char32_t low = unit(i + 2);
            if (!isLowSurrogate(low)) return std::nullopt;
            // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            // Steps over the low half; the loop itself steps over the high one.
            i += 2;
        } else if (isLowSurrogate(c)) {
            return std::nullopt;
        }
        appendUtf8(out, c);
    }
    return out;
}

// Characters a key or value may use without quotes. As "/" is one of them, "a//b" is read as a
// single word: a comment can begin only where skipSpace looks for it.
bool isUnquotedCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

// The value of a hexadecimal digit in either case, or -1, which ends the digit loop in quoted.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The old text format over UTF-8 text: optional braces around `key = value;` pairs, where a
// key alone (`"key";`) stands for itself as value.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Succeeds only when the whole text is used up. A text of nothing but space and comments gives
    // an empty dictionary.
    std::optional<PropertyList::Dictionary> run() {
        PropertyList::Dictionary result;
        if (!skipSpace()) return std::nullopt;
        bool braced = false;
        if (peek() == '{') {
            braced = true;
            ++pos_;
        }
        for (;;) {
            if (!skipSpace()) return std::nullopt;
            // Running out of text between pairs is the normal end without braces, but inside them
            // the closing brace is missing.
            if (atEnd()) {
                if (braced) return std::nullopt;
                return result;
            }
            if (braced && peek() == '}') {
                ++pos_;
                // Only white space and comments may follow the closing brace.
                if (!skipSpace() || !atEnd()) return std::nullopt;
                return result;
            }
            auto key = token();
            if (!key || !skipSpace()) return std::nullopt;
            std::string value;
            if (peek() == '=') {
                ++pos_;
                if (!skipSpace()) return std::nullopt;
                auto parsed = token();
                if (!parsed) return std::nullopt;
                value = std::move(*parsed);
                if (!skipSpace()) return std::nullopt;
            } else {
                value = *key;
            }
            // The semicolon is required after the last pair too.
            if (peek() != ';') return std::nullopt;
            ++pos_;
            // When a key is repeated, the later value replaces the earlier one.
            result.insert_or_assign(std::move(*key), PropertyList(std::move(value)));
        }
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // The NUL at the end equals none of the marks the parser looks for, so callers can peek
    // without asking for the end first.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // Skips white space and comments; false on an unterminated block comment.
    bool skipSpace() {
        while (!atEnd()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                const auto end = text_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) return false;
                pos_ = end + 2;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                const auto end = text_.find('\n', pos_ + 2);
                // A line comment on the last line may lack its newline and then runs to the end of
                // the text.
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                break;
            }
        }
        return true;
    }

    std::optional<std::string> token() {
        const char c = peek();
        if (c == '"' || c == '\'') return quoted(c);
        const std::size_t start = pos_;
        while (!atEnd() && isUnquotedCharacter(text_[pos_])) ++pos_;
        // No progress means a character that can't begin a key or value, or the end of the text.
        if (pos_ == start) return std::nullopt;
        return std::string(text_.substr(start, pos_ - start));
    }

    std::optional<std::string> quoted(char quote) {
        ++pos_;
        std::string out;
        char32_t pendingHigh = 0;  // a \U high surrogate waiting for its low half
        // A high half whose low half doesn't follow directly is written as U+FFFD, which keeps the
        // output valid UTF-8.
        auto flushHigh = [&] {
            if (pendingHigh != 0) appendUtf8(out, 0xFFFD);
            pendingHigh = 0;
        };
        for (;;) {
            if (atEnd()) return std::nullopt;
            const char c = text_[pos_++];
            if (c == quote) break;
            if (c != '\\') {
                flushHigh();
                out.push_back(c);
                continue;
            }
            if (atEnd()) return std::nullopt;
            const char e = text_[pos_++];
            if (e == 'U' || e == 'u') {
                char32_t value = 0;
                int digits = 0;
                // Takes up to four digits and accepts fewer: "\U41" before a space gives 0x41,
                // "A".
                while (digits < 4 && !atEnd() && hexValue(text_[pos_]) >= 0) {
                    value = value * 16 + static_cast<char32_t>(hexValue(text_[pos_++]));
                    ++digits;
                }
                if (isHighSurrogate(value)) {
                    flushHigh();
                    pendingHigh = value;
                } else if (isLowSurrogate(value)) {
                    // Two escapes make one character here: "\UD83D\UDE00" is written as U+1F600. A
                    // low half with nothing pending becomes U+FFFD.
                    if (pendingHigh != 0) {
                        appendUtf8(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (value - 0xDC00));
                        pendingHigh = 0;
                    } else {
                        appendUtf8(out, 0xFFFD);
                    }
                } else {
                    flushHigh();
                    appendUtf8(out, value);
                }
                continue;
            }
            flushHigh();
            if (e >= '0' && e <= '7') {
                char32_t value = static_cast<char32_t>(e - '0');
                // Up to three octal digits, the first already in value: "\101" gives 1, 8, then
                // 65, "A". The number is taken as a code point, so "\351" (233) is written as two
                // bytes.
                for (int digits = 1; digits < 3 && !atEnd() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++digits) {
                    value = value * 8 + static_cast<char32_t>(text_[pos_++] - '0');
                }
                appendUtf8(out, value);
                continue;
            }
            switch (e) {
            case 'a': out.push_back('\a'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'v': out.push_back('\v'); break;
            // Other characters stand for themselves, among them quotes and the backslash. For a
            // character of several bytes this copies the first, and the next rounds copy the rest.
            default: out.push_back(e); break;
            }
        }
        // The closing quote may come right after a high half.
        flushHigh();
        return out;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// substr stops at the end of the text, so a text shorter than the prefix compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<PropertyList::Dictionary> parse(std::string_view bytes) {
    if (startsWith(bytes, "bplist")) {
        auto list = PropertyList::parse(bytes);
        // A list that parses but has, say, an array at its root counts as a failure.
        if (!list || list->dictionary() == nullptr) return std::nullopt;
        return *list->dictionary();
    }

    std::string text;
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
        auto decoded = decodeUtf16(bytes.substr(2), bytes[0] == '\xFE');
        if (!decoded) return std::nullopt;
        text = std::move(*decoded);
    } else {
        // The UTF-8 mark must go: skipSpace doesn't take it for white space, and token would fail
        // on it.
        text.assign(startsWith(bytes, "\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
        if (!Text::isValidUtf8(text)) return std::nullopt;
    }

    const auto first = text.find_first_not_of(" \t\r\n");
    // The old format can't begin with "<", which is neither space, brace, quote nor an unquoted
    // character, so the test is unambiguous.
    if (first != std::string::npos && text[first] == '<') {
        auto list = PropertyList::parse(std::string_view(text).substr(first));
        if (!list || list->dictionary() == nullptr) return std::nullopt;
        return *list->dictionary();
    }
    return Parser(text).run();
}

}  // namespace kestrane::StringsFile
