#pragma once

#include <QAction>
#include <QString>

#include <functional>

namespace kestrane {

// A menu item that runs a callback when chosen: the items of the icon's context menu, the dock
// menu's apps and the launcher menu. The callback is fixed at creation. Main thread only.
class ActionItem final : public QAction {
public:
    // The title is plain text (an app's name): an "&" in it is shown, not taken as a mnemonic.
    ActionItem(const QString& title, bool enabled, std::function<void()> handler, QObject* parent = nullptr);

    // Runs the callback (what choosing the item does).
    void run();

private:
    std::function<void()> handler_;
};

}  // namespace kestrane
