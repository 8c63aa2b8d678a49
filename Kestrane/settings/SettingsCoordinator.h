#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/layout/LayoutDocument.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kestrane {

// What the trackpad pinch reports about itself, as the settings show it.
struct PinchTriggerState {
    enum class Kind { running, unavailable, off };
    // Why it is unavailable; the settings say it in the interface language.
    enum class Reason { none, noTrackpad, noPermission, unexpectedData, driverMissing };
    Kind kind = Kind::off;
    std::int64_t devices = 0;      // running
    Reason reason = Reason::none;  // unavailable
    QString detail;                // unavailable: the device not readable, or the loader's words
    friend bool operator==(const PinchTriggerState&, const PinchTriggerState&) = default;
};

// What the Launchpad key reports about itself.
struct LaunchpadKeyState {
    enum class Kind { running, off, needsPermission, failed };
    Kind kind = Kind::off;
    std::int64_t keyCode = 0;  // running
    friend bool operator==(const LaunchpadKeyState&, const LaunchpadKeyState&) = default;
};

// The settings window's view of the application that owns it: the layout, the launcher and
// the triggers, reached through the one object that wires them. The model holds it weakly, so
// once the application is tearing down every action that needs it does nothing.
class SettingsCoordinator {
public:
    virtual ~SettingsCoordinator() = default;

    // Triggers.
    virtual PinchTriggerState pinchState() const = 0;
    virtual LaunchpadKeyState launchpadKeyState() const = 0;
    // Why the chosen hot corner does nothing, in the interface language; empty when it works.
    virtual QString hotCornerProblem() const { return {}; }
    // Hands the next key pressed anywhere to `done` (its X key code) on the main thread,
    // replacing a pending request; whatever state the key trigger is in.
    virtual void recordNextKey(std::function<void(std::int64_t keyCode)> done) = 0;
    // Drops a pending request; its `done` never runs.
    virtual void cancelKeyRecording() = 0;
    // The desktop's own pinch and spread gestures are on and compete with ours.
    virtual bool systemGesturesConflicting() const = 0;
    virtual void beginWatchingSystemGestures() = 0;
    virtual void endWatchingSystemGestures() = 0;
    // The desktop has a tray for the icon (a StatusNotifierItem host or an XEmbed system tray),
    // as far as is known; followed from the first show of the settings on.
    virtual bool trayAvailable() const { return true; }
    // The recorder of the global shortcut that toggles the launcher; none when there is none.
    virtual QWidget* makeShortcutRecorder(QWidget* parent) = 0;
    // The key at a stored key code, as the interface language writes it.
    virtual QString keyName(std::int64_t keyCode) const = 0;

    // The launcher and its windows.
    // Closes the launcher without handing the focus back when it is showing.
    virtual void closeLauncherKeepingFocus() = 0;
    virtual void showGestureHint() = 0;
    virtual void checkForUpdates() = 0;

    // The layout.
    // The hidden apps that are installed, in the order the layout keeps them.
    virtual std::vector<AppRecord> hiddenApps() const = 0;
    virtual void unhide(const std::vector<AppIdentity>& apps) = 0;
    // The shown apps of the last list.
    virtual std::vector<AppRecord> records() const = 0;
    // The last list held an app that "Hide Apps, the System's Launcher" leaves out.
    virtual bool systemLauncherInstalled() const = 0;
    // Columns × rows of the grid as last laid out; 0 before it ever was.
    virtual std::int64_t gridCapacity() const = 0;
    virtual const LayoutDocument& layoutDocument() const = 0;
    virtual void commitLayout(LayoutDocument document) = 0;
    virtual void importLaunchpad() = 0;
    // `done` gets nothing on success, else what went wrong.
    virtual void exportLayout(std::filesystem::path to, std::function<void(std::optional<QString>)> done) = 0;
    virtual void importLayoutFile(std::filesystem::path from, std::function<void(std::optional<QString>)> done) = 0;
    virtual std::filesystem::path layoutFile() const = 0;
};

}  // namespace kestrane
