/*
 * Compares and hashes identities through Text, whose equal and hash must agree for equal
 * identities to meet in a hash table.
 */
#include "KestraneCore/apps/AppIdentity.h"

#include "foundation/Text.h"

namespace kestrane {

bool operator==(const AppIdentity& a, const AppIdentity& b) {
    if (a.bundleID.has_value() != b.bundleID.has_value()) return false;
    if (a.bundleID && !Text::equal(*a.bundleID, *b.bundleID)) return false;
    return Text::equal(a.path, b.path);
}

std::size_t AppIdentity::hash() const {
    // Absent and empty identifiers are unequal, so they start from different seeds.
    std::size_t seed = bundleID ? 1 : 0;
    if (bundleID) Text::combine(seed, Text::hash(*bundleID));
    Text::combine(seed, Text::hash(path));
    return seed;
}

}  // namespace kestrane
