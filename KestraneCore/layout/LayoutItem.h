/*
 * Keeps an item's kind solely in which alternative its variant holds; the pointer accessors give
 * null for the other kind, so callers test one and then use the other.
 */
#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/layout/ItemID.h"
#include "KestraneCore/layout/LayoutFolder.h"

#include <variant>

namespace kestrane {

// One cell of a top-level page: an app or a folder.
struct LayoutItem {
    std::variant<AppIdentity, LayoutFolder> value;

    static LayoutItem app(AppIdentity identity) { return LayoutItem{std::move(identity)}; }
    static LayoutItem folder(LayoutFolder folder) { return LayoutItem{std::move(folder)}; }

    // The numbers follow the order of the alternatives in value; swapping them there would swap
    // these answers.
    bool isApp() const { return value.index() == 0; }
    bool isFolder() const { return value.index() == 1; }
    const AppIdentity* asApp() const { return std::get_if<AppIdentity>(&value); }
    AppIdentity* asApp() { return std::get_if<AppIdentity>(&value); }
    const LayoutFolder* asFolder() const { return std::get_if<LayoutFolder>(&value); }
    LayoutFolder* asFolder() { return std::get_if<LayoutFolder>(&value); }

    ItemID id() const;

    friend bool operator==(const LayoutItem&, const LayoutItem&) = default;
};

}  // namespace kestrane
