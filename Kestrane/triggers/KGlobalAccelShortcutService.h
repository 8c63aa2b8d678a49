#pragma once

#include "Kestrane/triggers/KeySymbols.h"
#include "Kestrane/triggers/ShortcutService.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

#include <deque>
#include <map>
#include <optional>

class QDBusPendingCallWatcher;

namespace kestrane {

// KDE's kglobalaccel (inside KWin on Plasma Wayland), over D-Bus: the component "kestrane"
// with one action per role, registered (doRegister) and given its key (setShortcut, with the
// key forced over what kglobalaccel remembers), one request at a time and each after the
// answer to the one before. A key kglobalaccel already gives to another action comes back as
// no key: `taken`. The component's globalShortcutPressed signal, heard only from the service
// itself, is `pressed`. When the service starts again (KWin restarted) the keys are given anew.
// kglobalaccel keeps a key grabbed for an action until told otherwise, even when its program is
// gone: at quit the actions are marked inactive (setInactive), and the next start's setShortcut
// makes them present again.
class KGlobalAccelShortcutService final : public ShortcutService {
    Q_OBJECT
public:
    static constexpr const char* service = "org.kde.kglobalaccel";
    static constexpr const char* path = "/kglobalaccel";
    static constexpr const char* interface = "org.kde.KGlobalAccel";
    static constexpr const char* componentInterface = "org.kde.kglobalaccel.Component";
    static constexpr const char* component = "kestrane";
    static constexpr const char* componentPath = "/component/kestrane";
    // setShortcut's flags: mark the action present, and set the key given, not the one stored.
    static constexpr unsigned setPresent = 2;
    static constexpr unsigned noAutoloading = 4;
    // How long quitting waits for kglobalaccel to let go of the keys.
    static constexpr int deactivateTimeoutMilliseconds = 1000;

    explicit KGlobalAccelShortcutService(QDBusConnection bus = QDBusConnection::sessionBus(),
                                         KeySymbols::Lookup lookup = {});
    ~KGlobalAccelShortcutService() override;

    // The action's identity as kglobalaccel wants it: component, action, and their names.
    static QStringList actionId(Role role);

    std::string name() const override { return "KDE's kglobalaccel"; }
    void bind(Role role, const KeyCombination& combination, Completion completion) override;
    void unbind(Role role) override;
    void deactivate() override;

private slots:
    void onPressed(const QString& componentUnique, const QString& actionUnique, qlonglong timestamp);

private:
    struct Request {
        Role role;
        // None: no key (unbind).
        std::optional<int> key;
        Completion completion;
    };

    void enqueue(Request request);
    void next();
    void setShortcut();
    void finish(const Answer& answer);

    QDBusConnection bus_;
    KeySymbols::Lookup lookup_;
    QDBusServiceWatcher watcher_;
    std::deque<Request> queue_;
    bool busy_ = false;
    // The keys asked for last, given again when the service comes back.
    std::map<Role, int> keys_;
};

}  // namespace kestrane
