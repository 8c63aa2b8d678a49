#pragma once

#include "foundation/UserDefaults.h"
#include "input/KeyGrabber.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kestrane {

class ShortcutService;

// A key with its modifiers, stored in the platform-neutral terms of the settings: the key's
// position code (KeyCodeTable) and modifier flags Shift 0x20000, Control 0x40000, Option
// 0x80000, Command 0x100000. On this desktop Command is Control, Option is Alt and Control is
// Super, so the initial Option-Command-L is Control+Alt+L.
struct KeyCombination {
    static constexpr std::uint64_t shift = 0x20000;
    static constexpr std::uint64_t control = 0x40000;
    static constexpr std::uint64_t option = 0x80000;
    static constexpr std::uint64_t command = 0x100000;
    static constexpr std::uint64_t allModifiers = shift | control | option | command;

    std::int64_t keyCode = 37;
    std::uint64_t modifiers = option | command;

    bool operator==(const KeyCombination&) const = default;

    // X's modifier mask of the flags (Shift, Control, Mod1, Mod4).
    std::uint16_t xModifiers() const;
    // From X's modifier state; the lock keys (CapsLock, NumLock) and other bits are left out.
    static std::uint64_t fromXModifiers(std::uint16_t state);
    // For the log, in English: "Control+Alt+L" (Super, Control, Alt, Shift, then the key).
    // People read it as their language writes it (KeySymbols::text).
    QString label() const;
    // Something a shortcut can be: a key that is no modifier, with Control, Alt or Super.
    bool isUsable() const;
};

// The global shortcut `toggleLauncher`: declared once with its initial combination, grabbed for
// the whole desktop in the four states of the lock keys (none, CapsLock, NumLock, both), and
// delivered as `keyEvent` signals on the main thread (a held combination gives one key-down,
// its repeats none). The combination the user records is stored in Kestrane's defaults under
// "shortcut.toggleLauncher" as {keyCode, modifiers}; a stored value that is no usable
// combination gives the initial one and a log line.
//
// A combination that another program holds, or takes while the program's grabs of that key are
// made anew, is not silently dead: `problem()` says so (the recorder shows it) and it is logged
// ("shortcut: Control+Alt+L is taken by another program").
class LauncherShortcut final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* name = "toggleLauncher";
    static constexpr const char* defaultsKey = "shortcut.toggleLauncher";
    static KeyCombination initialCombination() { return {}; }

    // `grabber` null: the X server's.
    explicit LauncherShortcut(UserDefaults defaults, std::unique_ptr<KeyGrabber> grabber = nullptr,
                              QObject* parent = nullptr);
    ~LauncherShortcut() override;

    // In a session whose desktop watches keys for Kestrane, the combination goes to its service
    // instead of an X grab: set before `start`. A combination the desktop holds already is
    // refused (the stored one stays, and `problem()` says so).
    void setService(ShortcutService* service) { service_ = service; }
    // In a Wayland session the desktop keeps the combinations it uses for itself: pressing one
    // runs the desktop's command and never reaches Kestrane, not even its recorder.
    bool desktopKeepsItsKeys() const;

    // Reads the stored combination and grabs it. Called once.
    void start();

    KeyCombination combination() const { return combination_; }
    // Stores the combination and grabs it instead of the old one.
    void setCombination(KeyCombination combination);
    // Why the combination does nothing (translated), empty while it is grabbed.
    const QString& problem() const { return problem_; }
    // While the recorder records, the combination is not grabbed, so that pressing it reaches
    // the recorder.
    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }

    // The stored combination, or the initial one when none is stored or it is unusable.
    static KeyCombination read(const UserDefaults& defaults, bool* invalid = nullptr);

    // One key event of the grab; true swallows it. Public for the tests and the benchmark.
    bool handle(const KeyEvent& event);

signals:
    // A key-down (true) or key-up (false) of the shortcut.
    void keyEvent(bool down);
    void problemChanged();
    void combinationChanged();

private:
    void grab();
    void ungrab();
    void taken();
    void setProblem(QString problem);
    void store(const KeyCombination& combination);
    void bindThroughService(KeyCombination combination, bool recorded);
    static QString takenText(const KeyCombination& combination);

    UserDefaults defaults_;
    std::unique_ptr<KeyGrabber> grabber_;
    KeyCombination combination_;
    // The X keycode and modifiers grabbed now.
    std::optional<std::pair<std::uint8_t, std::uint16_t>> grabbed_;
    bool down_ = false;
    std::uint32_t releasedAt_ = 0;
    bool suspended_ = false;
    bool started_ = false;
    QString problem_;
    QString loggedProblem_;
    ShortcutService* service_ = nullptr;
    // Which answer of the service is the latest asked for.
    std::uint64_t serviceRequest_ = 0;
    // Why the desktop refused the combination last recorded.
    QString refusal_;
};

}  // namespace kestrane
