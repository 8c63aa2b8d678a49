#pragma once

#include <QAccessibleWidget>

namespace kestrane {

class GridView;

// A grid as accessibility clients see it: a group named "Apps", "Search results" or the folder's
// name, whose value says which page shows, and whose children are the items of that page (made
// and kept by the grid). Qt bridges it to AT-SPI. Main thread only.
class GridViewAccessibility final : public QAccessibleWidget {
public:
    explicit GridViewAccessibility(GridView* grid);

    // Makes Qt describe every grid with this class; once per process.
    static void install();

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    GridView* grid() const;
};

}  // namespace kestrane
