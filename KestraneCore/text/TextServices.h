#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text services the search relies on, built on ICU and MeCab: script transforms, folding,
// characters (extended grapheme clusters) and their properties, and Latin readings of Japanese
// words. Every function takes UTF-8; bytes that are not UTF-8 read as U+FFFD. Any thread may
// call them: each thread keeps its own transliterators, break iterator and tokenizer.
namespace kestrane::TextServices {

enum class Transform {
    mandarinToLatin,  // toned pinyin
    latinToHiragana,
    hiraganaToLatin,     // the reverse of latinToHiragana
    katakanaToHiragana,  // the reverse of hiragana-to-katakana
};

// Nothing when the transform is not available.
std::optional<std::string> transform(std::string_view text, Transform which);

struct FoldOptions {
    bool caseInsensitive = false;
    bool diacriticInsensitive = false;
    bool widthInsensitive = false;
};

// Folding with no locale. The result is in composed form, so Hangul syllables stay syllables.
std::string fold(std::string_view text, FoldOptions options);

// The extended grapheme clusters of `text`, in order.
std::vector<std::string> characters(std::string_view text);

// Properties of a character, judged by its first scalar.
bool isIdeographic(std::string_view character);
bool isLetter(std::string_view character);
bool isNumber(std::string_view character);  // any numeric type

// Case of a whole character: a single code point by its property, else by whether case
// mapping changes it.
bool isUppercase(std::string_view character);
bool isLowercase(std::string_view character);

std::string lowercased(std::string_view text);

// Cuts Japanese text into words and gives each word's reading in Latin letters, from MeCab
// and an IPA dictionary in UTF-8. Without such a dictionary it reads nothing. One instance
// must not be used by two threads at once.
class JapaneseTokenizer {
public:
    // An empty directory means the system's dictionary: "/var/lib/mecab/dic/ipadic-utf8",
    // else the one the system's mecabrc names.
    explicit JapaneseTokenizer(const std::string& dictionaryDirectory = "");
    ~JapaneseTokenizer();
    JapaneseTokenizer(const JapaneseTokenizer&) = delete;
    JapaneseTokenizer& operator=(const JapaneseTokenizer&) = delete;

    // One entry per word of `text`, in order: its Latin reading, or nothing when the word has
    // none (Latin words, symbols, unknown words not written in kana).
    std::vector<std::optional<std::string>> latinTranscriptions(std::string_view text) const;

private:
    struct Tagger;
    std::unique_ptr<Tagger> tagger_;
};

// This thread's tokenizer over the system's dictionary, created on first use.
const JapaneseTokenizer& japaneseTokenizer();

}  // namespace kestrane::TextServices
