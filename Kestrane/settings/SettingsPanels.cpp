/*
 * Asks the user for a path or a yes through modal Qt dialogs, each built on the stack for one call
 * and gone when it returns. The file methods set up a QFileDialog and hand it to one helper, which
 * runs it and turns the answer into a path or nothing; the confirmation compares the button
 * clicked. Nothing is kept between calls, so a single shared object serves them all.
 */
#include "Kestrane/settings/SettingsPanels.h"

#include "Kestrane/common/AlertText.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kestrane {

namespace {

// Paths stay bytes: a file name that is not UTF-8 must reach the file system unchanged.
std::optional<std::filesystem::path> chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog may still name nothing, and an empty path must not pass for a choice.
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return std::filesystem::path(QFile::encodeName(files.front()).toStdString());
}

class QtPanels final : public SettingsPanels {
public:
    std::optional<std::filesystem::path> exportFile(QWidget* parent) override {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("JSON (*.json)"));
        // Added where the name typed has no suffix: "Work" comes back as "Work.json".
        dialog.setDefaultSuffix(QStringLiteral("json"));
        dialog.selectFile(QStringLiteral("Kestrane Layout.json"));
        return chosen(dialog);
    }

    std::optional<std::filesystem::path> importFile(QWidget* parent) override {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("JSON (*.json)"));
        return chosen(dialog);
    }

    std::optional<std::filesystem::path> folder(QWidget* parent) override {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        //: Settings: button in the folder chooser.
        dialog.setLabelText(QFileDialog::Accept, QCoreApplication::translate("SettingsModel", "Add"));
        return chosen(dialog);
    }

    bool confirmSortByName(QWidget* parent) override {
        QMessageBox alert(parent);
        titleAlertWindow(alert);
        alert.setIcon(QMessageBox::Warning);
        //: Confirmation title for resetting the layout.
        alert.setText(QCoreApplication::translate("SettingsModel", "Sort all apps by name?"));
        //: Confirmation text for resetting the layout.
        alert.setInformativeText(QCoreApplication::translate(
            "SettingsModel",
            "Folders and your arrangement are replaced by one alphabetical list. The previous layout is kept "
            "as a backup."));
        //: Button that resets the layout.
        QPushButton* sort =
            alert.addButton(QCoreApplication::translate("SettingsModel", "Sort by Name"), QMessageBox::AcceptRole);
        //: Cancel button.
        QPushButton* cancel =
            alert.addButton(QCoreApplication::translate("SettingsModel", "Cancel"), QMessageBox::RejectRole);
        // Return sorts and Escape cancels. Closing the box by its title bar counts as the escape
        // button, so it also ends in false below.
        alert.setDefaultButton(sort);
        alert.setEscapeButton(cancel);
        alert.exec();
        return alert.clickedButton() == sort;
    }
};

}  // namespace

SettingsPanels& SettingsPanels::standard() {
    // Made on the first call and kept until the program exits; callers borrow the reference and
    // must not delete it.
    static QtPanels panels;
    return panels;
}

}  // namespace kestrane
