/*
 * Cuts an app name into tokens, gives each token the spellings a user may type, and decides
 * whether a typed query walks through them. Names and queries pass through the same canonical form
 * and become one code per character, so that matching compares plain integers. The constructor
 * also derives the flat form, the masks and the reach of each token, which refuse most queries
 * cheaply. `matches` then searches for a way through the tokens, and `isSpelledOut` tells a full
 * spelling from a mere prefix. Codes from a cluster table mean something only beside that table,
 * so a name and its queries must share one.
 */
#include "KestraneCore/search/SearchName.h"

#include "KestraneCore/text/Hangul.h"
#include "KestraneCore/text/Kana.h"
#include "KestraneCore/text/Pinyin.h"
#include "KestraneCore/text/TextServices.h"

#include "foundation/Text.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <optional>

namespace kestrane {

namespace {

using Character = SearchName::Character;
using Characters = SearchName::Characters;
using Decision = SearchName::Decision;

// Code points end at U+10FFFF, so codes from here on cannot collide with a character that is a
// single code point.
constexpr Character firstClusterCode = 0x110000;
// Stands for a query character that no name has: it equals nothing.
constexpr Character unmatchedCode = 0xFFFFFFFF;

// Nothing for an empty cluster or one of several code points. When the one step that uses up the
// cluster yields no scalar, it reads as U+FFFD.
std::optional<char32_t> singleScalar(std::string_view cluster) {
    if (cluster.empty()) return std::nullopt;
    std::size_t i = 0;
    const auto c = Text::nextScalar(cluster, i);
    if (i != cluster.size()) return std::nullopt;
    return c.value_or(U'\uFFFD');
}

// The code of one cluster: its code point when it is one, else what `clusterCode` gives its
// composed form.
template <class ClusterCode>
Character code(std::string_view cluster, ClusterCode clusterCode) {
    // Composing comes first: "e" with a combining acute accent is two code points but composes to
    // U+00E9, which is its own code and needs no table entry.
    const std::string composed = Text::canonical(cluster);
    if (const auto single = singleScalar(composed)) return *single;
    return clusterCode(composed);
}

void appendUtf8(std::string& out, char32_t c) { icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(out); }

// Fold, katakana as hiragana, Hangul as keyboard letters: the alphabet of first alternates.
std::string canonicalForm(std::string_view text) {
    std::string folded =
        TextServices::fold(text, {.caseInsensitive = true, .diacriticInsensitive = true, .widthInsensitive = true});
    // Where the transform gives no result, the folded text is kept as it is.
    if (Kana::containsKana(folded)) {
        folded = TextServices::transform(folded, TextServices::Transform::katakanaToHiragana).value_or(folded);
    }
    return Hangul::letters(folded);
}

// `position` must not lie beyond the end of the query, or the unsigned subtraction wraps and the
// loop reads out of bounds.
std::size_t commonPrefix(const Characters& alternate, const Characters& query, std::size_t position) {
    const std::size_t limit = std::min(alternate.size(), query.size() - position);
    std::size_t k = 0;
    while (k < limit && alternate[k] == query[position + k]) ++k;
    return k;
}

struct CharacterKind {
    bool ideographic = false;
    bool letterOrNumber = false;
    bool number = false;
    bool upper = false;
    bool lower = false;
};

CharacterKind kindOf(const std::string& character) {
    CharacterKind kind;
    kind.ideographic = TextServices::isIdeographic(character);
    kind.number = TextServices::isNumber(character);
    kind.letterOrNumber = kind.number || TextServices::isLetter(character);
    // Ideographs keep both case flags false; they never join a word, so case cannot split them.
    if (kind.letterOrNumber && !kind.ideographic) {
        kind.upper = TextServices::isUppercase(character);
        kind.lower = TextServices::isLowercase(character);
    }
    return kind;
}

}  // namespace

SearchName::Character SearchName::Clusters::add(const std::string& composed) {
    if (const auto found = codes_.find(composed); found != codes_.end()) return found->second;
    // A code is the cluster's index plus the base: the first is 0x110000, the second 0x110001.
    // Removing or reordering clusters would change what codes already stored in names mean.
    const auto made = static_cast<Character>(firstClusterCode + clusters_.size());
    codes_.emplace(composed, made);
    clusters_.push_back(composed);
    return made;
}

SearchName::Character SearchName::Clusters::find(const std::string& composed) const {
    const auto found = codes_.find(composed);
    return found == codes_.end() ? unmatchedCode : found->second;
}

std::string SearchName::Clusters::text(Character code) const {
    // For a code below the base this wraps around; the range test below keeps such an index from
    // being used.
    const std::size_t index = code - firstClusterCode;
    return code >= firstClusterCode && index < clusters_.size() ? clusters_[index] : std::string("\xEF\xBF\xBD");
}

SearchName::SearchName(std::string_view name) {
    Clusters own;
    *this = SearchName(name, own);
}

SearchName::SearchName(std::string_view name, Clusters& clusters) {
    const std::vector<std::string> characters = TextServices::characters(name);
    std::vector<CharacterKind> kinds;
    kinds.reserve(characters.size());
    for (const std::string& c : characters) kinds.push_back(kindOf(c));

    std::string word;
    std::size_t wordLast = 0;  // index of the word's last character
    // Turns the collected word into a token and starts the next. Its first alternate is the
    // canonical form, which the flat form is built from; romaji and initial consonants follow
    // where the word has them.
    auto endWord = [&] {
        if (word.empty()) return;
        Token token{SearchName::characters(canonicalForm(word), clusters)};
        // A word of marks alone folds to nothing: no query could pass through it.
        if (!token.front().empty()) {
            if (const auto romaji = Kana::romaji(word)) {
                // Romaji takes the same canonical form as a query, or the two would not compare
                // equal.
                if (auto typed = SearchName::characters(canonicalForm(*romaji), clusters); !typed.empty())
                    token.push_back(std::move(typed));
            }
            // Syllables stored as jamo sequences count as the syllables they compose.
            if (const auto initials = Hangul::initialConsonants(Text::canonical(word))) {
                token.push_back(SearchName::characters(*initials, clusters));
            }
            tokens_.push_back(std::move(token));
        }
        word.clear();
    };

    for (std::size_t i = 0; i < characters.size(); ++i) {
        const CharacterKind& kind = kinds[i];
        if (kind.ideographic) {
            endWord();
            // An ideograph is a token by itself, typed either as itself or as one of its readings.
            Token token{SearchName::characters(characters[i], clusters)};
            for (const std::string& reading : Pinyin::readings(characters[i])) {
                token.push_back(SearchName::characters(reading, clusters));
            }
            tokens_.push_back(std::move(token));
        } else if (kind.letterOrNumber) {
            if (!word.empty()) {
                const CharacterKind& previous = kinds[wordLast];
                const bool nextIsLower = i + 1 < characters.size() && kinds[i + 1].lower;
                // A word splits between digits and letters, from lower to upper case, and before
                // the last capital of a run that a lower-case letter follows: "iPhone15Pro" gives
                // i, Phone, 15, Pro, and "PDFView" gives PDF, View.
                const bool split = previous.number != kind.number || (previous.lower && kind.upper) ||
                                   (previous.upper && kind.upper && nextIsLower);
                if (split) endWord();
            }
            word += characters[i];
            wordLast = i;
        } else {
            // Separators end a word and are dropped, so "App Store" has the flat form "appstore"
            // and a run may cross the gap.
            endWord();
        }
    }
    endWord();

    for (const Token& token : tokens_) flat_.insert(flat_.end(), token.front().begin(), token.front().end());
    flatMask_ = mask(flat_);
    for (const Token& token : tokens_) {
        for (const Alternate& alternate : token) {
            if (!alternate.empty()) startMask_ |= bit(alternate.front());
        }
    }
    reach_.assign(tokens_.size() + 1, 0);
    // Runs backwards because each reach builds on the one after it: longest alternates of 3 and 5
    // characters give reaches 8, 5 and 0.
    for (std::size_t t = tokens_.size(); t-- > 0;) {
        std::size_t longest = 0;
        std::size_t shortest = tokens_[t].front().size();
        for (const Alternate& alternate : tokens_[t]) {
            longest = std::max(longest, alternate.size());
            shortest = std::min(shortest, alternate.size());
        }
        reach_[t] = reach_[t + 1] + longest;
        shortest_ += shortest;
    }
    longest_ = reach_.front();
}

namespace {

template <class ClusterCode>
Characters normalized(std::string_view text, ClusterCode clusterCode) {
    Characters query;
    for (const std::string& character : TextServices::characters(canonicalForm(text))) {
        // Filtered after folding, and spaces go too: "App Store" becomes "appstore", just as in a
        // name's flat form.
        if (TextServices::isIdeographic(character) || TextServices::isLetter(character) ||
            TextServices::isNumber(character)) {
            query.push_back(code(character, clusterCode));
        }
    }
    return query;
}

}  // namespace

SearchName::Characters SearchName::normalizeQuery(std::string_view text, const Clusters& clusters) {
    // Looks codes up without adding any, so a query leaves the table unchanged.
    return normalized(text, [&](const std::string& composed) { return clusters.find(composed); });
}

SearchName::Characters SearchName::normalizeQuery(std::string_view text) {
    return normalized(text, [](const std::string&) { return unmatchedCode; });
}

std::uint64_t SearchName::mask(const Characters& characters) {
    std::uint64_t made = 0;
    // Many characters share each of the 64 bits. A clear bit proves a character absent; a set one
    // proves nothing.
    for (const Character c : characters) made |= bit(c);
    return made;
}

SearchName::Memo SearchName::memo(std::size_t queryLength) const {
    return Memo((queryLength + 1) * (tokens_.size() + 1), Decision::undecided);
}

// For "App Store" and the query "apst", "app" shares two characters at position 0, which leads to
// position 2 at "store"; that shares "st" and ends the query, so the answer is yes.
bool SearchName::matches(const Characters& query, std::size_t position, std::size_t token, Memo& memo) const {
    const std::size_t n = query.size();
    const std::size_t count = tokens_.size();
    if (position > n) return false;
    // Tested before the token, so that a query used up exactly at the last token still matches.
    if (position == n) return true;
    if (token >= count) return false;
    // Too long for what is left of the name: decided before any memo is made.
    if (n - position > reach_[token]) return false;
    const std::size_t width = count + 1;
    // Only the size is checked. Between queries of equal length, or names with as many tokens, the
    // caller must clear the memo, or old decisions would be taken for new ones.
    if (memo.size() != (n + 1) * width) memo.assign((n + 1) * width, Decision::undecided);
    auto cell = [&](std::size_t p, std::size_t t) -> Decision& { return memo[p * width + t]; };

    // The answer for a state that needs no search of its own.
    auto settled = [&](std::size_t p, std::size_t t) -> std::optional<bool> {
        if (p == n) return true;
        if (t == count) return false;
        const Decision decided = cell(p, t);
        if (decided != Decision::undecided) return decided == Decision::yes;
        if (n - p > reach_[t]) {
            cell(p, t) = Decision::no;
            return false;
        }
        return std::nullopt;
    };
    if (const auto answer = settled(position, token)) return *answer;
    // Most tokens cannot even begin the query: no search for them.
    const Token& first = tokens_[token];
    // Each token has to supply at least one character, so an alternate with another first
    // character cannot help.
    if (std::none_of(first.begin(), first.end(),
                     [&](const Alternate& a) { return !a.empty() && a.front() == query[position]; })) {
        cell(position, token) = Decision::no;
        return false;
    }

    // Depth-first, longer prefixes first, on an explicit stack: a long name must not run the
    // thread out of stack.
    static constexpr std::size_t unmeasured = static_cast<std::size_t>(-1);
    // One state under search. `length` counts down from the longest shared prefix; at zero the
    // next alternate is measured.
    struct Frame {
        std::size_t position;
        std::size_t token;
        std::size_t alternate = 0;
        std::size_t length = unmeasured;  // the next prefix length to try
    };
    // Kept per thread so that its memory is reused from call to call; `matches` does not call
    // itself, so one stack is enough.
    thread_local std::vector<Frame> stack;
    stack.clear();
    stack.push_back({position, token});
    std::optional<bool> answer;  // of the state just left
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (answer) {
            if (*answer) {
                // A yes passes down the stack, marking each state on the path. After a no, the
                // frame resumes with the next shorter prefix.
                cell(frame.position, frame.token) = Decision::yes;
                stack.pop_back();
                continue;
            }
            answer.reset();
        }
        bool descended = false;
        const Token& alternates = tokens_[frame.token];
        while (frame.alternate < alternates.size()) {
            if (frame.length == unmeasured)
                frame.length = commonPrefix(alternates[frame.alternate], query, frame.position);
            if (frame.length == 0) {
                ++frame.alternate;
                frame.length = unmeasured;
                continue;
            }
            // The length is lowered before descending, so a resumed frame does not try the same
            // prefix twice.
            const std::size_t next = frame.position + frame.length--;
            const std::size_t nextToken = frame.token + 1;
            if (const auto known = settled(next, nextToken)) {
                if (*known) {
                    answer = true;
                    break;
                }
                continue;
            }
            // The push may move the frames in memory, so `frame` must not be used after it.
            stack.push_back({next, nextToken});
            descended = true;
            break;
        }
        if (descended) continue;
        Frame& done = stack.back();
        // Reached with a yes found just now, or with every alternate exhausted, which settles the
        // state as no.
        cell(done.position, done.token) = answer.value_or(false) ? Decision::yes : Decision::no;
        answer = answer.value_or(false);
        stack.pop_back();
    }
    return answer.value_or(false);
}

// Prefixes do not count here: "appstore" moves the positions for "App Store" from 0 to 3 to 8, the
// query's end, while "appst" finds no whole alternate for the second token.
bool SearchName::isSpelledOut(const Characters& query) const {
    const std::size_t n = query.size();
    if (n > reach_.front() || n < shortest_) return false;
    // The query positions that whole alternates of the tokens so far can reach.
    std::vector<std::size_t> positions{0};
    for (const Token& token : tokens_) {
        std::vector<std::size_t> next;
        for (const std::size_t p : positions) {
            for (const Alternate& alternate : token) {
                if (p + alternate.size() > n) continue;
                if (std::equal(alternate.begin(), alternate.end(), query.begin() + static_cast<std::ptrdiff_t>(p))) {
                    next.push_back(p + alternate.size());
                }
            }
        }
        std::sort(next.begin(), next.end());
        // Alternates of equal length can reach the same position; dropping repeats keeps the list
        // to n + 1 entries instead of multiplying with each token.
        next.erase(std::unique(next.begin(), next.end()), next.end());
        if (next.empty()) return false;
        positions = std::move(next);
    }
    return std::find(positions.begin(), positions.end(), n) != positions.end();
}

// Does no folding; a caller that needs the canonical form applies it first.
SearchName::Characters SearchName::characters(std::string_view text, Clusters& clusters) {
    Characters out;
    for (const std::string& cluster : TextServices::characters(text)) {
        out.push_back(code(cluster, [&](const std::string& composed) { return clusters.add(composed); }));
    }
    return out;
}

std::string SearchName::text(const Characters& characters, const Clusters& clusters) {
    std::string out;
    for (const Character c : characters) {
        if (c < firstClusterCode) {
            appendUtf8(out, c);
        } else {
            out += clusters.text(c);
        }
    }
    return out;
}

std::string SearchName::text(const Characters& characters) {
    // An empty table knows no codes, so each one from the base up reads as U+FFFD.
    static const Clusters none;
    return text(characters, none);
}

}  // namespace kestrane
