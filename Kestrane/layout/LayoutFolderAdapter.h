#pragma once

#include "Kestrane/launcher/FolderOverlay.h"
#include "Kestrane/layout/LayoutController.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace kestrane {

class LauncherController;

// An open folder's overlay as the layout controller drives it. The controller holds the
// adapter; the overlay belongs to the launcher's window and outlives the adapter while it fades
// out, then deletes itself. An adapter let go of while its overlay is still up (its controller
// went away) takes the overlay out of the window. Main thread only.
class LayoutFolderAdapter final : public LayoutController::Folder {
public:
    explicit LayoutFolderAdapter(FolderOverlay& overlay);
    ~LayoutFolderAdapter() override;
    LayoutFolderAdapter(const LayoutFolderAdapter&) = delete;
    LayoutFolderAdapter& operator=(const LayoutFolderAdapter&) = delete;

    // A new overlay for a folder over the launcher's content, sized for its main grid, sharing
    // the main grid's picture services and its setting to reduce motion; not yet presented.
    static std::shared_ptr<LayoutFolderAdapter> make(LauncherController& launcher, const Uuid& folder,
                                                     const QString& name, int appCount);

    void connect(Slots callbacks) override;
    LayoutController::Grid& grid() override { return *grid_; }
    void setSpeed(double speed) override;
    void present(const std::optional<QRectF>& from) override;
    void dismiss(bool animated, const std::optional<QRectF>& to) override;
    void hideForDragOut(const std::optional<QRectF>& to) override;
    void remove() override;
    void beginRenaming() override;
    bool isRenaming() const override;

    // Null once the overlay has deleted itself.
    FolderOverlay* overlay() const { return overlay_.data(); }

private:
    QPointer<FolderOverlay> overlay_;
    std::unique_ptr<LayoutController::Grid> grid_;
};

}  // namespace kestrane
