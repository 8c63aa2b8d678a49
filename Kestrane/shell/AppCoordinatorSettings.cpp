// The settings window, its model and the coordinator's side of them.
#include "Kestrane/shell/AppCoordinator.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/Program.h"
#include "Kestrane/common/SystemErrorText.h"
#include "Kestrane/triggers/KeySymbols.h"
#include "Kestrane/triggers/ShortcutRecorder.h"
#include "Kestrane/triggers/SystemGestures.h"
#include "desktop/SystemTrayWatch.h"

#include <QFile>
#include <QPointer>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// What the settings reach of the coordinator. Made and owned by it; the model holds it weakly.
class SettingsBridge final : public SettingsCoordinator {
public:
    explicit SettingsBridge(AppCoordinator& coordinator) : coordinator_(coordinator) {}

    // Translates the trigger's status into the value the settings show. The device count is filled
    // in only while running, the reason and detail only when unavailable, and off falls through to
    // the default-constructed state.
    PinchTriggerState pinchState() const override {
        const auto& status = coordinator_.pinch().status();
        switch (status.kind) {
        case PinchTrigger::Status::Kind::running:
            return {PinchTriggerState::Kind::running, status.devices, {}, {}};
        case PinchTrigger::Status::Kind::unavailable: {
            // The trigger's reason is English, for the log: the settings say it themselves.
            using Failure = MultitouchBridge::Failure::Kind;
            using Reason = PinchTriggerState::Reason;
            // The failure is optional: an unavailable trigger without one is reported as
            // noTrackpad with an empty detail.
            const auto& failure = coordinator_.pinch().failure();
            Reason reason = Reason::noTrackpad;
            if (failure) {
                switch (failure->kind) {
                // Keeps the noTrackpad set above, so a missing device and a missing failure give
                // the same reason; they can differ only in the detail.
                case Failure::noDevice:
                    break;
                case Failure::permissionDenied:
                    reason = Reason::noPermission;
                    break;
                case Failure::layoutChanged:
                    reason = Reason::unexpectedData;
                    break;
                // Two distinct failures share one reason here; only the detail string passed along
                // below can still tell them apart.
                case Failure::frameworkMissing:
                case Failure::symbolMissing:
                    reason = Reason::driverMissing;
                    break;
                }
            }
            // The detail is handed over as the trigger gave it, untranslated, beside the reason;
            // the device count is 0 here.
            return {PinchTriggerState::Kind::unavailable, 0, reason,
                    failure ? QString::fromStdString(failure->detail) : QString()};
        }
        case PinchTrigger::Status::Kind::off:
            break;
        }
        // Reached for off. With no default label in the switch, a compiler that checks enum
        // switches can point out a status kind added later.
        return {};
    }
    // The key code is passed on only while the trigger runs; needsPermission and failed carry 0 in
    // its place, so read the kind before the code.
    LaunchpadKeyState launchpadKeyState() const override {
        const auto& status = coordinator_.triggers().launchpadKey().status();
        using Kind = LaunchpadKeyTrigger::Status::Kind;
        switch (status.kind) {
        case Kind::running:
            return {LaunchpadKeyState::Kind::running, status.keyCode};
        case Kind::needsPermission:
            return {LaunchpadKeyState::Kind::needsPermission, 0};
        case Kind::failed:
            return {LaunchpadKeyState::Kind::failed, 0};
        case Kind::off:
            break;
        }
        return {};
    }
    QString hotCornerProblem() const override { return coordinator_.triggers().hotCorner().problem(); }
    // The recording is held by the Launchpad key trigger and not by the bridge, which is why
    // cancelKeyRecording goes straight to the same object.
    void recordNextKey(std::function<void(std::int64_t)> done) override {
        coordinator_.triggers().launchpadKey().recordNextKey(std::move(done));
    }
    void cancelKeyRecording() override { coordinator_.triggers().launchpadKey().cancelRecording(); }
    bool systemGesturesConflicting() const override { return SystemGestures::shared().conflicting(); }
    // Can be called repeatedly: an active gesture watch is kept, an ended one is begun again, and
    // the tray watch is made on the first call only.
    void beginWatchingSystemGestures() override {
        if (!watch_.active()) watch_ = SystemGestures::shared().beginWatching();
        // The tray is followed once the settings have been shown, for as long as the program
        // runs: it costs nothing between the desktop's notices.
        if (!tray_) {
            tray_ = std::make_unique<SystemTrayWatch>();
            // The lambda uses the bridge's own members; the sender is owned by the bridge, so the
            // connection ends with it, or earlier if the coordinator, its context object, goes
            // first.
            QObject::connect(tray_.get(), &SystemTrayWatch::presentChanged, &coordinator_, [this] {
                const auto yes = [](bool value) { return value ? "yes" : "no"; };
                Log::info(std::string("settings: a tray for the icon: StatusNotifierItem host ") +
                          yes(tray_->statusNotifierHost()) + ", XEmbed system tray " + yes(tray_->xembedTray()));
                // Empty until wireSettings assigns it after construction, and calling an empty
                // std::function throws, hence the test.
                if (onTrayChange) onTrayChange();
            });
        }
    }
    // Ends the gesture watch alone. The tray watch stays, so trayAvailable goes on answering from
    // it.
    void endWatchingSystemGestures() override { watch_.end(); }
    // Until the first beginWatchingSystemGestures there is no tray watch to ask, and the answer is
    // true: a tray is reported as absent only after one has been looked for.
    bool trayAvailable() const override { return !tray_ || tray_->present(); }
    QWidget* makeShortcutRecorder(QWidget* parent) override {
        return new ShortcutRecorder(coordinator_.triggers().shortcut(), parent);
    }
    QString keyName(std::int64_t keyCode) const override { return KeySymbols::keyText(keyCode); }

    // Does nothing unless the launcher is showing, so it can be called without checking the phase
    // first.
    void closeLauncherKeepingFocus() override {
        LauncherController& launcher = coordinator_.launcher();
        if (LauncherController::isShowing(launcher.phase())) launcher.hide(false);
    }
    void showGestureHint() override { coordinator_.triggers().gestureHint().show(); }
    void checkForUpdates() override { coordinator_.checkForUpdates(); }

    std::vector<AppRecord> hiddenApps() const override { return coordinator_.layout().hiddenApps(); }
    void unhide(const std::vector<AppIdentity>& apps) override { coordinator_.layout().unhide(apps); }
    std::vector<AppRecord> records() const override { return coordinator_.layout().records(); }
    bool systemLauncherInstalled() const override { return coordinator_.systemLauncherInstalled(); }
    std::int64_t gridCapacity() const override {
        const auto& input = coordinator_.launcher().grid().metrics().input;
        // The braces widen columns before the multiplication, so the product is computed in 64
        // bits: 7 columns and 5 rows give 35.
        return std::int64_t{input.columns} * input.rows;
    }
    // A read-only reference to the layout's document; a changed layout is built in a copy and
    // handed back through commitLayout.
    const LayoutDocument& layoutDocument() const override { return coordinator_.layout().document(); }
    void commitLayout(LayoutDocument document) override { coordinator_.layout().commit(std::move(document), true); }
    void importLaunchpad() override { coordinator_.layout().importLaunchpad(true); }
    // Calls done with nullopt on success, otherwise with the file's name and the reason: a failed
    // export to /tmp/grid.json reads "grid.json: " and then the system error. The log gets the
    // error's own message instead.
    void exportLayout(fs::path to, std::function<void(std::optional<QString>)> done) override {
        LayoutController& layout = coordinator_.layout();
        // Taken before the export starts, because the callback captures the name and not the path.
        // decodeName turns the file name's bytes into text as Qt does for local files.
        const QString name = QFile::decodeName(QByteArray::fromStdString(to.filename().string()));
        layout.store().exportDocument(layout.document(), to, [done = std::move(done), name](std::error_code error) {
            if (error) {
                Log::error("layout: export failed: " + error.message());
                done(name + QStringLiteral(": ") + SystemErrorText::describe(error));
            } else {
                done(std::nullopt);
            }
        });
    }
    void importLayoutFile(fs::path from, std::function<void(std::optional<QString>)> done) override {
        coordinator_.layout().importFile(from, std::move(done));
    }
    fs::path layoutFile() const override { return coordinator_.layout().store().fileURL(); }

    std::function<void()> onTrayChange;

private:
    AppCoordinator& coordinator_;
    SystemGestures::Watch watch_;
    std::unique_ptr<SystemTrayWatch> tray_;
};

}  // namespace

// The order matters: the model is built from the bridge and the window controller from the model.
// The triggers must exist already, since a callback is set on one of them below.
void AppCoordinator::wireSettings() {
    settingsBridge_ = std::make_shared<SettingsBridge>(*this);
    settingsModel_ = std::make_unique<SettingsModel>(settingsBridge_, preferences_, LoginItem(Program::command()));
    settingsModel_->setObjectName(QStringLiteral("settingsModel"));
    settings_ = std::make_unique<SettingsWindowController>(*settingsModel_, preferences_, preferences_.defaults());
    // What the settings show of the triggers follows their changes.
    const QPointer<AppCoordinator> self(this);
    // The QPointer reads null once the coordinator's QObject part is destroyed; the second test
    // covers a coordinator that has no model.
    triggers_->launchpadKey().onStatusChange = [self] {
        if (self && self->settingsModel_) self->settingsModel_->refresh();
    };
    // With the coordinator as context object, Qt drops this connection when it is destroyed. The
    // plain callbacks before and after have no such tie and check a QPointer.
    connect(&SystemGestures::shared(), &SystemGestures::conflictingChanged, this, [this] {
        if (settingsModel_) settingsModel_->refresh();
    });
    // The cast is unchecked and relies on settingsBridge_ having been made as a SettingsBridge
    // above; another class stored there would make it undefined behaviour.
    static_cast<SettingsBridge&>(*settingsBridge_).onTrayChange = [self] {
        if (self && self->settingsModel_) self->settingsModel_->refresh();
    };
}

}  // namespace kestrane
