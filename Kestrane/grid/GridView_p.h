/*
 * Passes calls straight through to one grid and keeps no state beyond the reference to it.
 * Whatever a getter returns is the grid's state at that moment, and the setters, swipe steps and
 * drag calls act on the live grid just as its own handlers would. References handed out belong to
 * the grid and must not be used after it is gone.
 */
#pragma once

#include "Kestrane/grid/GridView.h"

namespace kestrane {

// What tests (and the benchmarks and tools that drive a grid by hand) reach inside a grid beyond
// what its owners call: its layers, its paging and drag machinery, its timers and its caches.
//     GridViewTestAccess(grid).iconLayer(id)
class GridViewTestAccess {
public:
    // The grid must outlive this object, which doesn't own it. Making one is cheap enough to do
    // inside a single expression.
    explicit GridViewTestAccess(GridView& grid) : grid_(grid) {}

    using Item = GridView::Item;
    using Hit = GridView::Hit;
    using Swipe = GridView::Swipe;
    using AccessibilityCache = GridView::AccessibilityCache;

    // Taken from the grid's own constants, so a check against them follows any change made there.
    static constexpr const char* pageAnimationKey = GridView::pageAnimationKey;
    static constexpr const char* reflowAnimationKey = GridView::reflowAnimationKey;
    static constexpr double liftOpacity = GridView::liftOpacity;

    void setScheduler(Executor& scheduler) { grid_.setScheduler(scheduler); }
    bool showsSearchField() const { return grid_.showsSearchField(); }
    bool allowsFolders() const { return grid_.allowsFolders(); }
    bool allowsRearranging() const { return grid_.allowsRearranging(); }
    const std::optional<ItemID>& markAnchor() const { return grid_.markAnchor(); }
    // Sets where a Shift click starts its range, so mark() can be exercised without a first click.
    void setMarkAnchor(const std::optional<ItemID>& anchor) { grid_.setMarkAnchor(anchor); }
    const std::optional<std::vector<Item>>& resultItems() const { return grid_.resultItems(); }
    int pageBeforeSearch() const { return grid_.pageBeforeSearch(); }
    double backingScale() const { return grid_.backingScale(); }
    const std::shared_ptr<Layer>& contentHost() const { return grid_.contentHost(); }
    const std::shared_ptr<Layer>& dragLayer() const { return grid_.dragLayer(); }
    const std::shared_ptr<PageDotsLayer>& dotsLayer() const { return grid_.dotsLayer(); }
    const std::shared_ptr<Layer>& selectionLayer() const { return grid_.selectionLayer(); }
    const std::shared_ptr<Layer>& noResultsLayer() const { return grid_.noResultsLayer(); }
    const std::vector<std::shared_ptr<Layer>>& pageLayers() const { return grid_.pageLayers(); }
    const std::unordered_map<ItemID, std::shared_ptr<IconLayer>>& iconLayers() const { return grid_.iconLayers(); }
    // Returns a shared pointer by value, so the caller keeps the layer alive even if the grid
    // drops it.
    std::shared_ptr<IconLayer> iconLayer(const ItemID& id) const { return grid_.iconLayer(id); }
    void layoutLayers() { grid_.layoutLayers(); }
    void updateTileGlass() { grid_.updateTileGlass(); }
    double presentedOffset() const { return grid_.presentedOffset(); }
    void setOffset(double offset) { grid_.setOffset(offset); }
    void scrollWheel(const ScrollEvent& event) { grid_.scrollWheel(event); }
    // The three steps of a swipe can be driven one by one here, without going through
    // scrollWheel().
    void beginSwipe() { grid_.beginSwipe(); }
    void continueSwipe(const ScrollEvent& event) { grid_.continueSwipe(event); }
    void endSwipe(double at) { grid_.endSwipe(at); }
    const std::optional<Swipe>& swipe() const { return grid_.swipe(); }
    bool otherMouseUp(const QMouseEvent& event) { return grid_.otherMouseUp(event); }
    std::optional<Hit> badgeHit(QPointF point) const { return grid_.badgeHit(point); }
    // The next mouseDragged() replaces the stored event, so read it at once rather than keep the
    // pointer.
    const QMouseEvent* lastMouseEvent() const { return grid_.lastMouseEvent(); }
    QRectF moreButtonRect() const { return grid_.moreButtonRect(); }
    // Starts a drag without a press or the distance threshold. As in mouseDragged(), at is where
    // the pointer is now and grabbedAt is where the press began.
    void beginDrag(const Item& item, const std::shared_ptr<IconLayer>& layer, QPointF at, QPointF grabbedAt) {
        grid_.beginDrag(item, layer, at, grabbedAt);
    }
    void cancelSession() { grid_.cancelSession(); }
    // A mutable reference, so the function can be replaced as well as called.
    std::function<void(QDrag&)>& runSystemDrag() { return grid_.runSystemDrag; }
    bool canDrop(const Item& dragged, const Item& target) const { return grid_.canDrop(dragged, target); }
    const std::optional<AccessibilityCache>& accessibilityCache() const { return grid_.accessibilityCache(); }

private:
    GridView& grid_;
};

}  // namespace kestrane
