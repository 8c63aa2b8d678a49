#pragma once

#include "Kestrane/layout/LayoutController.h"
#include "foundation/Lifetime.h"

#include <QRectF>

#include <memory>
#include <optional>

namespace kestrane {

// The folder open over the launcher: opens its overlay out of the folder's icon, keeps its grid
// and title in step with the layout, hands its edits and renames to the layout controller, and
// closes it, also when a drag leaves it for the main grid. Owned by the layout controller; main
// thread only.
class FolderPresenter {
public:
    FolderPresenter(LayoutController& layout, LayoutController::Host& host, MainQueue& main);
    ~FolderPresenter();
    FolderPresenter(const FolderPresenter&) = delete;
    FolderPresenter& operator=(const FolderPresenter&) = delete;

    void open(const Uuid& folder);
    void close(bool animated);
    // After a commit: the open folder shows the document, or closes when it is gone.
    void refresh();
    LayoutController::Folder* folder() const { return open_.get(); }
    std::optional<Uuid> folderID() const { return openID_; }

private:
    std::optional<QRectF> iconFrame(const Uuid& folder) const;
    void dragOut(const std::weak_ptr<LayoutController::Folder>& overlay, const Uuid& folder, const GridView::Item& item,
                 const std::vector<GridView::Item>& carrying, QPointF screenPoint, QSizeF grabOffset);
    // Lets go of an overlay once the callback that may be running in it has returned.
    void release(std::shared_ptr<LayoutController::Folder> overlay);

    LayoutController& layout_;
    LayoutController::Host& host_;
    MainQueue& main_;
    Lifetime lifetime_;
    std::shared_ptr<LayoutController::Folder> open_;
    std::shared_ptr<LayoutController::Folder> draggedOutOf_;  // until the drag that left it ends
    std::optional<Uuid> openID_;
};

}  // namespace kestrane
