#pragma once

#include "Kestrane/common/Preferences.h"
#include "KestraneCore/layout/LayoutOrder.h"

#include <QMenu>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kestrane {

// The launcher's own menu: behind the search field's more button, and (with "Open Kestrane" and
// "Quit Kestrane") the tray icon's menu. Built anew for every showing, so its marks show the
// settings of that moment. Main thread only.
class LauncherMenu {
public:
    struct Actions {
        // Only the tray icon's menu has it: opens the launcher.
        std::function<void()> open;
        std::function<void()> openSettings;
        std::function<void()> checkForUpdates;
        // Ends the program ("Quit Kestrane"); unset, the application quits.
        std::function<void()> quit;
    };

    LauncherMenu() = delete;

    static std::unique_ptr<QMenu> make(Preferences& preferences, const Actions& actions);

private:
    static QAction* item(QMenu& menu, const QString& title, const char* symbol, std::function<void()> action);
    static QAction* sortGroup(QMenu& menu, const QString& title, const char* symbol,
                              const std::vector<std::pair<LayoutOrder, QString>>& choices, Preferences& preferences);
};

}  // namespace kestrane
