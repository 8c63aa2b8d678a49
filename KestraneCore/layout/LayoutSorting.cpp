/*
 * Turns a stored layout into the pages shown under an order. The custom order copies the stored
 * pages and returns at once. For the others, the items of all pages are joined in one list, a key
 * is gathered for each from the caller's functions, and positions in that list are sorted by key.
 * The items then follow those positions into new pages.
 */
#include "KestraneCore/layout/LayoutSorting.h"

#include "KestraneCore/layout/LayoutEngine.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace kestrane::LayoutSorting {

namespace {

// What the comparator reads of one item, asked of the keys once.
struct SortKey {
    std::string name;
    std::optional<Date> date;
    std::int64_t uses = 0;
};

// Overflow needs two operands of the same sign, so b alone tells which limit was passed: the
// maximum plus 1 stays at the maximum.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return sum;
}

SortKey sortKey(const LayoutItem& item, LayoutOrder order, const Keys& keys) {
    const bool byAdded = order == LayoutOrder::addedNewest || order == LayoutOrder::addedOldest;
    const bool byOpened = order == LayoutOrder::openedNewest || order == LayoutOrder::openedOldest;
    const auto& dateKey = byAdded ? keys.added : keys.opened;
    const auto dateOf = [&](const AppIdentity& app) -> std::optional<Date> {
        return dateKey ? dateKey(app) : std::nullopt;
    };
    const auto usesOf = [&](const AppIdentity& app) -> std::int64_t {
        return keys.uses ? keys.uses(app).value_or(0) : 0;
    };

    SortKey key;
    if (const auto* app = item.asApp()) {
        key.name = keys.name ? keys.name(*app) : app->path;
        if (byAdded || byOpened) key.date = dateOf(*app);
        if (order == LayoutOrder::mostUsed) key.uses = usesOf(*app);
        return key;
    }
    const auto& folder = *item.asFolder();
    key.name = folder.name;
    for (const auto& page : folder.pages) {
        for (const auto& app : page) {
            if (byAdded || byOpened) {
                const auto date = dateOf(app);
                // The latest date stands for the folder under the oldest-first orders as well:
                // apps dated day 3 and day 9 make it day 9. Without a dated app the folder stays
                // undated.
                if (date && (!key.date || *date > *key.date)) key.date = date;
            }
            // Uses add up: apps used 3 and 4 times put their folder at 7, ahead of a single app
            // used 5 times.
            if (order == LayoutOrder::mostUsed) key.uses = saturatingAdd(key.uses, usesOf(app));
        }
    }
    return key;
}

}  // namespace

std::vector<std::vector<LayoutItem>> pages(const LayoutDocument& document, LayoutOrder order, std::int64_t capacity,
                                           const Keys& keys, const LocalizedComparator& names) {
    std::vector<std::vector<LayoutItem>> result;
    if (order.isCustom()) {
        result.reserve(document.pages.size());
        for (const auto& page : document.pages) result.push_back(page.items);
        return result;
    }

    std::vector<LayoutItem> items;
    for (const auto& page : document.pages) items.insert(items.end(), page.items.begin(), page.items.end());
    std::vector<SortKey> sortKeys;
    sortKeys.reserve(items.size());
    for (const auto& item : items) sortKeys.push_back(sortKey(item, order, keys));

    // Positions are sorted instead of the items, because a key is found by its item's index in the
    // unsorted list.
    std::vector<std::size_t> ranks(items.size());
    std::iota(ranks.begin(), ranks.end(), std::size_t{0});
    const auto comesFirst = [&](std::size_t xi, std::size_t yi) {
        const SortKey& x = sortKeys[xi];
        const SortKey& y = sortKeys[yi];
        const auto byName = [&] { return names.compare(x.name, y.name); };
        switch (order.value()) {
        case LayoutOrder::nameDescending:
            // Only the comparison is turned round, so equal names keep their stored order.
            return byName() > 0;
        case LayoutOrder::addedNewest:
        case LayoutOrder::addedOldest:
        case LayoutOrder::openedNewest:
        case LayoutOrder::openedOldest: {
            // A verdict of false is an answer too; only a missing one falls through to the name.
            if (const auto verdict = order.compareDates(x.date, y.date)) return *verdict;
            return byName() < 0;
        }
        case LayoutOrder::mostUsed:
            if (x.uses == y.uses) return byName() < 0;
            return x.uses > y.uses;
        case LayoutOrder::custom:
        case LayoutOrder::nameAscending:
            break;
        }
        return byName() < 0;
    };
    std::stable_sort(ranks.begin(), ranks.end(), comesFirst);

    std::vector<LayoutItem> sorted;
    sorted.reserve(items.size());
    // Each position occurs once in ranks, so no item is moved from twice.
    for (const auto rank : ranks) sorted.push_back(std::move(items[rank]));
    return LayoutEngine::chunked(std::move(sorted), capacity);
}

}  // namespace kestrane::LayoutSorting
