/*
 * Takes apps off the pages into the hidden list and brings them back near where they stood. Hiding
 * records a HiddenPlace before each removal: the app's neighbours and position, plus those inside
 * its folder if it had one. Unhiding hands that record to returnSlot to choose a position in the
 * layout as it is by then. Both call normalize once, after the whole batch.
 */
#include "KestraneCore/layout/LayoutEngine.h"

#include "KestraneCore/layout/LayoutEngine_p.h"

#include <unordered_set>

namespace kestrane::LayoutEngine {

namespace {

// Positions count across pages: with pages [A, B] and [C], C has index 2. A folder counts as one
// item.
std::vector<ItemID> topLevelIDs(const LayoutDocument& document) {
    std::vector<ItemID> ids;
    for (const auto& page : document.pages) {
        for (const auto& item : page.items) ids.push_back(item.id());
    }
    return ids;
}

// The index is signed because callers ask for -1 before the first element and for the size after
// the last; both come back absent.
template <class T>
std::optional<T> elementAt(const std::vector<T>& list, std::int64_t index) {
    if (index < 0 || index >= detail::count(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(index)];
}

// previous, next and index of the top-level item at flat index i.
void setNeighbours(HiddenPlace& place, const std::vector<ItemID>& ids, std::int64_t i) {
    place.previous = elementAt(ids, i - 1);
    place.next = elementAt(ids, i + 1);
    place.index = i;
}

}  // namespace

std::optional<HiddenPlace> place(const AppIdentity& app, const LayoutDocument& document) {
    const auto ids = topLevelIDs(document);
    const ItemID appID = ItemID::app(app);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == appID) {
            HiddenPlace place;
            place.app = app;
            setNeighbours(place, ids, detail::count(i));
            return place;
        }
    }
    // An app inside a folder gets two positions. With top level [A, F, B] and F holding x, y, z,
    // the place of y has A, B and index 1 for the folder, then x, z and 1 within it. unhide falls
    // back on the first set when F is gone.
    const auto folder = LayoutEngine::folder(app, document);
    if (!folder) return std::nullopt;
    const ItemID folderID = ItemID::folder(folder->id);
    const auto j = std::find(ids.begin(), ids.end(), folderID) - ids.begin();
    const auto apps = folder->apps();
    const auto k = std::find(apps.begin(), apps.end(), app) - apps.begin();
    HiddenPlace place;
    place.app = app;
    setNeighbours(place, ids, j);
    place.folder = folder->id;
    place.previousInFolder = elementAt(apps, k - 1);
    place.nextInFolder = elementAt(apps, k + 1);
    place.indexInFolder = k;
    return place;
}

void hide(const std::vector<AppIdentity>& apps, LayoutDocument& document, const Capacity& capacity) {
    for (const auto& app : apps) {
        // Must come before removeApp, which takes away the position to record. Earlier removals
        // already count: hiding A, then B from [A, B, C] records index 0 for both.
        auto where = place(app, document);
        // An app on no page is skipped, so one that is already hidden or given twice keeps the
        // place recorded before.
        if (!where) continue;
        removeApp(app, document);
        if (std::find(document.hidden.begin(), document.hidden.end(), app) == document.hidden.end()) {
            document.hidden.push_back(app);
        }
        std::erase_if(document.hiddenPlaces, [&](const HiddenPlace& entry) { return entry.app == app; });
        document.hiddenPlaces.push_back(std::move(*where));
    }
    detail::normalize(document, capacity);
}

void unhide(const std::vector<AppIdentity>& apps, LayoutDocument& document, const Capacity& capacity) {
    const std::unordered_set<AppIdentity> hidden(document.hidden.begin(), document.hidden.end());
    std::vector<AppIdentity> returning;
    std::unordered_set<AppIdentity> seen;
    for (const auto& app : apps) {
        // An app given twice comes back once.
        if (hidden.count(app) != 0 && seen.insert(app).second) returning.push_back(app);
    }
    if (returning.empty()) return;
    // seen holds hidden apps only, because its insert above runs just when the hidden check
    // succeeds.
    std::erase_if(document.hidden, [&](const AppIdentity& app) { return seen.count(app) != 0; });

    for (const auto& app : returning) {
        std::optional<HiddenPlace> where;
        for (const auto& entry : document.hiddenPlaces) {
            if (entry.app == app) {
                where = entry;
                break;
            }
        }
        std::erase_if(document.hiddenPlaces, [&](const HiddenPlace& entry) { return entry.app == app; });

        if (where && where->folder) {
            if (const auto slot = detail::folderSlot(*where->folder, document)) {
                auto& folder = *detail::itemAt(document, *slot).asFolder();
                auto members = folder.apps();
                const std::int64_t index = where->indexInFolder.value_or(detail::count(members.size()));
                const std::int64_t at = returnSlot(where->previousInFolder, where->nextInFolder, index, members);
                members.insert(members.begin() + static_cast<std::ptrdiff_t>(at), app);
                // The slot counts across the joined pages, so the members are edited as one list
                // and stored as a single page.
                folder.pages = {std::move(members)};
                continue;
            }
        }
        // Listed anew for each app: one returned earlier in this loop shifts positions and may be
        // the neighbour a later one names.
        const auto ids = topLevelIDs(document);
        const std::int64_t at =
            where ? returnSlot(where->previous, where->next, where->index, ids) : detail::count(ids.size());
        insert({LayoutItem::app(app)}, at, document);
    }
    detail::normalize(document, capacity);
}

}  // namespace kestrane::LayoutEngine
