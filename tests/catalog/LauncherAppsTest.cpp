/*
 * Checks how launchers are kept out of an app list: a set of bundle IDs is built from two
 * switches, and records whose ID is in the set are dropped. A separate query tells whether a list
 * holds the system's launcher.
 */
#include "KestraneCore/catalog/LauncherApps.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace kestrane;

namespace {

// The other fields keep their defaults, so records built here differ by identity alone.
AppRecord recordWith(std::optional<std::string> bundleID, std::string path) {
    AppRecord record;
    record.identity = AppIdentity(std::move(bundleID), std::move(path));
    return record;
}

}  // namespace

TEST(LauncherApps, HidesTheChosenLaunchers) {
    using Set = std::set<std::string>;
    // The first switch governs the caller's own ID and the second the system launcher's. With no
    // own ID the first switch adds nothing.
    EXPECT_EQ(LauncherApps::bundleIDs(std::nullopt, true, true), Set{"com.apple.apps.launcher"});
    EXPECT_EQ(LauncherApps::bundleIDs("org.kestrane", true, false), Set{"org.kestrane"});
    EXPECT_EQ(LauncherApps::bundleIDs("org.kestrane", true, true), (Set{"com.apple.apps.launcher", "org.kestrane"}));
    EXPECT_TRUE(LauncherApps::bundleIDs("org.kestrane", false, false).empty());

    const std::vector<AppRecord> records = {recordWith("org.kestrane", "/Applications/Kestrane.app"),
                                            recordWith(std::nullopt, "/Applications/NoID.app"),
                                            recordWith("com.apple.apps.launcher", "/System/Applications/Apps.app"),
                                            recordWith("com.example.mail", "/Applications/Mail.app")};
    EXPECT_EQ(LauncherApps::removing(records, {}), records);
    // Both IDs are in the set, so records 0 and 2 go. Record 1 has no bundle ID and therefore
    // can't match, and the order of the rest is kept.
    const auto kept = LauncherApps::removing(records, LauncherApps::bundleIDs("org.kestrane", true, true));
    EXPECT_EQ(kept, (std::vector<AppRecord>{records[1], records[3]}));
}

TEST(LauncherApps, TellsWhetherTheSystemsLauncherIsInstalled) {
    EXPECT_FALSE(LauncherApps::holdsSystemLauncher({}));
    // Neither the file name Apps.app nor the shorter ID com.apple.apps is enough; the whole ID has
    // to match.
    EXPECT_FALSE(LauncherApps::holdsSystemLauncher(
        {recordWith(std::nullopt, "/Applications/Apps.app"), recordWith("com.apple.apps", "/Applications/Other.app"),
         recordWith("org.gnome.Shell", "/usr/share/applications/x.desktop")}));
    EXPECT_TRUE(LauncherApps::holdsSystemLauncher({recordWith("org.example.mail", "/Applications/Mail.app"),
                                                   recordWith("com.apple.apps.launcher", "/Applications/Apps.app")}));
}
