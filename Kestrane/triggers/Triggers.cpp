/*
 * Ties the launcher's triggers to one `toggle` callback. The hot corner and the Launchpad key are
 * handed the callback itself, while the shortcut reports key events that are turned into calls
 * here. When there is a key service, the shortcut and the Launchpad key share it, and its presses
 * toggle too.
 */
#include "Kestrane/triggers/Triggers.h"

#include "Kestrane/common/Preferences.h"

namespace kestrane {

Triggers::Triggers(const std::function<void()>& toggle, UserDefaults defaults, QObject* parent)
    : Triggers(toggle, std::move(defaults), ShortcutService::forSession(ShortcutService::currentSession()), parent) {}

Triggers::Triggers(const std::function<void()>& toggle, UserDefaults defaults, std::unique_ptr<ShortcutService> service,
                   QObject* parent)
    : QObject(parent),
      service_(std::move(service)),
      gestureHint_(std::make_unique<GestureHintController>()),
      hotCorner_(std::make_unique<HotCornerTrigger>(toggle)),
      launchpadKey_(std::make_unique<LaunchpadKeyTrigger>(toggle)),
      shortcut_(std::make_unique<LauncherShortcut>(std::move(defaults))) {
    // The lambda keeps its own copy of `toggle`, because the constructor's reference may not
    // outlive the call.
    connect(shortcut_.get(), &LauncherShortcut::keyEvent, this, [toggle](bool down) {
        if (down) toggle();
    });
    if (service_) {
        shortcut_->setService(service_.get());
        launchpadKey_->setService(service_.get());
        connect(service_.get(), &ShortcutService::pressed, this, [toggle] { toggle(); });
    }
}

Triggers::~Triggers() = default;

void Triggers::start() { shortcut_->start(); }

void Triggers::apply(const Preferences& preferences) {
    hotCorner_->configure(preferences.hotCorners(), preferences.hotCornerDelay());
    launchpadKey_->configure(preferences.launchpadKeyEnabled(), preferences.launchpadKeyCode());
}

void Triggers::quit() {
    if (service_) service_->deactivate();
}

}  // namespace kestrane
