#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrane {

// One item of a menu shown by another program.
struct DBusMenuItem {
    enum class Kind { standard, separator };

    Kind kind = Kind::standard;
    // The text as a Qt menu shows it: "&" marks the mnemonic, "&&" is an ampersand.
    QString label;
    bool enabled = true;
    bool visible = true;
    // Drawn (at 16 pixels) only when a reader asks for the menu; equal icons are told by their
    // cache key.
    QIcon icon;
    // A check mark: absent for an item that is not checkable.
    std::optional<bool> checked;
    // Runs when the item is clicked in the other program.
    std::function<void()> activate;
    std::vector<DBusMenuItem> children;

    // Equal in everything another program sees (the callbacks are not compared).
    bool looksLike(const DBusMenuItem& other) const;
};

// A menu on the bus for another program to show (a dock's quick list, a tray's menu): the
// interface "com.canonical.dbusmenu" (version 3) of one object on a connection. Items are
// numbered from 1 in reading order (0 is the root); every change of what the menu looks like
// raises the layout's revision and sends "LayoutUpdated", after which readers fetch it again.
// Clicks come back as "Event" calls with "clicked". Main thread only.
class DBusMenuExporter final : public QObject {
public:
    static constexpr const char* interface = "com.canonical.dbusmenu";

    DBusMenuExporter(QDBusConnection bus, QString objectPath, QObject* parent = nullptr);
    ~DBusMenuExporter() override;
    DBusMenuExporter(const DBusMenuExporter&) = delete;
    DBusMenuExporter& operator=(const DBusMenuExporter&) = delete;

    // The object is on the bus.
    bool isRegistered() const { return registered_; }
    const QString& objectPath() const { return objectPath_; }

    // Shows these items from now on (clicks run their callbacks even when nothing else
    // changed); true, with a new revision announced, when they look different from before.
    bool setItems(std::vector<DBusMenuItem> items);
    const std::vector<DBusMenuItem>& items() const { return items_; }
    unsigned revision() const { return revision_; }

    // A reader is about to show the menu: the owner may bring the items up to date here.
    std::function<void()> aboutToShow;

    // The label in the menu protocol's form: "_" marks the mnemonic, "__" is an underscore.
    static QString protocolLabel(const QString& qtLabel);

private:
    class Object;
    friend class Object;

    // Adds the items and their children, in reading order, to `flat_`.
    void index(const std::vector<DBusMenuItem>& items);

    Object* object_;
    QDBusConnection bus_;
    QString objectPath_;
    bool registered_ = false;
    std::vector<DBusMenuItem> items_;
    // The items by number (from 1), into `items_`.
    std::vector<const DBusMenuItem*> flat_;
    unsigned revision_ = 0;
    bool refreshedThisTurn_ = false;
};

}  // namespace kestrane
