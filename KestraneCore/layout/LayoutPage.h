#pragma once

#include "KestraneCore/layout/LayoutItem.h"
#include "foundation/Uuid.h"

#include <vector>

namespace kestrane {

// One top-level page; its items in reading order.
struct LayoutPage {
    Uuid id;
    std::vector<LayoutItem> items;

    friend bool operator==(const LayoutPage&, const LayoutPage&) = default;
};

}  // namespace kestrane
