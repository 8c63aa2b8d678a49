/*
 * Turns app records into searchable entries once, then answers each query by scanning those
 * entries and ranking the ones that matched. The constructor sorts the records into display order,
 * and makeEntry spells out names and bundle identifiers as characters, filling one shared cluster
 * table on the way. search encodes the query with that same table, so both sides compare character
 * by character. Each entry gets the best tier found over its names, and its bundle identifier is
 * tried only when no name matched.
 */
#include "KestraneCore/SearchIndex.h"

#include "KestraneCore/PreferredLanguages.h"

#include "KestraneCore/DisplayOrder.h"
#include "KestraneCore/Kana.h"
#include "KestraneCore/TextServices.h"

#include <algorithm>
#include <cstdlib>

namespace kestrane {

namespace {

using Characters = SearchName::Characters;

// Plain loops: the texts are a few characters long and mostly differ at the first one.
bool equalAt(const Characters& text, std::size_t start, const Characters& part) {
    // No bounds check here: both callers first make sure that start + part.size() stays within
    // text.
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (text[start + i] != part[i]) return false;
    }
    return true;
}

bool beginsWith(const Characters& text, const Characters& prefix) {
    return prefix.size() <= text.size() && equalAt(text, 0, prefix);
}

bool occursIn(const Characters& text, const Characters& run) {
    // An empty run occurs everywhere; leaving here also keeps run.front() below from touching an
    // empty text.
    if (run.empty()) return true;
    if (run.size() > text.size()) return false;
    // The last start is text.size() - run.size(): a run of 2 in 5 characters is tried at 0 to 3.
    for (std::size_t start = 0; start + run.size() <= text.size(); ++start) {
        if (text[start] == run.front() && equalAt(text, start, run)) return true;
    }
    return false;
}

std::vector<std::string> candidateNames(const AppRecord& record) {
    std::vector<std::string> names{record.displayName, record.fileName};
    if (record.bundleName) names.push_back(*record.bundleName);
    names.insert(names.end(), record.localizedNames.begin(), record.localizedNames.end());
    return names;
}

SearchIndex::Entry makeEntry(const AppRecord& record, std::size_t order, bool japaneseReadings,
                             SearchName::Clusters& clusters) {
    SearchIndex::Entry entry;
    entry.identity = record.identity;
    entry.order = order;

    std::vector<std::string> candidates = candidateNames(record);
    if (japaneseReadings) {
        // The count is taken before the loop because push_back grows the list: readings go behind
        // the names and get no readings of their own.
        const std::size_t count = candidates.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (auto reading = Kana::reading(candidates[i])) candidates.push_back(std::move(*reading));
        }
    }
    for (const std::string& candidate : candidates) {
        SearchName name(candidate, clusters);
        // A name whose flat form is empty offers nothing to compare with a query.
        if (name.flat().empty()) continue;
        // Spellings that flatten alike are kept once, and the earlier candidate wins.
        const bool seen = std::any_of(entry.names.begin(), entry.names.end(),
                                      [&](const SearchName& kept) { return kept.flat() == name.flat(); });
        if (!seen) entry.names.push_back(std::move(name));
    }

    const std::string bundleID = TextServices::lowercased(record.identity.bundleID.value_or(""));
    std::size_t start = 0;
    while (start <= bundleID.size()) {
        // A missing dot is clamped to the length, so the last part is cut like the others. In
        // "com..app" the dots at 3 and 4 give "com", then an empty part that is skipped, then
        // "app". An empty identifier gives no components.
        const std::size_t dot = std::min(bundleID.find('.', start), bundleID.size());
        if (dot > start) entry.bundleComponents.push_back(bundleID.substr(start, dot - start));
        start = dot + 1;
    }
    for (const std::string& component : entry.bundleComponents) {
        entry.bundleCompact += component;
        entry.componentCharacters.push_back(SearchName::characters(component, clusters));
    }
    entry.compactCharacters = SearchName::characters(entry.bundleCompact, clusters);
    // Lets search tell whether a query reaches beyond the first component of the compact form.
    entry.bundleDomainLength = entry.componentCharacters.empty() ? 0 : entry.componentCharacters.front().size();
    return entry;
}

// Carries the sort keys beside the match, so that they can be dropped once the order is settled.
struct Ranked {
    SearchIndex::Match match;
    bool exact = false;
    Date lastUsed;
    std::size_t order = 0;
};

}  // namespace

std::optional<SearchIndex::Tier> SearchIndex::tierFromRawValue(int raw) {
    // The bounds follow the enumerators 0 to 3 and must move with them when a tier is added.
    if (raw < 0 || raw > 3) return std::nullopt;
    return static_cast<Tier>(raw);
}

SearchIndex::SearchIndex(const std::vector<AppRecord>& records, const LocalizedComparator& names,
                         std::optional<bool> japaneseReadings) {
    const bool readings = japaneseReadings.value_or(prefersJapanese());
    const std::vector<AppRecord> ordered = DisplayOrder::sorted(records, names);
    entries_.reserve(ordered.size());
    // The position becomes the entry's order, the last tie-break in search.
    for (std::size_t i = 0; i < ordered.size(); ++i) entries_.push_back(makeEntry(ordered[i], i, readings, clusters_));
}

std::vector<SearchIndex::Match> SearchIndex::search(std::string_view query, const LastUsed& lastUsed) const {
    const Characters q = SearchName::normalizeQuery(query, clusters_);
    const std::size_t n = q.size();
    if (n == 0) return {};

    const std::uint64_t queryMask = SearchName::mask(q);
    std::vector<Ranked> ranked;
    // Declared outside the loops so that its storage is reused from name to name.
    SearchName::Memo memo;
    for (const Entry& entry : entries_) {
        std::optional<Tier> best;
        bool exact = false;
        for (const SearchName& name : entry.names) {
            const std::size_t tokens = name.tokens().size();
            // Longer than every way of typing this name: nothing to decide, no memo to fill.
            if (tokens == 0 || n > name.reach(0)) continue;
            const bool prefix = name.mayBegin(q.front());
            // A substring match needs at least two characters; a single one can match only at the
            // start of a name or word.
            const bool run = n >= 2 && n <= name.flat().size() && name.mayContain(queryMask);
            // Once a name prefix is found, a substring in another name can't improve the tier.
            if (!prefix && (!run || best == Tier::namePrefix)) continue;
            std::optional<Tier> tier;
            if (prefix) {
                // Decisions hold for one name only, so the table is reset here, then shared by the
                // tries from each word below. A query of 3 characters against 2 tokens needs 4 * 3
                // = 12 cells.
                memo.assign((n + 1) * (tokens + 1), SearchName::Decision::undecided);
                if (name.matches(q, 0, 0, memo)) {
                    tier = Tier::namePrefix;
                    exact = exact || name.isSpelledOut(q);
                } else if (best == Tier::namePrefix) {
                    // Only another name-prefix match could still add something: exactness.
                    continue;
                } else {
                    // Word 0 was tried just above, so the search goes on from the second word and
                    // stops at the first hit.
                    for (std::size_t k = 1; k < tokens && !tier; ++k) {
                        if (name.matches(q, 0, k, memo)) tier = Tier::wordPrefix;
                    }
                }
            }
            if (!tier && run && occursIn(name.flat(), q)) tier = Tier::substring;
            if (tier && (!best || *tier < *best)) best = tier;
        }
        // The identifier is a last resort: it is the worst tier, so it can't improve on a name
        // match.
        if (!best && n >= 2) {
            const bool byComponent = std::any_of(entry.componentCharacters.begin(), entry.componentCharacters.end(),
                                                 [&](const Characters& component) { return beginsWith(component, q); });
            // A query no longer than the first component is already settled by byComponent. For
            // "com.example", "comex" is longer than "com" and matches the compact "comexample".
            if (byComponent || (entry.bundleDomainLength < n && beginsWith(entry.compactCharacters, q))) {
                best = Tier::bundleID;
            }
        }
        if (!best) continue;
        // Asked only for entries that matched. Without a callback or a date, Date::min() puts the
        // app behind dated ones of equal tier and exactness.
        const std::optional<Date> used = lastUsed ? lastUsed(entry.identity) : std::nullopt;
        ranked.push_back({{entry.identity, *best}, exact, used.value_or(Date::min()), entry.order});
    }

    // No two entries share an order, so ties are always broken and the result is the same each
    // time, although std::sort isn't stable.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.match.tier != b.match.tier) return a.match.tier < b.match.tier;
        if (a.exact != b.exact) return a.exact;
        if (a.lastUsed != b.lastUsed) return a.lastUsed > b.lastUsed;
        return a.order < b.order;
    });
    std::vector<Match> matches;
    matches.reserve(ranked.size());
    for (Ranked& r : ranked) matches.push_back(std::move(r.match));
    return matches;
}

bool SearchIndex::prefersJapanese() {
    const std::vector<std::string> languages = PreferredLanguages::current();
    return std::any_of(languages.begin(), languages.end(),
                       [](const std::string& language) { return language.starts_with("ja"); });
}

}  // namespace kestrane
