#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

namespace kestrane {

// The launcher's icon in the desktop's tray (a StatusNotifierItem where the desktop has one),
// shown while the setting asks for it. Its menu is built anew each time it opens, from
// `makeMenu`. Main thread only.
class MenuBarItem final : public QObject {
public:
    explicit MenuBarItem(std::function<std::unique_ptr<QMenu>()> makeMenu, QObject* parent = nullptr);
    ~MenuBarItem() override;
    MenuBarItem(const MenuBarItem&) = delete;
    MenuBarItem& operator=(const MenuBarItem&) = delete;

    bool isShown() const { return item_ != nullptr; }
    void setShown(bool shown);

    // The tray icon while shown.
    QSystemTrayIcon* item() const { return item_.get(); }
    // The icon's menu; it stays the same object while its items are rebuilt.
    QMenu& menu() const { return *menu_; }

    // The menu is about to open: its items are replaced by a fresh menu's. The items change
    // owner with them, so they outlive the fresh menu they were built in.
    void menuNeedsUpdate();

private:
    std::function<std::unique_ptr<QMenu>()> makeMenu_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> item_;
};

}  // namespace kestrane
