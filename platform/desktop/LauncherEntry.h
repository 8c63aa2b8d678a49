#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

namespace kestrane {

// What docks and task bars show on the app's own icon, as the launcher-entry interface
// ("com.canonical.Unity.LauncherEntry") tells them: KDE Plasma's task manager and Dash to Dock
// listen for its "Update" signal from any object of the app's connection, naming the app by
// "application://" and its desktop-file ID. Here it names the quick list, a menu on the same
// connection (see `DBusMenuExporter`). Main thread only.
class LauncherEntry {
public:
    static constexpr const char* interface = "com.canonical.Unity.LauncherEntry";
    static constexpr const char* objectPath = "/com/canonical/unity/launcherentry/kestrane";

    // `desktopID`: "kestrane.desktop".
    LauncherEntry(QDBusConnection bus, const QString& desktopID);

    // "application://kestrane.desktop"
    const QString& appURI() const { return appURI_; }

    // Sends "Update" with the quick list's object path; false without a bus.
    bool announceQuicklist(const QString& menuObjectPath) const;
    // Sends "Update" with any properties ("count", "progress", "quicklist", ...).
    bool update(const QVariantMap& properties) const;

private:
    QDBusConnection bus_;
    QString appURI_;
};

}  // namespace kestrane
