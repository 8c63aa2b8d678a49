#include "Kestrane/shell/AppCoordinator.h"

namespace kestrane {

// The hot corner, the Launchpad key and the global shortcut all toggle the launcher; the
// triggers go with the coordinator, so their toggles never outlive it.
void AppCoordinator::wireTriggers() {
    triggers_ = std::make_unique<Triggers>([this] { toggle(); }, preferences_.defaults());
}

// The pinch trigger answers here once the coordinator makes it; until then no pinch runs.
bool AppCoordinator::pinchRunsOnATrackpad() const { return false; }

}  // namespace kestrane
