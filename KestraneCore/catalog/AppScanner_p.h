#pragma once

// Internals of the scanner that its tests reach for; not for other callers.

#include "foundation/PropertyList.h"

namespace kestrane::AppScannerDetail {

// Whether an Info.plist flag is set: a Boolean its value; a number when not zero; a string
// when its lower-case form is "1", "yes" or "true"; absent and anything else false.
bool isTruthy(const PropertyList* value);

}  // namespace kestrane::AppScannerDetail
