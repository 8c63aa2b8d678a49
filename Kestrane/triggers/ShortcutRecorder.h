#pragma once

#include "Kestrane/triggers/LauncherShortcut.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kestrane {

// The recorder control of the global shortcut for the settings window: a button that shows
// the current combination as the interface language writes it ("Ctrl+Alt+L"); clicked, it waits for a combination (the shortcut
// is not grabbed meanwhile), which it stores through the shortcut. Escape, or losing the
// focus, ends the wait without a change; a bare modifier or a key without Control, Alt or
// Super is not taken. Under the button, the shortcut's problem when it has one; while recording
// in a Wayland session, that the desktop's own combinations never arrive.
class ShortcutRecorder final : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutRecorder(LauncherShortcut& shortcut, QWidget* parent = nullptr);
    ~ShortcutRecorder() override;

    bool isRecording() const { return recording_; }
    void startRecording();
    void cancelRecording();
    // "A combination the desktop already uses does nothing here".
    static QString desktopKeysText();

signals:
    void recordingChanged(bool recording);
    // A new combination was stored.
    void combinationRecorded(kestrane::KeyCombination combination);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRecording(bool recording);
    void update();

    QPointer<LauncherShortcut> shortcut_;
    QPushButton* button_ = nullptr;
    QLabel* problem_ = nullptr;
    bool recording_ = false;
};

}  // namespace kestrane
