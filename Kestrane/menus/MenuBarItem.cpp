#include "Kestrane/menus/MenuBarItem.h"

#include "symbols/Symbol.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPalette>

namespace kestrane {

MenuBarItem::MenuBarItem(std::function<std::unique_ptr<QMenu>()> makeMenu, QObject* parent)
    : QObject(parent), makeMenu_(std::move(makeMenu)), menu_(std::make_unique<QMenu>()) {
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] { menuNeedsUpdate(); });
}

MenuBarItem::~MenuBarItem() { item_.reset(); }

void MenuBarItem::setShown(bool shown) {
    if (shown == isShown()) return;
    if (!shown) {
        item_.reset();
        return;
    }
    item_ = std::make_unique<QSystemTrayIcon>();
    item_->setIcon(Symbol::icon("square.grid.3x3.square",
                                QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText)));
    item_->setToolTip(QStringLiteral("Kestrane"));
    // A tray that shows menus itself asks for it over the bus; one that only reports clicks
    // gets it at the pointer.
    menuNeedsUpdate();
    item_->setContextMenu(menu_.get());
    connect(item_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_->popup(QCursor::pos());
    });
    item_->show();
}

void MenuBarItem::menuNeedsUpdate() {
    // The previous items, with their submenus.
    for (QAction* action : menu_->actions()) {
        menu_->removeAction(action);
        if (QMenu* submenu = action->menu(); submenu != nullptr && submenu->parent() == menu_.get()) {
            submenu->deleteLater();
        } else if (action->parent() == menu_.get()) {
            action->deleteLater();
        }
    }
    if (!makeMenu_) return;
    std::unique_ptr<QMenu> fresh = makeMenu_();
    if (!fresh) return;
    for (QAction* action : fresh->actions()) {
        fresh->removeAction(action);
        // An item built in the fresh menu would go with it: it (or its submenu, which owns a
        // submenu's item) belongs to the icon's menu from now on.
        if (QMenu* submenu = action->menu(); submenu != nullptr && submenu->parent() == fresh.get()) {
            submenu->setParent(menu_.get(), submenu->windowFlags());
        } else if (action->parent() == fresh.get()) {
            action->setParent(menu_.get());
        }
        menu_->addAction(action);
    }
}

}  // namespace kestrane
