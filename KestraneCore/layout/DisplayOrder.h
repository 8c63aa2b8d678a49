#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/text/LocalizedComparator.h"

#include <vector>

namespace kestrane::DisplayOrder {

// Records by display name under the localized comparison, equal names by path in plain
// byte order. Shared by the layout (where new apps join) and the search ranking.
bool less(const AppRecord& a, const AppRecord& b, const LocalizedComparator& names);

// A stable sort of a copy of `records` into display order.
std::vector<AppRecord> sorted(std::vector<AppRecord> records, const LocalizedComparator& names);

}  // namespace kestrane::DisplayOrder
