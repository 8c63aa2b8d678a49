#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "foundation/Uuid.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

namespace kestrane {

// Names one thing in the layout: an app (wherever it stands) or a folder.
struct ItemID {
    std::variant<AppIdentity, Uuid> value;

    static ItemID app(AppIdentity identity) { return ItemID{std::move(identity)}; }
    static ItemID folder(Uuid id) { return ItemID{id}; }

    bool isApp() const { return value.index() == 0; }
    bool isFolder() const { return value.index() == 1; }
    // The identity of an app id; absent for a folder id.
    std::optional<AppIdentity> appIdentity() const;
    std::optional<Uuid> folderID() const;

    std::size_t hash() const;
    friend bool operator==(const ItemID&, const ItemID&) = default;
};

}  // namespace kestrane

template <>
struct std::hash<kestrane::ItemID> {
    std::size_t operator()(const kestrane::ItemID& id) const noexcept { return id.hash(); }
};
