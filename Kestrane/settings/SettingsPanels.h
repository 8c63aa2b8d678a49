#pragma once

#include <QWidget>

#include <filesystem>
#include <optional>

namespace kestrane {

// The modal panels the settings' buttons open: file choosers and the reset confirmation. Each
// runs a nested event loop, so after one returns its caller looks everything up again. The
// panels are parented to the long-lived settings window, never to a pane that may be rebuilt.
class SettingsPanels {
public:
    virtual ~SettingsPanels() = default;
    // A JSON file to export to ("Kestrane Layout.json" proposed); none when cancelled.
    virtual std::optional<std::filesystem::path> exportFile(QWidget* parent) = 0;
    // An existing JSON file to import; none when cancelled.
    virtual std::optional<std::filesystem::path> importFile(QWidget* parent) = 0;
    // A folder to search for apps; none when cancelled.
    virtual std::optional<std::filesystem::path> folder(QWidget* parent) = 0;
    // "Sort all apps by name?" answered with "Sort by Name".
    virtual bool confirmSortByName(QWidget* parent) = 0;

    // Qt's own dialogs.
    static SettingsPanels& standard();
};

}  // namespace kestrane
