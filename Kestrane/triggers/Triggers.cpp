#include "Kestrane/triggers/Triggers.h"

#include "Kestrane/common/Preferences.h"

namespace kestrane {

Triggers::Triggers(const std::function<void()>& toggle, UserDefaults defaults, QObject* parent)
    : QObject(parent),
      gestureHint_(std::make_unique<GestureHintController>()),
      hotCorner_(std::make_unique<HotCornerTrigger>(toggle)),
      launchpadKey_(std::make_unique<LaunchpadKeyTrigger>(toggle)),
      shortcut_(std::make_unique<LauncherShortcut>(std::move(defaults))) {
    connect(shortcut_.get(), &LauncherShortcut::keyEvent, this, [toggle](bool down) {
        if (down) toggle();
    });
}

Triggers::~Triggers() = default;

void Triggers::start() { shortcut_->start(); }

void Triggers::apply(const Preferences& preferences) {
    hotCorner_->configure(preferences.hotCorners(), preferences.hotCornerDelay());
    launchpadKey_->configure(preferences.launchpadKeyEnabled(), preferences.launchpadKeyCode());
}

}  // namespace kestrane
