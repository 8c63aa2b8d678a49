#include "KestraneCore/search/SearchIndex.h"

#include "KestraneCore/text/PreferredLanguages.h"

#include "KestraneCore/layout/DisplayOrder.h"
#include "KestraneCore/text/Kana.h"
#include "KestraneCore/text/TextServices.h"
#include "foundation/RawValue.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace kestrane {

namespace {

using Characters = SearchName::Characters;

// Plain loops: the texts are a few characters long and mostly differ at the first one.
bool equalAt(const Characters& text, std::size_t start, const Characters& part) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (text[start + i] != part[i]) return false;
    }
    return true;
}

bool beginsWith(const Characters& text, const Characters& prefix) {
    return prefix.size() <= text.size() && equalAt(text, 0, prefix);
}

bool occursIn(const Characters& text, const Characters& run) {
    if (run.empty()) return true;
    if (run.size() > text.size()) return false;
    for (std::size_t start = 0; start + run.size() <= text.size(); ++start) {
        if (text[start] == run.front() && equalAt(text, start, run)) return true;
    }
    return false;
}

// One bit for the first two characters of a text.
std::uint64_t pairBit(SearchName::Character first, SearchName::Character second) {
    return std::uint64_t{1} << (((first * 0x9E3779B1u) ^ (second * 0x85EBCA77u)) >> 26);
}

std::uint64_t pairBit(const Characters& text) { return text.size() < 2 ? 0 : pairBit(text[0], text[1]); }

std::uint32_t saturated(std::size_t value) {
    return static_cast<std::uint32_t>(std::min<std::size_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

// Names one app is found under at most: the shown, file and bundle names, then translations
// up to this many. However many a record brings, its entry costs a bounded time to build.
constexpr std::size_t maximumCandidates = 512;

std::vector<std::string> candidateNames(const AppRecord& record) {
    std::vector<std::string> names{record.displayName, record.fileName};
    if (record.bundleName) names.push_back(*record.bundleName);
    const std::size_t translations = std::min(record.localizedNames.size(), maximumCandidates - names.size());
    names.insert(names.end(), record.localizedNames.begin(),
                 record.localizedNames.begin() + static_cast<std::ptrdiff_t>(translations));
    return names;
}

SearchIndex::Entry makeEntry(const AppRecord& record, std::size_t order, bool japaneseReadings,
                             SearchName::Clusters& clusters) {
    SearchIndex::Entry entry;
    entry.identity = record.identity;
    entry.order = order;

    std::vector<std::string> candidates = candidateNames(record);
    if (japaneseReadings) {
        const std::size_t count = candidates.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (auto reading = Kana::reading(candidates[i])) candidates.push_back(std::move(*reading));
        }
    }
    // Alike names are kept once, told by a hash of their flat forms (comparing each with all
    // kept before grew with the square of their number). The forms are viewed where the kept
    // names hold them, which never move: the list has room for all from the start.
    entry.names.reserve(candidates.size());
    std::unordered_set<std::u32string_view> seen;
    seen.reserve(candidates.size());
    for (const std::string& candidate : candidates) {
        SearchName name(candidate, clusters);
        if (name.flat().empty()) continue;
        if (seen.contains(std::u32string_view(name.flat().data(), name.flat().size()))) continue;
        entry.names.push_back(std::move(name));
        const auto& kept = entry.names.back().flat();
        seen.insert(std::u32string_view(kept.data(), kept.size()));
    }

    const std::string bundleID = TextServices::lowercased(record.identity.bundleID.value_or(""));
    std::size_t start = 0;
    while (start <= bundleID.size()) {
        const std::size_t dot = std::min(bundleID.find('.', start), bundleID.size());
        if (dot > start) entry.bundleComponents.push_back(bundleID.substr(start, dot - start));
        start = dot + 1;
    }
    for (const std::string& component : entry.bundleComponents) {
        entry.bundleCompact += component;
        entry.componentCharacters.push_back(SearchName::characters(component, clusters));
    }
    entry.compactCharacters = SearchName::characters(entry.bundleCompact, clusters);
    entry.bundleDomainLength = entry.componentCharacters.empty() ? 0 : entry.componentCharacters.front().size();
    return entry;
}

// One matching entry while the matches are ranked; the identity is copied only for the result.
struct Ranked {
    SearchIndex::Tier tier;
    bool exact = false;
    Date lastUsed;
    std::size_t order = 0;
    std::size_t entry = 0;
};

// The first two characters of every run of two in `text`.
std::uint64_t pairBits(const Characters& text) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) bits |= pairBit(text[i], text[i + 1]);
    return bits;
}

// The first two characters that a query matching from some token can begin with: two of one
// alternate, or the first of one alternate and the first of one of the next token.
std::uint64_t startPairBits(const SearchName& name) {
    std::uint64_t bits = 0;
    const auto& tokens = name.tokens();
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        for (const Characters& alternate : tokens[t]) {
            if (alternate.empty()) continue;
            if (alternate.size() >= 2) bits |= pairBit(alternate[0], alternate[1]);
            if (t + 1 == tokens.size()) continue;
            for (const Characters& next : tokens[t + 1]) {
                if (!next.empty()) bits |= pairBit(alternate[0], next[0]);
            }
        }
    }
    return bits;
}

// Whether one of the user's preferred languages is Japanese; read again at each call.
bool prefersJapanese() {
    const std::vector<std::string> languages = PreferredLanguages::current();
    return std::any_of(languages.begin(), languages.end(),
                       [](const std::string& language) { return language.starts_with("ja"); });
}

}  // namespace

std::optional<SearchIndex::Tier> SearchIndex::tierFromRawValue(int raw) {
    static constexpr std::array<Tier, 4> tiers{Tier::namePrefix, Tier::wordPrefix, Tier::substring, Tier::bundleID};
    return caseWithRawValue(tiers, raw);
}

SearchIndex::SearchIndex(const std::vector<AppRecord>& records, const LocalizedComparator& names,
                         std::optional<bool> japaneseReadings) {
    const bool readings = japaneseReadings.value_or(prefersJapanese());
    const std::vector<AppRecord> ordered = DisplayOrder::sorted(records, names);
    entries_.reserve(ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i) entries_.push_back(makeEntry(ordered[i], i, readings, clusters_));

    firstProbe_.reserve(entries_.size() + 1);
    bundlePairs_.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        firstProbe_.push_back(probes_.size());
        for (const SearchName& name : entry.names) {
            probes_.push_back({name.startMask(), name.flatMask(), startPairBits(name), pairBits(name.flat()),
                               saturated(name.reach(0)), saturated(name.flat().size())});
        }
        std::uint64_t pairs = pairBit(entry.compactCharacters);
        for (const Characters& component : entry.componentCharacters) pairs |= pairBit(component);
        bundlePairs_.push_back(pairs);
    }
    firstProbe_.push_back(probes_.size());
}

std::vector<SearchIndex::Match> SearchIndex::search(std::string_view query, const LastUsed& lastUsed) const {
    const Characters q = SearchName::normalizeQuery(query, clusters_);
    const std::size_t n = q.size();
    if (n == 0) return {};

    const std::uint64_t queryMask = SearchName::mask(q);
    const std::uint64_t firstBit = SearchName::bit(q.front());
    const std::uint64_t queryPair = pairBit(q);
    const std::uint64_t queryPairs = pairBits(q);
    std::vector<Ranked> ranked;
    SearchName::Memo memo;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        std::optional<Tier> best;
        bool exact = false;
        for (std::size_t p = firstProbe_[e]; p < firstProbe_[e + 1]; ++p) {
            const Probe& probe = probes_[p];
            // Longer than every way of typing this name: nothing to decide, no memo to fill.
            if (n > probe.reach) continue;
            const bool prefix = (probe.startMask & firstBit) != 0 && (n < 2 || (probe.startPairs & queryPair) != 0);
            const bool run = n >= 2 && n <= probe.flatLength && (queryMask & ~probe.flatMask) == 0 &&
                             (queryPairs & ~probe.flatPairs) == 0;
            if (!prefix && (!run || best == Tier::namePrefix)) continue;
            const SearchName& name = entries_[e].names[p - firstProbe_[e]];
            const std::size_t tokens = name.tokens().size();
            std::optional<Tier> tier;
            if (prefix) {
                memo.assign((n + 1) * (tokens + 1), SearchName::Decision::undecided);
                if (name.matches(q, 0, 0, memo)) {
                    tier = Tier::namePrefix;
                    exact = exact || name.isSpelledOut(q);
                } else if (best == Tier::namePrefix) {
                    // Only another name-prefix match could still add something: exactness.
                    continue;
                } else {
                    for (std::size_t k = 1; k < tokens && !tier; ++k) {
                        if (name.matches(q, 0, k, memo)) tier = Tier::wordPrefix;
                    }
                }
            }
            if (!tier && run && occursIn(name.flat(), q)) tier = Tier::substring;
            if (tier && (!best || *tier < *best)) best = tier;
        }
        if (!best && n >= 2 && (bundlePairs_[e] & queryPair) != 0) {
            const Entry& entry = entries_[e];
            const bool byComponent = std::any_of(entry.componentCharacters.begin(), entry.componentCharacters.end(),
                                                 [&](const Characters& component) { return beginsWith(component, q); });
            if (byComponent || (entry.bundleDomainLength < n && beginsWith(entry.compactCharacters, q))) {
                best = Tier::bundleID;
            }
        }
        if (!best) continue;
        const Entry& entry = entries_[e];
        const std::optional<Date> used = lastUsed ? lastUsed(entry.identity) : std::nullopt;
        ranked.push_back({*best, exact, used.value_or(Date::min()), entry.order, e});
    }

    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.exact != b.exact) return a.exact;
        if (a.lastUsed != b.lastUsed) return a.lastUsed > b.lastUsed;
        return a.order < b.order;
    });
    std::vector<Match> matches;
    matches.reserve(ranked.size());
    for (const Ranked& r : ranked) matches.push_back({entries_[r.entry].identity, r.tier});
    return matches;
}

}  // namespace kestrane
