#pragma once

#include "KestraneCore/apps/AppRecord.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrane {

// Which launcher apps stay out of the grid and the search: this app and the system's own
// launcher.
namespace LauncherApps {

inline constexpr const char* systemLauncherBundleID = "com.apple.apps.launcher";

std::set<std::string> bundleIDs(const std::optional<std::string>& own, bool hidingOwn, bool hidingSystem);

// Whether `records` hold the system's launcher, the one app the switch for it leaves out.
bool holdsSystemLauncher(const std::vector<AppRecord>& records);

// `records` without those whose bundle identifier is in `bundleIDs`; records without one stay.
std::vector<AppRecord> removing(std::vector<AppRecord> records, const std::set<std::string>& bundleIDs);

}  // namespace LauncherApps

}  // namespace kestrane
