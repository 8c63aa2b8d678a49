#pragma once

#include "Kestrane/common/Preferences.h"
#include "Kestrane/settings/SettingsForm.h"
#include "Kestrane/settings/SettingsModel.h"

#include <QCheckBox>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kestrane {

// Which apps the launcher leaves out and where it looks for apps: the launcher switches (the
// system launcher's only where one is installed), the hidden apps with a way back, and the
// folders searched (the built-in ones, locked, and the user's own).
class AppsPane final : public SettingsForm {
    Q_OBJECT

public:
    AppsPane(SettingsModel& model, Preferences& preferences, QWidget* parent = nullptr);

    // The folders the catalog always searches, as shown: the desktop-entry folders
    // ($XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS), then those folders of app
    // bundles (but the cryptex one) that `exists` finds.
    static std::vector<std::filesystem::path> builtInFolders(
        const std::filesystem::path& home, const std::function<bool(const std::filesystem::path&)>& exists);
    // The user's home as the paths are shortened against: $HOME, or nothing.
    static QString home();
    // The note under the launcher switches, with the switch of the system's launcher or without.
    static QString launchersNote(bool systemLauncher);

    QCheckBox* hideKestraneSwitch() const { return hidesKestrane_; }
    QCheckBox* hideSystemLauncherSwitch() const { return hidesSystemLauncher_; }
    // The rows of the lists as they are now.
    QWidget* hiddenAppsList() const { return hiddenList_; }
    QWidget* builtInList() const { return builtInList_; }
    QWidget* extraList() const { return extraList_; }
    QAbstractButton* addFolderButton() const { return addFolder_; }

private:
    void syncSwitches();
    void syncHiddenApps();
    void syncFolders();

    SettingsModel& model_;
    Preferences& preferences_;
    QCheckBox* hidesKestrane_;
    Section launchers_;
    QCheckBox* hidesSystemLauncher_;
    QWidget* hiddenList_;
    QWidget* builtInList_;
    QWidget* extraList_;
    QAbstractButton* addFolder_;
};

}  // namespace kestrane
