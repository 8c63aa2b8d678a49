/*
 * Turns a map of properties into one D-Bus signal under the application URI that the constructor
 * builds once; announceQuicklist is the case of update with a single property.
 */
#include "desktop/LauncherEntry.h"

#include <QDBusMessage>

namespace kestrane {

LauncherEntry::LauncherEntry(QDBusConnection bus, const QString& desktopID)
    : bus_(std::move(bus)), appURI_(QStringLiteral("application://") + desktopID) {}

bool LauncherEntry::announceQuicklist(const QString& menuObjectPath) const {
    return update({{QStringLiteral("quicklist"), menuObjectPath}});
}

bool LauncherEntry::update(const QVariantMap& properties) const {
    if (!bus_.isConnected()) return false;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(objectPath), QString::fromLatin1(interface),
                                                     QStringLiteral("Update"));
    signal << appURI_ << properties;
    // True means the message was queued on the connection, not that a dock received it.
    return bus_.send(signal);
}

}  // namespace kestrane
