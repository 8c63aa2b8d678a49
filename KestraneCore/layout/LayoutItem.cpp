/*
 * Derives an item's id from its content: the app's identity or the folder's UUID.
 */
#include "KestraneCore/layout/LayoutItem.h"

namespace kestrane {

ItemID LayoutItem::id() const {
    if (const auto* identity = asApp()) return ItemID::app(*identity);
    return ItemID::folder(std::get<LayoutFolder>(value).id);
}

}  // namespace kestrane
