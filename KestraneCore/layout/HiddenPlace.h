#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/layout/ItemID.h"
#include "foundation/Uuid.h"

#include <cstdint>
#include <optional>

namespace kestrane {

// Where a hidden app stood, so that showing it again can put it back.
struct HiddenPlace {
    AppIdentity app;
    std::optional<ItemID> previous;  // the top-level item before the app's top-level place
    std::optional<ItemID> next;      // the top-level item after it
    std::int64_t index = 0;          // the place's position in the top-level list
    std::optional<Uuid> folder;      // the folder that held the app
    std::optional<AppIdentity> previousInFolder;
    std::optional<AppIdentity> nextInFolder;
    std::optional<std::int64_t> indexInFolder;

    friend bool operator==(const HiddenPlace&, const HiddenPlace&) = default;
};

}  // namespace kestrane
