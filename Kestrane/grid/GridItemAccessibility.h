#pragma once

#include "KestraneCore/layout/ItemID.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QString>

namespace kestrane {

class GridView;

// One item of the page a grid shows, as accessibility clients see it: a button labelled with
// the item's title that opens the folder or launches the app when pressed. Made by the grid
// (which keeps it in Qt's registry of interfaces and deletes it there when its page changes);
// it holds the grid weakly. Main thread only.
class GridItemAccessibility final : public QAccessibleInterface, public QAccessibleActionInterface {
    Q_DECLARE_TR_FUNCTIONS(GridItemAccessibility)

public:
    GridItemAccessibility(const ItemID& id, bool isFolder, const QString& title, GridView* grid);

    const ItemID& itemID() const { return id_; }
    void setFrame(const QRect& frame) { frame_ = frame; }

    // Opens the folder, or launches the app unless the grid is editing. The item is looked up
    // again by its identity among the items the grid shows now. False when nothing ran: the grid
    // is gone, the item no longer shown, the callback unset, or an app pressed while editing.
    bool press();

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return frame_; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ItemID id_;
    bool isFolder_;
    QString title_;
    QPointer<GridView> grid_;
    QRect frame_;
};

}  // namespace kestrane
