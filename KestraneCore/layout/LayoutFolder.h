#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "foundation/Uuid.h"

#include <string>
#include <vector>

namespace kestrane {

// A folder of apps on a top-level page; folders never hold folders.
struct LayoutFolder {
    Uuid id;
    std::string name;
    bool nameIsCustom = false;
    std::vector<std::vector<AppIdentity>> pages;

    // The folder's pages joined in order.
    std::vector<AppIdentity> apps() const;

    friend bool operator==(const LayoutFolder& a, const LayoutFolder& b);
};

}  // namespace kestrane
