// The coordinator's uninstalls: the main grid's and an open folder's delete badges and the
// context menu's "Move to Trash…" each start an uninstaller, which then keeps itself alive.
#include "Kestrane/shell/AppCoordinator.h"

#include "Kestrane/uninstall/Uninstaller.h"

namespace kestrane {

void AppCoordinator::wireUninstaller() {
    auto start = [this](const AppRecord& record) {
        Uninstaller::begin(record, Uninstaller::services(*launcher_, record, catalogRecords_));
    };
    launcher_->grid().onUninstall = start;
    layout_->folderUninstall = start;
    actions_->uninstall = start;
}

void AppCoordinator::finishInterruptedUninstall() {
    Uninstaller::finishInterrupted(Uninstaller::services(*launcher_, AppRecord{}, {}));
}

}  // namespace kestrane
