/*
 * Sorts app records for showing by name in the comparator's order. Equal names fall back to
 * comparing paths, and records equal in both keep the order they came in.
 */
#include "KestraneCore/DisplayOrder.h"

#include <algorithm>

namespace kestrane::DisplayOrder {

bool less(const AppRecord& a, const AppRecord& b, const LocalizedComparator& names) {
    const int byName = names.compare(a.displayName, b.displayName);
    if (byName != 0) return byName < 0;
    return a.identity.path < b.identity.path;
}

std::vector<AppRecord> sorted(std::vector<AppRecord> records, const LocalizedComparator& names) {
    std::stable_sort(records.begin(), records.end(),
                     [&](const AppRecord& a, const AppRecord& b) { return less(a, b, names); });
    return records;
}

}  // namespace kestrane::DisplayOrder
