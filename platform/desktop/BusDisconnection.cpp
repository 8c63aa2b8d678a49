#include "desktop/BusDisconnection.h"

namespace kestrane {

BusDisconnection::BusDisconnection(QDBusConnection bus, std::function<void()> onLost, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), onLost_(std::move(onLost)) {
    // No sender named: the signal comes from the connection itself, not from a bus name.
    watching_ = bus_.isConnected() && bus_.connect(QString(), QString::fromLatin1(path), QString::fromLatin1(interface),
                                                   QStringLiteral("Disconnected"), this, SLOT(disconnected()));
}

BusDisconnection::~BusDisconnection() {
    if (watching_) {
        bus_.disconnect(QString(), QString::fromLatin1(path), QString::fromLatin1(interface),
                        QStringLiteral("Disconnected"), this, SLOT(disconnected()));
    }
}

void BusDisconnection::disconnected() {
    if (told_) return;
    told_ = true;
    if (onLost_) onLost_();
}

}  // namespace kestrane
