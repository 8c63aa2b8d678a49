#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrane {

// One app name cut into tokens (words and single ideographs), each with the written forms a
// user may type for it, and the name's flat form for matching inside words. Immutable; any
// thread may read it.
class SearchName {
public:
    // One character (extended grapheme cluster) in composed form, so that canonically
    // equivalent characters are equal: the code point itself when the cluster is one code
    // point, else a code above U+10FFFF that a table of clusters gives it.
    using Character = char32_t;
    using Characters = std::vector<Character>;
    using Alternate = Characters;
    // Never empty; the first alternate is the token's canonical form.
    using Token = std::vector<Alternate>;

    enum class Decision : std::uint8_t { undecided, yes, no };
    // (query length + 1) x (token count + 1) cells; the cell of position p and token t is
    // p x (token count + 1) + t.
    using Memo = std::vector<Decision>;

    // Codes for the characters of several code points. Each search index keeps its own table,
    // shared by its names and the queries asked of it, so that it lives as long as the index.
    class Clusters {
    public:
        // The code of a cluster in composed form, made when it is new.
        Character add(const std::string& composed);
        // The code of a cluster in composed form; one that equals nothing when it is unknown.
        Character find(const std::string& composed) const;
        // The cluster of a code; U+FFFD for a code the table did not give.
        std::string text(Character code) const;

        friend bool operator==(const Clusters& a, const Clusters& b) { return a.clusters_ == b.clusters_; }

    private:
        std::unordered_map<std::string, Character> codes_;
        std::vector<std::string> clusters_;
    };

    SearchName() = default;
    // A name whose clusters of several code points get codes from `clusters`.
    SearchName(std::string_view name, Clusters& clusters);
    // A name on its own: its clusters of several code points get codes of a table of its own,
    // which match no query and read as U+FFFD.
    explicit SearchName(std::string_view name);

    const std::vector<Token>& tokens() const { return tokens_; }
    const Characters& flat() const { return flat_; }

    // The most query characters that a match from `token` on can take.
    std::size_t reach(std::size_t token) const {
        if (token == 0) return longest_;
        return token < reach_.size() ? reach_[token] : 0;
    }

    // For quick refusals before any matching, masks of characters: a query whose first
    // character's bit is not in `startMask()`, or whose mask has bits outside `flatMask()`,
    // cannot match.
    static std::uint64_t mask(const Characters& characters);
    // One bit for a character; a mask is the union of its characters' bits.
    static std::uint64_t bit(Character c) { return std::uint64_t{1} << ((c * 0x9E3779B1u) >> 26); }
    // The bits of the first characters of all alternates, and of the characters of the flat form.
    std::uint64_t startMask() const { return startMask_; }
    std::uint64_t flatMask() const { return flatMask_; }

    // The typed text in the alphabet of first alternates: folded, katakana as hiragana, Hangul
    // as keyboard letters, and only ideographs, letters and numbers kept. Clusters of several
    // code points that `clusters` does not know (or all of them, without a table) equal nothing.
    static Characters normalizeQuery(std::string_view text, const Clusters& clusters);
    static Characters normalizeQuery(std::string_view text);

    // A fresh memo for one query on one name.
    Memo memo(std::size_t queryLength) const;

    // Whether the query from `position` on is made of non-empty prefixes of one alternate of
    // each token from `token` on, in order, none skipped. A memo of the wrong size is reset.
    bool matches(const Characters& query, std::size_t position, std::size_t token, Memo& memo) const;

    // Whether the query is exactly one whole alternate of every token, in order.
    bool isSpelledOut(const Characters& query) const;

    // The characters of a text (composed); clusters not yet known get new codes.
    static Characters characters(std::string_view text, Clusters& clusters);
    static std::string text(const Characters& characters, const Clusters& clusters);
    // Clusters of several code points read as U+FFFD.
    static std::string text(const Characters& characters);

    friend bool operator==(const SearchName& a, const SearchName& b) = default;

private:
    std::vector<Token> tokens_;
    Characters flat_;
    std::vector<std::size_t> reach_;
    std::size_t longest_ = 0;   // reach from the first token, asked for every name and query
    std::size_t shortest_ = 0;  // the length of the shortest spelling in full
    std::uint64_t startMask_ = 0;
    std::uint64_t flatMask_ = 0;
};

}  // namespace kestrane
