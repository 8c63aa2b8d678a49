/*
 * Renames are equal when app and name agree, names by `Text::equal`.
 */
#include "KestraneCore/layout/RenamedApp.h"

#include "foundation/Text.h"

namespace kestrane {

bool operator==(const RenamedApp& a, const RenamedApp& b) { return a.app == b.app && Text::equal(a.name, b.name); }

}  // namespace kestrane
