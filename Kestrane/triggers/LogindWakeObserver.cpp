/*
 * Wraps one D-Bus subscription in an object: the factory makes it, the slot filters its signals,
 * and the destructor removes it with the same arguments.
 */
#include "Kestrane/triggers/LogindWakeObserver.h"

#include <QDBusConnection>

namespace kestrane {

namespace {

const char* const service = "org.freedesktop.login1";
const char* const path = "/org/freedesktop/login1";
const char* const interface = "org.freedesktop.login1.Manager";
const char* const signal = "PrepareForSleep";

}  // namespace

std::unique_ptr<LogindWakeObserver> LogindWakeObserver::create(std::function<void()> onWake) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return nullptr;
    // Plain `new`, since `std::make_unique` cannot reach the private constructor. If `connect`
    // then fails, the early return destroys this object.
    std::unique_ptr<LogindWakeObserver> observer(new LogindWakeObserver(std::move(onWake)));
    // Only logind's own signal: the sender is matched by its well-known name.
    if (!bus.connect(service, path, interface, signal, observer.get(), SLOT(prepareForSleep(bool)))) return nullptr;
    return observer;
}

LogindWakeObserver::LogindWakeObserver(std::function<void()> onWake) : onWake_(std::move(onWake)) {}

LogindWakeObserver::~LogindWakeObserver() {
    QDBusConnection::systemBus().disconnect(service, path, interface, signal, this, SLOT(prepareForSleep(bool)));
}

void LogindWakeObserver::prepareForSleep(bool sleeping) {
    // The signal comes twice per sleep: true beforehand is ignored, false on waking calls back. An
    // empty `onWake_` would throw if called.
    if (!sleeping && onWake_) onWake_();
}

}  // namespace kestrane
