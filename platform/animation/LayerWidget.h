#pragma once

#include "animation/FrameClock.h"
#include "animation/Layer.h"
#include "animation/LayerRenderer.h"

#include <QWidget>

#include <memory>

namespace kestrane {

// Shows a layer tree in a window: paints the root layer (in the widget's coordinates) at the
// current media time and repaints on every frame of its frame clock, which runs only while
// something animates.
class LayerWidget : public QWidget {
public:
    explicit LayerWidget(QWidget* parent = nullptr);

    std::shared_ptr<Layer> rootLayer() const { return root_; }
    void setRootLayer(std::shared_ptr<Layer> root);
    FrameClock& frameClock() { return clock_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<Layer> root_;
    LayerRenderer renderer_;
    QImage frame_;
    FrameClock clock_;
};

}  // namespace kestrane
