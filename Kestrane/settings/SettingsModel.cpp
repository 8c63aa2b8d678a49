#include "Kestrane/settings/SettingsModel.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/SystemErrorText.h"
#include "Kestrane/common/TextFormat.h"
#include "KestraneCore/layout/LayoutEngine.h"
#include "KestraneCore/text/LocalizedComparator.h"
#include "foundation/Text.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

QString fileName(const fs::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.filename().string()));
}

}  // namespace

SettingsModel::SettingsModel(std::weak_ptr<SettingsCoordinator> coordinator, Preferences& preferences,
                             LoginItem loginItem, QObject* parent)
    : QObject(parent),
      coordinator_(std::move(coordinator)),
      preferences_(preferences),
      loginItem_(std::move(loginItem)) {
    refresh();
}

// Properties

void SettingsModel::setSelectedPane(SettingsPane pane) {
    if (pane == selectedPane_) return;
    selectedPane_ = pane;
    emit selectedPaneChanged();
}

void SettingsModel::setPinchStatus(const QString& value) {
    if (value == pinchStatus_) return;
    pinchStatus_ = value;
    emit pinchStatusChanged();
}

void SettingsModel::setLaunchpadKeyStatus(const LaunchpadKeyState& value) {
    if (value == launchpadKeyStatus_) return;
    launchpadKeyStatus_ = value;
    emit launchpadKeyStatusChanged();
}

void SettingsModel::setHotCornerProblem(const QString& value) {
    if (value == hotCornerProblem_) return;
    hotCornerProblem_ = value;
    emit hotCornerProblemChanged();
}

void SettingsModel::setHiddenApps(std::vector<AppRecord> value) {
    if (value == hiddenApps_) return;
    hiddenApps_ = std::move(value);
    emit hiddenAppsChanged();
}

void SettingsModel::setLoginEnabled(bool value) {
    if (value == loginEnabled_) return;
    loginEnabled_ = value;
    emit loginEnabledChanged();
}

void SettingsModel::setLoginMessage(std::optional<QString> value) {
    if (value == loginMessage_) return;
    loginMessage_ = std::move(value);
    emit loginMessageChanged();
}

void SettingsModel::setRecordingKey(bool value) {
    if (value == recordingKey_) return;
    recordingKey_ = value;
    emit recordingKeyChanged();
}

void SettingsModel::setLayoutMessage(std::optional<QString> value) {
    if (value == layoutMessage_) return;
    layoutMessage_ = std::move(value);
    emit layoutMessageChanged();
}

void SettingsModel::setSystemGesturesConflicting(bool value) {
    if (value == systemGesturesConflicting_) return;
    systemGesturesConflicting_ = value;
    emit systemGesturesConflictingChanged();
}

void SettingsModel::setSystemLauncherInstalled(bool value) {
    if (value == systemLauncherInstalled_) return;
    systemLauncherInstalled_ = value;
    emit systemLauncherInstalledChanged();
}

void SettingsModel::setTrayAvailable(bool value) {
    if (value == trayAvailable_) return;
    trayAvailable_ = value;
    emit trayAvailableChanged();
}

// Refresh

QString SettingsModel::pinchStatusText(const PinchTriggerState& state) {
    switch (state.kind) {
    case PinchTriggerState::Kind::running: {
        const int devices = static_cast<int>(std::clamp(state.devices, std::int64_t{0}, std::int64_t{1000000}));
        //: Settings: pinch status.
        return QCoreApplication::translate("SettingsModel", "Listening to %n touchpad(s).", nullptr, devices);
    }
    case PinchTriggerState::Kind::unavailable:
        //: Settings: pinch status.
        return TextFormat::substitute(QCoreApplication::translate("SettingsModel", "Unavailable: %1"),
                                      {pinchReasonText(state)});
    case PinchTriggerState::Kind::off:
        break;
    }
    //: Settings: pinch status.
    return QCoreApplication::translate("SettingsModel", "Off.");
}

QString SettingsModel::pinchReasonText(const PinchTriggerState& state) {
    using Reason = PinchTriggerState::Reason;
    switch (state.reason) {
    case Reason::noTrackpad:
        //: Settings: why the pinch is unavailable.
        return QCoreApplication::translate("SettingsModel", "no touchpad found");
    case Reason::noPermission:
        return TextFormat::substitute(
            //: Settings: why the pinch is unavailable. %1 is the device file; "input" is the group's name and
            //: 70-kestrane-touchpad.rules a file name, both left as they are.
            QCoreApplication::translate("SettingsModel",
                                        "no permission to read the touchpad (%1); add the user to the group "
                                        "“input” (which can read every keyboard too), or install Kestrane’s "
                                        "touchpad rule (70-kestrane-touchpad.rules), then log in again"),
            {state.detail});
    case Reason::unexpectedData:
        //: Settings: why the pinch is unavailable.
        return QCoreApplication::translate("SettingsModel", "the touchpad’s data no longer has the expected layout");
    case Reason::driverMissing:
        return TextFormat::substitute(
            //: Settings: why the pinch is unavailable. %1 is the system's own message, left as it is.
            QCoreApplication::translate("SettingsModel", "the touchpad could not be read (%1)"), {state.detail});
    case Reason::none:
        break;
    }
    return {};
}

std::vector<AppRecord> SettingsModel::sortedByName(std::vector<AppRecord> records) {
    const LocalizedComparator comparator;
    std::stable_sort(records.begin(), records.end(), [&comparator](const AppRecord& a, const AppRecord& b) {
        return comparator.less(a.displayName, b.displayName);
    });
    return records;
}

void SettingsModel::refresh() {
    const auto coordinator = coordinator_.lock();
    if (!coordinator) return;
    setPinchStatus(pinchStatusText(coordinator->pinchState()));
    setLaunchpadKeyStatus(coordinator->launchpadKeyState());
    setHotCornerProblem(coordinator->hotCornerProblem());
    setHiddenApps(sortedByName(coordinator->hiddenApps()));
    setLoginEnabled(loginItem_.status() == LoginItem::Status::enabled);
    setSystemGesturesConflicting(coordinator->systemGesturesConflicting());
    setSystemLauncherInstalled(coordinator->systemLauncherInstalled());
    setTrayAvailable(coordinator->trayAvailable());
}

// Login item

QString SettingsModel::loginProblemText(const LoginItem::Problem& problem) {
    switch (problem.kind) {
    case LoginItem::Problem::Kind::noHome:
        //: Settings: the login item cannot be turned on.
        return QCoreApplication::translate("SettingsModel", "There is no home folder to keep the autostart entry in.");
    case LoginItem::Problem::Kind::programPath:
        //: Settings: the login item cannot be turned on.
        return QCoreApplication::translate("SettingsModel",
                                           "Kestrane’s location cannot be written into an autostart entry.");
    case LoginItem::Problem::Kind::system:
        break;
    }
    return TextFormat::substitute(QStringLiteral("%1: %2"), {QString::fromStdString(problem.file.string()),
                                                             SystemErrorText::describe(problem.error)});
}

void SettingsModel::setLogin(bool on) {
    const auto problem = on ? loginItem_.registerItem() : loginItem_.unregisterItem();
    if (problem) {
        Log::error("login item: " + problem->description);
        setLoginMessage(loginProblemText(*problem));
    } else {
        setLoginMessage(std::nullopt);
    }
    const auto status = loginItem_.status();
    setLoginEnabled(status == LoginItem::Status::enabled);
    if (status == LoginItem::Status::requiresApproval) {
        // An autostart entry needs no one's approval; kept for a login item that would.
        //: Settings: login item needs approval.
        setLoginMessage(
            QCoreApplication::translate("SettingsModel", "Allow Kestrane in System Settings › General › Login Items."));
    }
}

SettingsModel::Logger SettingsModel::Logger::standard() {
    return {[](const std::string& line) { Log::notice(line); }, [](const std::string& line) { Log::error(line); }};
}

void SettingsModel::startAtLoginOnFirstLaunch(UserDefaults& defaults, const LoginItem& item, const Logger& logger) {
    if (defaults.boolValue(firstLaunchFlag)) return;
    // A copy run from its build folder, or from wherever it was unpacked, is not the one to
    // start at every log-in; the flag stays unset so that the installed copy still does.
    if (!LoginItem::isInstalledCopy(item.program())) return;
    if (const auto error = defaults.set(firstLaunchFlag, PropertyList(true))) {
        Log::error("login item: could not remember the first launch: " + error.message());
    }
    if (item.status() == LoginItem::Status::enabled) return;
    if (const auto problem = item.registerItem()) {
        if (logger.error) logger.error("login item: could not register on first launch: " + problem->description);
        return;
    }
    const int status = static_cast<int>(item.status());
    if (logger.notice) logger.notice("login item: registered on first launch (status " + std::to_string(status) + ")");
}

void SettingsModel::openAccessibilitySettings() { Log::info("launchpad key: no permission is needed on X11"); }

QString SettingsModel::accessibilityPaneName() {
    //: Settings: the Accessibility pane of Privacy & Security, as macOS 26 names it.
    return QCoreApplication::translate("SettingsModel", "Accessibility");
}

// Triggers

void SettingsModel::showGestureHint() {
    const auto coordinator = coordinator_.lock();
    if (!coordinator) return;
    coordinator->closeLauncherKeepingFocus();
    coordinator->showGestureHint();
}

void SettingsModel::recordKey() {
    const auto coordinator = coordinator_.lock();
    if (!coordinator) return;
    setRecordingKey(true);
    coordinator->recordNextKey([self = QPointer<SettingsModel>(this)](std::int64_t keyCode) {
        if (!self) return;
        self->preferences_.setLaunchpadKeyCode(keyCode);
        if (self) self->setRecordingKey(false);
    });
}

void SettingsModel::cancelRecording() {
    if (!recordingKey_) return;
    if (const auto coordinator = coordinator_.lock()) coordinator->cancelKeyRecording();
    setRecordingKey(false);
}

// Layout

void SettingsModel::unhide(const AppRecord& record) {
    // The record may be one of ours, which the refresh replaces.
    const AppIdentity identity = record.identity;
    if (const auto coordinator = coordinator_.lock()) coordinator->unhide({identity});
    refresh();
}

void SettingsModel::importLaunchpad() {
    if (const auto coordinator = coordinator_.lock()) coordinator->importLaunchpad();
    //: Settings: after importing the arrangement a Mac's Launchpad kept.
    setLayoutMessage(
        QCoreApplication::translate("SettingsModel", "Imported the arrangement from a Mac, if there was one."));
}

void SettingsModel::exportLayout() {
    if (coordinator_.expired()) return;
    const QPointer<SettingsModel> self(this);
    const auto file = panels().exportFile(dialogParent_);
    // The panel ran its own event loop: anything may have gone meanwhile.
    if (!self || !file) return;
    const auto coordinator = coordinator_.lock();
    if (!coordinator) return;
    coordinator->exportLayout(*file, [self, name = fileName(*file)](std::optional<QString> error) {
        if (!self) return;
        //: Settings: after exporting.
        self->setLayoutMessage(
            error ? *error
                  : TextFormat::substitute(QCoreApplication::translate("SettingsModel", "Exported to %1."), {name}));
    });
}

void SettingsModel::importLayoutFile() {
    if (coordinator_.expired()) return;
    const QPointer<SettingsModel> self(this);
    const auto file = panels().importFile(dialogParent_);
    if (!self || !file) return;
    const auto coordinator = coordinator_.lock();
    if (!coordinator) return;
    coordinator->importLayoutFile(*file, [self, name = fileName(*file)](std::optional<QString> error) {
        if (!self) return;
        //: Settings: after importing a file.
        self->setLayoutMessage(
            error ? *error
                  : TextFormat::substitute(QCoreApplication::translate("SettingsModel", "Imported %1."), {name}));
    });
}

void SettingsModel::resetLayout() {
    const QPointer<SettingsModel> self(this);
    const bool confirmed = panels().confirmSortByName(dialogParent_);
    if (!self || !confirmed) return;
    const auto coordinator = coordinator_.lock();
    if (!coordinator) return;
    const auto records = coordinator->records();
    // Before the first list, or after an empty one, an alphabetical layout of nothing would
    // throw away the folders, the hidden apps and the names.
    if (records.empty()) {
        Log::notice("layout: no apps to sort; keeping the arrangement");
        return;
    }
    // Before the grid was ever laid out it has no size of its own yet: the settings' shape.
    std::int64_t capacity = coordinator->gridCapacity();
    if (capacity <= 0) capacity = preferences_.columns() * preferences_.rows();
    coordinator->commitLayout(LayoutEngine::alphabetical(records, capacity));
}

// App folders

void SettingsModel::addSource() {
    const QPointer<SettingsModel> self(this);
    const auto folder = panels().folder(dialogParent_);
    if (!self || !folder) return;
    const std::string path = folder->native();
    // The settings keep text: a path that is not UTF-8 would be dropped when next read.
    if (!Text::isValidUtf8(path)) {
        Log::error("settings: cannot search a folder whose path is not UTF-8: " + path);
        return;
    }
    auto sources = preferences_.extraSources();
    if (std::find(sources.begin(), sources.end(), path) != sources.end()) return;
    sources.push_back(path);
    preferences_.setExtraSources(sources);
}

void SettingsModel::removeSource(const std::string& path) {
    auto sources = preferences_.extraSources();
    std::erase(sources, path);
    preferences_.setExtraSources(sources);
}

}  // namespace kestrane
