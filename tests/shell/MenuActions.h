#pragma once

// Finding a menu's items by their text, for the tests that choose them as a click would.

#include <QAction>
#include <QMenu>
#include <QString>

namespace kestrane::test {

// The first item titled `title` in the menu or its submenus, depth first; null when there is none.
inline QAction* findAction(const QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions()) {
        if (action->text() == title) return action;
        if (QMenu* submenu = action->menu())
            if (QAction* inner = findAction(*submenu, title)) return inner;
    }
    return nullptr;
}

}  // namespace kestrane::test
