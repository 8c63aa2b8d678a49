/*
 * Turns display names in several scripts into SearchName objects and checks which typed queries
 * they accept. A name becomes a row of tokens, each with alternates such as its own script and a
 * Latin reading, and a query passes through normalizeQuery first so that both sides use the same
 * folded characters. matches starts at a given token and lets each token take a non-empty prefix
 * of one alternate until the query is used up, while isSpelledOut demands whole alternates of
 * every token. The memo is made by the caller for the length of the query and can be shared by
 * attempts with that query. The later tests run thousands of tokens and compare the search with a
 * recursive reference.
 */
#include "KestraneCore/search/SearchName.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

using Strings = std::vector<std::string>;

// Each token as its alternates in text.
std::vector<Strings> tokens(const SearchName& name) {
    std::vector<Strings> out;
    for (const auto& token : name.tokens()) {
        Strings alternates;
        // Converting back to bytes lets the expectations be plain string literals and makes a
        // failure readable.
        for (const auto& alternate : token) alternates.push_back(SearchName::text(alternate));
        out.push_back(alternates);
    }
    return out;
}

// A round trip: normalizeQuery folds the query into characters, and text turns them back into
// bytes to compare with a literal.
std::string normalized(std::string_view query) { return SearchName::text(SearchName::normalizeQuery(query)); }

bool matchesFrom(const SearchName& name, std::string_view query, std::size_t token) {
    // Normalizing comes first because the memo is sized by the folded characters, not by the bytes
    // typed: "  Sky-Map!" is 10 bytes but 6 characters. Every call makes its own memo, so one case
    // of a table cannot influence the next.
    const auto q = SearchName::normalizeQuery(query);
    auto memo = name.memo(q.size());
    return name.matches(q, 0, token, memo);
}

}  // namespace

TEST(SearchName, CutsWordsAtSpacesCaseChangesAndDigits) {
    struct Case {
        const char* name;
        Strings firstAlternates;
    };
    // A run of capitals gives its last letter to a following lower-case word, so PDFViewer cuts
    // into pdf and viewer, while DVD, with no lower-case letter after it, stays whole. Letters and
    // digits are cut apart in both orders. Punctuation separates words and is dropped, so a name
    // made of nothing else has no tokens.
    const Case cases[] = {
        {"Video Stream Capture", {"video", "stream", "capture"}},
        {"iPhone", {"i", "phone"}},
        {"macOS", {"mac", "os"}},
        {"PDFViewer", {"pdf", "viewer"}},
        {"ABCWord", {"abc", "word"}},
        {"Xcode15", {"xcode", "15"}},
        {"ABC1", {"abc", "1"}},
        {"2Notes 3", {"2", "notes", "3"}},
        {"DVD", {"dvd"}},
        {"Sky-Map", {"sky", "map"}},
        {"Café Über", {"cafe", "uber"}},
        {"ＦｕｌｌＷｉｄｔｈ", {"full", "width"}},
        {"Microsoft Word 2019", {"microsoft", "word", "2019"}},
        {" -- !! ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const SearchName name(c.name);
        Strings firsts;
        std::string flat;
        for (const Strings& token : tokens(name)) {
            // front() relies on every token having at least one alternate; a name with nothing to
            // match yields no tokens instead of empty ones.
            firsts.push_back(token.front());
            flat += token.front();
        }
        EXPECT_EQ(firsts, c.firstAlternates) << c.name;
        // The flat form is the first alternates joined without separators: Sky-Map gives skymap.
        EXPECT_EQ(SearchName::text(name.flat()), flat) << c.name;
    }
}

TEST(SearchName, AlternatesInEveryScript) {
    struct Case {
        const char* name;
        std::vector<Strings> tokens;
    };
    // The first alternate is the folded name in its own script, and Latin readings or Hangul
    // initials follow. Each ideograph is a token by itself, but a run of kana or Hangul stays
    // together, so 写真アプリ has three tokens. Folding also turns katakana into hiragana and drops
    // voicing marks: ガイド is stored as かいと, while its romaji keeps them as gaido.
    const Case cases[] = {
        {"Video Stream Capture", {{"video"}, {"stream"}, {"capture"}}},
        {"日历", {{"日", "ri"}, {"历", "li"}}},
        {"音乐", {{"音", "yin"}, {"乐", "le", "yue"}}},
        {"QQ音乐", {{"qq"}, {"音", "yin"}, {"乐", "le", "yue"}}},
        {"사진편집", {{"ㅅㅏㅈㅣㄴㅍㅕㄴㅈㅣㅂ", "ㅅㅈㅍㅈ"}}},
        {"한 글", {{"ㅎㅏㄴ"}, {"ㄱㅡㄹ"}}},  // one syllable: no initials
        {"カメラ", {{"かめら", "kamera"}}},
        {"ｶﾒﾗ", {{"かめら", "kamera"}}},
        {"ガイド", {{"かいと", "gaido"}}},
        {"写真アプリ", {{"写", "xie"}, {"真", "zhen"}, {"あふり", "apuri"}}},
        {"かな漢字", {{"かな", "kana"}, {"漢", "han"}, {"字", "zi"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(SearchName(c.name)), c.tokens) << c.name;
    // The readings stay out of the flat form: 日历 remains two ideographs although its tokens also
    // hold ri and li.
    EXPECT_EQ(SearchName::text(SearchName("日历").flat()), "日历");
    EXPECT_EQ(SearchName::text(SearchName("사진편집").flat()), "ㅅㅏㅈㅣㄴㅍㅕㄴㅈㅣㅂ");
}

// Names copied from other systems often store Hangul as jamo sequences; their initials must
// be typeable as those of the composed name are.
TEST(SearchName, DecomposedHangulHasTheInitialsOfTheComposedName) {
    // 사진편집 as conjoining jamo: each syllable a leading consonant, a vowel and maybe a final.
    const char* decomposed = "\u1109\u1161\u110C\u1175\u11AB\u1111\u1167\u11AB\u110C\u1175\u11B8";
    const SearchName name(decomposed);
    // Comparing whole token lists covers both alternates, the spelled-out letters and the four
    // initials.
    EXPECT_EQ(tokens(name), tokens(SearchName("사진편집")));
    // The initials are a complete alternate of the only token, so the query matches from token 0
    // and also spells the name out.
    EXPECT_TRUE(matchesFrom(name, "ㅅㅈㅍㅈ", 0));
    EXPECT_TRUE(name.isSpelledOut(SearchName::normalizeQuery("ㅅㅈㅍㅈ")));
}

TEST(SearchName, NormalizesQueriesIntoTheSameAlphabet) {
    struct Case {
        const char* query;
        const char* normalized;
    };
    // Spaces and punctuation vanish and the query is not cut into words, which lets one query run
    // across several tokens. Syllables are split into letters as names are, 사진 giving ㅅㅏㅈㅣㄴ, and
    // letters typed alone stay as they are, so ㅅㅈ can meet an alternate of initials.
    const Case cases[] = {
        {"  Sky-Map!", "skymap"},
        {" .,;!? ", ""},
        {"", ""},
        {"CAFÉ", "cafe"},
        {"ＳＡＦ", "saf"},
        {"カメラ", "かめら"},
        {"ｶﾒﾗ", "かめら"},
        {"사진", "ㅅㅏㅈㅣㄴ"},
        {"ㅅㅈ", "ㅅㅈ"},
        {"日历", "日历"},
        {"Xcode 15", "xcode15"},
        {"\xED\xA0\x80x\xFF", "x"},  // a lone surrogate and a stray byte are dropped
    };
    for (const Case& c : cases) EXPECT_EQ(normalized(c.query), c.normalized) << c.query;
}

TEST(SearchName, MatchesAlongConsecutiveTokens) {
    struct Case {
        const char* name;
        const char* query;
        std::size_t token;
        bool matches;
    };
    // The query has to be used up, but the name may have tokens left. Matching begins exactly at
    // the given token: capture fails from 0 and succeeds from 2. vsc takes one letter from each of
    // three tokens, and in vscx the x finds no token left. Alternates can be mixed, as in 日l,
    // which takes the ideograph of the first token and the l of li from the second.
    const Case cases[] = {
        {"Video Stream Capture", "vsc", 0, true},
        {"Video Stream Capture", "capture", 0, false},
        {"Video Stream Capture", "capture", 2, true},
        {"Video Stream Capture", "videostreamcapture", 0, true},
        {"Video Stream Capture", "videostream", 0, true},
        {"Video Stream Capture", "vscx", 0, false},
        {"Video Stream Capture", "vscx", 1, false},
        {"Video Stream Capture", "vc", 0, false},  // no token skipped
        {"Video Stream Capture", "streamcap", 1, true},
        {"日历", "rili", 0, true},
        {"日历", "rl", 0, true},
        {"日历", "日l", 0, true},
        {"日历", "li", 1, true},
        {"音乐", "yinyue", 0, true},
        {"重庆银行", "chongqing", 0, true},
        {"사진편집", "ㅅㅈㅍ", 0, true},
        {"사진편집", "사진", 0, true},
        {"사진편집", "사", 0, true},
        {"カメラ", "kame", 0, true},
        {"カメラ", "かめ", 0, true},
        {"カメラ", "カメ", 0, true},
        {"iPhone", "iph", 0, true},
        {"Café", "cafe", 0, true},
        {"Café", "CAFÉ", 0, true},
        // Longer prefixes first: huo leaves x for the token ox, hu leaves ox.
        {"和ox", "huox", 0, true},
        {"和ox", "huoy", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesFrom(SearchName(c.name), c.query, c.token), c.matches)
            << c.name << " / " << c.query << " from " << c.token;
    }
}

TEST(SearchName, SpelledOutOnlyByWholeAlternatesOfEveryToken) {
    struct Case {
        const char* name;
        const char* query;
        bool spelledOut;
    };
    // The query must end together with the last token, so videostream fails with one token left
    // over and vsc fails on partial words. Scripts may still change between tokens: 日li is the
    // ideograph and then the whole of li, but ril stops inside li.
    const Case cases[] = {
        {"Video Stream Capture", "videostreamcapture", true},
        {"Video Stream Capture", "vsc", false},
        {"Video Stream Capture", "videostream", false},
        {"Safari", "safari", true},
        {"Safari", "saf", false},
        {"日历", "rili", true},
        {"日历", "日li", true},
        {"日历", "ril", false},
        {"和o", "huo", true},  // hu + o, after huo + (nothing) fails
        {"사진편집", "ㅅㅈㅍㅈ", true},
        {"カメラ", "kamera", true},
        {"カメラ", "かめら", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchName(c.name).isSpelledOut(SearchName::normalizeQuery(c.query)), c.spelledOut)
            << c.name << " / " << c.query;
    }
}

TEST(SearchName, OneMemoServesEveryAttemptAndAQueryTooLongForTheNameIsRefusedEarly) {
    const SearchName name("Video Stream Capture");
    const auto q = SearchName::normalizeQuery("vsc");
    // A cell answers whether the rest of the query fits from one query position and one token.
    // That answer does not depend on where an attempt began, which is why several attempts may
    // share the memo as long as name and query stay the same.
    auto memo = name.memo(q.size());
    EXPECT_TRUE(name.matches(q, 0, 0, memo));
    // The same memo serves later attempts from other tokens, and the first again.
    EXPECT_FALSE(name.matches(q, 0, 1, memo));
    // Capture begins with c, so the v already fails here. The repeat from token 0 afterwards must
    // still succeed, which shows that failed attempts leave the earlier answers intact.
    EXPECT_FALSE(name.matches(q, 0, 2, memo));
    EXPECT_TRUE(name.matches(q, 0, 0, memo));

    // A query longer than every alternate of the name put together is refused before any memo
    // of its size is made.
    const SearchName::Characters huge(100000, U'a');
    // An empty memo has no cell to read or write, so the call below can only work if the length is
    // checked first.
    SearchName::Memo untouched;
    EXPECT_FALSE(name.matches(huge, 0, 0, untouched));
    EXPECT_TRUE(untouched.empty());
    EXPECT_FALSE(name.isSpelledOut(huge));
    // reach is the most characters that the tokens from an index onwards can take. With one
    // alternate per token that is 5 + 6 + 7 = 18 from token 0, and nothing past the last token.
    EXPECT_EQ(name.reach(0), std::string("videostreamcapture").size());
    EXPECT_EQ(name.reach(3), 0u);
}

TEST(SearchName, LongNamesMatchWithoutDeepRecursion) {
    // Thousands of tokens, each an ideograph with readings that are prefixes of each other.
    std::string longName;
    std::string query;
    for (int i = 0; i < 2000; ++i) {
        longName += "和";
        // he, huo and hu all begin with h, so each h takes one token and the match runs through
        // all 2000 of them.
        query += "h";
    }
    const SearchName name(longName);
    // The checks below mean something only with one token per ideograph, hence an assertion that
    // stops the test.
    ASSERT_EQ(name.tokens().size(), 2000u);
    const auto q = SearchName::normalizeQuery(query);
    auto memo = name.memo(q.size());
    EXPECT_TRUE(name.matches(q, 0, 0, memo));
    // The x comes when every token has been used. At 2001 characters the query is still within
    // reach, as huo alone offers three per token, so it is not refused for its length and the
    // search itself has to fail.
    query += "x";
    const auto miss = SearchName::normalizeQuery(query);
    // The query is one character longer now, so the old memo no longer has the right size.
    memo = name.memo(miss.size());
    EXPECT_FALSE(name.matches(miss, 0, 0, memo));
    EXPECT_FALSE(name.isSpelledOut(miss));
}

namespace {

// The recursive matching, step by step, as a reference for the iterative one.
bool referenceMatches(const SearchName& name, const SearchName::Characters& q, std::size_t p, std::size_t t,
                      SearchName::Memo& memo) {
    const std::size_t n = q.size();
    const std::size_t count = name.tokens().size();
    // The end of the query is tested before the end of the name, so a query that finishes exactly
    // with the last token is a match.
    if (p == n) return true;
    if (t == count) return false;
    // Each query position has a row of count + 1 cells: with three tokens, position 1 and token 2
    // give 1 * 4 + 2 = 6. The two returns above keep p below n and t below count here.
    auto& cell = memo[p * (count + 1) + t];
    if (cell != SearchName::Decision::undecided) return cell == SearchName::Decision::yes;
    for (const auto& a : name.tokens()[t]) {
        std::size_t k = 0;
        while (k < a.size() && p + k < n && a[k] == q[p + k]) ++k;
        // A token has to take at least one character, so length stops at 1. With no common prefix
        // the loop does not run and the next alternate is tried.
        for (std::size_t length = k; length >= 1; --length) {
            if (referenceMatches(name, q, p + length, t + 1, memo)) {
                cell = SearchName::Decision::yes;
                return true;
            }
        }
    }
    // Failures are stored as well; without that, readings with shared prefixes would have the same
    // remainder searched again along every path to it.
    cell = SearchName::Decision::no;
    return false;
}

}  // namespace

TEST(SearchName, IterativeMatchingAgreesWithTheRecursiveSteps) {
    // Ideographs whose readings share prefixes, and short words over the same letters.
    const char* pieces[] = {"和", "乐", "重", "长", "会", " hu", " ou", " Le", "Yue", " zh", "o"};
    const char* letters = "hueoylzcgan";
    unsigned seed = 12345;
    auto next = [&] {
        // Unsigned overflow wraps, so the fixed seed gives the same 400 rounds on each run and a
        // failure can be repeated. The upper bits are returned because the low bits of such a
        // generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const unsigned pieceCount = 1 + next() % 6;
        for (unsigned i = 0; i < pieceCount; ++i) text += pieces[next() % std::size(pieces)];
        const SearchName name(text);
        std::string typed;
        const unsigned length = 1 + next() % 9;
        for (unsigned i = 0; i < length; ++i) typed += letters[next() % 11];
        const auto q = SearchName::normalizeQuery(typed);
        // Every token serves as a start, each time with new memos, so the cells compared below
        // come from this attempt alone.
        for (std::size_t t = 0; t < name.tokens().size(); ++t) {
            auto memo = name.memo(q.size());
            auto expectedMemo = name.memo(q.size());
            const bool expected = referenceMatches(name, q, 0, t, expectedMemo);
            EXPECT_EQ(name.matches(q, 0, t, memo), expected) << text << " / " << typed << " from " << t;
            // Every cell the iterative search decided agrees with the recursion.
            for (std::size_t i = 0; i < memo.size(); ++i) {
                // The two searches need not visit the same cells, so only cells that both have
                // decided can be compared.
                if (memo[i] != SearchName::Decision::undecided && expectedMemo[i] != SearchName::Decision::undecided) {
                    EXPECT_EQ(memo[i], expectedMemo[i]) << text << " / " << typed << " cell " << i;
                }
            }
        }
    }
}

TEST(SearchName, AWordThatFoldsToNothingMakesNoToken) {
    // A control character ends the cluster before a lone Thaana vowel sign: a word of one mark.
    const SearchName name("Vi\x01\xDE\xAC Sod");
    EXPECT_EQ(tokens(name), (std::vector<Strings>{{"vi"}, {"sod"}}));
    // A token must take at least one character, so an empty token between vi and sod could not be
    // passed and this query would fail.
    EXPECT_TRUE(matchesFrom(name, "visod", 0));
    EXPECT_TRUE(name.isSpelledOut(SearchName::normalizeQuery("visod")));
}
