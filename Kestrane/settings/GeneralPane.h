#pragma once

#include "Kestrane/common/AppIconStyle.h"
#include "Kestrane/common/Preferences.h"
#include "Kestrane/settings/SettingsForm.h"
#include "Kestrane/settings/SettingsModel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace kestrane {

// The row of app-icon styles: one picture per style, the chosen one on a tinted tile with a
// ring and a dot under it.
class AppIconPicker final : public QWidget {
    Q_OBJECT

public:
    explicit AppIconPicker(QWidget* parent = nullptr);
    // Marks a style without telling anyone.
    void setSelection(AppIconStyle style);
    AppIconStyle selection() const { return selection_; }
    QAbstractButton* button(AppIconStyle style) const;

signals:
    // The user pressed a style's picture.
    void chosen(AppIconStyle style);

private:
    AppIconStyle selection_;
    std::array<QAbstractButton*, 3> buttons_{};
};

// How the launcher is started, how the app shows itself outside it and the interface language.
class GeneralPane final : public SettingsForm {
    Q_OBJECT

public:
    // The interface languages, each by its own name, in the order offered.
    static const std::array<std::pair<std::string_view, std::string_view>, 11>& languages();
    // The first chosen corner in the order of the corners; none for none.
    static std::optional<HotCornerDetector::Corner> hotCornerChoice(const HotCornerDetector::Corners& corners);

    GeneralPane(SettingsModel& model, Preferences& preferences, QWidget* parent = nullptr);

    QCheckBox* loginSwitch() const { return login_; }
    QLabel* loginMessage() const { return loginMessage_; }
    QCheckBox* launchpadKeySwitch() const { return launchpadKey_; }
    QWidget* permissionRow() const { return permission_; }
    QComboBox* trackpadPicker() const { return trackpad_; }
    QComboBox* hotCornerPicker() const { return hotCorner_; }
    QLabel* hotCornerProblem() const { return hotCornerProblem_; }
    QCheckBox* menuBarIconSwitch() const { return menuBarIcon_; }
    // Under the tray icon's switch while it is on and the desktop has no tray.
    QLabel* noTrayNote() const { return noTray_; }
    QComboBox* dockMenuPicker() const { return dockMenu_; }
    AppIconPicker* appIconPicker() const { return appIcon_; }
    QComboBox* languagePicker() const { return language_; }
    QWidget* shortcutRecorder() const { return shortcut_; }

private:
    void syncLogin();
    void syncLaunchpadKey();
    void syncPinch();
    void syncHotCorner();
    void syncMenuBarIcon();
    void syncDockMenu();
    void syncAppIcon();
    void syncLanguage();

    SettingsModel& model_;
    Preferences& preferences_;
    Section launch_;
    Section appearance_;
    QCheckBox* login_;
    QLabel* loginMessage_;
    QWidget* shortcut_ = nullptr;
    QCheckBox* launchpadKey_;
    QWidget* permission_;
    QComboBox* trackpad_;
    QComboBox* hotCorner_;
    QLabel* hotCornerProblem_;
    QCheckBox* menuBarIcon_;
    QLabel* noTray_;
    QComboBox* dockMenu_;
    AppIconPicker* appIcon_;
    QComboBox* language_;
};

}  // namespace kestrane
