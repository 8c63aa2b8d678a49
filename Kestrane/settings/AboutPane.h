#pragma once

#include "Kestrane/settings/SettingsModel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace kestrane {

// The app's icon, name, version and build, what it is for, and "Check for Updates…".
class AboutPane final : public QWidget {
    Q_OBJECT

public:
    explicit AboutPane(SettingsModel& model, QWidget* parent = nullptr);

    // "Version <version> (<build>)", "?" for an empty part; neither part is read for
    // placeholders.
    static QString versionText(const QString& version, const QString& build);
    // Of this program, as it was built.
    static QString versionText();

    QLabel* icon() const { return icon_; }
    QLabel* version() const { return version_; }
    QAbstractButton* checkForUpdatesButton() const { return check_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void syncIcon();

    SettingsModel& model_;
    QLabel* icon_;
    QLabel* version_;
    QAbstractButton* check_;
};

}  // namespace kestrane
