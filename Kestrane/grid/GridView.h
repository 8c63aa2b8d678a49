#pragma once

#include "Kestrane/grid/GridDragGeometry.h"
#include "Kestrane/grid/GridGlass.h"
#include "Kestrane/grid/GridItem.h"
#include "Kestrane/grid/GridPaging.h"
#include "Kestrane/grid/IconLayer.h"
#include "Kestrane/grid/PageDotsLayer.h"
#include "Kestrane/grid/ScrollLayer.h"
#include "Kestrane/grid/SearchFieldLayer.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/geometry/GridMetrics.h"
#include "KestraneCore/geometry/GridNavigator.h"
#include "KestraneCore/geometry/PagingPhysics.h"
#include "KestraneCore/geometry/VelocityTracker.h"
#include "KestraneCore/layout/ItemID.h"
#include "KestraneCore/layout/LayoutPosition.h"
#include "desktop/DesktopSettings.h"
#include "foundation/Executor.h"
#include "foundation/Uuid.h"
#include "input/ScrollEvent.h"
#include "input/ScrollInput.h"

#include <QAccessible>
#include <QImage>
#include <QMenu>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

class QDrag;
class QMouseEvent;

namespace kestrane {

class GridItemAccessibility;
class IconStore;

// The paged grid of app and folder icons: the launcher's main grid, and the grid of an open
// folder. Its owner feeds it pages, search results and geometry, sets its flags, and hears of
// the user's actions through the callback slots.
//
// Everything it shows is a tree of our layers under `rootLayer()`, which the owner inserts into
// its window's one tree (a `LayerWidget`): the main grid, an open folder's grid, the folder
// overlay and the glass all share that tree, so the glass and the overlay's blur see the grid
// beneath them, which separate windows or widgets could not. The class stays a widget all the
// same: it is the delegate of its root layer, so the window's widget hands it the pointer events
// of its layers, and it is the object that accessibility describes. It never paints itself and
// takes no events directly (`Qt::WA_TransparentForMouseEvents`); its size follows the metrics.
// `GridViewHost` shows one grid alone in a window of its own.
//
// Coordinates are those of the layers: origin at the top left of the grid, y downward, in points
// (device-independent pixels); so are the rectangles it hands out (the more button's, an item's
// in `rectInView`). Pointer events arrive in the window's coordinates and are converted through
// the root layer. Main thread only; the public operations check it.
//
// Keys: the Command key of other systems is Control here (Control-click marks an item).
class GridView final : public QWidget {
    Q_OBJECT

public:
    // The cell's content and the drag's origin live in GridItem.h, for those that need no widget.
    using Item = GridItem;
    using Page = GridPage;
    using Pages = GridPageList;
    using DragSource = GridDragSource;

    // The running drag, at most one. While one runs, `lifted` (the pages without the carried
    // items) are the displayed pages. Times are seconds of the media clock.
    struct DragSession {
        struct Dwell {
            int cell = 0;
            double since = 0;
        };
        struct Hover {
            ItemID id;
            double since = 0;
        };
        struct Edge {
            int side = 0;  // -1 left (up), +1 right (down)
            double since = 0;
        };

        Item item;                // the item grabbed
        std::vector<Item> items;  // all carried, the grabbed one included, in page order
        DragSource source;
        std::shared_ptr<IconLayer> layer;  // the icon that moves with the pointer
        QSizeF grabOffset;                 // from the pointer to the dragged icon's centre
        QPointF pointer;                   // the last pointer position
        // The pages without the carried items (for a drag from a folder: as they are); the gap
        // opens in them, and empty pages may be appended.
        Pages lifted;
        int page = 0;                        // the page of the gap
        int slot = 0;                        // the gap's place on that page, 0 ... its item count
        std::optional<Dwell> pendingSlot;    // a cell that becomes the slot once the pointer rests
        std::optional<Hover> hover;          // an item the pointer rests on, that may take a drop
        std::optional<ItemID> target;        // the drop target
        std::optional<Edge> edge;            // the pointer in an edge zone
        std::shared_ptr<Cancellable> timer;  // the next tick
    };

    // What the last press of the primary button hit, kept until its release.
    struct Press {
        enum class Kind { item, badge, background };
        Kind kind = Kind::background;
        std::shared_ptr<IconLayer> layer;  // the cell pressed (item)
        Item item;                         // the item pressed or whose badge was (item, badge)
        QPointF start;                     // where the press began (item)
        bool repeated = false;             // the second press of a double click: opens nothing
    };

    // A cell found under a point, and its item.
    struct Hit {
        std::shared_ptr<IconLayer> layer;
        Item item;
    };

    using Swipe = GridPaging::Swipe;

    // A point found on a page: the page and the point in that page's coordinates.
    struct Location {
        int page = 0;
        QPointF point;
        friend bool operator==(const Location&, const Location&) = default;
    };

    // What a grid needs to load its cells' pictures: the app icons, the main thread's queue their
    // answers come back on, and where titles are drawn off the main thread. Owned by whoever
    // makes the grids; they outlive every grid.
    struct Services {
        IconStore& iconStore;
        MainQueue& mainQueue;
        Executor& titleRenderer;
    };

    GridView(const Services& services, const GridMetrics& metrics, QWidget* parent = nullptr);
    ~GridView() override;
    GridView(const GridView&) = delete;
    GridView& operator=(const GridView&) = delete;

    // Owner callbacks (all optional; none is needed for the grid to work)

    std::function<void(const AppRecord&)> onActivate;  // an app was clicked to be opened
    std::function<void(const Uuid&)> onOpenFolder;     // a folder was clicked to be opened
    std::function<void()> onBackgroundClick;           // a click hit no item
    std::function<void()> onBeginEditing;              // the grid asks to enter editing
    // The carried items were dropped at a page and slot.
    std::function<void(const std::vector<ItemID>&, const LayoutPosition&, const DragSource&)> onMove;
    // The carried items were dropped onto another item (the target).
    std::function<void(const std::vector<ItemID>&, const ItemID&, const DragSource&)> onDrop;
    // An app's delete badge was clicked; when unset, no delete badges are offered at all.
    std::function<void(const AppRecord&)> onUninstall;
    // The context menu of the given items; null shows none.
    std::function<std::unique_ptr<QMenu>(const std::vector<Item>&)> contextMenu;
    std::function<void()> onDragToDock;  // a drag reached the Dock
    // A drag left a folder's grid: the dragged item, all carried items, the pointer in screen
    // coordinates and the grab offset.
    std::function<void(const Item&, const std::vector<Item>&, QPointF, QSizeF)> onDragOut;
    std::function<void()> onTitleClick;        // the folder title was clicked
    std::function<void()> onSearchFieldClick;  // the search field was clicked
    // The search field's more button was clicked; its frame in the grid's coordinates.
    std::function<void(QRectF)> onMoreButtonClick;
    // While set, pointer moves with a button held and the release are handed to it (true for
    // the release); a drag that left a folder continues on the main grid this way.
    std::function<void(const QMouseEvent&, bool)> dragForwarding;

    // Feeding

    // Each does nothing when given what the grid already has.
    void setMetrics(const GridMetrics& metrics);
    void setPages(const Pages& pages);
    // Search results (absent ends the search). Entering a search remembers the page and shows
    // page 0; leaving it returns to the remembered page.
    void showResults(const std::optional<std::vector<Item>>& items);

    // Flags and values set by the owner

    void setShowsSearchField(bool shows);
    // The title above a folder's grid; absent on the main grid.
    const std::optional<QString>& title() const { return title_; }
    void setTitle(const std::optional<QString>& title);
    void setAllowsFolders(bool allows) { allowsFolders_ = allows; }
    void setAllowsRearranging(bool allows) { allowsRearranging_ = allows; }
    bool showsTitles() const { return showsTitles_; }
    void setShowsTitles(bool shows);
    bool isEditing() const { return isEditing_; }
    void setEditing(bool editing);
    // The appearance variant handed to the icon store; a change loads every near cell again.
    const std::string& iconVariant() const { return iconVariant_; }
    void setIconVariant(const std::string& variant);
    // Loads every near cell's icon again (the icon theme changed, and with it the icons).
    void reloadIcons();
    // While the launcher's first frame is on its way only the page shown asks for its icons and
    // titles; the pages beside it ask once this is turned off again.
    bool loadsCurrentPageOnly() const { return currentPageOnly_; }
    void setLoadsCurrentPageOnly(bool only);
    // Every cell of the page shown has its title and its icon, or the placeholder of an icon
    // the cache lacks: the page looks as it will (false while there is no page to show).
    bool isCurrentPageWhole() const;
    // The variant of the desktop's appearance, as the shell sets it: "-Light" or "-Dark".
    static std::string iconVariant(DesktopSettings::Appearance appearance);
    const std::optional<GridPosition>& selection() const { return selection_; }
    void setSelection(const std::optional<GridPosition>& selection);
    void setRenamingItem(const std::optional<ItemID>& item);
    bool scrollsVertically() const { return scrollsVertically_; }
    void setScrollsVertically(bool vertical);
    // Items marked by Shift- and Control-clicks, and the item a marked range extends from.
    const std::unordered_set<ItemID>& marked() const { return marked_; }
    void setMarked(std::unordered_set<ItemID> marked);

    // State

    const GridMetrics& metrics() const { return metrics_; }
    int currentPage() const { return currentPage_; }
    const Pages& pages() const { return pages_; }
    const std::optional<Pages>& results() const { return results_; }
    const std::optional<DragSession>& drag() const { return drag_; }
    const PagingPhysics& physics() const { return physics_; }

    // The pages shown: the drag's lifted pages while a drag runs, else the search results while
    // searching (even none), else the owner's pages.
    const Pages& displayedPages() const;
    std::vector<int> displayedPageCounts() const;
    // The item of the displayed pages at a place, or null.
    const Item* item(const GridPosition& position) const;

    // Layers

    // The grid's own root: back to front the glass tile stage, `contentHost`, the glass drag
    // stage, `dragHost` and the glass search stage, each as large as the grid. Its delegate is
    // this widget. The owner adds it to its window's tree and places it (its frame).
    const std::shared_ptr<Layer>& rootLayer() const { return rootLayer_; }
    // Holds the pages, the page dots, the folder title and "No Results"; transitions fade and
    // scale it.
    const std::shared_ptr<Layer>& contentLayer() const { return contentLayer_; }
    // Holds the layer of a dragged icon; its host may be moved elsewhere while a drag leaves a
    // folder.
    const std::shared_ptr<Layer>& dragContentLayer() const { return dragContentLayer_; }
    const std::shared_ptr<Layer>& dragHost() const { return dragHost_; }
    GridGlass& glass() const { return *glass_; }
    const std::shared_ptr<SearchFieldLayer>& searchField() const { return searchField_; }
    const std::shared_ptr<Layer>& titleLayer() const { return titleLayer_; }
    const std::shared_ptr<ScrollLayer>& scrollLayer() const { return scrollLayer_; }

    // Layout and contents

    // The cell of an item, made (not yet placed) when it has none.
    std::shared_ptr<IconLayer> layer(const Item& item);
    // Asks for the cell's icon or previews and its title, unless it already asked for exactly
    // these; answers for an older request are dropped.
    void load(const Item& item, const std::shared_ptr<IconLayer>& layer);
    // Swells (or shrinks back) an item as the target of a drop, its glass tile with it.
    void setDropTarget(const ItemID& id, bool on);

    // Goes to a page (every page change ends here): the offset, the content window, the jiggle
    // and the page dots; with animation a spring from the offset shown, starting at `velocity`
    // points per second.
    void settle(int page, double velocity, bool animated);
    // The page nearest to a scroll offset.
    int page(double atOffset) const;

    // Paging and scrolling

    // Vertical mode: goes to an offset, clamped to the stack.
    void scrollVertically(double to, bool animated);

    // Pointer

    // The primary button: press, move with it held, release. Points are the event's position in
    // the window, converted to the grid's.
    void mouseDown(const QMouseEvent& event);
    // The context menu for a right click at a point of the grid; null on the background.
    std::unique_ptr<QMenu> menu(QPointF point);
    // Control-click (toggle) or Shift-click (extend from the anchor) marking; begins editing.
    void mark(const Item& item, bool extending);
    // The displayed items that are marked, in display order: marks of items not displayed are
    // never counted.
    std::vector<Item> markedItems() const;
    const std::optional<Press>& press() const { return press_; }

    // Drag (the machinery of picking up and dropping items)

    // The main grid takes over a drag that left a folder's grid, with a new icon at the pointer
    // and the gap at the end of the page on screen. Nothing without a window.
    void beginExternalDrag(const Item& item, const std::vector<Item>& carrying, const Uuid& fromFolder,
                           QPointF atScreenPoint, QSizeF grabOffset);
    // A move with the button held: the icon follows, the gap, hover, drop target and edge
    // follow the pointer; the drag may leave a folder's grid or go to a dock or panel here.
    void continueDrag(QPointF to);
    // The release: a drop into the gap or onto the target, reported to the owner; or, where
    // the icon left a folder's grid, a cancel. Never leaves nor hands off.
    void endDrag(QPointF at);
    bool isDragging() const { return drag_.has_value(); }
    // Ends whatever the pointer is doing: cancels a drag, forgets the press and its pressed
    // look (so no long press fires), settles a touchpad swipe. The grid runs it itself when it
    // is hidden, when its window loses the keyboard, when the pointer's release was lost, and
    // before a context menu; the launcher runs it when it hides. A drag that left this grid is
    // ended through its forwarding, which then finds the main grid's drag abandoned when the
    // main grid was abandoned first.
    void abandonGesture();
    // While set, the rest of a drag that left this grid goes to it: the pointer in screen
    // coordinates and whether the drag ended (the release). Sets `dragForwarding`.
    void setDragForwarding(std::function<void(QPointF screenPoint, bool ended)> forwarding);

    // A point of the grid on the screen and back (through the window that shows the grid);
    // absent without such a window.
    std::optional<QPointF> toScreen(QPointF point) const;

    // Accessibility

    // The elements made for the items of the shown page, kept while that page, its items and
    // their titles stay; they live in Qt's registry of interfaces under these ids.
    struct AccessibilityCache {
        int page = 0;
        std::vector<ItemID> ids;
        std::vector<QString> titles;
        std::vector<QAccessible::Id> elements;
    };
    // The folder's name (a folder's grid), "Search results" or "Apps".
    QString accessibilityLabel() const;
    // "Page 2 of 3" while more than one page is shown; absent otherwise.
    std::optional<QString> accessibilityValue() const;
    // One element per item of the page on screen, in page order, each with a fresh frame on the
    // screen. Elements replaced since the last request are taken out of Qt's registry (clients
    // hear that the children changed).
    std::vector<GridItemAccessibility*> accessibilityChildren();

    // Blur and rectangles

    // Blurs the whole grid (radius 7) or clears it, animated from what is shown over `duration`
    // seconds.
    void setBlurred(bool on, double duration);
    // Where a rectangle of an item's cell lies in the grid's coordinates: on the current page
    // (paged), or wherever the stack has scrolled it (vertical); absent when not shown.
    std::optional<QRectF> rectInView(const ItemID& id, const QRectF& inCell) const;

    // Reads the backing scale again from the window the grid is in; when it changed, lays out
    // and renders titles and icons again.
    void backingPropertiesChanged();

private:
    // What the grid's own parts (GridPaging) reach, and tests through GridView_p.h (GridViewTestAccess).
    friend class GridViewTestAccess;

    // Runs the grid's timers: the long press, the end of a touchpad gesture, the clean-up after
    // the blur. The application's main-thread timers by default; tests put a manual one.
    void setScheduler(Executor& scheduler);
    Executor& scheduler() const { return *scheduler_; }
    bool showsSearchField() const { return showsSearchField_; }
    bool allowsFolders() const { return allowsFolders_; }
    bool allowsRearranging() const { return allowsRearranging_; }
    const std::optional<ItemID>& renamingItem() const { return renamingItem_; }
    const std::optional<ItemID>& markAnchor() const { return markAnchor_; }
    void setMarkAnchor(const std::optional<ItemID>& anchor) { markAnchor_ = anchor; }
    const std::optional<std::vector<Item>>& resultItems() const { return resultItems_; }
    int pageBeforeSearch() const { return pageBeforeSearch_; }
    // Pixels per point of the window the grid is in (its device pixel ratio); 2 without one.
    double backingScale() const { return backingScale_; }
    IconStore& iconStore() const { return services_.iconStore; }
    bool jumpToCurrentPage() const { return jumpToCurrentPage_; }
    const std::shared_ptr<Layer>& contentHost() const { return contentHost_; }
    const std::shared_ptr<Layer>& dragLayer() const { return dragLayer_; }
    const std::shared_ptr<Layer>& viewportLayer() const { return viewportLayer_; }
    const std::shared_ptr<PageDotsLayer>& dotsLayer() const { return dotsLayer_; }
    const std::shared_ptr<Layer>& selectionLayer() const { return selectionLayer_; }
    const std::shared_ptr<Layer>& noResultsLayer() const { return noResultsLayer_; }
    const std::vector<std::shared_ptr<Layer>>& pageLayers() const { return pageLayers_; }
    const std::unordered_map<ItemID, std::shared_ptr<IconLayer>>& iconLayers() const { return iconLayers_; }
    // The cell of an item that has one, or null.
    std::shared_ptr<IconLayer> iconLayer(const ItemID& id) const;
    // Places every layer for the metrics, the displayed pages, the paging direction and the
    // backing scale, in one transaction without implicit actions; ends by updating the content
    // window, the selection, the jiggle and the marks.
    void layoutLayers();
    // One layer per displayed page on the scroll layer, placed.
    void ensurePageLayers(int count);
    // Loads the cells of the current page and its neighbours, keeps those two pages away and
    // empties the ones beyond.
    void updateContentWindow();
    void placeSelection();
    // Jiggle and delete badges of the cells, then the glass tiles.
    void updateJiggle();
    void applyMarks();
    void updateTileGlass();
    // The glass tile an icon layer asks for (a folder, or a drop target, on a page near the
    // current one or being dragged), or none.
    std::optional<GridGlass::Tile> glassTile(const IconLayer& layer) const;
    void renderTitle();
    void layoutNoResults(bool visible);
    // The scroll offset along the paging axis, as shown on screen (mid-animation too).
    double presentedOffset() const;
    // Sets the scroll offset, snapped to device pixels; the glass tiles follow.
    void setOffset(double offset);
    // The page under a point of the grid and the point in that page's coordinates; absent
    // outside the pages.
    std::optional<Location> locate(QPointF point) const;
    // Every scroll event: a wheel turns one page per notch (or burst), a touchpad swipe drags
    // the pages and settles with the fingers' speed; in vertical mode both scroll the stack.
    // Ignored during a drag and without pages.
    void scrollWheel(const ScrollEvent& event);
    void handleWheelTick(const ScrollEvent& event);
    void beginSwipe();
    void continueSwipe(const ScrollEvent& event);
    void endSwipe(double at);
    // Ends a swipe or a two-finger drag under way where it is, settled on a page.
    void settleScrolling();
    void scrollContinuously(const ScrollEvent& event);
    // The cell under a point of the grid, on the displayed pages.
    std::optional<Hit> itemHit(QPointF point) const;
    const std::optional<Swipe>& swipe() const { return paging_.swipe(); }
    // Turns Qt's wheel events into scroll events (and ends a touchpad gesture that X11 leaves
    // open).
    ScrollInput& scrollInput() { return scrollInput_; }
    void mouseDragged(const QMouseEvent& event);
    void mouseUp(const QMouseEvent& event);
    // The back and forward buttons turn pages; false for the releases the grid leaves to others.
    bool otherMouseUp(const QMouseEvent& event);
    // The item whose delete badge lies under a point (editing only).
    std::optional<Hit> badgeHit(QPointF point) const;
    // Arms the long press (0.55 s) that begins editing while the item stays pressed.
    void scheduleLongPress(const Item& item);
    // The last move with the button held (a drag towards the Dock starts from it).
    const QMouseEvent* lastMouseEvent() const { return lastMouseEvent_.get(); }
    // The more button's square in the grid's coordinates.
    QRectF moreButtonRect() const;
    // Lifts the item (with the marked items, when it is one of several marked ones still
    // displayed) out of the displayed pages; the others flow around a gap where it would land.
    void beginDrag(const Item& item, const std::shared_ptr<IconLayer>& layer, QPointF at, QPointF grabbedAt);
    // Abandons the drag without a report; the carried icons return to their cells.
    void cancelSession();
    // Starts the system's drag of apps handed to a dock, panel or file manager and returns when
    // it is over. Unset, `QDrag::exec`; tests put their own.
    std::function<void(QDrag&)> runSystemDrag;
    // The geometry a drag asks for, as the grid stands now.
    GridDragGeometry dragGeometry() const;
    // The page under a point (vertical mode), clamped to the lifted pages.
    int dragPage(QPointF point, const DragSession& session) const;
    // The slot under a point on the drag's page; past the last icon, the slot after it.
    int cell(QPointF point, const DragSession& session) const;
    // The lifted item whose icon centre lies closer than a third of the icon size.
    std::optional<Item> itemUnderCentre(QPointF point, const DragSession& session) const;
    // Whether the dragged item (and whatever is carried) may be dropped onto the target.
    bool canDrop(const Item& dragged, const Item& target) const;
    // Vertical mode: scrolls while the pointer is held above (-1) or below (+1) the icons.
    void autoScroll(int side, double held);
    // Springs a layer from a point (in its superlayer) to where it now stands; its glass follows.
    void springPosition(const std::shared_ptr<Layer>& layer, QPointF from);
    // Whether a point lies where a dock or panel takes dragged apps.
    bool dockRegionContains(QPointF point) const;
    // Hands the carried apps to the system's drag, as file URLs.
    void handOffToSystemDrag(const DragSession& session);
    std::optional<QPointF> fromScreen(QPointF screenPoint) const;
    const std::optional<AccessibilityCache>& accessibilityCache() const { return accessibilityCache_; }
    // The delete badge for a backing scale, shared by every grid; null when it cannot be made.
    static QImage deleteBadge(double scale);
    // Animation keys.
    static constexpr const char* pageAnimationKey = "kestrane.grid.page";
    static constexpr const char* blurAnimationKey = "kestrane.grid.blur";
    static constexpr const char* reflowAnimationKey = "kestrane.grid.reflow";
    // The drag: the lifted icon's look, its tick, the dwells and the edge zones.
    static constexpr double liftScale = 1.12;
    static constexpr double liftOpacity = 0.92;
    static constexpr std::chrono::milliseconds dragTickInterval{50};
    static constexpr double slotDwell = 0.15;
    static constexpr double dropDwell = 0.4;
    static constexpr double edgeDwell = 0.5;
    static constexpr double edgeRepeat = 0.4;  // re-armed this far ahead: a turn every 0.9 s
    static constexpr double edgeZone = 56;
    static constexpr std::chrono::milliseconds longPressDelay{550};
    // Seconds after a page turn by the wheel during which further notches are ignored.
    static constexpr double wheelLock = 0.3;
    // A press moved farther than this (points) picks the item up.
    static constexpr double dragThreshold = 5;

protected:
    bool event(QEvent* event) override;

private:
    friend class GridPaging;

    void checkMainThread() const;
    void layoutIconLayer(const Item& item, IconLayer& layer);
    void placeStages();
    Pages paginate(const std::vector<Item>& items) const;
    double pageLength() const;
    QPointF pageOrigin(int page) const;
    void clearContent(IconLayer& layer);
    double modelOffset() const;
    // Vertical mode: the page under the offset becomes current.
    void followOffset();
    void addPageSpring(double from, double velocity);
    QPointF pointIn(const QMouseEvent& event) const;
    void clearMarks();
    void beginEditing();
    void showMenu(const QMouseEvent& event);
    // The drag's parts.
    void startSession(DragSession session);
    void moveDrag(QPointF to, bool exits);
    void dragTick();
    void scheduleDragTick();
    void reflow(bool animated);
    // Page layers, paging and dots for the lifted pages, which may have grown.
    void syncDragPages();
    // Takes the layer out of the drag's look: no lift, no jiggle, no count.
    void dropLook(IconLayer& layer);
    // The geometry and searches that waited for the drag's end.
    void applyDeferred();
    // Where an app leaving a folder lands when the grid shows no arranged slots.
    LayoutPosition afterFolder(const Uuid& folder) const;
    int itemsPerPage() const { return std::max(metrics_.capacity(), 1); }
    // Clients that read the children once hear of new ones when the shown page changes.
    void refreshAccessibility();
    void dropAccessibilityElements(bool announce = true);
    // The window's widget that shows the grid's layers, or null.
    QWidget* hostWidget() const;

    Services services_;
    GridMetrics metrics_;
    PagingPhysics physics_;

    std::shared_ptr<Layer> rootLayer_;
    std::shared_ptr<Layer> contentLayer_;
    std::shared_ptr<Layer> contentHost_;
    std::shared_ptr<Layer> dragContentLayer_;
    std::shared_ptr<Layer> dragHost_;
    std::unique_ptr<GridGlass> glass_;
    std::shared_ptr<SearchFieldLayer> searchField_;
    std::shared_ptr<Layer> titleLayer_;
    std::shared_ptr<ScrollLayer> scrollLayer_;
    std::shared_ptr<Layer> viewportLayer_;
    std::shared_ptr<Layer> dragLayer_;
    std::shared_ptr<PageDotsLayer> dotsLayer_;
    std::shared_ptr<Layer> selectionLayer_;
    std::shared_ptr<Layer> noResultsLayer_;
    std::vector<std::shared_ptr<Layer>> pageLayers_;
    std::unordered_map<ItemID, std::shared_ptr<IconLayer>> iconLayers_;

    int currentPage_ = 0;
    bool showsSearchField_ = true;
    std::optional<QString> title_;
    bool allowsFolders_ = true;
    bool allowsRearranging_ = true;
    bool isEditing_ = false;
    std::string iconVariant_;
    std::unordered_set<ItemID> marked_;
    std::optional<ItemID> markAnchor_;
    std::optional<GridPosition> selection_;
    bool scrollsVertically_ = false;
    bool jumpToCurrentPage_ = false;
    bool showsTitles_ = true;
    bool currentPageOnly_ = false;
    std::optional<ItemID> renamingItem_;
    Pages pages_;
    std::optional<std::vector<Item>> resultItems_;
    std::optional<Pages> results_;
    int pageBeforeSearch_ = 0;
    std::optional<QSizeF> noResultsRenderedSize_;
    double noResultsRenderedScale_ = 0;
    double backingScale_ = 2;
    std::optional<DragSession> drag_;
    std::uint64_t dragGeneration_ = 0;
    std::optional<AccessibilityCache> accessibilityCache_;
    // Set while a drag runs, applied when it ends.
    std::optional<GridMetrics> deferredMetrics_;
    std::optional<std::optional<std::vector<Item>>> deferredResults_;
    std::optional<bool> deferredVertical_;
    bool deferredScale_ = false;

    Executor* scheduler_;
    ScrollInput scrollInput_;
    // The wheel, swipe and scroll gestures; it asks this grid for offsets, springs and pages.
    GridPaging paging_{*this};
    std::optional<Press> press_;
    std::unique_ptr<QMouseEvent> lastMouseEvent_;
};

}  // namespace kestrane
