#pragma once

// Internals of the entry scanner that its tests reach for; not for other callers.

#include "KestraneCore/catalog/DesktopEntryScanner.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrane::DesktopEntryScannerDetail {

// "applications" in the user's data folder, the user's own, then in each system data folder,
// the system's (StandardFolders). Repeats and folders that are not UTF-8 are left out.
std::vector<DesktopEntryScanner::Folder> defaultFolders(const DesktopEntryScanner::Lookup& environment);
// The desktops named in $XDG_CURRENT_DESKTOP, in order.
std::vector<std::string> desktopsFrom(const std::optional<std::string>& xdgCurrentDesktop);

// Whether the desktops allow the entry: the first current desktop named in OnlyShowIn or
// NotShowIn decides; with none named, the entry is shown unless it has an OnlyShowIn.
bool isShownIn(const DesktopEntry& entry, const std::vector<std::string>& desktops);

}  // namespace kestrane::DesktopEntryScannerDetail
