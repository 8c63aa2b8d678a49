/*
 * Answers Qt's accessibility queries about a grid by reading the live widget on each call, so no
 * copy of its state is kept here to go stale. install() registers the factory through which Qt
 * gets an interface for a GridView. The child methods then work on the one list the grid returns,
 * so child() and indexOfChild() agree as long as that list does not change between calls.
 */
#include "Kestrane/grid/GridViewAccessibility.h"

#include "Kestrane/grid/GridItemAccessibility.h"
#include "Kestrane/grid/GridView.h"

#include <QThread>

#include <mutex>

namespace kestrane {

namespace {

// Null for other objects lets Qt go on to its remaining factories.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* grid = qobject_cast<GridView*>(object)) return new GridViewAccessibility(grid);
    return nullptr;
}

}  // namespace

GridViewAccessibility::GridViewAccessibility(GridView* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}

void GridViewAccessibility::install() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(factory); });
}

GridView* GridViewAccessibility::grid() const { return static_cast<GridView*>(widget()); }

QString GridViewAccessibility::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return grid()->accessibilityLabel();
    case QAccessible::Value:
        return grid()->accessibilityValue().value_or(QString());
    default:
        return QAccessibleWidget::text(t);
    }
}

QRect GridViewAccessibility::rect() const {
    GridView& g = *grid();
    const auto origin = g.toScreen(QPointF(0, 0));
    // Without a host widget there is no screen position, so the plain widget rectangle stands in.
    if (!origin) return QAccessibleWidget::rect();
    const auto& size = g.metrics().input.size;
    // Rounds outwards, so a fractional origin cuts nothing off the grid.
    return QRectF(*origin, QSizeF(size.width, size.height)).toAlignedRect();
}

int GridViewAccessibility::childCount() const { return static_cast<int>(grid()->accessibilityChildren().size()); }

QAccessibleInterface* GridViewAccessibility::child(int index) const {
    const auto children = grid()->accessibilityChildren();
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

int GridViewAccessibility::indexOfChild(const QAccessibleInterface* child) const {
    const auto children = grid()->accessibilityChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == child) return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* GridViewAccessibility::childAt(int x, int y) const {
    for (auto* element : grid()->accessibilityChildren())
        if (element->rect().contains(x, y)) return element;
    return nullptr;
}

}  // namespace kestrane
