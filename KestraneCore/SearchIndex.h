#pragma once

#include "KestraneCore/AppIdentity.h"
#include "KestraneCore/AppRecord.h"
#include "KestraneCore/LocalizedComparator.h"
#include "KestraneCore/SearchName.h"

#include <cstddef>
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
        std::size_t order = 0;  // position in display order
        std::vector<SearchName> names;  // no two with the same flat form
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

    // Whether one of the user's preferred languages is Japanese; read again at each call.
    static bool prefersJapanese();

    friend bool operator==(const SearchIndex& a, const SearchIndex& b) = default;

private:
    std::vector<Entry> entries_;
    // Codes of the clusters of several code points in the names, for the queries.
    SearchName::Clusters clusters_;
};

}  // namespace kestrane
