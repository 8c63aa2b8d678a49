/*
 * Most functions here turn UTF-8 into ICU's UTF-16 string, work on that and turn the result back,
 * which is also how bytes that are not UTF-8 end up as U+FFFD. Transliterators, the character
 * break iterator and the tokenizer are costly or hold state, so each thread builds its own on
 * first use and keeps the outcome, even a failed one. When ICU cannot help, transform() returns
 * nothing, the folding steps return their input and characters() falls back to code points. The
 * tokenizer takes a word's kana reading from MeCab and sends it through transform() twice, to
 * hiragana and then to Latin.
 */
#include "KestraneCore/text/TextServices.h"

#include "foundation/Text.h"

#include <mecab.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kestrane::TextServices {

namespace {

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Transliterators are costly to create and not safe to share, so each thread makes its own
// once and keeps it.
icu::Transliterator* transliterator(Transform which) {
    // A failed creation leaves tried set and instance null, so later calls return null at once
    // instead of asking ICU again.
    struct Slot {
        bool tried = false;
        std::unique_ptr<icu::Transliterator> instance;
    };
    // One slot per Transform, indexed by the enumerator's value. A fifth enumerator needs a larger
    // array here as well as a case below, or the index runs past the end.
    thread_local std::array<Slot, 4> slots;
    Slot& slot = slots[static_cast<std::size_t>(which)];
    if (!slot.tried) {
        slot.tried = true;
        const char* id = "Han-Latin";
        switch (which) {
        case Transform::mandarinToLatin:
            id = "Han-Latin";
            break;
        case Transform::latinToHiragana:
            id = "Latin-Hiragana";
            break;
        case Transform::hiraganaToLatin:
            id = "Hiragana-Latin";
            break;
        case Transform::katakanaToHiragana:
            id = "Katakana-Hiragana";
            break;
        }
        UErrorCode status = U_ZERO_ERROR;
        slot.instance.reset(
            icu::Transliterator::createInstance(icu::UnicodeString(id, -1, US_INV), UTRANS_FORWARD, status));
        if (U_FAILURE(status)) slot.instance.reset();
    }
    return slot.instance.get();
}

// The lambda runs once per thread. A null result is kept too, and characters() then cuts by code
// points on that thread. The iterator stays owned here and is shared by successive calls, so its
// text must be set anew for each use.
icu::BreakIterator* characterBreaks() {
    thread_local std::unique_ptr<icu::BreakIterator> breaks = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return breaks.get();
}

// The instance belongs to ICU and must not be deleted. True gives NFC, false gives NFD.
const icu::Normalizer2* normalizer(bool compose) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n =
        compose ? icu::Normalizer2::getNFCInstance(status) : icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
}

const icu::Normalizer2* compatibilityDecomposition() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFKDInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
}

// Full-width and half-width forms become their ordinary letters (and half-width katakana
// full-width ones); nothing else of the compatibility mappings is applied.
icu::UnicodeString foldWidth(const icu::UnicodeString& text) {
    const icu::Normalizer2* nfkd = compatibilityDecomposition();
    if (nfkd == nullptr) return text;
    icu::UnicodeString out;
    for (std::int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        // A code point above U+FFFF takes two UTF-16 units, so the step is by its length; a step
        // of one would land inside a surrogate pair.
        i += U16_LENGTH(c);
        // The decomposition type tells width variants from other compatibility forms: U+FF21 is
        // wide and becomes "A", while the circled digit U+2460 has another type and stays.
        // Half-width U+FF76 U+FF9E becomes U+30AB U+3099, which composed() later joins into
        // U+30AC.
        const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
        icu::UnicodeString mapped;
        if ((type == U_DT_WIDE || type == U_DT_NARROW) && nfkd->getDecomposition(c, mapped)) {
            out.append(mapped);
        } else {
            out.append(c);
        }
    }
    return out;
}

// Decomposing turns "é" into "e" and U+0301, and the mark is then dropped. Kana voicing marks go
// the same way, so U+304C becomes U+304B. Letters without a decomposition, such as "ø", stay. The
// result is left decomposed, with Hangul in separate jamo, until the caller composes it.
icu::UnicodeString removeDiacritics(const icu::UnicodeString& text) {
    const icu::Normalizer2* nfd = normalizer(false);
    if (nfd == nullptr) return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = nfd->normalize(text, status);
    if (U_FAILURE(status)) return text;
    icu::UnicodeString out;
    for (std::int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (u_charType(c) != U_NON_SPACING_MARK) out.append(c);
    }
    return out;
}

icu::UnicodeString composed(const icu::UnicodeString& text) {
    const icu::Normalizer2* nfc = normalizer(true);
    if (nfc == nullptr) return text;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out = nfc->normalize(text, status);
    return U_SUCCESS(status) ? out : text;
}

struct Scalars {
    UChar32 first = 0;
    bool single = false;
};

// Single is true when the first scalar ends exactly at the end of the string. An empty string
// gives code point 0 and not single; a scalar that cannot be read counts as U+FFFD.
Scalars scalars(std::string_view character) {
    if (character.empty()) return {};
    std::size_t i = 0;
    const char32_t c = Text::nextScalar(character, i).value_or(U'\uFFFD');
    return {static_cast<UChar32>(c), i == character.size()};
}

std::string uppercased(std::string_view text) {
    icu::UnicodeString u = unicode(text);
    u.toUpper(icu::Locale::getRoot());
    return utf8(u);
}

bool containsKana(std::string_view text) {
    const icu::UnicodeString u = unicode(text);
    for (std::int32_t i = 0; i < u.length();) {
        const UChar32 c = u.char32At(i);
        i += U16_LENGTH(c);
        if ((c >= 0x3041 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F)) return true;
    }
    return false;
}

// Empty fields are kept, so positions do not shift: "a,,b" gives three fields and an empty text
// gives one empty field.
std::vector<std::string> split(const char* text, char separator) {
    std::vector<std::string> fields;
    std::string field;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == separator) {
            fields.push_back(std::move(field));
            field.clear();
        } else {
            field.push_back(*p);
        }
    }
    fields.push_back(std::move(field));
    return fields;
}

// MeCab reports its dictionaries as a linked list, of which the first is looked at. The charset is
// lower-cased by hand for ASCII, so "UTF-8" and "utf8" both pass.
bool isUtf8Dictionary(mecab_t* tagger) {
    const mecab_dictionary_info_t* info = mecab_dictionary_info(tagger);
    if (info == nullptr || info->charset == nullptr) return false;
    std::string charset = info->charset;
    for (char& c : charset) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return charset == "utf-8" || charset == "utf8";
}

}  // namespace

std::optional<std::string> transform(std::string_view text, Transform which) {
    icu::Transliterator* t = transliterator(which);
    if (t == nullptr) return std::nullopt;
    icu::UnicodeString u = unicode(text);
    t->transliterate(u);
    return utf8(u);
}

std::string fold(std::string_view text, FoldOptions options) {
    icu::UnicodeString u = unicode(text);
    // Width goes before diacritics: the half-width voicing mark U+FF9E is not a non-spacing mark,
    // and only after becoming U+3099 can removeDiacritics() drop it.
    if (options.widthInsensitive) u = foldWidth(u);
    if (options.caseInsensitive) u.foldCase(U_FOLD_CASE_DEFAULT);
    if (options.diacriticInsensitive) u = removeDiacritics(u);
    // Composing comes last because both width folding and mark removal can leave decomposed
    // sequences behind.
    return utf8(composed(u));
}

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    // Within ASCII the one cluster longer than a byte is CR LF, so text without "\r" can be cut
    // byte by byte without ICU.
    if (isAscii(text) && text.find('\r') == std::string_view::npos) {
        out.reserve(text.size());
        for (const char c : text) out.emplace_back(1, c);
        return out;
    }
    const icu::UnicodeString u = unicode(text);
    icu::BreakIterator* breaks = characterBreaks();
    if (breaks == nullptr) {
        for (std::int32_t i = 0; i < u.length();) {
            const UChar32 c = u.char32At(i);
            i += U16_LENGTH(c);
            out.push_back(utf8(icu::UnicodeString(c)));
        }
        return out;
    }
    // The boundaries are UTF-16 offsets into u, and two neighbours enclose one cluster: "e"
    // followed by U+0301 has the boundaries 0 and 2 and gives one entry. The iterator refers to u,
    // which must therefore outlive the loop.
    breaks->setText(u);
    std::int32_t start = breaks->first();
    for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        out.push_back(utf8(icu::UnicodeString(u, start, end - start)));
    }
    // Let go of the text, which the iterator would otherwise keep alive until the next call.
    breaks->setText(icu::UnicodeString());
    return out;
}

bool isIdeographic(std::string_view character) {
    return !character.empty() && u_hasBinaryProperty(scalars(character).first, UCHAR_IDEOGRAPHIC);
}

bool isLetter(std::string_view character) {
    return !character.empty() && u_hasBinaryProperty(scalars(character).first, UCHAR_ALPHABETIC);
}

bool isNumber(std::string_view character) {
    return !character.empty() && u_getIntPropertyValue(scalars(character).first, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

namespace {

// Case of a whole character: a single code point by its property, else by whether case
// mapping changes it.
bool isCased(std::string_view character) {
    if (character.empty()) return false;
    const Scalars s = scalars(character);
    if (s.single && u_hasBinaryProperty(s.first, UCHAR_CASED)) return true;
    // This catches clusters of several code points. A digit is unchanged by both mappings and so
    // has no case.
    return uppercased(character) != character || lowercased(character) != character;
}

}  // namespace

bool isUppercase(std::string_view character) {
    if (character.empty()) return false;
    const Scalars s = scalars(character);
    if (s.single && u_hasBinaryProperty(s.first, UCHAR_UPPERCASE)) return true;
    // Being unchanged by upper-casing is not enough, since "1" is too; isCased() rules that out.
    // "E" followed by U+0301 is not a single code point, but it upper-cases to itself and
    // lower-cases to something else, so it is uppercase.
    return uppercased(character) == character && isCased(character);
}

bool isLowercase(std::string_view character) {
    if (character.empty()) return false;
    const Scalars s = scalars(character);
    if (s.single && u_hasBinaryProperty(s.first, UCHAR_LOWERCASE)) return true;
    return lowercased(character) == character && isCased(character);
}

std::string lowercased(std::string_view text) {
    icu::UnicodeString u = unicode(text);
    // The root locale keeps "I" becoming "i" whatever the user's language; Turkish rules would
    // give a dotless one.
    u.toLower(icu::Locale::getRoot());
    return utf8(u);
}

// Owns the MeCab handle. A null handle means no usable dictionary was found, and
// latinTranscriptions() then returns an empty list.
struct JapaneseTokenizer::Tagger {
    mecab_t* handle = nullptr;
    ~Tagger() {
        if (handle != nullptr) mecab_destroy(handle);
    }
};

JapaneseTokenizer::JapaneseTokenizer(const std::string& dictionaryDirectory) : tagger_(std::make_unique<Tagger>()) {
    static constexpr const char* systemDictionary = "/var/lib/mecab/dic/ipadic-utf8";
    std::string directory = dictionaryDirectory;
    if (directory.empty()) {
        // The overload with an error code answers false for a missing or unreadable path instead
        // of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(std::filesystem::path(systemDictionary) / "sys.dic", error))
            directory = systemDictionary;
    }
    // Without "-d" MeCab takes the dictionary that the system's mecabrc names.
    std::string program = "mecab";
    std::string option = "-d";
    // mecab_new() takes an argument vector like main's, with the program name first and pointers
    // to writable characters. They point into the local strings, which must stay unchanged until
    // the call returns.
    std::vector<char*> arguments{program.data()};
    if (!directory.empty()) {
        arguments.push_back(option.data());
        arguments.push_back(directory.data());
    }
    mecab_t* handle = mecab_new(static_cast<int>(arguments.size()), arguments.data());
    if (handle == nullptr) return;
    // Words and readings are treated as UTF-8 throughout, so a dictionary in another charset is
    // refused. The handle is not yet in tagger_, hence the explicit destroy.
    if (!isUtf8Dictionary(handle)) {
        mecab_destroy(handle);
        return;
    }
    tagger_->handle = handle;
}

// Defined here because the unique_ptr can destroy a Tagger only where that type is complete.
JapaneseTokenizer::~JapaneseTokenizer() = default;

std::vector<std::optional<std::string>> JapaneseTokenizer::latinTranscriptions(std::string_view text) const {
    std::vector<std::optional<std::string>> words;
    if (tagger_->handle == nullptr || text.empty()) return words;
    // MeCab reads UTF-8 only; broken bytes become U+FFFD first.
    const std::string input = utf8(unicode(text));
    // The nodes belong to the tagger and last until its next parse, and their surfaces point into
    // input. This is why two threads must not share an instance although the method is const.
    const mecab_node_t* node = mecab_sparse_tonode2(tagger_->handle, input.data(), input.size());
    for (; node != nullptr; node = node->next) {
        // MeCab brackets the sentence with begin and end nodes that stand for no word.
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        // The surface is not null-terminated; its length marks where the word ends.
        const std::string surface(node->surface, node->length);
        // The IPA dictionary's eighth feature is the reading in katakana; unknown words have
        // none, and those written in kana alone read as written.
        std::string reading;
        const std::vector<std::string> features = split(node->feature != nullptr ? node->feature : "", ',');
        if (features.size() > 7 && features[7] != "*") {
            reading = features[7];
        } else if (node->stat == MECAB_UNK_NODE) {
            bool kanaOnly = !surface.empty();
            const icu::UnicodeString u = unicode(surface);
            for (std::int32_t i = 0; i < u.length() && kanaOnly;) {
                const UChar32 c = u.char32At(i);
                i += U16_LENGTH(c);
                kanaOnly = (c >= 0x3041 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F);
            }
            if (kanaOnly) reading = surface;
        }
        std::optional<std::string> latin;
        // A reading without kana would pass through both transforms more or less as it stands and
        // look like a transcription, so it is left out.
        if (!reading.empty() && containsKana(reading)) {
            const std::string hiragana = transform(reading, Transform::katakanaToHiragana).value_or(reading);
            latin = transform(hiragana, Transform::hiraganaToLatin);
        }
        // Pushed even when empty, so that entries stay in step with the words.
        words.push_back(std::move(latin));
    }
    return words;
}

const JapaneseTokenizer& japaneseTokenizer() {
    // Kept per thread because parsing changes the tagger's state. The reference is valid until the
    // thread ends.
    thread_local const JapaneseTokenizer tokenizer;
    return tokenizer;
}

}  // namespace kestrane::TextServices
