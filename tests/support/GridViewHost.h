#pragma once

#include "animation/LayerWidget.h"

#include <memory>

namespace kestrane {

class GridView;
class Layer;

// A window of its own for one grid: a layer widget whose tree is the grid's root layer on an
// optional background (a picture or colour behind it), with the grid as a child widget that
// follows the widget's size and its device pixel ratio. For tests, the snapshot program and
// benchmarks; the launcher puts its grids into its own window's tree.
class GridViewHost final : public LayerWidget {
public:
    // The host takes the grid as its child (Qt ownership).
    explicit GridViewHost(GridView* grid, QWidget* parent = nullptr);

    GridView& grid() const { return *grid_; }
    // Lies behind the grid, as large as the window; empty (transparent) at first.
    const std::shared_ptr<Layer>& background() const { return background_; }

    // The tree as it shows now, `scale` pixels per point (the device pixel ratio by default).
    QImage renderImage(double scale = 0) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLayers() const;

    GridView* grid_;
    std::shared_ptr<Layer> root_;
    std::shared_ptr<Layer> background_;
};

}  // namespace kestrane
