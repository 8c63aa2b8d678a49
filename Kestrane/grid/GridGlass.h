#pragma once

#include "KestraneCore/layout/ItemID.h"
#include "animation/Animation.h"
#include "animation/GlassLayer.h"
#include "animation/Layer.h"

#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kestrane {

class SearchFieldLayer;

// The glass of a grid: a pane behind every folder icon, behind an app icon while it is the
// target of a drop, behind a dragged folder, and behind the search field. The panes lie in
// stages of the grid's own layer tree, interleaved with its content (back to front: the tile
// stage, the icons, the drag stage, the dragged icon, the search stage), so each pane blurs what
// lies beneath it. A pane is not part of its icon's layer, so every motion of an icon is
// repeated on its pane: it scrolls with the pages, slides, wobbles with the jiggle and swells
// with a drop target. Stages never take the pointer themselves. Main thread only.
class GridGlass {
public:
    // The request for one pane.
    struct Tile {
        ItemID id;
        // In the scroll layer's coordinates (those of `tileScroll`) for a pane on a page, in the
        // drag content layer's (those of `dragRoot`) for the dragged icon's.
        QRectF frame;
        bool dragged = false;
        bool hidden = false;
        float opacity = 1;
        friend bool operator==(const Tile&, const Tile&) = default;
    };

    static constexpr const char* slideKey = "kestrane.glass.slide";
    static constexpr const char* wobbleKey = "kestrane.glass.wobble";
    static constexpr const char* swellKey = "kestrane.glass.swell";

    explicit GridGlass(const std::shared_ptr<SearchFieldLayer>& searchField);

    // The stages, each as large as the grid.
    const std::shared_ptr<Layer>& tileRoot() const { return tileRoot_; }
    // Holds the page panes; its bounds origin follows the grid's scroll position.
    const std::shared_ptr<Layer>& tileScroll() const { return tileScroll_; }
    const std::shared_ptr<Layer>& dragRoot() const { return dragRoot_; }
    const std::shared_ptr<Layer>& searchRoot() const { return searchRoot_; }
    const std::shared_ptr<GlassLayer>& searchGlass() const { return searchGlass_; }
    // Inside the search glass; holds the search field.
    const std::shared_ptr<Layer>& searchContent() const { return searchContent_; }
    const std::unordered_map<ItemID, std::shared_ptr<GlassLayer>>& tiles() const { return tiles_; }
    std::shared_ptr<GlassLayer> tile(const ItemID& id) const;

    // The stage layers that follow the open and close transition: tile, drag and search stage.
    std::vector<std::shared_ptr<Layer>> transitionFollowers() const;

    // Sizes the stages to the grid.
    void setStageSize(QSizeF size);
    void placeSearchField(const QRectF& frame, bool visible);
    // Makes the set of panes exactly the requested one.
    void setTiles(const std::vector<Tile>& tiles);
    void place(const Tile& tile);
    void followSlide(const ItemID& id, QPointF delta, const SpringAnimation& spring);
    // With a jiggle, the pane rotates with it about `pivot` (its icon's centre in the pane's
    // coordinates); without, its wobble stops.
    void followWobble(const ItemID& id, const KeyframeAnimation* jiggle, QPointF pivot);
    void followSwell(const ItemID& id, double scale, const SpringAnimation& spring);

private:
    std::shared_ptr<Layer> tileRoot_;
    std::shared_ptr<Layer> tileScroll_;
    std::shared_ptr<Layer> dragRoot_;
    std::shared_ptr<Layer> searchRoot_;
    std::shared_ptr<GlassLayer> searchGlass_;
    std::shared_ptr<Layer> searchContent_;
    std::unordered_map<ItemID, std::shared_ptr<GlassLayer>> tiles_;
};

}  // namespace kestrane
