#pragma once

#include "Kestrane/common/DockMenuApps.h"
#include "Kestrane/layout/LayoutController.h"
#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/apps/AppRecord.h"

#include <QAction>
#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// The apps the dock's quick list offers under a section header: the ten opened most recently,
// or every placed app by name. Keeps the menu icons it has read, one per app path, for the
// menus to come. Main thread only.
class DockMenu {
public:
    struct Sources {
        // Every placed app with its shown name, in reading order.
        std::function<std::vector<LayoutController::PlacedApp>()> placedApps;
        std::function<std::optional<Date>(const AppIdentity&)> lastUsed;
        // What choosing an app does.
        std::function<void(const AppRecord&)> launch;
    };

    struct Section {
        QString header;
        std::vector<LayoutController::PlacedApp> apps;
    };

    explicit DockMenu(Sources sources);

    // The section to show; none for `DockMenuApps::none` or when it would be empty.
    static std::optional<Section> section(DockMenuApps which, std::vector<LayoutController::PlacedApp> apps,
                                          const std::function<std::optional<Date>(const AppIdentity&)>& lastUsed);

    // The header (a separator with its text) and one item per app, all owned by `owner`.
    std::vector<QAction*> items(DockMenuApps which, QObject* owner);

private:
    QIcon icon(const std::string& path);

    Sources sources_;
    std::map<std::string, QIcon> icons_;
};

}  // namespace kestrane
