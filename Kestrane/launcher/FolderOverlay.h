#pragma once

#include "Kestrane/grid/GridView.h"
#include "Kestrane/launcher/RenameField.h"
#include "KestraneCore/geometry/GridMetrics.h"
#include "animation/GlassLayer.h"
#include "animation/Layer.h"
#include "foundation/Uuid.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrane {

// An open folder over the launcher: a dim over everything and, in the middle, a rounded glass
// panel with a small grid of the folder's apps (a `GridView` of its own) under the folder's name.
// The panel grows out of the folder's icon when it opens and shrinks back into it when it
// closes; the whole overlay fades away while an app is dragged out of it. It hosts the rename
// field of the folder's name and reports a click outside the panel. It has no layout logic: its
// owner fills and wires its grid, sets its callbacks and speed, and closes it.
//
// Like the grid, it is a tree of layers (`rootLayer()`) in its window's one tree, over the
// launcher's content, and a widget only as the delegate of that tree: the window hands it the
// pointer events of its layers. While its opacity is above 0 it takes every click that its
// grid does not, so nothing reaches the launcher beneath; at 0 (fading out, or hidden for a drag
// out) clicks pass through. Coordinates are the content's: origin top left, y downward, points.
//
// Once taken out of its window (dismissed or removed) it deletes itself. Main thread only.
class FolderOverlay final : public QWidget {
    Q_OBJECT

public:
    // Panel geometry around the folder's grid, and the grid's own bands.
    static constexpr double panelExtraWidth = 56;
    static constexpr double panelExtraHeight = 98;
    static constexpr double panelCornerRadius = 34;
    static constexpr int maximumRows = 3;
    static constexpr GridMetrics::Bands gridBands{.top = 64, .bottom = 34, .side = 28};
    static constexpr double dimOpacity = 0.45;
    // Seconds, each divided by the speed.
    static constexpr double presentFade = 0.2;
    static constexpr double presentGrowth = 0.32;
    static constexpr double closeDuration = 0.22;
    // The name field.
    static constexpr double nameFontSize = 22;
    static constexpr double nameFieldMargin = 120;
    static constexpr double nameFieldMinimumWidth = 200;

    static constexpr const char* panelAnimationKey = "kestrane.folder.panel";
    static constexpr const char* fadeAnimationKey = "kestrane.folder.fade";

    // `screenMetrics` are the main grid's, `frame` the bounds of the launcher's content the
    // overlay will cover.
    FolderOverlay(const Uuid& folderID, const QString& name, const GridView::Services& services,
                  const GridMetrics& screenMetrics, int appCount, const QRectF& frame);
    ~FolderOverlay() override;
    FolderOverlay(const FolderOverlay&) = delete;
    FolderOverlay& operator=(const FolderOverlay&) = delete;

    // Owner callbacks (all optional)

    std::function<void()> onClose;                 // a click landed outside the panel
    std::function<void(const QString&)> onRename;  // the user committed a new name
    std::function<void()> keyboardHome;            // renaming ended: the launcher's keys take over
    // The desktop's setting to reduce motion, read when the panel opens and closes (unset: the
    // desktop's own).
    std::function<bool()> reducesMotion;

    // The grid a drag that leaves the panel goes on in. Whenever the folder's grid abandons such a
    // drag (its window hides or loses the keyboard, the release is lost), this grid is abandoned
    // first, so the drag it carries is cancelled rather than dropped where the pointer last was.
    void setMainGrid(GridView* grid);

    // Puts the overlay over `content`, a layer of the tree that `window` shows, as its topmost
    // sublayer; the overlay becomes a child widget of `window`.
    void attach(QWidget& window, const std::shared_ptr<Layer>& content);

    // Fades in while the panel grows out of the folder's icon (a rectangle in the overlay's
    // coordinates; absent: a rectangle a little smaller than the panel).
    void present(const std::optional<QRectF>& from);
    // Commits an open rename and closes: at once, or fading out while the panel shrinks into the
    // icon. Then it takes itself out of its window and calls `completion`, exactly once either
    // way (also when it is destroyed before its animation ends).
    void dismiss(bool animated, const std::optional<QRectF>& to, std::function<void()> completion = {});
    // Commits an open rename and fades out with the closing motion for a drag that left the
    // panel; it stays in its window, invisible and letting clicks through, until `remove`.
    void hideForDragOut(const std::optional<QRectF>& to);
    // Takes the overlay out of its window now (committing an open rename first) and deletes it
    // later. Dismissals still waiting are completed.
    void remove();
    // Opens the field to rename the folder over its title: nothing when one is open or the grid
    // has no title.
    void beginRenaming();

    // State

    const Uuid& folderID() const { return folderID_; }
    GridView& grid() const { return *grid_; }
    double speed() const { return speed_; }
    // Not finite or not above 0: 1.
    void setSpeed(double speed);
    RenameField* nameField() const { return nameField_.data(); }
    bool isRenaming() const { return nameField_ && !nameField_->isFinished(); }
    bool isDismissing() const { return dismissing_; }
    bool isRemoved() const { return removed_; }

    const std::shared_ptr<Layer>& rootLayer() const { return root_; }
    const std::shared_ptr<Layer>& dim() const { return dim_; }
    const std::shared_ptr<GlassLayer>& panel() const { return panel_; }
    // Inside the panel, as large as it: holds the grid.
    const std::shared_ptr<Layer>& panelContent() const { return panelContent_; }
    QRectF panelFrame() const { return panel_->frame(); }

    // The folder grid's rows for a number of apps: enough for them, 1 to 3.
    static int rows(int appCount, int columns);
    // The panel's size for the main grid's metrics and a number of apps.
    static QSizeF panelSize(const GridMetrics& screenMetrics, int appCount);
    // The metrics of a folder grid whose panel has that size.
    static GridMetrics gridMetrics(const GridMetrics& screenMetrics, int appCount);
    // The transform that takes the panel (scaled about its top-left corner) onto a rectangle:
    // centred on it, as wide as it; without one, onto the panel shrunk by 4 % on each side.
    // The identity for a panel of no width or when motion is reduced.
    QTransform transformTowards(const std::optional<QRectF>& rect) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mouseDown(QPointF point);
    bool motionReduced() const;
    // The fade and the panel's shrinking of a close.
    void playClosing(const std::optional<QRectF>& to);
    void commitRenaming();
    void finishDismissal();
    void showTitle();

    Uuid folderID_;
    GridView* grid_;
    std::shared_ptr<Layer> root_;
    std::shared_ptr<GlassLayer> panel_;
    std::shared_ptr<Layer> panelContent_;
    std::shared_ptr<Layer> dim_;
    QPointer<RenameField> nameField_;
    QPointer<QWidget> window_;
    QPointer<GridView> mainGrid_;
    double speed_ = 1;
    bool dismissing_ = false;
    bool removed_ = false;
    std::vector<std::function<void()>> completions_;
};

}  // namespace kestrane
