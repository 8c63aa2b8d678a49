#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/search/SearchName.h"
#include "KestraneCore/text/LocalizedComparator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// The search behind the search field: built once from the app records (on any thread), then
// asked on every change of the typed text. Immutable once built; replaced, never updated.
class SearchIndex {
public:
    struct Entry {
        AppIdentity identity;
        std::size_t order = 0;                      // position in display order
        std::vector<SearchName> names;              // no two with the same flat form
        std::vector<std::string> bundleComponents;  // lower-cased, split at ".", no empty parts
        std::string bundleCompact;
        std::size_t bundleDomainLength = 0;  // characters of the first component
        // The components and the compact form as characters, for comparing with a query.
        std::vector<SearchName::Characters> componentCharacters;
        SearchName::Characters compactCharacters;

        friend bool operator==(const Entry& a, const Entry& b) = default;
    };

    // Lower is better.
    enum class Tier : int { namePrefix = 0, wordPrefix = 1, substring = 2, bundleID = 3 };
    static std::optional<Tier> tierFromRawValue(int raw);

    struct Match {
        AppIdentity identity;
        Tier tier = Tier::namePrefix;
        friend bool operator==(const Match& a, const Match& b) = default;
    };

    using LastUsed = std::function<std::optional<Date>(const AppIdentity&)>;

    SearchIndex() = default;
    // Entries in display order under `names`. Without a flag, Japanese readings are added when
    // one of the user's preferred languages is Japanese.
    SearchIndex(const std::vector<AppRecord>& records, const LocalizedComparator& names,
                std::optional<bool> japaneseReadings = std::nullopt);

    const std::vector<Entry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.empty(); }

    // The matching apps, best first: by tier, exact spellings first, the later last use first,
    // then display order. A query with no letters, numbers or ideographs matches nothing.
    std::vector<Match> search(std::string_view query, const LastUsed& lastUsed) const;

    friend bool operator==(const SearchIndex& a, const SearchIndex& b) = default;

private:
    // What a search reads of a name before the name itself, packed with those of all other
    // names, so that turning most names down on a keystroke touches little memory.
    struct Probe {
        std::uint64_t startMask = 0;
        std::uint64_t flatMask = 0;
        std::uint64_t startPairs = 0;  // the first two characters a prefix match can begin with
        std::uint64_t flatPairs = 0;   // every two characters in a row in the flat form
        std::uint32_t reach = 0;       // of the first token; saturated
        std::uint32_t flatLength = 0;  // saturated

        friend bool operator==(const Probe&, const Probe&) = default;
    };

    std::vector<Entry> entries_;
    // Codes of the clusters of several code points in the names, for the queries.
    SearchName::Clusters clusters_;
    // One probe per name, entry after entry; entry e's are those from firstProbe_[e] up to
    // firstProbe_[e + 1].
    std::vector<Probe> probes_;
    std::vector<std::size_t> firstProbe_;
    // Per entry, the bits of the first two characters of each way a query can begin its
    // bundle identifier (a component, the compact form): a query whose own first two are
    // not among them cannot match it.
    std::vector<std::uint64_t> bundlePairs_;
};

}  // namespace kestrane
