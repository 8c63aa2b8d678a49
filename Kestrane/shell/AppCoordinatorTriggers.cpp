#include "Kestrane/shell/AppCoordinator.h"

namespace kestrane {

// The hot corner, the Launchpad key and the global shortcut all toggle the launcher; the
// triggers go with the coordinator, so their toggles never outlive it.
void AppCoordinator::wireTriggers() {
    triggers_ = std::make_unique<Triggers>([this] { toggle(); }, preferences_.defaults());
}

bool AppCoordinator::pinchRunsOnATrackpad() const {
    if (!pinch_) return false;
    const auto& status = pinch_->status();
    return status.kind == PinchTrigger::Status::Kind::running && status.devices > 0;
}

}  // namespace kestrane
