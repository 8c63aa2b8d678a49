/*
 * Parses the old text form of property lists with a recursive-descent parser that moves one
 * position, `pos_`, forward over the text. value() looks at the next character and hands over to
 * array(), dictionary(), data() or string(); the first two call value() again for what they hold.
 * stringsTable() is a second entry point that reads only strings. An absent result anywhere ends
 * the whole parse, so `pos_` is never wound back. Each Parser serves one parse.
 */
#include "foundation/OldStylePropertyList.h"

#include "foundation/Text.h"

#include <cstdint>
#include <string>

namespace kestrane::OldStylePropertyList {

namespace {

bool isUnquoted(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

// Views the text without copying it, so the text must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<PropertyList> run() {
        auto result = value(0);
        // Anything but space or comments after the value makes the text invalid: `a b` is refused,
        // not read as `a`.
        if (!result || !skipSpace() || !atEnd()) return std::nullopt;
        return result;
    }

    // Optional braces around `key = value;` pairs of strings, where a key alone (`"key";`)
    // stands for itself as value.
    std::optional<PropertyList::Dictionary> stringsTable() {
        PropertyList::Dictionary result;
        if (!skipSpace()) return std::nullopt;
        const bool braced = peek() == '{';
        if (braced) ++pos_;
        for (;;) {
            if (!skipSpace()) return std::nullopt;
            // Without braces the end of the text closes the table, so an empty text gives an empty
            // table. With braces the closing one must come first.
            if (atEnd()) {
                if (braced) return std::nullopt;
                return result;
            }
            if (braced && peek() == '}') {
                ++pos_;
                if (!skipSpace() || !atEnd()) return std::nullopt;
                return result;
            }
            auto key = string();
            if (!key || !skipSpace()) return std::nullopt;
            // A copy, since the key itself is still needed if no `=` follows: `"Open";` maps
            // `Open` to `Open`.
            std::string value = *key;
            if (peek() == '=') {
                ++pos_;
                if (!skipSpace()) return std::nullopt;
                auto parsed = string();
                if (!parsed || !skipSpace()) return std::nullopt;
                value = std::move(*parsed);
            }
            if (peek() != ';') return std::nullopt;
            ++pos_;
            // A repeated key keeps its last value.
            result.insert_or_assign(std::move(*key), PropertyList(std::move(value)));
        }
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // Gives NUL at the end, which matches none of the punctuation tested for, so callers can peek
    // without asking atEnd() first.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // Skips white space and comments; false on an unterminated block comment.
    bool skipSpace() {
        while (!atEnd()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "/*") {
                const auto end = text_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) return false;
                pos_ = end + 2;
            } else if (text_.substr(pos_, 2) == "//") {
                const auto end = text_.find('\n', pos_ + 2);
                // A line comment may end with the text, unlike a block comment.
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                break;
            }
        }
        return true;
    }

    std::optional<PropertyList> value(int depth) {
        // Each array or dictionary adds one to the depth of its items. The limit bounds the
        // recursion, so deeply nested input fails instead of exhausting the stack.
        if (depth > PropertyList::maximumDepth || !skipSpace()) return std::nullopt;
        switch (peek()) {
        case '(':
            return array(depth);
        case '{':
            return dictionary(depth);
        case '<':
            return data();
        default: {
            // No further form exists, so empty text or stray punctuation fails in string().
            auto text = string();
            if (!text) return std::nullopt;
            return PropertyList(std::move(*text));
        }
        }
    }

    std::optional<PropertyList> array(int depth) {
        // Steps over the `(` that value() saw but did not consume; dictionary() and data() begin
        // the same way.
        ++pos_;
        PropertyList::Array items;
        for (;;) {
            if (!skipSpace()) return std::nullopt;
            if (peek() == ')') {
                ++pos_;
                return PropertyList(std::move(items));
            }
            auto item = value(depth + 1);
            if (!item || !skipSpace()) return std::nullopt;
            items.push_back(std::move(*item));
            // After a comma the loop looks for `)` again, so `(a, b,)` holds two items. `(a b)`
            // fails for want of a comma, and `(,)` because value() finds nothing to read.
            if (peek() == ',') {
                ++pos_;
            } else if (peek() != ')') {
                return std::nullopt;
            }
        }
    }

    std::optional<PropertyList> dictionary(int depth) {
        ++pos_;
        PropertyList::Dictionary entries;
        for (;;) {
            if (!skipSpace()) return std::nullopt;
            if (peek() == '}') {
                ++pos_;
// GCC 12 at -O3 takes the other alternatives of the value's variant, never constructed here, for
// members read uninitialised when the optional is moved out (-Wmaybe-uninitialized).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
                return PropertyList(std::move(entries));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
            }
            auto key = string();
            if (!key || !skipSpace() || peek() != '=') return std::nullopt;
            ++pos_;
            auto item = value(depth + 1);
            // The semicolon is required after the last pair too: `{ a = 1; }` is read, `{ a = 1 }`
            // is not.
            if (!item || !skipSpace() || peek() != ';') return std::nullopt;
            ++pos_;
            entries.insert_or_assign(std::move(*key), std::move(*item));
        }
    }

    std::optional<PropertyList> data() {
        ++pos_;
        PropertyList::Data bytes;
        // The first digit of a byte until its second arrives; -1 when none is waiting.
        int high = -1;
        for (;;) {
            if (atEnd()) return std::nullopt;
            const char c = text_[pos_++];
            if (c == '>') break;
            // Space may fall even between the two digits of a byte, but comments are not skipped
            // here: a `/` is no hex digit and fails.
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
            const int digit = Text::hexDigitValue(c);
            if (digit < 0) return std::nullopt;
            if (high < 0) {
                high = digit;
            } else {
                // `<0f bd>` gives 0 * 16 + 15 = 15, then 11 * 16 + 13 = 189.
                bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
                high = -1;
            }
        }
        // An odd number of digits leaves half a byte, which is refused.
        if (high >= 0) return std::nullopt;
        return PropertyList(std::move(bytes));
    }

    std::optional<std::string> string() {
        const char c = peek();
        if (c == '"' || c == '\'') return quoted(c);
        const std::size_t start = pos_;
        while (!atEnd() && isUnquoted(text_[pos_])) ++pos_;
        // An empty word is no string, whereas an empty pair of quotes is one.
        if (pos_ == start) return std::nullopt;
        return std::string(text_.substr(start, pos_ - start));
    }

    // Copies plain bytes as they are, line breaks included, and writes numeric escapes as UTF-8.
    // Either quote character may open the string, and only the same one closes it.
    std::optional<std::string> quoted(char quote) {
        ++pos_;
        std::string out;
        char32_t pendingHigh = 0;  // a \U high surrogate waiting for its low half
        // Called before anything else is written, so that a high surrogate without its partner
        // becomes U+FFFD in its proper place.
        auto flushHigh = [&] {
            if (pendingHigh != 0) Text::appendUtf8(out, 0xFFFD);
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
                char32_t code = 0;
                // Takes up to four hex digits and stops early at any other character, so `\U41 `
                // is an `A` and a space.
                for (int digits = 0; digits < 4 && !atEnd() && Text::hexDigitValue(text_[pos_]) >= 0; ++digits) {
                    code = code * 16 + static_cast<char32_t>(Text::hexDigitValue(text_[pos_++]));
                }
                if (code >= 0xD800 && code <= 0xDBFF) {
                    flushHigh();
                    pendingHigh = code;
                } else if (code >= 0xDC00 && code <= 0xDFFF && pendingHigh != 0) {
                    // For `\UD83D\UDE00` the halves give 0x3D << 10 = 0xF400 and 0x200; with
                    // 0x10000 that makes U+1F600.
                    Text::appendUtf8(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (code - 0xDC00));
                    pendingHigh = 0;
                } else {
                    flushHigh();
                    Text::appendUtf8(out, code);
                }
                continue;
            }
            flushHigh();
            if (e >= '0' && e <= '7') {
                auto code = static_cast<char32_t>(e - '0');
                // One to three octal digits, the first already in `e`. The number is a code point,
                // not a raw byte: `\351` is 233 and is written as the two UTF-8 bytes of U+00E9.
                for (int digits = 1; digits < 3 && !atEnd() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++digits) {
                    code = code * 8 + static_cast<char32_t>(text_[pos_++] - '0');
                }
                Text::appendUtf8(out, code);
                continue;
            }
            switch (e) {
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'v':
                out.push_back('\v');
                break;
            default:
                // Any other escaped character stands for itself, which is how a quote or backslash
                // gets into the string.
                out.push_back(e);
                break;
            }
        }
        // The string may close right after a high surrogate.
        flushHigh();
        return out;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<PropertyList> parse(std::string_view text) { return Parser(text).run(); }

std::optional<PropertyList::Dictionary> parseStringsTable(std::string_view text) { return Parser(text).stringsTable(); }

}  // namespace kestrane::OldStylePropertyList
