#include "Kestrane/menus/LauncherMenu.h"

#include "Kestrane/menus/ActionItem.h"
#include "symbols/Symbol.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace kestrane {

namespace {

// Symbols take the colour of menu text at the moment the menu is built.
QIcon symbolIcon(const char* symbol) {
    return Symbol::icon(symbol, QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText));
}

// Styles draw a chosen item's icon in place of its check mark (Fusion: sunken, hard to see):
// the chosen sort and browsing style get a check mark at the trailing end of their row as well,
// before a submenu's arrow.
class CheckMarkStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || item == nullptr || item->icon.isNull() || !item->checked ||
            item->checkType == QStyleOptionMenuItem::NotCheckable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The icon as in any other row; the trailing mark alone says it is chosen.
        QStyleOptionMenuItem plain = *item;
        plain.checked = false;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        const QRect row = item->rect;
        const int side = std::max(8, row.height() * 9 / 20);
        int trailing = row.height() / 2;
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu) trailing += row.height();
        QRect mark(0, row.center().y() - side / 2, side, side);
        if (item->direction == Qt::RightToLeft) {
            mark.moveLeft(row.left() + trailing);
        } else {
            mark.moveRight(row.right() - trailing);
        }
        const bool selected = (item->state & State_Selected) != 0 && (item->state & State_Enabled) != 0;
        const QColor color = item->palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        Symbol::draw(*painter, "checkmark", QRectF(mark), color);
        painter->restore();
    }
};

QStyle* checkMarkStyle() {
    static QPointer<CheckMarkStyle> style;
    if (!style) {
        style = new CheckMarkStyle();
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace

QAction* LauncherMenu::item(QMenu& menu, const QString& title, const char* symbol, std::function<void()> action) {
    auto* entry = new ActionItem(title, true, std::move(action), &menu);
    entry->setIcon(symbolIcon(symbol));
    menu.addAction(entry);
    return entry;
}

QAction* LauncherMenu::sortGroup(QMenu& menu, const QString& title, const char* symbol,
                                 const std::vector<std::pair<LayoutOrder, QString>>& choices,
                                 Preferences& preferences) {
    const LayoutOrder current = preferences.layoutOrder();
    QMenu* submenu = menu.addMenu(symbolIcon(symbol), title);
    // One choice of several: the marks of a choice, not check boxes.
    auto* exclusive = new QActionGroup(submenu);
    exclusive->setExclusive(true);
    for (const auto& entry : choices) {
        const LayoutOrder order = entry.first;
        auto* choice = new ActionItem(
            entry.second, true, [&preferences, order] { preferences.setLayoutOrder(order); }, submenu);
        choice->setCheckable(true);
        choice->setChecked(current == order);
        exclusive->addAction(choice);
        submenu->addAction(choice);
    }
    QAction* group = submenu->menuAction();
    const bool on =
        std::any_of(choices.begin(), choices.end(), [&](const auto& choice) { return choice.first == current; });
    group->setCheckable(true);
    group->setChecked(on);
    return group;
}

std::unique_ptr<QMenu> LauncherMenu::make(Preferences& preferences, const Actions& actions) {
    auto menu = std::make_unique<QMenu>();
    QMenu& m = *menu;
    const LayoutOrder order = preferences.layoutOrder();
    const bool vertical = preferences.scrollsVertically();
    auto order_ = [&preferences](LayoutOrder value) {
        return [&preferences, value] { preferences.setLayoutOrder(value); };
    };
    auto checked = [](QAction* action, bool on) {
        action->setCheckable(true);
        action->setChecked(on);
    };

    if (actions.open) {
        //: Tray icon menu: shows the launcher.
        item(m, QCoreApplication::translate("LauncherMenu", "Open Kestrane"), "square.grid.3x3", actions.open);
        m.addSeparator();
    }
    //: Launcher menu.
    QAction* settings =
        item(m, QCoreApplication::translate("LauncherMenu", "Settings…"), "gearshape", actions.openSettings);
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    m.addSeparator();
    //: Launcher menu section.
    m.addSection(QCoreApplication::translate("LauncherMenu", "Sort By"));
    //: Sort order: as arranged.
    checked(item(m, QCoreApplication::translate("LauncherMenu", "Custom"), "hand.point.up.left",
                 order_(LayoutOrder::custom)),
            order == LayoutOrder::custom);
    //: Sort order.
    sortGroup(m, QCoreApplication::translate("LauncherMenu", "Name"), "textformat",
              {//: Sort by name, ascending.
               {LayoutOrder::nameAscending, QCoreApplication::translate("LauncherMenu", "A to Z")},
               //: Sort by name, descending.
               {LayoutOrder::nameDescending, QCoreApplication::translate("LauncherMenu", "Z to A")}},
              preferences);
    //: Sort order.
    sortGroup(m, QCoreApplication::translate("LauncherMenu", "Date Added"), "calendar.badge.plus",
              {//: Sort by date added.
               {LayoutOrder::addedNewest, QCoreApplication::translate("LauncherMenu", "Newest First")},
               //: Sort by date added.
               {LayoutOrder::addedOldest, QCoreApplication::translate("LauncherMenu", "Oldest First")}},
              preferences);
    //: Sort order.
    sortGroup(m, QCoreApplication::translate("LauncherMenu", "Date Last Opened"), "clock",
              {//: Sort by date last opened.
               {LayoutOrder::openedNewest, QCoreApplication::translate("LauncherMenu", "Most Recent First")},
               //: Sort by date last opened.
               {LayoutOrder::openedOldest, QCoreApplication::translate("LauncherMenu", "Least Recent First")}},
              preferences);
    //: Sort order: most launches first.
    checked(
        item(m, QCoreApplication::translate("LauncherMenu", "Most Used"), "chart.bar", order_(LayoutOrder::mostUsed)),
        order == LayoutOrder::mostUsed);
    m.addSeparator();
    //: Launcher menu section.
    m.addSection(QCoreApplication::translate("LauncherMenu", "Browsing Style"));
    //: Browsing style.
    checked(item(m, QCoreApplication::translate("LauncherMenu", "Paged"), "rectangle.split.2x1",
                 [&preferences] { preferences.setScrollsVertically(false); }),
            !vertical);
    //: Browsing style.
    checked(item(m, QCoreApplication::translate("LauncherMenu", "Scroll"), "arrow.up.arrow.down",
                 [&preferences] { preferences.setScrollsVertically(true); }),
            vertical);
    m.addSeparator();
    //: Launcher menu.
    item(m, QCoreApplication::translate("LauncherMenu", "Check for Updates…"), "arrow.triangle.2.circlepath",
         actions.checkForUpdates);
    if (actions.open) {
        m.addSeparator();
        auto quit = actions.quit ? actions.quit : [] { QCoreApplication::quit(); };
        //: Launcher menu.
        QAction* q = item(m, QCoreApplication::translate("LauncherMenu", "Quit Kestrane"), "power", std::move(quit));
        q->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
    m.setStyle(checkMarkStyle());
    for (QMenu* submenu : m.findChildren<QMenu*>()) submenu->setStyle(checkMarkStyle());
    return menu;
}

}  // namespace kestrane
