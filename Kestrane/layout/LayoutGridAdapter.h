/*
 * Lets the layout controller drive a GridView through the abstract Grid interface, without
 * depending on the widget itself. The adapter keeps no state of its own beyond a reference to the
 * view, so its getters answer from the view at the moment of the call and its setters take effect
 * there directly.
 */
#pragma once

#include "Kestrane/grid/GridView.h"
#include "Kestrane/layout/LayoutController.h"

namespace kestrane {

// A grid view as the layout controller drives it (the main grid, or an open folder's): each
// operation is the view's own of the same name. Main thread only.
class LayoutGridAdapter final : public LayoutController::Grid {
public:
    // Borrows the view without owning it. The view must outlive every call made through the
    // adapter, because a reference cannot turn null as a QPointer does.
    explicit LayoutGridAdapter(GridView& grid) : grid_(grid) {}

    GridView& view() const { return grid_; }

    void connect(Slots callbacks) override;
    const GridMetrics& metrics() const override { return grid_.metrics(); }
    void setPages(const GridView::Pages& pages) override { grid_.setPages(pages); }
    void setTitle(const std::optional<QString>& title) override { grid_.setTitle(title); }
    void setAllowsRearranging(bool allows) override { grid_.setAllowsRearranging(allows); }
    bool isEditing() const override { return grid_.isEditing(); }
    void setEditing(bool editing) override { grid_.setEditing(editing); }
    bool showsTitles() const override { return grid_.showsTitles(); }
    void setShowsTitles(bool shows) override { grid_.setShowsTitles(shows); }
    const std::unordered_set<ItemID>& marked() const override { return grid_.marked(); }
    // The set is taken by value and moved on, so this layer adds no copy of its own.
    void setMarked(std::unordered_set<ItemID> marked) override { grid_.setMarked(std::move(marked)); }
    void setSelection(const std::optional<GridPosition>& selection) override { grid_.setSelection(selection); }
    // The view exposes its drag as an optional; a drag is under way exactly while that holds a
    // value.
    bool isDragging() const override { return grid_.drag().has_value(); }
    void setBlurred(bool blurred, double duration) override;
    std::optional<QRectF> rectInView(const ItemID& item, const QRectF& inCell) const override;
    void beginExternalDrag(const GridView::Item& item, const std::vector<GridView::Item>& carrying,
                           const Uuid& fromFolder, QPointF screenPoint, QSizeF grabOffset) override;
    void continueDrag(QPointF point) override;
    void endDrag(QPointF point) override;
    void setDragForwarding(std::function<void(QPointF screenPoint, bool ended)> forwarding) override;

private:
    GridView& grid_;
};

}  // namespace kestrane
