#include "Kestrane/triggers/ShortcutRecorder.h"

#include "Kestrane/triggers/KeyCodeTable.h"
#include "Kestrane/triggers/KeySymbols.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrane {

ShortcutRecorder::ShortcutRecorder(LauncherShortcut& shortcut, QWidget* parent)
    : QWidget(parent), shortcut_(&shortcut) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    button_ = new QPushButton(this);
    button_->setObjectName(QStringLiteral("shortcutButton"));
    button_->installEventFilter(this);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("shortcutProblem"));
    problem_->setWordWrap(true);
    problem_->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(button_);
    layout->addWidget(problem_);
    setFocusPolicy(Qt::StrongFocus);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (recording_) {
            cancelRecording();
        } else {
            startRecording();
        }
    });
    connect(&shortcut, &LauncherShortcut::problemChanged, this, [this] { update(); });
    connect(&shortcut, &LauncherShortcut::combinationChanged, this, [this] { update(); });
    update();
}

ShortcutRecorder::~ShortcutRecorder() {
    if (recording_ && shortcut_) shortcut_->setSuspended(false);
}

void ShortcutRecorder::startRecording() { setRecording(true); }

void ShortcutRecorder::cancelRecording() { setRecording(false); }

void ShortcutRecorder::setRecording(bool recording) {
    if (recording == recording_) return;
    recording_ = recording;
    // The old combination must reach this control, not toggle the launcher.
    if (shortcut_) shortcut_->setSuspended(recording);
    if (recording) button_->setFocus(Qt::OtherFocusReason);
    update();
    emit recordingChanged(recording);
}

void ShortcutRecorder::update() {
    if (recording_) {
        //: Shortcut recorder: waiting for the user to press a key combination.
        button_->setText(tr("Press a shortcut…"));
    } else if (shortcut_) {
        button_->setText(KeySymbols::text(shortcut_->combination()));
    }
    //: Shortcut recorder: the accessible name of the control.
    button_->setAccessibleName(tr("Keyboard Shortcut"));
    QString problem;
    if (shortcut_ && !recording_) {
        problem = shortcut_->problem();
    } else if (shortcut_ && shortcut_->desktopKeepsItsKeys()) {
        // Otherwise the recorder would seem to hang while the desktop runs its own command.
        problem = desktopKeysText();
    }
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
}

QString ShortcutRecorder::desktopKeysText() {
    //: Shortcut recorder, while waiting for a combination in a Wayland session: a combination the
    //: desktop uses itself (GNOME's or Plasma's own shortcuts) never reaches Kestrane.
    return tr("A combination the desktop already uses does nothing here");
}

bool ShortcutRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_ && recording_) {
        if (event->type() == QEvent::KeyPress) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::FocusOut) cancelRecording();
    }
    return QWidget::eventFilter(watched, event);
}

void ShortcutRecorder::keyPressEvent(QKeyEvent* event) {
    if (!recording_) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const auto keycode = event->nativeScanCode();
    const auto state = static_cast<std::uint16_t>(event->nativeModifiers() & 0xffff);
    if (event->key() == Qt::Key_Escape &&
        (state & (KeyGrabber::controlMask | KeyGrabber::mod1Mask | KeyGrabber::mod4Mask)) == 0) {
        cancelRecording();
        return;
    }
    if (keycode < 8 || keycode > 255) return;
    const KeyCombination combination{KeyCodeTable::code(static_cast<std::uint8_t>(keycode)),
                                     KeyCombination::fromXModifiers(state)};
    // A bare modifier, or a key without Control, Alt or Super: keep waiting.
    if (!combination.isUsable()) return;
    // Stored while still suspended, so that only the new combination is grabbed.
    if (shortcut_) shortcut_->setCombination(combination);
    setRecording(false);
    emit combinationRecorded(combination);
}

void ShortcutRecorder::focusOutEvent(QFocusEvent* event) { QWidget::focusOutEvent(event); }

}  // namespace kestrane
