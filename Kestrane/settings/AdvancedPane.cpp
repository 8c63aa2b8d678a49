/*
 * Builds the form for the touchpad, hot corner, launcher key and layout settings and keeps it in
 * step with two sources, the stored preferences and the settings model. A moved slider writes to
 * the preferences, whose change signals come back through the sync methods; the longer actions are
 * handed to the model, whose status signals return the same way. The sync methods use the controls
 * unchecked, so the constructor creates all of them before it connects or syncs anything. Showing
 * the layout file is done by the pane itself, over its own bus connection.
 */
#include "Kestrane/settings/AdvancedPane.h"

#include "Kestrane/common/NumberLabel.h"

#include "Kestrane/common/AlertText.h"
#include "Kestrane/common/Log.h"
#include "Kestrane/common/TextFormat.h"
#include "Kestrane/launcher/FileManagerRequest.h"
#include "desktop/TouchpadSettings.h"
#include "symbols/Symbol.h"
#include "workspace/FileManager.h"

#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>

#include <cmath>

namespace kestrane {

namespace {

constexpr int delaySteps = 20;  // 0.05 s each
// Fixed, so that the slider beside the number keeps its length while the text changes during a
// drag.
constexpr int delayWidth = 52;
// Written by the Default button, and shown through the coordinator's key name like any other
// stored code.
constexpr std::int64_t defaultKeyCode = 131;

// A number in digits of one width.
QLabel* valueText(int width, QWidget* parent) {
    auto* label = new NumberLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(width);
    return label;
}

// A QLabel left to itself guesses the format and would render text that looks like markup as rich
// text. Status and problem texts come from the model, so they are pinned to plain text.
QLabel* plain(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// 0.25 gives "0.25 s". Infinity and NaN have no digits to format, so they show as a dash with the
// unit kept.
QString AdvancedPane::delayText(double seconds) {
    if (!std::isfinite(seconds)) return QStringLiteral("— s");
    return TextFormat::decimalText(seconds, 2) + QStringLiteral(" s");
}

// Goes through std::to_string, which puts no grouping separators into an integer: 131 stays "131".
QString AdvancedPane::keyCodeText(std::int64_t code) { return QString::fromStdString(std::to_string(code)); }

// A recording already under way, a missing permission and a switched-off key each disable the
// button on their own. A status of failed does not, so another key can still be picked after the
// current one could not be caught.
bool AdvancedPane::recordEnabled(bool recording, const LaunchpadKeyState& status, bool keyEnabled) {
    return !recording && status.kind != LaunchpadKeyState::Kind::needsPermission && keyEnabled;
}

AdvancedPane::AdvancedPane(SettingsModel& model, Preferences& preferences, QWidget* parent)
    : SettingsForm(parent), model_(model), preferences_(preferences), bus_(QDBusConnection::sessionBus()) {
    // Both hooks are filled before the first syncGestures() below, which asks this one. Whoever
    // replaces it later has to call syncGestures() again, or the button keeps the visibility of
    // the earlier answer.
    touchpadSettingsAvailable = [] { return TouchpadSettings::available(); };
    // A returned problem goes to the log and nowhere else; the pane shows nothing for it.
    openTouchpadSettings = [] {
        if (const auto problem = TouchpadSettings::open()) Log::error("settings: " + *problem);
    };

    // Trackpad
    //: Settings section: the pinch on a touchpad.
    trackpad_ = addSection(tr("Touchpad"), tr("Let go at least this fast and it finishes opening or closing, however "
                                              "little you pinched; slower, it goes whichever way is nearer."));
    // The range is centred on 1, so the middle of the track leaves equal room for less and more.
    sensitivity_ = new ValueSlider(0.5, 1.5, ValueSlider::continuous, this);
    addRow(trackpad_, tr("Pinch Sensitivity"),
           row({plain(tr("Less"), this), sensitivity_, plain(tr("More"), this)}, this));
    sensitivity_->setAccessibleName(tr("Pinch Sensitivity"));
    releaseSpeed_ = new ValueSlider(0.4, 2.0, ValueSlider::continuous, this);
    addRow(trackpad_, tr("Release Speed That Finishes"),
           row({plain(tr("Slow"), this), releaseSpeed_, plain(tr("Fast"), this)}, this));
    releaseSpeed_->setAccessibleName(tr("Release Speed That Finishes"));
    status_ = plain(QString(), this);
    makeSecondary(status_);
    status_->setWordWrap(true);
    addRow(trackpad_, tr("Status"), status_);
    gestureSymbol_ = new QLabel(this);
    gestureSymbol_->setFixedSize(14, 14);
    gestureText_ = caption(QString(), this);
    //: Settings button: opens the desktop's own touchpad settings.
    trackpadSettings_ = button(tr("Touchpad Settings…"), this);
    showMeHow_ = button(tr("Show Me How…"), this);
    addRow(trackpad_, row({gestureSymbol_, gestureText_, trackpadSettings_, showMeHow_}, this));
    // The sentence takes the spare width of the row, so the buttons after it keep their natural
    // size.
    gestureText_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    // Hot Corner
    const Section corner = addSection(tr("Hot Corner"));
    // The range of 0 to 1 second in 20 steps gives 1 / 20 = 0.05 s a step, which the two decimals
    // of the label can show exactly.
    delay_ = new ValueSlider(0, 1, delaySteps, this);
    delay_->setTickPosition(QSlider::NoTicks);
    // A page jump moves no further than a single step, so the keyboard cannot skip over delays.
    delay_->setPageStep(1);
    delay_->setAccessibleName(tr("Wait Before Opening"));
    delayText_ = valueText(delayWidth, this);
    {
        // Why a chosen corner does nothing, under the slider, as the shortcut's recorder says
        // its problem.
        auto* control = new QWidget(this);
        auto* column = new QVBoxLayout(control);
        // Without margins the nested column lines up with controls that are put into their rows
        // directly.
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        cornerProblem_ = plain(QString(), control);
        cornerProblem_->setObjectName(QStringLiteral("hotCornerProblem"));
        cornerProblem_->setWordWrap(true);
        // A palette role rather than a fixed colour, so the muted text follows the theme.
        cornerProblem_->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(row({delay_, delayText_}, control));
        column->addWidget(cornerProblem_);
        addRow(corner, tr("Wait Before Opening"), control);
    }

    // Launchpad Key
    //: Settings section: the key that shows or hides the launcher from anywhere.
    key_ = addSection(tr("Launcher Key"));
    keyCode_ = plain(QString(), this);
    // Created without a text because the wording depends on whether a recording is running;
    // syncKey() sets it.
    record_ = button(QString(), this);
    defaultKey_ = button(tr("Default"), this);
    //: Settings row: which key is the launcher key; its name follows.
    addRow(key_, tr("Key"), row({keyCode_, record_, defaultKey_, nullptr}, this));
    keyFailure_ = caption(tr("The key could not be caught."), this);
    // The row is there from the start and syncKey() shows or hides it, so its place under the key
    // stays fixed.
    addRow(key_, keyFailure_);

    // Layout
    layout_ = addSection(
        tr("Layout"), tr("The layout is saved as it changes; the last ten versions are kept in Backups next to it."));
    importLaunchpad_ = button(tr("Import"), this);
    //: Settings row: bring over the arrangement a Mac's Launchpad kept (its database, copied here).
    addRow(layout_, tr("Arrangement from a Mac"), row({importLaunchpad_, nullptr}, this));
    export_ = button(tr("Export…"), this);
    import_ = button(tr("Import…"), this);
    reveal_ = button(tr("Show in File Manager"), this);
    addRow(layout_, tr("Layout File"), row({export_, import_, reveal_, nullptr}, this));
    sort_ = button(tr("Sort All Apps by Name…"), this);
    addRow(layout_, tr("Arrangement"), row({sort_, nullptr}, this));
    message_ = caption(QString(), this);
    addRow(layout_, message_);
    addStretch();

    // Writes on the user's own signals. Actions that open a modal panel run on the model,
    // which outlives this pane, and touch nothing of the pane afterwards.
    connect(sensitivity_, &ValueSlider::moved, this, [this](double value) { preferences_.setPinchSensitivity(value); });
    connect(releaseSpeed_, &ValueSlider::moved, this,
            [this](double value) { preferences_.setPinchReleaseSpeed(value); });
    // The label is read back from the preferences rather than taken from the slider, so it shows
    // the delay that was stored.
    connect(delay_, &ValueSlider::moved, this, [this](double value) {
        preferences_.setHotCornerDelay(value);
        delayText_->setText(delayText(preferences_.hotCornerDelay()));
    });
    connect(trackpadSettings_, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, and the hook is a public member that can be
        // cleared.
        if (openTouchpadSettings) openTouchpadSettings();
    });
    connect(showMeHow_, &QAbstractButton::clicked, &model_, [model = &model_] { model->showGestureHint(); });
    connect(record_, &QAbstractButton::clicked, &model_, [model = &model_] { model->recordKey(); });
    connect(defaultKey_, &QAbstractButton::clicked, this, [this] {
        preferences_.setLaunchpadKeyCode(defaultKeyCode);
        // Refreshes the row directly, so it is right even when the write changes nothing and no
        // change signal follows.
        syncKey();
    });
    connect(importLaunchpad_, &QAbstractButton::clicked, &model_, [model = &model_] { model->importLaunchpad(); });
    connect(export_, &QAbstractButton::clicked, &model_, [model = &model_] { model->exportLayout(); });
    connect(import_, &QAbstractButton::clicked, &model_, [model = &model_] { model->importLayoutFile(); });
    connect(sort_, &QAbstractButton::clicked, &model_, [model = &model_] { model->resetLayout(); });
    connect(reveal_, &QAbstractButton::clicked, this, &AdvancedPane::showInFileManager);

    // Reads.
    connect(&preferences_, &Preferences::pinchSensitivityChanged, this, &AdvancedPane::syncSliders);
    connect(&preferences_, &Preferences::pinchReleaseSpeedChanged, this, &AdvancedPane::syncSliders);
    connect(&preferences_, &Preferences::hotCornerDelayChanged, this, &AdvancedPane::syncSliders);
    connect(&preferences_, &Preferences::launchpadKeyEnabledChanged, this, &AdvancedPane::syncKey);
    connect(&preferences_, &Preferences::launchpadKeyCodeChanged, this, &AdvancedPane::syncKey);
    connect(&model_, &SettingsModel::launchpadKeyStatusChanged, this, &AdvancedPane::syncKey);
    connect(&model_, &SettingsModel::recordingKeyChanged, this, &AdvancedPane::syncKey);
    connect(&model_, &SettingsModel::pinchStatusChanged, this, &AdvancedPane::syncStatus);
    connect(&model_, &SettingsModel::systemGesturesConflictingChanged, this, &AdvancedPane::syncGestures);
    connect(&model_, &SettingsModel::layoutMessageChanged, this, &AdvancedPane::syncMessage);
    connect(&model_, &SettingsModel::hotCornerProblemChanged, this, &AdvancedPane::syncCornerProblem);
    // Signals report only later changes. These calls give the empty labels their first text and
    // settle which rows and buttons are visible.
    syncSliders();
    syncCornerProblem();
    syncStatus();
    syncGestures();
    syncKey();
    syncMessage();
}

// Runs for a change of any of the three values and refreshes all of them. During a drag the
// slider's own write comes back here through the change signal, so a slider that is held down is
// left alone. The delay label has no such guard and follows the stored value throughout.
void AdvancedPane::syncSliders() {
    if (!sensitivity_->isSliderDown()) sensitivity_->show(preferences_.pinchSensitivity());
    if (!releaseSpeed_->isSliderDown()) releaseSpeed_->show(preferences_.pinchReleaseSpeed());
    if (!delay_->isSliderDown()) delay_->show(preferences_.hotCornerDelay());
    delayText_->setText(delayText(preferences_.hotCornerDelay()));
}

void AdvancedPane::syncStatus() { status_->setText(model_.pinchStatus()); }

// Picks symbol, sentence and buttons from one reading of the conflict, so they cannot contradict
// each other. The symbol is drawn anew on each run, for the current palette and pixel ratio.
void AdvancedPane::syncGestures() {
    const bool conflicting = model_.systemGesturesConflicting();
    const char* symbolName = conflicting ? "exclamationmark.triangle.fill" : "checkmark.circle.fill";
    gestureSymbol_->setPixmap(
        QPixmap::fromImage(Symbol::image(symbolName, QSizeF(14, 14), devicePixelRatioF(), secondaryColor(palette()))));
    if (conflicting) {
        //: Settings: a gesture program (touchégg, libinput-gestures or fusuma) also acts on the pinch.
        gestureText_->setText(
            tr("A gesture program also acts on a pinch of four or five fingers, so both will happen."));
    } else {
        //: Settings: no gesture program acts on the pinch besides Kestrane.
        gestureText_->setText(tr("No other program acts on a pinch of four or five fingers."));
    }
    showMeHow_->setVisible(conflicting);
    // A button that could do nothing is not offered.
    const bool settingsExist = touchpadSettingsAvailable && touchpadSettingsAvailable();
    // At most one of the two buttons is visible: with a conflict the explanation, without one the
    // desktop's settings if they exist, otherwise neither.
    trackpadSettings_->setVisible(!conflicting && settingsExist);
}

// Brings the whole key section up to date, whichever of the preferences or model signals caused
// it. Without a coordinator there is nobody to name the key, so the bare code is shown, such as
// "131".
void AdvancedPane::syncKey() {
    const auto coordinator = model_.coordinator();
    keyCode_->setText(coordinator ? coordinator->keyName(preferences_.launchpadKeyCode())
                                  : keyCodeText(preferences_.launchpadKeyCode()));
    record_->setText(model_.recordingKey() ? tr("Press a key…") : tr("Use Another Key…"));
    record_->setEnabled(
        recordEnabled(model_.recordingKey(), model_.launchpadKeyStatus(), preferences_.launchpadKeyEnabled()));
    // The switch counts as well as the status: a failure is not reported for a key that is turned
    // off.
    setRowVisible(
        key_, keyFailure_,
        preferences_.launchpadKeyEnabled() && model_.launchpadKeyStatus().kind == LaunchpadKeyState::Kind::failed);
}

void AdvancedPane::syncCornerProblem() {
    cornerProblem_->setText(model_.hotCornerProblem());
    // A hidden widget takes no space in the column, so without a problem no blank line is left
    // under the slider.
    cornerProblem_->setVisible(!model_.hotCornerProblem().isEmpty());
}

void AdvancedPane::syncMessage() {
    const auto& message = model_.layoutMessage();
    message_->setText(message.value_or(QString()));
    // Visibility follows whether there is a message, not whether it has text: a present but empty
    // string would still show its row.
    setRowVisible(layout_, message_, message.has_value());
}

// Does nothing without a coordinator, since that is where the path of the layout file comes from.
void AdvancedPane::showInFileManager() {
    const auto coordinator = model_.coordinator();
    if (!coordinator) return;
    // Whether the file exists yet is not asked: the file manager shows its folder either way.
    const auto file = coordinator->layoutFile();
    // The failure callback may run after the pane has been destroyed. The QPointer turns null
    // then, where a captured this would dangle.
    const QPointer<AdvancedPane> self(this);
    FileManagerRequest::show(FileManager::Request::showItems, file,
                             {.area = "settings",
                              .log = {},
                              .failed =
                                  [self](QMessageBox* alert) {
                                      // The callback owns the alert it is given. With no window
                                      // left to attach it to, it has to delete it here.
                                      if (!self) {
                                          delete alert;
                                          return;
                                      }
                                      titleAlertWindow(*alert);
                                      // The flag is passed again because setParent() replaces the
                                      // window flags; without it the alert would become a child
                                      // drawn inside the settings window. Setting a parent also
                                      // hides the widget, so show() comes last.
                                      alert->setParent(self->window(), Qt::Dialog);
                                      // Blocks the settings window alone, and has to be set before
                                      // the alert is shown to take effect.
                                      alert->setWindowModality(Qt::WindowModal);
                                      // show() returns at once and nothing here keeps the pointer,
                                      // so the alert frees itself when closed.
                                      alert->setAttribute(Qt::WA_DeleteOnClose);
                                      alert->show();
                                  }},
                             bus_);
}

}  // namespace kestrane
