#pragma once

#include "Kestrane/common/Preferences.h"
#include "Kestrane/common/SettingsPane.h"
#include "Kestrane/settings/SettingsCoordinator.h"
#include "Kestrane/settings/SettingsPanels.h"
#include "KestraneCore/apps/AppRecord.h"
#include "foundation/UserDefaults.h"
#include "session/LoginItem.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// What the settings window shows that is not itself a stored setting (the triggers' status,
// the hidden apps, the login item, the messages, a key being recorded, the pane shown), and
// every action of the panes' buttons. Each property has one change signal, sent only when the
// value really changes. Of the settings it writes only the Launchpad key's code and the extra
// app folders. Main thread only.
class SettingsModel final : public QObject {
    Q_OBJECT

public:
    SettingsModel(std::weak_ptr<SettingsCoordinator> coordinator, Preferences& preferences, LoginItem loginItem,
                  QObject* parent = nullptr);

    // The coordinator, while it lasts.
    std::shared_ptr<SettingsCoordinator> coordinator() const { return coordinator_.lock(); }
    Preferences& preferences() const { return preferences_; }
    const LoginItem& loginItem() const { return loginItem_; }

    const QString& pinchStatus() const { return pinchStatus_; }
    const LaunchpadKeyState& launchpadKeyStatus() const { return launchpadKeyStatus_; }
    // Why the chosen hot corner does nothing; empty when it works or none is chosen.
    const QString& hotCornerProblem() const { return hotCornerProblem_; }
    const std::vector<AppRecord>& hiddenApps() const { return hiddenApps_; }
    bool loginEnabled() const { return loginEnabled_; }
    const std::optional<QString>& loginMessage() const { return loginMessage_; }
    bool recordingKey() const { return recordingKey_; }
    const std::optional<QString>& layoutMessage() const { return layoutMessage_; }
    SettingsPane selectedPane() const { return selectedPane_; }
    void setSelectedPane(SettingsPane pane);
    bool systemGesturesConflicting() const { return systemGesturesConflicting_; }
    // An app that "Hide Apps, the System's Launcher" leaves out is installed.
    bool systemLauncherInstalled() const { return systemLauncherInstalled_; }
    bool trayAvailable() const { return trayAvailable_; }

    // Where the panels open; the settings window, which outlives every pane.
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    // Qt's dialogs unless a test puts its own.
    void setPanels(SettingsPanels* panels) { panels_ = panels; }

    // Reads the statuses, the hidden apps, the login item, the system gestures, whether the
    // system's launcher is installed and the tray again.
    void refresh();
    void setLogin(bool on);
    void showGestureHint();
    void recordKey();
    // Ends a recording that has not had its key (the settings window closed).
    void cancelRecording();
    void unhide(const AppRecord& record);
    void importLaunchpad();
    void exportLayout();
    void importLayoutFile();
    void resetLayout();
    // No permission is needed to catch a key on X11; kept for the permission row.
    void openAccessibilitySettings();
    void addSource();
    void removeSource(const std::string& path);

    // "Accessibility".
    static QString accessibilityPaneName();
    // The status line of the pinch.
    static QString pinchStatusText(const PinchTriggerState& state);
    // Why the pinch is unavailable, in the interface language.
    static QString pinchReasonText(const PinchTriggerState& state);
    // Why the login item could not change, in the interface language.
    static QString loginProblemText(const LoginItem::Problem& problem);
    // Stable, by the names as a file browser sorts them.
    static std::vector<AppRecord> sortedByName(std::vector<AppRecord> records);

    // What startAtLoginOnFirstLaunch logs; the real log by default.
    struct Logger {
        std::function<void(const std::string&)> notice;
        std::function<void(const std::string&)> error;
        static Logger standard();
    };
    // Registers the login item once, on the first launch of an installed copy; the flag
    // "startsAtLoginByDefaultApplied" in `defaults` makes it once.
    static void startAtLoginOnFirstLaunch(UserDefaults& defaults, const LoginItem& item,
                                          const Logger& logger = Logger::standard());
    static constexpr const char* firstLaunchFlag = "startsAtLoginByDefaultApplied";

signals:
    void pinchStatusChanged();
    void launchpadKeyStatusChanged();
    void hotCornerProblemChanged();
    void hiddenAppsChanged();
    void loginEnabledChanged();
    void loginMessageChanged();
    void recordingKeyChanged();
    void layoutMessageChanged();
    void selectedPaneChanged();
    void systemGesturesConflictingChanged();
    void systemLauncherInstalledChanged();
    void trayAvailableChanged();

private:
    void setPinchStatus(const QString& value);
    void setLaunchpadKeyStatus(const LaunchpadKeyState& value);
    void setHotCornerProblem(const QString& value);
    void setHiddenApps(std::vector<AppRecord> value);
    void setLoginEnabled(bool value);
    void setLoginMessage(std::optional<QString> value);
    void setRecordingKey(bool value);
    void setLayoutMessage(std::optional<QString> value);
    void setSystemGesturesConflicting(bool value);
    void setSystemLauncherInstalled(bool value);
    void setTrayAvailable(bool value);
    SettingsPanels& panels() const { return panels_ ? *panels_ : SettingsPanels::standard(); }

    std::weak_ptr<SettingsCoordinator> coordinator_;
    Preferences& preferences_;
    LoginItem loginItem_;
    QPointer<QWidget> dialogParent_;
    SettingsPanels* panels_ = nullptr;

    QString pinchStatus_;
    LaunchpadKeyState launchpadKeyStatus_;
    QString hotCornerProblem_;
    std::vector<AppRecord> hiddenApps_;
    bool loginEnabled_ = false;
    std::optional<QString> loginMessage_;
    bool recordingKey_ = false;
    std::optional<QString> layoutMessage_;
    SettingsPane selectedPane_ = SettingsPane::general;
    bool systemGesturesConflicting_ = false;
    bool systemLauncherInstalled_ = false;
    bool trayAvailable_ = true;
};

}  // namespace kestrane
