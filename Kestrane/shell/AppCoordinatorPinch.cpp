#include "Kestrane/shell/AppCoordinator.h"

namespace kestrane {

void AppCoordinator::wirePinch() {
    // The settings window shows the pinch's status; its model is refreshed here once it exists.
    pinch_->onStatusChange = [this] { pinchStatusChanged(); };
}

void AppCoordinator::pinchStatusChanged() {
    if (settingsModel_) settingsModel_->refresh();
}

}  // namespace kestrane
