#include "KestraneCore/AppRecord.h"

#include <gtest/gtest.h>

using namespace kestrane;

TEST(AppIdentity, AbsentAndEmptyBundleIdentifiersDiffer) {
    const AppIdentity absent(std::nullopt, "/Applications/A.app");
    const AppIdentity empty(std::string(), "/Applications/A.app");
    EXPECT_NE(absent, empty);
    EXPECT_NE(AppIdentity("com.a", "/Applications/A.app"), AppIdentity("com.a", "/Applications/B.app"));
    EXPECT_NE(AppIdentity("com.a", "/Applications/A.app"), AppIdentity("com.b", "/Applications/A.app"));
}

TEST(AppIdentity, CanonicallyEqualPathsGiveEqualIdentitiesAndHashes) {
    const AppIdentity precomposed("com.x", "/Applications/Caf\xC3\xA9.app");
    const AppIdentity decomposed("com.x", "/Applications/Cafe\xCC\x81.app");
    EXPECT_EQ(precomposed, decomposed);
    EXPECT_EQ(std::hash<AppIdentity>{}(precomposed), std::hash<AppIdentity>{}(decomposed));
    // The path's bytes stay as found.
    EXPECT_EQ(decomposed.path, "/Applications/Cafe\xCC\x81.app");
}

TEST(AppRecord, EveryFieldTakesPartInEquality) {
    const AppRecord base(AppIdentity("com.a", "/Applications/A.app"), "A", std::string("A"), {"Ä", "Å"}, "A",
                         std::nullopt, false, AppRecord::Kind::mac, true, Date(std::chrono::seconds(100)));
    auto unavailable = base;
    unavailable.isAvailable = false;
    auto renamed = base;
    renamed.localizedNames[1] = "B";
    auto reordered = base;
    std::swap(reordered.localizedNames[0], reordered.localizedNames[1]);
    auto added = base;
    added.dateAdded = Date(std::chrono::seconds(5));
    auto subSecond = base;
    subSecond.modificationDate += std::chrono::microseconds(1);
    for (const auto* other : {&unavailable, &renamed, &reordered, &added, &subSecond}) EXPECT_NE(base, *other);
    auto copy = base;
    EXPECT_EQ(base, copy);
    EXPECT_EQ(base.hash(), copy.hash());
}

TEST(AppRecord, KindRawValuesAreExact) {
    EXPECT_EQ(AppRecord::kindFromRawValue("iOS"), AppRecord::Kind::iOS);
    EXPECT_EQ(AppRecord::kindFromRawValue("mac"), AppRecord::Kind::mac);
    for (const char* other : {"ios", "IOS", "Mac", "MAC", "", "iOS "}) EXPECT_FALSE(AppRecord::kindFromRawValue(other));
    EXPECT_EQ(AppRecord::rawValue(AppRecord::Kind::iOS), "iOS");
}

TEST(AppRecord, UrlIsAFileUrlOfTheExactPath) {
    AppRecord record;
    record.identity.path = "/Applications/Activity Monitor.app";
    EXPECT_EQ(record.url(), "file:///Applications/Activity%20Monitor.app");
}
