// The coordinator's launches, alerts, language restart and the commands that wait for the
// settings window and the triggers.
#include "Kestrane/common/MainThread.h"
#include "Kestrane/shell/AppCoordinator.h"
#include "Kestrane/shell/Version.h"

#include "Kestrane/common/AlertText.h"
#include "Kestrane/common/Log.h"
#include "Kestrane/common/SystemErrorText.h"
#include "KestraneCore/catalog/AppUsage.h"
#include "KestraneCore/text/PreferredLanguages.h"
#include "workspace/BundleLaunch.h"
#include "workspace/DesktopLaunch.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include "foundation/UserDefaults.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// An app found as a desktop entry rather than a bundle.
bool isDesktopEntry(const fs::path& path) { return path.extension() == ".desktop"; }

// The system's words for a refused start come in the interface language, not the C library's.
QString launchFailureText(const DesktopLaunch::Failure& failure) {
    if (failure.reason != DesktopLaunch::Failure::Reason::startFailed || failure.error == 0)
        return failure.localizedDescription();
    //: Launch failure: the system refused to start the app's program; %1 names it and says why.
    return QCoreApplication::translate("DesktopLaunch", "Its program could not be started (%1).")
        .arg(text(failure.detail) + QStringLiteral(": ") + SystemErrorText::describe(failure.error));
}

QString launchFailureText(const BundleLaunch::Failure& failure) {
    if (failure.reason != BundleLaunch::Failure::Reason::startFailed || failure.error == 0)
        return failure.localizedDescription();
    //: Launch failure: the system refused to start the app's program; %1 says why.
    return QCoreApplication::translate("BundleLaunch", "Its program could not be started (%1).")
        .arg(SystemErrorText::describe(failure.error));
}

}  // namespace

// Launching

void AppCoordinator::open(const AppRecord& record, std::function<void(std::optional<LaunchFailure>)> done) {
    const fs::path path = record.identity.path;
    if (isDesktopEntry(path)) {
        const std::string id = record.identity.bundleID ? *record.identity.bundleID : path.stem().string();
        auto launchContext = DesktopLaunch::Context::current();
        launchContext.languages = PreferredLanguages::current();
        DesktopLaunch::launch(path, id, launchContext,
                              [done = std::move(done)](std::optional<DesktopLaunch::Failure> failure) {
                                  if (failure) {
                                      done(launchFailureText(*failure));
                                  } else {
                                      done(std::nullopt);
                                  }
                              });
        return;
    }
    if (const auto failure = BundleLaunch::launch(path)) {
        done(launchFailureText(*failure));
        return;
    }
    done(std::nullopt);
}

void AppCoordinator::launch(const AppRecord& record) {
    requireMainThread("AppCoordinator");
    if (!record.isAvailable) {
        catalog_->volumeRoot(record.identity.path, [this, record](std::optional<std::string> root) {
            present(unavailableAlert(record, root));
        });
        return;
    }
    launchOne(record);
}

void AppCoordinator::launchOne(const AppRecord& record) {
    const auto now = std::chrono::system_clock::now();
    launcher_->input().noteLaunch(record.identity.path, now);
    layout_->refreshOrder();
    dockMenuChanged();
    // Unguarded on purpose: it touches nothing of ours, and a use recorded just before quitting
    // is still written (the executor runs what was posted before it goes).
    work_->post([file = locations_.usageFile, path = record.identity.path, now] {
        if (const auto error = AppUsage::recordUse(file, path, now)) {
            Log::error("launch: could not record the use of " + path + ": " + error.message());
        }
    });
    // A failure is told on a later turn, once the launcher has begun to close.
    open(record, [this, record](std::optional<LaunchFailure> failure) {
        if (failure) onMain([this, record, reason = *failure] { launchFailed(record, reason); });
    });
    if (LauncherController::isShowing(launcher_->phase())) launcher_->hide(false);
}

void AppCoordinator::launch(const std::vector<AppRecord>& records) {
    Log::info("launch: " + std::to_string(records.size()) + " apps at once");
    for (const auto& record : records) launch(record);
    layout_->setEditing(false);
}

void AppCoordinator::launchFailed(const AppRecord& record, const QString& reason) {
    Log::error("launch of " + record.displayName + " failed: " + reason.toStdString());
    if (isDesktopEntry(record.identity.path)) {
        present(launchFailedAlert(record, reason));
        return;
    }
    // A bundle that did not start: the launcher is out of the way already.
    if (launcher_->isFrontmost() && LauncherController::isShowing(launcher_->phase())) launcher_->hide(false);
}

QMessageBox* AppCoordinator::unavailableAlert(const AppRecord& record, const std::optional<std::string>& volumeRoot) {
    const QString volume = volumeRoot ? text(fs::path(*volumeRoot).filename().string()) : QString();
    auto* alert = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok);
    //: Alert title: the app's volume is not connected.
    alert->setText(
        QCoreApplication::translate("AppCoordinator", "“%1” is not available").arg(text(record.displayName)));
    //: Alert text: the app's volume is not connected.
    alert->setInformativeText(QCoreApplication::translate("AppCoordinator", "Connect “%1” to open it.").arg(volume));
    return alert;
}

QMessageBox* AppCoordinator::launchFailedAlert(const AppRecord& record, const QString& reason) {
    auto* alert = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok);
    //: Alert title: an app could not be opened; %1 is its name.
    alert->setText(
        QCoreApplication::translate("AppCoordinator", "“%1” could not be opened").arg(text(record.displayName)));
    alert->setInformativeText(reason);
    return alert;
}

void AppCoordinator::present(QMessageBox* alert) { launcher_->present(alert); }

// Language restart

std::vector<std::string> AppCoordinator::relaunchArguments() const {
    // The new copy opens the settings again on the pane that is showing.
    const SettingsPane shown =
        settings_ && settings_->isVisible() ? settingsModel_->selectedPane() : SettingsPane::general;
    return relaunchArguments(UserDefaults::processArguments(), ::getpid(), shown);
}

std::vector<std::string> AppCoordinator::relaunchArguments(const std::vector<std::string>& startedWith, pid_t pid,
                                                           SettingsPane pane) {
    static constexpr std::array<std::string_view, 3> ownedByOneStart{"-KNShowSettingsPane", "-KNRelaunchedFrom",
                                                                     "-KNStartHidden"};
    std::vector<std::string> arguments;
    // Read in pairs as the defaults read them: "-Name value".
    for (std::size_t i = 0; i < startedWith.size(); ++i) {
        const std::string& argument = startedWith[i];
        const bool pair =
            argument.size() >= 2 && argument[0] == '-' && argument[1] != '-' && i + 1 < startedWith.size();
        if (!pair) {
            arguments.push_back(argument);
            continue;
        }
        if (std::find(ownedByOneStart.begin(), ownedByOneStart.end(), argument) == ownedByOneStart.end())
            arguments.insert(arguments.end(), {argument, startedWith[i + 1]});
        ++i;
    }
    const std::string shown(rawValue(pane));
    arguments.insert(arguments.end(),
                     {"-KNStartHidden", "YES", "-KNRelaunchedFrom", std::to_string(pid), "-KNShowSettingsPane", shown});
    return arguments;
}

void AppCoordinator::restartInNewLanguage() {
    // A second change before this copy has gone (arrow keys on the language box) must not start
    // a second copy: the one already started reads the newest setting when it opens.
    if (restarting_) return;
    const auto& language = preferences_.language();
    Log::notice("language: restarting in " + (language ? *language : std::string("the system's language")));
    QStringList arguments;
    for (const auto& argument : relaunchArguments()) arguments << text(argument);
    QString error;
    if (!startCopy(QCoreApplication::applicationFilePath(), arguments, error)) {
        Log::error("language: could not restart: " + error.toStdString());
        return;
    }
    restarting_ = true;
    // The normal way out, which saves the layout; the new copy waits until this one is gone.
    QTimer::singleShot(0, this, [this] { quit(); });
}

// Commands

void AppCoordinator::checkForUpdates() {
    const QString version = QStringLiteral(KESTRANE_VERSION);
    const QString build = QStringLiteral(KESTRANE_BUILD);
    auto* alert = new QMessageBox(QMessageBox::Information, QString(), QString(), QMessageBox::Ok);
    //: Check for updates: title with the version and build.
    alert->setText(QCoreApplication::translate("AppCoordinator", "Kestrane %1 (%2)").arg(version, build));
    //: Check for updates: no update feed; updates come with the system's packages.
    alert->setInformativeText(QCoreApplication::translate(
        "AppCoordinator",
        "This copy was built from source, so there is nowhere to check for updates. Updates come with your system's "
        "packages."));
    widenInformativeText(*alert);
    present(alert);
}

bool AppCoordinator::showGestureHintIfNeeded() {
    // Only when the pinch listens to a trackpad and a gesture program competes with it.
    if (!preferences_.pinchEnabled() || !pinchRunsOnATrackpad() || !SystemGestures::shared().conflicting())
        return false;
    if (LauncherController::isShowing(launcher_->phase())) launcher_->hide(false);
    triggers_->gestureHint().show();
    return true;
}

void AppCoordinator::openSettings() {
    if (!hasSettingsWindow()) return;
    if (LauncherController::isShowing(launcher_->phase())) launcher_->hide(false);
    showSettings(std::nullopt);
}

bool AppCoordinator::hasSettingsWindow() const { return settings_ != nullptr; }

void AppCoordinator::showSettings(std::optional<SettingsPane> pane) {
    if (!settings_) return;
    if (pane) {
        settings_->show(*pane);
    } else {
        settings_->show();
    }
}

}  // namespace kestrane
