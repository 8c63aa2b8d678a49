/*
 * Builds small search indexes from made-up app records and checks which apps a typed query finds,
 * in what tier and in what order. Records go through the fixture into an index, and the matches
 * come back as pairs of name and tier that can be compared with a literal list. Last-use dates are
 * handed over at search time, so a test can change them between two searches of one index. Later
 * tests cover scripts, malformed and huge queries, parallel building, and agreement with a plain
 * full matcher on generated names.
 */
#include "KestraneCore/search/SearchIndex.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

using namespace kestrane;
using Tier = SearchIndex::Tier;

namespace {

// The path is built from the name, and find() cuts the name back out of it, so names must be
// unique within an index for results to be told apart. The file name equals the display name
// unless a test overwrites it.
AppRecord indexed(std::string name, std::optional<std::string> bundleID = std::nullopt,
                  std::optional<std::string> bundleName = std::nullopt, std::vector<std::string> localized = {}) {
    AppRecord r;
    r.displayName = name;
    r.fileName = name;
    r.bundleName = std::move(bundleName);
    r.localizedNames = std::move(localized);
    r.identity = AppIdentity(std::move(bundleID), "/Applications/" + name + ".app");
    return r;
}

// The display names and tiers of the matches, in order.
using Found = std::vector<std::pair<std::string, Tier>>;

class SearchIndexTest : public ::testing::Test {
protected:
    const LocalizedComparator names{"en_US"};
    std::map<std::string, Date> used;  // by path

    // The returned function reads the map through this when it is called, so later edits to the
    // map take effect without a new index. It must not outlive the fixture.
    SearchIndex::LastUsed lastUsed() const {
        return [this](const AppIdentity& identity) -> std::optional<Date> {
            const auto found = used.find(identity.path);
            if (found == used.end()) return std::nullopt;
            return found->second;
        };
    }

    // Works only for paths made by indexed(), since it cuts a fixed prefix and suffix by length
    // without checking them.
    Found find(const SearchIndex& index, std::string_view query) const {
        Found out;
        for (const SearchIndex::Match& match : index.search(query, lastUsed())) {
            std::string name = match.identity.path.substr(std::string("/Applications/").size());
            name.resize(name.size() - std::string(".app").size());
            out.emplace_back(name, match.tier);
        }
        return out;
    }

    SearchIndex index(const std::vector<AppRecord>& records, bool japanese = false) const {
        return SearchIndex(records, names, japanese);
    }
};

// Fixed dates, counted from the default Date, keep the ranking independent of the clock. They also
// leave Date{} free to serve as a much older date.
const Date yesterday = Date{} + std::chrono::hours(24 * 20000);
const Date today = yesterday + std::chrono::hours(24);

}  // namespace

TEST_F(SearchIndexTest, RanksByTierThenExactnessThenLastUseThenDisplayOrder) {
    const auto apps =
        index({indexed("Safari", "com.apple.Safari"), indexed("Video Stream Capture"), indexed("Calculator"),
               indexed("Calendar"), indexed("Books"), indexed("Notebook"), indexed("Tool", "aa.bb.Tool")});
    used["/Applications/Calculator.app"] = yesterday;
    used["/Applications/Notebook.app"] = today;

    struct Case {
        const char* query;
        Found found;
    };
    // "s" gives Safari first because a name start outranks a word start; Books, which merely ends
    // in s, is absent since a substring needs two characters. "vsc" takes one letter from each
    // word in turn, while "vc" would have to skip Stream and finds nothing. "book" puts Books
    // before Notebook although Notebook was used today: the tier is compared before the date.
    // "tool" fits both the name and the bundle identifier of Tool, and the app is listed once
    // under its better tier.
    const Case cases[] = {
        {"s", {{"Safari", Tier::namePrefix}, {"Video Stream Capture", Tier::wordPrefix}}},
        {"safari", {{"Safari", Tier::namePrefix}}},
        {"eostr", {{"Video Stream Capture", Tier::substring}}},
        {"vc", {}},
        {"vsc", {{"Video Stream Capture", Tier::namePrefix}}},
        {"cal", {{"Calculator", Tier::namePrefix}, {"Calendar", Tier::namePrefix}}},
        {"calendar", {{"Calendar", Tier::namePrefix}}},
        {"book", {{"Books", Tier::namePrefix}, {"Notebook", Tier::substring}}},
        {"tool", {{"Tool", Tier::namePrefix}}},
        {"aabbt", {{"Tool", Tier::bundleID}}},
        {"bb", {{"Tool", Tier::bundleID}}},
        {"comapp", {{"Safari", Tier::bundleID}}},
        {"com", {{"Safari", Tier::bundleID}}},
        {"coma", {{"Safari", Tier::bundleID}}},
        {"comx", {}},
        {"a", {}},
        {"   ", {}},
        {"!?-", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(find(apps, c.query), c.found) << c.query;
}

TEST_F(SearchIndexTest, ExactNamePrefixBeatsALaterUsedInexactOne) {
    const auto apps = index({indexed("Maps"), indexed("Mapster")});
    used["/Applications/Mapster.app"] = today;
    // "maps" equals the whole name Maps, which outweighs the date on Mapster. "map" equals neither
    // name, so the date decides and the order flips.
    EXPECT_EQ(find(apps, "maps"), (Found{{"Maps", Tier::namePrefix}, {"Mapster", Tier::namePrefix}}));
    EXPECT_EQ(find(apps, "map"), (Found{{"Mapster", Tier::namePrefix}, {"Maps", Tier::namePrefix}}));
    // Any date ranks before none; no dates at all leave display order.
    used.clear();
    EXPECT_EQ(find(apps, "map"), (Found{{"Maps", Tier::namePrefix}, {"Mapster", Tier::namePrefix}}));
    used["/Applications/Mapster.app"] = Date{};
    EXPECT_EQ(find(apps, "map"), (Found{{"Mapster", Tier::namePrefix}, {"Maps", Tier::namePrefix}}));
}

TEST_F(SearchIndexTest, ToolMatchesOnlyThroughItsBundleIdentifier) {
    const auto apps = index({indexed("Hammer", "aa.bb.Tool"), indexed("Wrench")});
    const auto& entry = apps.entries().front();
    EXPECT_EQ(entry.bundleComponents, (std::vector<std::string>{"aa", "bb", "tool"}));
    EXPECT_EQ(entry.bundleCompact, "aabbtool");
    // The length of the first component, "aa". "aabbt" runs past it and matches the joined form
    // "aabbtool", while "tool" matches as a component of its own.
    EXPECT_EQ(entry.bundleDomainLength, 2u);
    EXPECT_TRUE(apps.entries().back().bundleComponents.empty());
    EXPECT_EQ(apps.entries().back().bundleDomainLength, 0u);

    EXPECT_EQ(find(apps, "tool"), (Found{{"Hammer", Tier::bundleID}}));
    EXPECT_EQ(find(apps, "aabbt"), (Found{{"Hammer", Tier::bundleID}}));
    // One letter is too short for a bundle identifier match, although the component "tool" starts
    // with it.
    EXPECT_EQ(find(apps, "t"), Found{});
    EXPECT_EQ(find(apps, "wr"), (Found{{"Wrench", Tier::namePrefix}}));
    EXPECT_EQ(find(apps, "ench"), (Found{{"Wrench", Tier::substring}}));
}

TEST_F(SearchIndexTest, EntriesFollowDisplayOrderAndKeepOneNamePerFlatForm) {
    // The order expected below ignores case and compares digits as numbers, so "App 2" comes
    // before "app 10".
    const auto apps = index({indexed("Zebra"), indexed("app 10"), indexed("App 2"),
                             indexed("Mail", "com.apple.mail", "Mail", {"MAIL", "Mél", "Courrier"})});
    std::vector<std::string> order;
    for (const auto& entry : apps.entries()) order.push_back(entry.identity.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/Applications/App 2.app", "/Applications/app 10.app",
                                               "/Applications/Mail.app", "/Applications/Zebra.app"}));
    // The stored order equals the position in the list, which is what lets a search settle ties by
    // display order.
    for (std::size_t i = 0; i < apps.entries().size(); ++i) EXPECT_EQ(apps.entries()[i].order, i);

    const auto& mail = apps.entries()[2];
    ASSERT_EQ(mail.names.size(), 3u);  // mail, mel, courrier
    EXPECT_EQ(SearchName::text(mail.names[1].flat()), "mel");
    EXPECT_EQ(find(apps, "cour"), (Found{{"Mail", Tier::namePrefix}}));
    EXPECT_EQ(find(apps, "MEL"), (Found{{"Mail", Tier::namePrefix}}));

    // File name, bundle name and localized names that fold to the display name add nothing.
    AppRecord safari = indexed("Safari", "com.apple.Safari", "SAFARI", {"Sàfari", "Ｓａｆａｒｉ"});
    safari.fileName = "safari";
    EXPECT_EQ(index({safari}).entries().front().names.size(), 1u);

    EXPECT_TRUE(index({}).isEmpty());
    EXPECT_TRUE(index({}).search("a", lastUsed()).empty());
    // Raw values outside the known tiers must give no value instead of an invalid enumerator; 3 is
    // the last one accepted.
    EXPECT_EQ(SearchIndex::tierFromRawValue(3), Tier::bundleID);
    EXPECT_EQ(SearchIndex::tierFromRawValue(4), std::nullopt);
    EXPECT_EQ(SearchIndex::tierFromRawValue(-1), std::nullopt);
}

TEST_F(SearchIndexTest, FindsNamesInEveryScript) {
    const auto apps =
        index({indexed("日历"), indexed("音乐"), indexed("QQ音乐"), indexed("사진편집"), indexed("카카오톡"),
               indexed("カメラ"), indexed("写真"), indexed("Ｆｕｌｌ Ｗｉｄｔｈ"), indexed("Café")});
    struct Case {
        const char* query;
        Found found;
    };
    // "rl" takes the initials of ri and li, and "yinle" works beside "yinyue" because 乐 has two
    // readings. Each ideograph starts a word, so "li" is a word prefix of 日历, whereas 편집 lies
    // inside the single word 사진편집 and is just a substring. The consonants ㅅㅈㅍㅈ are the initials of
    // its four syllables. Width, accents and the two kana forms are folded on both sides, so the
    // half-width ｶﾒﾗ and the hiragana かめら reach カメラ.
    const Case cases[] = {
        {"rili", {{"日历", Tier::namePrefix}}},
        {"rl", {{"日历", Tier::namePrefix}}},
        {"日", {{"日历", Tier::namePrefix}}},
        {"li", {{"日历", Tier::wordPrefix}}},
        {"yinyue", {{"音乐", Tier::namePrefix}, {"QQ音乐", Tier::wordPrefix}}},
        {"yinle", {{"音乐", Tier::namePrefix}, {"QQ音乐", Tier::wordPrefix}}},
        {"qqyy", {{"QQ音乐", Tier::namePrefix}}},
        {"音乐", {{"音乐", Tier::namePrefix}, {"QQ音乐", Tier::wordPrefix}}},
        {"사진", {{"사진편집", Tier::namePrefix}}},
        {"ㅅㅈㅍㅈ", {{"사진편집", Tier::namePrefix}}},
        {"ㅋㅋㅇㅌ", {{"카카오톡", Tier::namePrefix}}},
        {"편집", {{"사진편집", Tier::substring}}},
        {"kame", {{"カメラ", Tier::namePrefix}}},
        {"かめら", {{"カメラ", Tier::namePrefix}}},
        {"ｶﾒﾗ", {{"カメラ", Tier::namePrefix}}},
        {"xiezhen", {{"写真", Tier::namePrefix}}},
        {"full", {{"Ｆｕｌｌ Ｗｉｄｔｈ", Tier::namePrefix}}},
        {"ＷＩＤ", {{"Ｆｕｌｌ Ｗｉｄｔｈ", Tier::wordPrefix}}},
        {"cafe", {{"Café", Tier::namePrefix}}},
        {"CAFE\xCC\x81", {{"Café", Tier::namePrefix}}},
    };
    for (const Case& c : cases) EXPECT_EQ(find(apps, c.query), c.found) << c.query;
}

TEST_F(SearchIndexTest, JapaneseReadingsAreExtraNamesOnlyWhenAskedFor) {
    const std::vector<AppRecord> records{indexed("写真"), indexed("計算機")};
    const auto with = index(records, true);
    const auto without = index(records, false);
    EXPECT_EQ(find(with, "しゃしん"), (Found{{"写真", Tier::namePrefix}}));
    EXPECT_EQ(find(with, "shashin"), (Found{{"写真", Tier::namePrefix}}));
    EXPECT_EQ(find(with, "keisan"), (Found{{"計算機", Tier::namePrefix}}));
    EXPECT_EQ(find(with, "ki"), (Found{{"計算機", Tier::wordPrefix}}));  // the second word of けいさん き
    EXPECT_EQ(find(without, "しゃしん"), Found{});
    EXPECT_EQ(find(without, "shashin"), Found{});
    // Pinyin works either way.
    EXPECT_EQ(find(without, "xiezhen"), (Found{{"写真", Tier::namePrefix}}));
    // The written name plus its reading; the reading is added beside the name and does not replace
    // it.
    EXPECT_EQ(with.entries().front().names.size(), 2u);
}

TEST_F(SearchIndexTest, BadQueriesGiveSensibleResults) {
    const auto apps = index({indexed("Safari"), indexed("日历"), indexed("𪚥 Tool"), indexed("Key 1\xE2\x83\xA3")});
    // An ideograph without readings is still found by itself.
    EXPECT_EQ(find(apps, "𪚥"), (Found{{"𪚥 Tool", Tier::namePrefix}}));
    EXPECT_EQ(find(apps, "to"), (Found{{"𪚥 Tool", Tier::wordPrefix}}));
    // An encoded surrogate and a stray byte: neither is valid UTF-8, so nothing is left to search
    // for.
    EXPECT_EQ(find(apps, "\xED\xA0\x80\xFF"), Found{});
    // The invalid byte is ignored and the query acts as "saf". The literal is split because a hex
    // escape takes in every hex digit after it, and f is one.
    EXPECT_EQ(find(apps,
                   "sa\xFF"
                   "f"),
              (Found{{"Safari", Tier::namePrefix}}));
    // Clusters of several code points: one that a name has, one that none has.
    EXPECT_EQ(find(apps, "1\xE2\x83\xA3"), (Found{{"Key 1\xE2\x83\xA3", Tier::wordPrefix}}));
    EXPECT_EQ(find(apps, "2\xE2\x83\xA3"), Found{});
    // Far longer than any name here. Such pasted text must come back empty and not exhaust memory
    // or the stack.
    EXPECT_EQ(find(apps, std::string(100000, 's')), Found{});
    std::string pasted;
    for (int i = 0; i < 20000; ++i) pasted += "サ日한 é!";
    EXPECT_EQ(find(apps, pasted), Found{});
}

TEST_F(SearchIndexTest, PreferredLanguagesDecideJapaneseReadingsByDefault) {
    // LANGUAGE counts only under a locale other than C.
    const test::ScopedEnvironment locale("LC_ALL", "en_US.UTF-8");
    {
        // Japanese stands second in the list, so it need not be the first preference. The inner
        // block ends this setting before the next one is made.
        const test::ScopedEnvironment languages("LANGUAGE", "fr:ja_JP");
        EXPECT_EQ(find(SearchIndex({indexed("写真")}, names), "shashin"), (Found{{"写真", Tier::namePrefix}}));
    }
    const test::ScopedEnvironment languages("LANGUAGE", "en_US:de");
    EXPECT_EQ(find(SearchIndex({indexed("写真")}, names), "shashin"), Found{});
}

// Characters of several code points are numbered per index: no table outlives its index or
// grows with every index built.
TEST_F(SearchIndexTest, EachIndexNumbersItsOwnClusters) {
    const auto one = index({indexed("Key 1\xE2\x83\xA3")});
    const auto two = index({indexed("Key 2\xE2\x83\xA3")});
    const auto& keycapOne = one.entries().front().names.front().flat();
    const auto& keycapTwo = two.entries().front().names.front().flat();
    ASSERT_EQ(keycapOne.size(), 4u);
    ASSERT_EQ(keycapTwo.size(), 4u);
    // Two different characters get the same number, so flat forms from different indexes must not
    // be compared. The searches below show that a query is numbered by the index it is put to:
    // each finds its own keycap and not the other's.
    EXPECT_EQ(keycapOne.back(), keycapTwo.back());
    EXPECT_EQ(find(one, "1\xE2\x83\xA3"), (Found{{"Key 1\xE2\x83\xA3", Tier::wordPrefix}}));
    EXPECT_EQ(find(one, "2\xE2\x83\xA3"), Found{});
    EXPECT_EQ(find(two, "2\xE2\x83\xA3"), (Found{{"Key 2\xE2\x83\xA3", Tier::wordPrefix}}));
    EXPECT_EQ(find(two, "1\xE2\x83\xA3"), Found{});
}

TEST_F(SearchIndexTest, IndexesBuiltOnSeveralThreadsAtOnceAreEqual) {
    const std::vector<AppRecord> records{indexed("音乐播放器"), indexed("사진편집"), indexed("写真アプリ"),
                                         indexed("Key 1\xE2\x83\xA3"), indexed("Video Stream Capture")};
    // Sized before the threads start, so each thread assigns its own element and no lock is
    // needed. The records are shared but only read.
    std::vector<SearchIndex> built(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < built.size(); ++i) {
        threads.emplace_back([&, i] { built[i] = SearchIndex(records, LocalizedComparator("en_US"), true); });
    }
    for (auto& t : threads) t.join();
    for (const SearchIndex& index : built) EXPECT_EQ(index, built.front());
    EXPECT_EQ(find(built.back(), "yinyue"), (Found{{"音乐播放器", Tier::namePrefix}}));
}

// The search turns most names down before it looks at them; what it turns down must be what
// matching each name in full would find nothing in.
TEST_F(SearchIndexTest, QuickRefusalsNeverTurnDownAMatch) {
    const char* pieces[] = {"Video",     "Stream",  "Cap", "日历", "音乐", "カメラ", "사진", "편집", "iPhone",
                            "PDFViewer", "Xcode15", "和",  "乐",   " ",    "-",      "de",   "Ed"};
    const char* components[] = {"com", "video", "ed", "x", "capture", "de", "v"};
    // A fixed seed gives the same names and queries on every run, so a failure can be repeated.
    // Unsigned overflow wraps by definition, which the generator relies on.
    unsigned seed = 2024;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // Takes the higher bits, as the low bits of such a generator repeat after short cycles.
        // The result lies between 0 and 32767.
        return (seed >> 16) & 0x7FFF;
    };
    std::vector<AppRecord> records;
    for (int i = 0; i < 80; ++i) {
        std::string name;
        // Joins one to four pieces without a separator, so many word boundaries come just from a
        // change of case, script or digit.
        for (unsigned p = 1 + next() % 4; p > 0; --p) name += pieces[next() % std::size(pieces)];
        std::string bundle;
        for (unsigned c = next() % 4; c > 0; --c)
            bundle += std::string(components[next() % std::size(components)]) + ".";
        // The number makes each path unique; the maps below are keyed by path and would merge two
        // apps of the same name.
        name += " " + std::to_string(i);
        records.push_back(indexed(name, bundle.empty() ? std::nullopt : std::optional<std::string>(bundle + "app")));
    }
    const auto apps = index(records);

    // Matching every name of every entry in full, tier by tier.
    const auto everyMatch = [&](std::string_view typed) {
        const auto q = SearchName::normalizeQuery(typed);
        std::map<std::string, Tier> found;
        if (q.empty()) return found;
        for (const auto& entry : apps.entries()) {
            std::optional<Tier> best;
            for (const SearchName& name : entry.names) {
                // The memo is sized for this query and shared by the attempts at each word start
                // of one name; every name needs its own.
                auto memo = name.memo(q.size());
                std::optional<Tier> tier;
                if (name.matches(q, 0, 0, memo)) tier = Tier::namePrefix;
                // Token 0 was tried above as the start of the name, so the later words begin at 1.
                for (std::size_t k = 1; !tier && k < name.tokens().size(); ++k) {
                    if (name.matches(q, 0, k, memo)) tier = Tier::wordPrefix;
                }
                const auto& flat = name.flat();
                if (!tier && q.size() >= 2 && std::search(flat.begin(), flat.end(), q.begin(), q.end()) != flat.end()) {
                    tier = Tier::substring;
                }
                // A lower tier value is better, and the best one over all names of the entry
                // counts.
                if (tier && (!best || *tier < *best)) best = tier;
            }
            const auto beginsWith = [&](const SearchName::Characters& text) {
                return text.size() >= q.size() && std::equal(q.begin(), q.end(), text.begin());
            };
            // The bundle identifier is consulted only when no name matched. The joined form is
            // tried just for queries longer than the first component; with "aa.bb.tool", a query
            // such as "aa" is already covered by the component check.
            if (!best && q.size() >= 2 &&
                (std::any_of(entry.componentCharacters.begin(), entry.componentCharacters.end(), beginsWith) ||
                 (entry.bundleDomainLength < q.size() && beginsWith(entry.compactCharacters)))) {
                best = Tier::bundleID;
            }
            if (best) found[entry.identity.path] = *best;
        }
        return found;
    };

    const char* keys[] = {"v", "i", "d",  "e",  "o",  "s",  "t",  "r",  "c", "a", "p", "h", "n", "x",
                          "1", "5", "ㅅ", "ㅈ", "ㅍ", "ㅏ", "か", "め", "r", "l", "y", "u", "."};
    std::size_t matched = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string typed;
        for (unsigned k = 1 + next() % 6; k > 0; --k) typed += keys[next() % std::size(keys)];
        // Keying by path drops the ranking, so this compares which apps are found and in what
        // tier, not their order.
        std::map<std::string, Tier> found;
        for (const auto& match : apps.search(typed, lastUsed())) found[match.identity.path] = match.tier;
        EXPECT_EQ(found, everyMatch(typed)) << typed;
        matched += found.size();
    }
    EXPECT_GT(matched, 3000u);  // the queries do find things
}

// A record from a hostile file may bring tens of thousands of translated names, most alike:
// the entry keeps each form once and a bounded number of them, the first ones.
TEST_F(SearchIndexTest, AnAppWithTensOfThousandsOfNamesCostsABoundedEntry) {
    std::vector<std::string> localized;
    localized.reserve(30'000);
    // Every third name is the same, which makes 10,000 copies of one form among 20,000 distinct
    // ones.
    for (int i = 0; i < 30'000; ++i) localized.push_back(i % 3 == 0 ? "Same Name" : "Name " + std::to_string(i));
    const auto built = index({indexed("Flood", "org.example.flood", std::nullopt, localized), indexed("Other")});
    ASSERT_EQ(built.entries().size(), 2u);
    // Entries are sorted for display, so the app is picked by its path and not by its place in the
    // input.
    const auto& names = built.entries().front().identity.path == "/Applications/Flood.app"
                            ? built.entries().front().names
                            : built.entries().back().names;
    EXPECT_LE(names.size(), 512u);
    EXPECT_GE(names.size(), 300u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Compares every pair, at most 130,816 for 512 names, and the assert stops at the first
        // duplicate.
        for (std::size_t j = i + 1; j < names.size(); ++j) ASSERT_NE(names[i].flat(), names[j].flat()) << i << " " << j;
    }
    // Both names come from the very start of the list, at positions 0 and 4, so they must survive
    // the limit.
    EXPECT_EQ(find(built, "same name"), (Found{{"Flood", Tier::namePrefix}}));
    EXPECT_EQ(find(built, "name 4"), (Found{{"Flood", Tier::namePrefix}}));
}
