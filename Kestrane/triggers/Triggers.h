#pragma once

#include "Kestrane/triggers/GestureHintController.h"
#include "Kestrane/triggers/HotCornerTrigger.h"
#include "Kestrane/triggers/LauncherShortcut.h"
#include "Kestrane/triggers/LaunchpadKeyTrigger.h"
#include "Kestrane/triggers/ShortcutService.h"
#include "foundation/UserDefaults.h"

#include <QObject>

#include <functional>
#include <memory>

namespace kestrane {

class Preferences;

// The discrete triggers of the launcher as the coordinator holds them: the hot corner, the
// Launchpad key and the global shortcut, each running `toggle`, and the gesture hint window.
// Made at start, configured from the settings, their status read by the settings window.
class Triggers final : public QObject {
public:
    // `defaults`: Kestrane's domain, where the shortcut keeps its combination. `service`: the
    // desktop's service for keys of the session (`ShortcutService::forSession`); null for the
    // X grabs.
    Triggers(const std::function<void()>& toggle, UserDefaults defaults, QObject* parent = nullptr);
    Triggers(const std::function<void()>& toggle, UserDefaults defaults, std::unique_ptr<ShortcutService> service,
             QObject* parent = nullptr);
    ~Triggers() override;

    // Starts the shortcut's grab; key-downs toggle, key-ups do nothing.
    void start();
    // The hot corners and the Launchpad key from the settings, passed on unchanged.
    void apply(const Preferences& preferences);
    // Kestrane quits: the desktop's service gives back the keys it holds only for a running copy.
    void quit();

    HotCornerTrigger& hotCorner() { return *hotCorner_; }
    LaunchpadKeyTrigger& launchpadKey() { return *launchpadKey_; }
    LauncherShortcut& shortcut() { return *shortcut_; }
    GestureHintController& gestureHint() { return *gestureHint_; }

    ShortcutService* service() { return service_.get(); }

private:
    // Before the triggers that use it, so that it goes after them.
    std::unique_ptr<ShortcutService> service_;
    std::unique_ptr<GestureHintController> gestureHint_;
    std::unique_ptr<HotCornerTrigger> hotCorner_;
    std::unique_ptr<LaunchpadKeyTrigger> launchpadKey_;
    std::unique_ptr<LauncherShortcut> shortcut_;
};

}  // namespace kestrane
