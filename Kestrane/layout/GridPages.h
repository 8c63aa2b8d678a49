#pragma once

#include "Kestrane/grid/GridView.h"
#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/layout/LayoutDocument.h"
#include "KestraneCore/layout/LayoutOrder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace kestrane {

// What the main grid and a folder's grid show of the layout: its items with the records of the
// last app list and the names the user gave them. Apps without a record are left out. No state,
// no views: the layout controller asks for new pages on each commit.
namespace GridPages {

using Names = std::unordered_map<AppIdentity, std::string>;

// The apps of the last list, looked up by identity.
struct Records {
    // Null when the app is not in the list.
    std::function<const AppRecord*(const AppIdentity&)> record;
    // The app is in the list and its uninstall verdict lets it be removed.
    std::function<bool(const AppIdentity&)> isUninstallable;
};

// Use of the apps, for the sorted orders; unset, nothing is known.
struct Usage {
    std::function<std::optional<Date>(const AppIdentity&)> lastOpened;
    std::function<std::optional<std::int64_t>(const AppIdentity&)> useCount;
};

// The custom name of each renamed app; the first entry of an app counts.
Names customNames(const LayoutDocument& document);

// The main grid: the document's own pages in the custom order, else every placed app sorted
// into pages of `pageCapacity` items.
GridView::Pages main(const LayoutDocument& document, const Records& records, LayoutOrder order,
                     std::int64_t pageCapacity, const Usage& usage = {});

// The grid of an open folder, page by page.
GridView::Pages folder(const LayoutFolder& folder, const LayoutDocument& document, const Records& records);

}  // namespace GridPages

}  // namespace kestrane
