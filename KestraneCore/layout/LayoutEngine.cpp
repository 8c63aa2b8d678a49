/*
 * Finds items in a document by scanning page by page, and supplies the steps from which edits are
 * built: removing, inserting and normalizing. The scans in detail give slots, which are plain page
 * and item indices, so a slot holds only until a change shifts the items or pages before it. The
 * public lookups turn slots into positions or copies. An edit may leave oversized pages, emptied
 * folders or folders of one app behind; normalize then repairs the folders first and the page cuts
 * last, through compact.
 */
#include "KestraneCore/layout/LayoutEngine.h"

#include "KestraneCore/layout/LayoutEngine_p.h"

#include <iterator>
#include <unordered_set>
#include <utility>

namespace kestrane::LayoutEngine {

namespace detail {

std::optional<Slot> topLevelSlot(const ItemID& id, const LayoutDocument& document) {
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const auto& items = document.pages[p].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (matches(items[i], id)) return Slot{p, i};
        }
    }
    return std::nullopt;
}

std::optional<Slot> appSlot(const AppIdentity& app, const LayoutDocument& document) {
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const auto& items = document.pages[p].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto* identity = items[i].asApp();
            if (identity != nullptr && *identity == app) return Slot{p, i};
        }
    }
    return std::nullopt;
}

std::optional<Slot> folderSlot(const Uuid& id, const LayoutDocument& document) {
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const auto& items = document.pages[p].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto* folder = items[i].asFolder();
            if (folder != nullptr && folder->id == id) return Slot{p, i};
        }
    }
    return std::nullopt;
}

std::optional<Slot> slotOfFolderContaining(const AppIdentity& app, const LayoutDocument& document) {
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const auto& items = document.pages[p].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto* folder = items[i].asFolder();
            if (folder != nullptr && holds(*folder, app)) return Slot{p, i};
        }
    }
    return std::nullopt;
}

// An app that stands twice comes back twice from inLayoutOrder; the set keeps only its first
// place, so callers can handle each app once.
std::vector<AppIdentity> placedInReadingOrder(const std::vector<AppIdentity>& apps, const LayoutDocument& document) {
    std::vector<ItemID> ids;
    ids.reserve(apps.size());
    for (const auto& app : apps) ids.push_back(ItemID::app(app));
    std::vector<AppIdentity> placed;
    std::unordered_set<AppIdentity> seen;
    for (auto& id : inLayoutOrder(ids, document)) {
        auto& app = std::get<AppIdentity>(id.value);
        if (seen.insert(app).second) placed.push_back(std::move(app));
    }
    return placed;
}

void normalize(LayoutDocument& document, const Capacity& capacity) {
    // The qualified name is needed: inside detail a plain normalize would find only this
    // two-argument function.
    LayoutEngine::normalize(document, capacity.page, capacity.folderPage);
}

}  // namespace detail

using detail::Slot;

std::optional<LayoutPosition> position(const ItemID& id, const LayoutDocument& document) {
    const auto slot = detail::topLevelSlot(id, document);
    if (!slot) return std::nullopt;
    return LayoutPosition(detail::count(slot->page), detail::count(slot->index));
}

std::optional<LayoutFolder> folder(const Uuid& id, const LayoutDocument& document) {
    const auto slot = detail::folderSlot(id, document);
    if (!slot) return std::nullopt;
    return *document.pages[slot->page].items[slot->index].asFolder();
}

std::optional<LayoutFolder> folder(const AppIdentity& containing, const LayoutDocument& document) {
    const auto slot = detail::slotOfFolderContaining(containing, document);
    if (!slot) return std::nullopt;
    return *document.pages[slot->page].items[slot->index].asFolder();
}

bool contains(const AppIdentity& app, const LayoutDocument& document) {
    return detail::appSlot(app, document).has_value() || detail::slotOfFolderContaining(app, document).has_value();
}

std::vector<ItemID> inLayoutOrder(const std::vector<ItemID>& ids, const LayoutDocument& document) {
    // Split by kind so that items are looked up without building an id for each.
    std::unordered_set<AppIdentity> wantedApps;
    std::unordered_set<Uuid> wantedFolders;
    for (const auto& id : ids) {
        if (const auto* app = std::get_if<AppIdentity>(&id.value)) {
            wantedApps.insert(*app);
        } else {
            wantedFolders.insert(std::get<Uuid>(id.value));
        }
    }
    std::vector<ItemID> ordered;
    if (wantedApps.empty() && wantedFolders.empty()) return ordered;
    for (const auto& page : document.pages) {
        for (const auto& item : page.items) {
            if (const auto* app = item.asApp()) {
                if (wantedApps.count(*app) != 0) ordered.push_back(ItemID::app(*app));
                continue;
            }
            const auto& folder = *item.asFolder();
            if (wantedFolders.count(folder.id) != 0) ordered.push_back(ItemID::folder(folder.id));
            // Only folders were asked for, so their contents need no scan.
            if (wantedApps.empty()) continue;
            for (const auto& folderPage : folder.pages) {
                for (const auto& app : folderPage) {
                    if (wantedApps.count(app) != 0) ordered.push_back(ItemID::app(app));
                }
            }
        }
    }
    return ordered;
}

void removeApp(const AppIdentity& app, LayoutDocument& document) {
    // The top level goes first and ends the call, so an app that stands both there and in a folder
    // keeps its folder copy.
    if (const auto slot = detail::appSlot(app, document)) {
        auto& items = document.pages[slot->page].items;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(slot->index));
        return;
    }
    if (const auto slot = detail::slotOfFolderContaining(app, document)) {
        for (auto& folderPage : detail::itemAt(document, *slot).asFolder()->pages) {
            std::erase_if(folderPage, [&](const AppIdentity& member) { return member == app; });
        }
    }
}

void insert(const std::vector<LayoutItem>& items, std::int64_t flatIndex, LayoutDocument& document) {
    // A document without pages gets one, since the fallback below needs a last page to append to.
    if (document.pages.empty()) document.pages.push_back(LayoutPage{Uuid::random(), {}});
    std::int64_t remaining = std::max<std::int64_t>(flatIndex, 0);
    for (auto& page : document.pages) {
        const std::int64_t size = detail::count(page.items.size());
        // With pages of 3 and 2 items, index 3 satisfies 3 >= 3 and lands at the end of the first
        // page; index 4 leaves 1 after the first page and lands between the two items of the
        // second.
        if (size >= remaining) {
            page.items.insert(page.items.begin() + static_cast<std::ptrdiff_t>(remaining), items.begin(), items.end());
            return;
        }
        remaining -= size;
    }
    // Index 9 in the same example runs out of pages and ends up here.
    auto& last = document.pages.back().items;
    last.insert(last.end(), items.begin(), items.end());
}

void insert(const LayoutItem& item, const LayoutPosition& position, LayoutDocument& document) {
    const std::int64_t page = std::max<std::int64_t>(position.page, 0);
    std::size_t chosen = static_cast<std::size_t>(page);
    // A far page number adds a single page: page 7 of a two-page document becomes page 2, counted
    // from zero. The large value in chosen is replaced here, before it could serve as a subscript.
    if (page >= detail::count(document.pages.size())) {
        document.pages.push_back(LayoutPage{Uuid::random(), {}});
        chosen = document.pages.size() - 1;
    }
    auto& items = document.pages[chosen].items;
    // Clamped against the chosen page alone, so an index beyond its items appends instead of
    // running on into the next page.
    const std::int64_t index = std::clamp<std::int64_t>(position.index, 0, detail::count(items.size()));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), item);
}

void compact(LayoutDocument& document, std::int64_t capacity) {
    std::vector<LayoutItem> all;
    for (auto& page : document.pages) std::move(page.items.begin(), page.items.end(), std::back_inserter(all));
    // The items are moved out but the old page structs stay until the end, because their ids are
    // still read below. Five items at capacity 2 give runs of 2, 2 and 1; with two old pages the
    // third run gets a fresh id, and with four the last old page id is dropped.
    auto runs = chunked(std::move(all), capacity);
    std::vector<LayoutPage> pages;
    pages.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Uuid id = i < document.pages.size() ? document.pages[i].id : Uuid::random();
        pages.push_back(LayoutPage{id, std::move(runs[i])});
    }
    document.pages = std::move(pages);
}

void normalize(LayoutDocument& document, std::int64_t capacity, std::optional<std::int64_t> folderCapacity) {
    if (!document.pages.empty()) {
        for (auto& page : document.pages) {
            std::vector<LayoutItem> items;
            items.reserve(page.items.size());
            for (auto& item : page.items) {
                auto* folder = item.asFolder();
                if (folder == nullptr) {
                    items.push_back(std::move(item));
                    continue;
                }
                if (folderCapacity) {
                    // Joining the pages before cutting closes gaps: folder pages of 1 and 4 apps
                    // at capacity 3 become 3 and 2. A folder without apps gets no pages at all.
                    std::vector<AppIdentity> apps;
                    for (auto& folderPage : folder->pages) {
                        std::move(folderPage.begin(), folderPage.end(), std::back_inserter(apps));
                    }
                    folder->pages = chunked(std::move(apps), *folderCapacity);
                } else {
                    std::erase_if(folder->pages, [](const std::vector<AppIdentity>& apps) { return apps.empty(); });
                }
                // Both branches have dropped empty pages by now, so a count of one means the first
                // page exists and holds that app, and front().front() is valid. A count of zero
                // matches neither case below, which is how an empty folder disappears.
                std::size_t apps = 0;
                for (const auto& folderPage : folder->pages) apps += folderPage.size();
                if (apps == 1) {
                    items.push_back(LayoutItem::app(folder->pages.front().front()));
                } else if (apps >= 2) {
                    items.push_back(std::move(item));
                }
            }
            page.items = std::move(items);
        }
    }
    // Last, because dropped folders leave pages short and only the final item count gives the
    // right cuts.
    compact(document, capacity);
}

}  // namespace kestrane::LayoutEngine
