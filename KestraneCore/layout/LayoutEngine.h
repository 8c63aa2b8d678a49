#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/layout/HiddenPlace.h"
#include "KestraneCore/layout/ItemID.h"
#include "KestraneCore/layout/LayoutDocument.h"
#include "KestraneCore/layout/LayoutFolder.h"
#include "KestraneCore/layout/LayoutItem.h"
#include "KestraneCore/layout/LayoutPosition.h"
#include "KestraneCore/text/LocalizedComparator.h"
#include "foundation/Uuid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Pure operations over a layout document. Nothing is kept between calls and nothing fails:
// a lookup that finds nothing gives an absent result, and an edit with nothing to do leaves
// the document exactly as it was (not even normalized). Every edit that changes the
// arrangement ends by normalizing at the caller's capacity; renaming does not.
//
// Capacities below 1 are a caller's mistake; they count as 1 so that nothing divides by or
// loops on them.
namespace kestrane::LayoutEngine {

// Sizes of pages, from the grid's shape: `page` = columns × rows, `folderPage` = columns × 3.
struct Capacity {
    std::int64_t page = 1;
    std::int64_t folderPage = 1;

    Capacity() = default;
    Capacity(std::int64_t page, std::int64_t folderPage) : page(page), folderPage(folderPage) {}

    friend bool operator==(const Capacity&, const Capacity&) = default;
};

// ---- Lookups (read only) ----

// The first top-level item with this id; apps inside folders are not found.
std::optional<LayoutPosition> position(const ItemID& id, const LayoutDocument& document);
// The top-level folder with this id (a copy).
std::optional<LayoutFolder> folder(const Uuid& id, const LayoutDocument& document);
// The first top-level folder whose apps include this app (a copy).
std::optional<LayoutFolder> folder(const AppIdentity& containing, const LayoutDocument& document);
// The app stands at top level or inside a top-level folder.
bool contains(const AppIdentity& app, const LayoutDocument& document);
// The ids that occur in the document, in reading order (a folder's apps right after the
// folder); an id given twice counts once, one that stands twice is listed twice.
std::vector<ItemID> inLayoutOrder(const std::vector<ItemID>& ids, const LayoutDocument& document);

// ---- Building blocks of the edits (nothing here normalizes) ----

// Removes the app's first top-level item, or else every copy of it in the first folder
// that holds it; emptied folder pages and folders stay until the next normalizing.
void removeApp(const AppIdentity& app, LayoutDocument& document);
// Inserts the items as a block at a flat index (counted over all top-level items, page after
// page); an index on a page boundary goes to the end of the earlier page, one past the end
// to the end of the last page. Page sizes are not looked at.
void insert(const std::vector<LayoutItem>& items, std::int64_t flatIndex, LayoutDocument& document);
// Inserts the item at the position; any page at or past the end means one new last page.
void insert(const LayoutItem& item, const LayoutPosition& position, LayoutDocument& document);

// Consecutive runs of `capacity` elements; the last run holds the rest.
template <class T>
std::vector<std::vector<T>> chunked(std::vector<T> list, std::int64_t capacity) {
    const auto size = static_cast<std::size_t>(std::max<std::int64_t>(capacity, 1));
    std::vector<std::vector<T>> runs;
    runs.reserve(list.size() / size + 1);
    for (std::size_t start = 0; start < list.size(); start += size) {
        const std::size_t end = std::min(list.size(), start + size);
        runs.emplace_back(std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(start)),
                          std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    return runs;
}

// Re-cuts the top level into pages of `capacity` items; page i keeps the id of the former
// page i, further pages get new ids, and no items give no pages.
void compact(LayoutDocument& document, std::int64_t capacity);

// Brings a document into its regular shape: folder pages re-cut to the folder capacity (or,
// without one, only empty folder pages dropped), a folder of one app replaced by that app,
// an empty folder dropped, then the top level compacted. Never changes the reading order.
void normalize(LayoutDocument& document, std::int64_t capacity, std::optional<std::int64_t> folderCapacity);

// ---- Edits ----

// Takes the top-level items with these ids out (in reading order) and inserts them as one
// block at flat index page × capacity.page + index of the document without them. Apps that
// stand only inside folders stay where they are.
void move(const std::vector<ItemID>& ids, const LayoutPosition& to, LayoutDocument& document, const Capacity& capacity);
void move(const ItemID& id, const LayoutPosition& to, LayoutDocument& document, const Capacity& capacity);

// Replaces the top-level app `onto` with a new folder holding it and then `dropping`, which
// leaves its place. Absent (and nothing changed) when both are the same app, `dropping` is
// not placed or `onto` is not a top-level app.
std::optional<Uuid> makeFolder(const AppIdentity& dropping, const AppIdentity& onto, const std::string& name,
                               LayoutDocument& document, const Capacity& capacity);
// A new folder of the placed apps among these, in reading order, at the slot of the first of
// them (or right before the folder that holds it). Absent when fewer than two are placed.
std::optional<Uuid> makeFolder(const std::vector<AppIdentity>& apps, const std::string& name, LayoutDocument& document,
                               const Capacity& capacity);

// Moves each placed app that is not in the folder yet to the end of the folder's last page.
void add(const std::vector<AppIdentity>& apps, const Uuid& toFolder, LayoutDocument& document,
         const Capacity& capacity);
void add(const AppIdentity& app, const Uuid& toFolder, LayoutDocument& document, const Capacity& capacity);

// Takes the apps that stand inside folders out of them and inserts them on the top level at
// flat index page × capacity.page + index (the folders they left still counted).
void moveOutOfFolder(const std::vector<AppIdentity>& apps, const LayoutPosition& to, LayoutDocument& document,
                     const Capacity& capacity);
void moveOutOfFolder(const AppIdentity& app, const LayoutPosition& to, LayoutDocument& document,
                     const Capacity& capacity);

// Inside the folder of the first app, moves the listed apps of that folder as one block to
// slot page × capacity.folderPage + index among the others (clamped to the folder).
void moveWithinFolder(const std::vector<AppIdentity>& apps, const LayoutPosition& to, LayoutDocument& document,
                      const Capacity& capacity);
void moveWithinFolder(const AppIdentity& app, const LayoutPosition& to, LayoutDocument& document,
                      const Capacity& capacity);

// Replaces the top-level folder by its apps, in the folder's order, at its place.
void dissolve(const Uuid& folder, LayoutDocument& document, const Capacity& capacity);

// Sets the folder's name (trimmed of white space and line breaks) and marks it custom. A
// name that is blank, or not valid UTF-8, leaves the folder as it is. Not normalized.
void renameFolder(const Uuid& folder, const std::string& name, LayoutDocument& document);
// Replaces every custom name of the app by the trimmed name; an absent or blank name goes
// back to the app's own name. A name that is not valid UTF-8 changes nothing. Not normalized.
void rename(const AppIdentity& app, const std::optional<std::string>& name, LayoutDocument& document);

// ---- Hiding ----

// Where the app stands now, as hiding records it; absent when the app is not placed.
std::optional<HiddenPlace> place(const AppIdentity& app, const LayoutDocument& document);

// Where a returning element goes in `list`: right before `next` when it stands at most four
// positions after `previous`, else right after `previous`; without `previous`, right before
// `next`; with neither found, `index` limited to 0 ... list size.
template <class T>
std::int64_t returnSlot(const std::optional<T>& previous, const std::optional<T>& next, std::int64_t index,
                        const std::vector<T>& list) {
    const auto find = [&](const std::optional<T>& element) -> std::optional<std::int64_t> {
        if (!element) return std::nullopt;
        const auto found = std::find(list.begin(), list.end(), *element);
        if (found == list.end()) return std::nullopt;
        return static_cast<std::int64_t>(found - list.begin());
    };
    const auto p = find(previous);
    const auto q = find(next);
    if (p) return (q && *p < *q && *q - *p <= 4) ? *q : *p + 1;
    if (q) return *q;
    return std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(list.size()));
}

// Takes each placed app off the pages into `hidden`, remembering where it stood; always
// normalizes.
void hide(const std::vector<AppIdentity>& apps, LayoutDocument& document, const Capacity& capacity);
// Puts hidden apps back where they stood, as near as the layout now allows, else at the end.
// Apps that are not hidden are skipped; with none hidden nothing changes.
void unhide(const std::vector<AppIdentity>& apps, LayoutDocument& document, const Capacity& capacity);

// ---- Scans ----

// The records in display order (stable).
std::vector<AppRecord> sortedForDisplay(std::vector<AppRecord> records,
                                        const LocalizedComparator& names = LocalizedComparator());
// A fresh layout of every record's app in display order; nothing hidden or renamed.
LayoutDocument alphabetical(const std::vector<AppRecord>& records, std::int64_t capacity,
                            const LocalizedComparator& names = LocalizedComparator());
// The layout that follows a new scan: apps still installed keep their places, hidden state
// and names (also when moved to another path or given another bundle identifier), vanished
// apps leave, new apps join the end in display order. Normalized without folder capacity.
LayoutDocument reconcile(const LayoutDocument& document, const std::vector<AppRecord>& records, std::int64_t capacity,
                         const LocalizedComparator& names = LocalizedComparator());

}  // namespace kestrane::LayoutEngine
