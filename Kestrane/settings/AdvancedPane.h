#pragma once

#include "Kestrane/common/Preferences.h"
#include "Kestrane/settings/SettingsForm.h"
#include "Kestrane/settings/SettingsModel.h"

#include <QDBusConnection>

#include <functional>

namespace kestrane {

// The finer settings of the triggers and the layout tools: the pinch's sliders and status,
// whether the desktop's own gestures compete, the hot corner's delay, the Launchpad key, and
// importing, exporting, showing and sorting the layout.
class AdvancedPane final : public SettingsForm {
    Q_OBJECT

public:
    AdvancedPane(SettingsModel& model, Preferences& preferences, QWidget* parent = nullptr);

    // "%.2f s", with a point whatever the locale.
    static QString delayText(double seconds);
    // "%lld".
    static QString keyCodeText(std::int64_t code);
    // Whether the record button can be pressed.
    static bool recordEnabled(bool recording, const LaunchpadKeyState& status, bool keyEnabled);

    // Shows the layout file in the desktop's file manager (over the session bus), else opens
    // its folder. Tests replace the bus.
    void setBus(const QDBusConnection& bus) { bus_ = bus; }
    // Whether the desktop's touchpad settings exist, and opening them; tests replace both.
    std::function<bool()> touchpadSettingsAvailable;
    std::function<void()> openTouchpadSettings;

    ValueSlider* sensitivitySlider() const { return sensitivity_; }
    ValueSlider* releaseSpeedSlider() const { return releaseSpeed_; }
    QLabel* statusText() const { return status_; }
    QLabel* gestureText() const { return gestureText_; }
    QAbstractButton* trackpadSettingsButton() const { return trackpadSettings_; }
    QAbstractButton* showMeHowButton() const { return showMeHow_; }
    ValueSlider* delaySlider() const { return delay_; }
    QLabel* delayLabel() const { return delayText_; }
    QLabel* hotCornerProblem() const { return cornerProblem_; }
    QLabel* keyCodeLabel() const { return keyCode_; }
    QAbstractButton* recordButton() const { return record_; }
    QAbstractButton* defaultKeyButton() const { return defaultKey_; }
    QLabel* keyFailure() const { return keyFailure_; }
    QAbstractButton* importLaunchpadButton() const { return importLaunchpad_; }
    QAbstractButton* exportButton() const { return export_; }
    QAbstractButton* importButton() const { return import_; }
    QAbstractButton* showInFileManagerButton() const { return reveal_; }
    QAbstractButton* sortButton() const { return sort_; }
    QLabel* layoutMessage() const { return message_; }
    // Re-reads whether the touchpad settings exist.
    void syncGestures();

private:
    void syncSliders();
    void syncStatus();
    void syncKey();
    void syncCornerProblem();
    void syncMessage();
    void showInFileManager();

    SettingsModel& model_;
    Preferences& preferences_;
    QDBusConnection bus_;
    Section trackpad_;
    Section key_;
    Section layout_;
    ValueSlider* sensitivity_;
    ValueSlider* releaseSpeed_;
    QLabel* status_;
    QLabel* gestureSymbol_;
    QLabel* gestureText_;
    QAbstractButton* trackpadSettings_;
    QAbstractButton* showMeHow_;
    ValueSlider* delay_;
    QLabel* delayText_;
    QLabel* cornerProblem_;
    QLabel* keyCode_;
    QAbstractButton* record_;
    QAbstractButton* defaultKey_;
    QLabel* keyFailure_;
    QAbstractButton* importLaunchpad_;
    QAbstractButton* export_;
    QAbstractButton* import_;
    QAbstractButton* reveal_;
    QAbstractButton* sort_;
    QLabel* message_;
};

}  // namespace kestrane
