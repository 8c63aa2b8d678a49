/*
 * Converts Japanese text to typed forms along two separate paths. Kana goes through hiragana to
 * Latin and is then folded to bare letters. Text with ideographs is split by a tokenizer into
 * Latin transcriptions, which are turned back into hiragana and joined. Both paths first test
 * whether the text has the script they need, and give nothing when it does not.
 */
#include "KestraneCore/text/Kana.h"

#include "foundation/Text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kestrane::Kana {

namespace {

bool hasIdeograph(std::string_view text) {
    const std::vector<std::string> characters = TextServices::characters(text);
    return std::any_of(characters.begin(), characters.end(),
                       [](const std::string& c) { return TextServices::isIdeographic(c); });
}

}  // namespace

bool containsKana(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // nextScalar moves i on, which is why the loop has no step of its own. A failed decode
        // becomes 0, which lies outside both ranges.
        const char32_t c = Text::nextScalar(text, i).value_or(0);
        if ((c >= 0x3041 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F)) return true;
    }
    return false;
}

std::optional<std::string> romaji(std::string_view text) {
    using TextServices::Transform;
    if (!containsKana(text)) return std::nullopt;
    // Bringing katakana to hiragana first lets one Latin transform serve both scripts. If this
    // step fails, the text goes on as it was.
    const std::string hiragana =
        TextServices::transform(text, Transform::katakanaToHiragana).value_or(std::string(text));
    const std::optional<std::string> latin = TextServices::transform(hiragana, Transform::hiraganaToLatin);
    if (!latin) return std::nullopt;
    const std::string folded = TextServices::fold(*latin, {.caseInsensitive = true, .diacriticInsensitive = true});
    std::string out;
    // Spaces, punctuation and other marks are dropped here, so words run together in the result.
    for (const std::string& character : TextServices::characters(folded)) {
        if (TextServices::isLetter(character)) out += character;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> reading(std::string_view text) { return reading(text, TextServices::japaneseTokenizer()); }

std::optional<std::string> reading(std::string_view text, const TextServices::JapaneseTokenizer& tokenizer) {
    if (!hasIdeograph(text)) return std::nullopt;
    std::string joined;
    for (const std::optional<std::string>& latin : tokenizer.latinTranscriptions(text)) {
        if (!latin || latin->empty()) continue;
        const std::optional<std::string> hiragana =
            TextServices::transform(*latin, TextServices::Transform::latinToHiragana);
        if (!hiragana || hiragana->empty()) continue;
        // The space goes in only before a later word, so skipped tokens leave neither a leading
        // nor a double space.
        if (!joined.empty()) joined += ' ';
        joined += *hiragana;
    }
    // An ideograph that came through both conversions unchanged makes the whole reading unusable,
    // so no partly converted text is returned.
    if (joined.empty() || hasIdeograph(joined)) return std::nullopt;
    return joined;
}

}  // namespace kestrane::Kana
