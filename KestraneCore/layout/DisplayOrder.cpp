/*
 * Orders app records by localized name and settles equal names by path. The single comparison asks
 * the collator directly, while the sort compares keys prepared beforehand, one for each record.
 */
#include "KestraneCore/layout/DisplayOrder.h"

#include <algorithm>

namespace kestrane::DisplayOrder {

bool less(const AppRecord& a, const AppRecord& b, const LocalizedComparator& names) {
    const int byName = names.compare(a.displayName, b.displayName);
    if (byName != 0) return byName < 0;
    return a.identity.path < b.identity.path;
}

std::vector<AppRecord> sorted(std::vector<AppRecord> records, const LocalizedComparator& names) {
    // One collation key per record instead of a collator run per comparison.
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) keys.emplace_back(names.key(records[i].displayName), i);
    // The keys carry indices and the records stay put until the order is final, because ties still
    // read their paths here.
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return records[a.second].identity.path < records[b.second].identity.path;
    });
    std::vector<AppRecord> out;
    out.reserve(records.size());
    for (const auto& [key, index] : keys) out.push_back(std::move(records[index]));
    return out;
}

}  // namespace kestrane::DisplayOrder
