/*
 * Filters launcher apps out of a record list by bundle identifier: bundleIDs() turns the two
 * switches into a set, and removing() drops the records whose identifier is in it.
 */
#include "KestraneCore/catalog/LauncherApps.h"

#include <algorithm>

namespace kestrane::LauncherApps {

// An unknown own identifier adds nothing, even with its switch on. With both switches off the set
// is empty, and removing() then returns the records unchanged.
std::set<std::string> bundleIDs(const std::optional<std::string>& own, bool hidingOwn, bool hidingSystem) {
    std::set<std::string> result;
    if (own && hidingOwn) result.insert(*own);
    if (hidingSystem) result.insert(systemLauncherBundleID);
    return result;
}

bool holdsSystemLauncher(const std::vector<AppRecord>& records) {
    return std::any_of(records.begin(), records.end(), [](const AppRecord& record) {
        return record.identity.bundleID && *record.identity.bundleID == systemLauncherBundleID;
    });
}

std::vector<AppRecord> removing(std::vector<AppRecord> records, const std::set<std::string>& bundleIDs) {
    if (bundleIDs.empty()) return records;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const AppRecord& record) {
                                     // The identifier is optional and must be tested before it is
                                     // dereferenced.
                                     return record.identity.bundleID && bundleIDs.count(*record.identity.bundleID) != 0;
                                 }),
                  records.end());
    return records;
}

}  // namespace kestrane::LauncherApps
