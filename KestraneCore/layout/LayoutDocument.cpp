/*
 * Answers read-only questions about a document by walking its lists from front to back, with no
 * index kept beside them.
 */
#include "KestraneCore/layout/LayoutDocument.h"

namespace kestrane {

std::vector<AppIdentity> LayoutDocument::allApps() const {
    std::vector<AppIdentity> apps;
    for (const auto& page : pages) {
        for (const auto& item : page.items) {
            if (const auto* identity = item.asApp()) {
                apps.push_back(*identity);
            } else {
                // An item that is not an app is taken to be a folder, so the pointer is used
                // unchecked.
                for (const auto& folderPage : item.asFolder()->pages) {
                    apps.insert(apps.end(), folderPage.begin(), folderPage.end());
                }
            }
        }
    }
    return apps;
}

std::optional<std::string> LayoutDocument::customName(const AppIdentity& app) const {
    for (const auto& entry : renamed) {
        if (entry.app == app) return entry.name;
    }
    return std::nullopt;
}

}  // namespace kestrane
