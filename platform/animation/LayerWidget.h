#pragma once

#include "animation/FrameClock.h"
#include "animation/Layer.h"
#include "animation/LayerRenderer.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace kestrane {

// Shows a layer tree in a window: paints the root layer (in the widget's coordinates) at the
// current media time and repaints on every frame of its frame clock, which runs only while
// something animates. Each frame repaints, and puts on screen, only where the picture changed.
//
// Pointer events go to the layer tree: a press, a wheel turn or a move without buttons goes to
// the delegate of the nearest layer at or above the one hit (`Layer::hitTest`), and the moves
// and the release that follow a press go to the delegate that took the press (also when a
// second button goes down meanwhile); when a press can have no release any more (the widget
// hides, its window loses the keyboard, or a move comes with no button held), that delegate
// gets a `QEvent::UngrabMouse` instead. So the views
// that share this one tree (grids, the folder overlay, glass stages) each get their own events.
// An event that no delegate takes is ignored.
class LayerWidget : public QWidget {
public:
    explicit LayerWidget(QWidget* parent = nullptr);

    std::shared_ptr<Layer> rootLayer() const { return root_; }
    void setRootLayer(std::shared_ptr<Layer> root);
    FrameClock& frameClock() { return clock_; }
    const LayerRenderer& renderer() const { return renderer_; }

    // Called with the new ratio whenever the device pixel ratio of the widget changed since it
    // was last shown or painted (the window moved to a screen of another density, or the
    // screen's density changed).
    std::function<void(double)> onDevicePixelRatioChange;

    // Paints the current state where it changed and puts it on screen before returning. False
    // when the widget is not visible, so nothing could be shown.
    bool presentFrameNow();

    // The delegate that takes the events of a point in the widget's coordinates, or null.
    QObject* eventTarget(QPointF point) const;
    // For a window not yet shown, at the size it will show at: makes its backing store and has
    // the store's memory backed on another thread meanwhile, instead of page by page in the
    // first frame (thousands of faults for a screen-sized window). Anything that could paint or
    // resize the store waits for that thread first.
    void prepareBackingStore();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void checkDevicePixelRatio();
    // Once control returns to the event loop, repaints where the picture changed: the tree
    // changes many times within one turn of the loop.
    void scheduleFrame();
    // Repaints where the picture changed, at once or when Qt next paints.
    void repaintChanges(bool now);
    void takePress(QMouseEvent* event);
    // Forgets the open press, telling its target (`QEvent::UngrabMouse`) that no release comes.
    void losePress();
    // Hands the event to the target; true when it took it.
    static bool deliver(QObject* target, QEvent* event);

    std::shared_ptr<Layer> root_;
    LayerRenderer renderer_;
    QImage frame_;
    FrameClock clock_;
    double devicePixelRatio_ = 0;
    bool framePending_ = false;
    // The media time of the frame asked for, to paint it at.
    std::optional<double> frameTime_;
    QPointer<QObject> pressTarget_;
    // The backing store's memory being backed; waited for on destruction as well.
    std::future<void> storeTouched_;
    void waitForStore();
};

}  // namespace kestrane
