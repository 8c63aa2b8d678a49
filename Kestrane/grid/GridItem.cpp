/*
 * Builds an app or folder item by moving its parts in, and derives its id from whichever the
 * variant holds; a folder is never marked as uninstallable.
 */
#include "Kestrane/grid/GridItem.h"

namespace kestrane {

GridItem GridItem::app(AppRecord record, QString title, bool canUninstall) {
    return GridItem{std::move(record), std::move(title), canUninstall};
}

GridItem GridItem::folder(Uuid id, std::vector<AppRecord> apps, QString title) {
    return GridItem{Folder{id, std::move(apps)}, std::move(title), false};
}

ItemID GridItem::id() const {
    if (const auto* record = appRecord()) return ItemID::app(record->identity);
    return ItemID::folder(std::get<Folder>(content).id);
}

}  // namespace kestrane
