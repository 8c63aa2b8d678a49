/*
 * Spells Korean text as jamo letters by decoding it to code points and looking up a syllable's
 * parts in fixed tables. The tables of initials, vowels and finals are indexed by arithmetic on
 * the syllable's offset in its Unicode block, so their order is part of the algorithm. The
 * compound table is searched by value instead.
 */
#include "KestraneCore/text/Hangul.h"

#include "foundation/Text.h"

#include <cstdint>
#include <vector>

namespace kestrane::Hangul {

namespace {

constexpr char32_t firstSyllable = 0xAC00;
constexpr char32_t lastSyllable = 0xD7A3;

bool isSyllable(char32_t c) { return c >= firstSyllable && c <= lastSyllable; }
bool isCompatibilityJamo(char32_t c) { return c >= 0x3131 && c <= 0x318E; }

}  // namespace

const std::array<std::string, 19>& initials() {
    static const std::array<std::string, 19> table = {"ㄱ", "ㄲ", "ㄴ", "ㄷ", "ㄸ", "ㄹ", "ㅁ", "ㅂ", "ㅃ", "ㅅ",
                                                      "ㅆ", "ㅇ", "ㅈ", "ㅉ", "ㅊ", "ㅋ", "ㅌ", "ㅍ", "ㅎ"};
    return table;
}

const std::array<std::string, 21>& vowels() {
    static const std::array<std::string, 21> table = {"ㅏ",   "ㅐ",   "ㅑ",   "ㅒ",   "ㅓ",   "ㅔ",   "ㅕ",
                                                      "ㅖ",   "ㅗ",   "ㅗㅏ", "ㅗㅐ", "ㅗㅣ", "ㅛ",   "ㅜ",
                                                      "ㅜㅓ", "ㅜㅔ", "ㅜㅣ", "ㅠ",   "ㅡ",   "ㅡㅣ", "ㅣ"};
    return table;
}

// Entry 0 is empty because an offset that leaves no remainder modulo 28 means a syllable without a
// final; removing it would shift all the others.
const std::array<std::string, 28>& finals() {
    static const std::array<std::string, 28> table = {
        "",     "ㄱ",   "ㄲ", "ㄱㅅ", "ㄴ",   "ㄴㅈ", "ㄴㅎ", "ㄷ", "ㄹ", "ㄹㄱ", "ㄹㅁ", "ㄹㅂ", "ㄹㅅ", "ㄹㅌ",
        "ㄹㅍ", "ㄹㅎ", "ㅁ", "ㅂ",   "ㅂㅅ", "ㅅ",   "ㅆ",   "ㅇ", "ㅈ", "ㅊ",   "ㅋ",   "ㅌ",   "ㅍ",   "ㅎ"};
    return table;
}

const std::array<std::pair<std::string, std::string>, 18>& compounds() {
    static const std::array<std::pair<std::string, std::string>, 18> table = {{
        {"ㄳ", "ㄱㅅ"},
        {"ㄵ", "ㄴㅈ"},
        {"ㄶ", "ㄴㅎ"},
        {"ㄺ", "ㄹㄱ"},
        {"ㄻ", "ㄹㅁ"},
        {"ㄼ", "ㄹㅂ"},
        {"ㄽ", "ㄹㅅ"},
        {"ㄾ", "ㄹㅌ"},
        {"ㄿ", "ㄹㅍ"},
        {"ㅀ", "ㄹㅎ"},
        {"ㅄ", "ㅂㅅ"},
        {"ㅘ", "ㅗㅏ"},
        {"ㅙ", "ㅗㅐ"},
        {"ㅚ", "ㅗㅣ"},
        {"ㅝ", "ㅜㅓ"},
        {"ㅞ", "ㅜㅔ"},
        {"ㅟ", "ㅜㅣ"},
        {"ㅢ", "ㅡㅣ"},
    }};
    return table;
}

std::string letters(std::string_view text) {
    const std::vector<char32_t> codes = Text::scalars(text);
    bool hasHangul = false;
    for (const char32_t c : codes) hasHangul = hasHangul || isSyllable(c) || isCompatibilityJamo(c);
    // The caller's bytes go back as they came, without a round trip through code points.
    if (!hasHangul) return std::string(text);

    std::string out;
    out.reserve(text.size() * 3);
    for (const char32_t c : codes) {
        if (isSyllable(c)) {
            // Syllables are ordered by initial, then vowel, then final, so an initial spans 21 *
            // 28 = 588 of them and a vowel 28. For 한 (U+D55C) the offset is 10588: 10588 / 588 =
            // 18 gives ㅎ, the remainder 4 / 28 = 0 gives ㅏ, and 10588 % 28 = 4 gives ㄴ.
            const auto i = static_cast<std::size_t>(c - firstSyllable);
            out += initials()[i / 588];
            out += vowels()[(i % 588) / 28];
            out += finals()[i % 28];
            continue;
        }
        std::string single;
        Text::appendUtf8(single, c);
        bool split = false;
        if (isCompatibilityJamo(c)) {
            // Doubled consonants such as ㄲ have no entry here and stay one letter, as they do in
            // the tables of initials and finals.
            for (const auto& [compound, keys] : compounds()) {
                if (compound == single) {
                    out += keys;
                    split = true;
                    break;
                }
            }
        }
        if (!split) out += single;
    }
    return out;
}

std::optional<std::string> initialConsonants(std::string_view text) {
    std::string out;
    std::size_t count = 0;
    for (const char32_t c : Text::scalars(text)) {
        if (!isSyllable(c)) continue;
        out += initials()[static_cast<std::size_t>(c - firstSyllable) / 588];
        ++count;
    }
    // Syllables are counted, not bytes or characters: "한 a" has one and gives nothing, while "한국"
    // gives ㅎㄱ.
    if (count < 2) return std::nullopt;
    return out;
}

}  // namespace kestrane::Hangul
