/*
 * Checks the value behaviour of app records: equality and hashing, the text form of their kind,
 * and the file URL made from their path.
 */
#include "KestraneCore/apps/AppRecord.h"

#include <gtest/gtest.h>

using namespace kestrane;

TEST(AppRecord, EveryFieldTakesPartInEquality) {
    const AppRecord base(AppIdentity("com.a", "/Applications/A.app"), "A", std::string("A"), {"Ä", "Å"}, "A",
                         std::nullopt, false, AppRecord::Kind::mac, true, Date(std::chrono::seconds(100)));
    auto unavailable = base;
    unavailable.isAvailable = false;
    auto renamed = base;
    renamed.localizedNames[1] = "B";
    // The same names in another order make a different record, so the list is compared as a
    // sequence.
    auto reordered = base;
    std::swap(reordered.localizedNames[0], reordered.localizedNames[1]);
    auto added = base;
    added.dateAdded = Date(std::chrono::seconds(5));
    auto subSecond = base;
    // Moves the date from 100 s to 100.000001 s, which a comparison in whole seconds would miss.
    subSecond.modificationDate += std::chrono::microseconds(1);
    for (const auto* other : {&unavailable, &renamed, &reordered, &added, &subSecond}) EXPECT_NE(base, *other);
    auto copy = base;
    EXPECT_EQ(base, copy);
    EXPECT_EQ(base.hash(), copy.hash());
}

TEST(AppRecord, KindRawValuesAreExact) {
    EXPECT_EQ(AppRecord::kindFromRawValue("iOS"), AppRecord::Kind::iOS);
    EXPECT_EQ(AppRecord::kindFromRawValue("mac"), AppRecord::Kind::mac);
    // Parsing is case-sensitive and doesn't trim, so "iOS " with its trailing space is refused
    // too.
    for (const char* other : {"ios", "IOS", "Mac", "MAC", "", "iOS "}) EXPECT_FALSE(AppRecord::kindFromRawValue(other));
    EXPECT_EQ(AppRecord::rawValue(AppRecord::Kind::iOS), "iOS");
}

TEST(AppRecord, UrlIsAFileUrlOfTheExactPath) {
    AppRecord record;
    record.identity.path = "/Applications/Activity Monitor.app";
    // The space becomes %20 while the slashes stay as separators.
    EXPECT_EQ(record.url(), "file:///Applications/Activity%20Monitor.app");
}
