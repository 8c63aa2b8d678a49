/*
 * Checks that app identity depends on both bundle ID and path, with paths compared by Unicode
 * canonical equivalence.
 */
#include "KestraneCore/apps/AppIdentity.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace kestrane;

TEST(AppIdentity, AbsentAndEmptyBundleIdentifiersDiffer) {
    const AppIdentity absent(std::nullopt, "/Applications/A.app");
    const AppIdentity empty(std::string(), "/Applications/A.app");
    // A missing ID must not be folded into an empty one.
    EXPECT_NE(absent, empty);
    EXPECT_NE(AppIdentity("com.a", "/Applications/A.app"), AppIdentity("com.a", "/Applications/B.app"));
    EXPECT_NE(AppIdentity("com.a", "/Applications/A.app"), AppIdentity("com.b", "/Applications/A.app"));
}

TEST(AppIdentity, CanonicallyEqualPathsGiveEqualIdentitiesAndHashes) {
    const AppIdentity precomposed("com.x", "/Applications/Caf\xC3\xA9.app");
    const AppIdentity decomposed("com.x", "/Applications/Cafe\xCC\x81.app");
    EXPECT_EQ(precomposed, decomposed);
    // Equal identities need equal hashes, or an unordered container could hold both spellings,
    // U+00E9 and e plus U+0301, as two apps.
    EXPECT_EQ(std::hash<AppIdentity>{}(precomposed), std::hash<AppIdentity>{}(decomposed));
    // The path's bytes stay as found.
    EXPECT_EQ(decomposed.path, "/Applications/Cafe\xCC\x81.app");
}
