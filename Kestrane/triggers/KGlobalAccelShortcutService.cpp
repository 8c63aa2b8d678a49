/*
 * Gives the application's global keys to KDE over D-Bus and turns the service's press signal into
 * pressed(role). bind() and unbind() append a request; the one at the front of queue_ goes through
 * next(), setShortcut() and finish(), which removes it and calls next() again. busy_ is true while
 * a request is under way, so enqueue() starts the chain just when it stands still. The answers
 * arrive through the event loop, and their handlers read the request from the front of queue_.
 * keys_ stands beside the queue and remembers the key of a role for a restart of the service.
 */
#include "Kestrane/triggers/KGlobalAccelShortcutService.h"

#include "Kestrane/common/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace kestrane {

KGlobalAccelShortcutService::KGlobalAccelShortcutService(QDBusConnection bus, KeySymbols::Lookup lookup)
    : bus_(std::move(bus)),
      lookup_(std::move(lookup)),
      watcher_(QString::fromLatin1(service), bus_, QDBusServiceWatcher::WatchForRegistration) {
    // Naming the service makes Qt take the signal only from the name's owner.
    if (!bus_.connect(QString::fromLatin1(service), QString::fromLatin1(componentPath),
                      QString::fromLatin1(componentInterface), QStringLiteral("globalShortcutPressed"), this,
                      SLOT(onPressed(QString, QString, qlonglong)))) {
        Log::error("shortcut: cannot listen to kglobalaccel: " + bus_.lastError().message().toStdString());
    }
    // keys_ holds plain Qt key numbers and no completions, so registering anew reports to no
    // caller; finish() logs a failure instead. A role that was unbound, or whose key was taken,
    // has no entry and is not asked for again.
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        Log::notice("shortcut: kglobalaccel started again; registering the keys anew");
        for (const auto& [role, key] : keys_) enqueue(Request{role, key, {}});
    });
}

KGlobalAccelShortcutService::~KGlobalAccelShortcutService() = default;

QStringList KGlobalAccelShortcutService::actionId(Role role) {
    return {QString::fromLatin1(component), QString::fromLatin1(id(role)), QStringLiteral("Kestrane"), title(role)};
}

// Without a Qt key the completion runs before bind() returns and nothing is queued, so a caller
// needs its own state ready before the call. Otherwise the completion runs later, from finish().
void KGlobalAccelShortcutService::bind(Role role, const KeyCombination& combination, Completion completion) {
    const std::optional<int> key = KeySymbols::qtKey(combination, lookup_);
    if (!key) {
        if (completion) {
            completion(
                Answer{Outcome::failed, "the key at code " + std::to_string(combination.keyCode) + " has no Qt key"});
        }
        return;
    }
    // Recorded before the answer comes, so that a restart of the service in between still gets
    // this key; finish() takes it out again when the answer is `taken`.
    keys_[role] = *key;
    enqueue(Request{role, key, std::move(completion)});
}

// The request carries no key, which setShortcut() sends as an empty list: the action stays
// registered but holds no key. Erasing the entry keeps a restart of the service from bringing the
// old key back.
void KGlobalAccelShortcutService::unbind(Role role) {
    keys_.erase(role);
    enqueue(Request{role, std::nullopt, {}});
}

// Blocks for up to 1000 ms per role, so about 2 s in all if the service does not answer. A failure
// for one role is logged and the next role is still tried.
void KGlobalAccelShortcutService::deactivate() {
    // Requests still waiting would make an action present again after this.
    queue_.clear();
    busy_ = false;
    for (const Role role : {Role::shortcut, Role::launchpadKey}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                           QString::fromLatin1(interface), QStringLiteral("setInactive"));
        call << actionId(role);
        // The event loop is ending: the answer is waited for here, or the call may never leave.
        const QDBusMessage reply = bus_.call(call, QDBus::Block, deactivateTimeoutMilliseconds);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            Log::error(std::string("shortcut: kglobalaccel did not let go of ") + id(role) + ": " +
                       reply.errorMessage().toStdString());
        }
    }
}

void KGlobalAccelShortcutService::enqueue(Request request) {
    queue_.push_back(std::move(request));
    if (!busy_) next();
}

void KGlobalAccelShortcutService::next() {
    if (queue_.empty()) {
        busy_ = false;
        return;
    }
    // Set before the call goes out: a request queued while the answer is pending then waits for
    // finish() instead of starting a second chain.
    busy_ = true;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("doRegister"));
    call << actionId(queue_.front().role);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        if (done->isError()) {
            finish(Answer{Outcome::failed,
                          "kglobalaccel did not register the action: " + done->error().message().toStdString()});
            return;
        }
        setShortcut();
    });
}

void KGlobalAccelShortcutService::setShortcut() {
    const Request& request = queue_.front();
    QList<int> keys;
    if (request.key) keys.append(*request.key);
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("setShortcut"));
    // The flags combine to 2 | 4 = 6. The reply lists the keys the action really got, which the
    // handler compares with the key asked for.
    call << actionId(request.role) << QVariant::fromValue(keys) << (setPresent | noAutoloading);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QList<int>> reply = *done;
        if (reply.isError()) {
            finish(
                Answer{Outcome::failed, "kglobalaccel did not set the key: " + reply.error().message().toStdString()});
            return;
        }
        const std::optional<int> asked = queue_.front().key;
        // An unbind has no key to look for in the reply, so an answer without an error is enough.
        if (!asked) {
            finish(Answer{Outcome::bound, {}});
        } else if (reply.value().contains(*asked)) {
            finish(Answer{Outcome::bound, {}});
        } else {
            finish(Answer{Outcome::taken, "kglobalaccel gives the key to another action"});
        }
    });
}

void KGlobalAccelShortcutService::finish(const Answer& answer) {
    // Moved out and popped before the completion runs, because the completion may call bind() or
    // unbind(). busy_ is still true then, so such a request just joins the queue, and next() below
    // sends it.
    Request request = std::move(queue_.front());
    queue_.pop_front();
    if (answer.outcome == Outcome::taken) keys_.erase(request.role);
    if (request.completion) {
        request.completion(answer);
    } else if (answer.outcome != Outcome::bound) {
        Log::error("shortcut: " + answer.detail);
    }
    next();
}

void KGlobalAccelShortcutService::onPressed(const QString& componentUnique, const QString& actionUnique,
                                            qlonglong /*timestamp*/) {
    if (componentUnique != QLatin1String(component)) return;
    for (const Role role : {Role::shortcut, Role::launchpadKey}) {
        if (actionUnique == QLatin1String(id(role))) emit pressed(role);
    }
}

}  // namespace kestrane
