#pragma once

#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/layout/LayoutController.h"
#include "Kestrane/layout/LayoutGridAdapter.h"

namespace kestrane {

// The launcher as the layout controller sees it: its main grid, its window's content where
// folders open, its animation speed and its alerts. Main thread only.
class LauncherLayoutHost final : public LayoutController::Host {
public:
    explicit LauncherLayoutHost(LauncherController& launcher) : launcher_(launcher), grid_(launcher.grid()) {}

    LayoutController::Grid& grid() override { return grid_; }
    bool hasContentView() const override { return true; }
    double animationSpeed() const override { return launcher_.animationSpeed(); }
    // A folder overlay over the launcher's content.
    std::shared_ptr<LayoutController::Folder> makeFolder(const Uuid& folder, const QString& name,
                                                         int appCount) override;
    QRectF mainGridRectInContent(const QRectF& rect) const override;
    std::optional<QPointF> mainGridPoint(QPointF screenPoint) const override;
    void liftDragHost() override;
    void restoreDragHost() override;
    void presentAlert(const QString& title, const QString& text) override;
    void focusKeyInput() override;

private:
    LauncherController& launcher_;
    LayoutGridAdapter grid_;
};

}  // namespace kestrane
