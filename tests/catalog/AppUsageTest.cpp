/*
 * Checks the store of per-app use counts: recordUse adds one use to a JSON file, and read returns
 * that file as a table keyed by app path. A result from recordUse that tests false means success,
 * so ASSERT_FALSE guards the steps that must work. The second test covers where the file lies by
 * default.
 */
#include "KestraneCore/catalog/AppUsage.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

Date at(long long seconds) { return Date(std::chrono::seconds(seconds)); }

}  // namespace

TEST(AppUsage, CountsUsesInItsFile) {
    test::TemporaryDirectory temp;
    const auto file = temp / "Kestrane" / "usage.json";
    // Neither the file nor its folder exists yet; that reads as an empty table, and the first
    // recordUse has to create both.
    EXPECT_TRUE(AppUsage::read(file).empty());
    ASSERT_FALSE(AppUsage::recordUse(file, "/Applications/Mail.app", at(1000)));
    ASSERT_FALSE(AppUsage::recordUse(file, "/Applications/Mail.app", at(2000)));
    ASSERT_FALSE(AppUsage::recordUse(file, "/Applications/Notes.app", at(1500)));
    const auto table = AppUsage::read(file);
    EXPECT_EQ(table.at("/Applications/Mail.app"), (AppUsage::Entry{at(2000), 2}));
    EXPECT_EQ(table.at("/Applications/Notes.app"), (AppUsage::Entry{at(1500), 1}));

    // The path has to be absolute and valid UTF-8; the byte 0xFF occurs in no UTF-8 text.
    EXPECT_TRUE(AppUsage::recordUse(file, "relative/App.app", at(1)));
    EXPECT_TRUE(AppUsage::recordUse(file, "/Applications/\xFF.app", at(1)));

    // Entries that are not well formed are left out; the others still count.
    test::writeFile(file, R"({"apps": {"/A.app": {"lastUsed": "soon", "useCount": 1},
                                        "/B.app": {"lastUsed": 5, "useCount": 2},
                                        "/C.app": {"lastUsed": 1e300, "useCount": 2},
                                        "/D.app": 7}})");
    // Only B is left: A has text for its date, C a number too large for a Date, D a number instead
    // of an entry.
    EXPECT_EQ(AppUsage::read(file), (AppUsage::Table{{"/B.app", {at(5), 2}}}));
    test::writeFile(file, "not json");
    EXPECT_TRUE(AppUsage::read(file).empty());
}

TEST(AppUsage, TheDefaultFileLiesInTheUsersDataFolder) {
    test::ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
    {
        test::ScopedEnvironment home("HOME", "/home/ana");
        EXPECT_EQ(AppUsage::defaultFile(), std::filesystem::path("/home/ana/.local/share/Kestrane/usage.json"));
    }
    // Without a data folder there is no file, and a use cannot be recorded anywhere.
    test::ScopedEnvironment home("HOME", std::nullopt);
    EXPECT_EQ(AppUsage::defaultFile(), std::filesystem::path());
    EXPECT_EQ(AppUsage::recordUse(AppUsage::defaultFile(), "/Applications/Mail.app", at(1)),
              std::errc::no_such_file_or_directory);
}
