/*
 * Joins a folder's pages and compares folders with their page split: [a, b] and [a], [b] give the
 * same apps() but are unequal.
 */
#include "KestraneCore/layout/LayoutFolder.h"

#include "foundation/Text.h"

namespace kestrane {

std::vector<AppIdentity> LayoutFolder::apps() const {
    std::vector<AppIdentity> all;
    for (const auto& page : pages) all.insert(all.end(), page.begin(), page.end());
    return all;
}

bool operator==(const LayoutFolder& a, const LayoutFolder& b) {
    return a.id == b.id && Text::equal(a.name, b.name) && a.nameIsCustom == b.nameIsCustom && a.pages == b.pages;
}

}  // namespace kestrane
