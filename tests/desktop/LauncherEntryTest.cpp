// The launcher entry's signal as a dock hears it, on a private session bus.
#include "desktop/LauncherEntry.h"

#include "support/Application.h"
#include "workspace/PrivateBus.h"

#include <QDBusMessage>
#include <QThread>

#include <gtest/gtest.h>

using namespace kestrane;

// Hears every "Update" of any sender, as a dock does.
class UpdateListener : public QObject {
    Q_OBJECT
public:
    std::vector<std::pair<QString, QVariantMap>> updates;
    QString lastSender;
public slots:
    void update(const QDBusMessage& message) {
        lastSender = message.service();
        updates.emplace_back(message.arguments().value(0).toString(),
                             qdbus_cast<QVariantMap>(message.arguments().value(1)));
    }
};

TEST(LauncherEntryTest, TellsDocksWhereTheQuickListIs) {
    // Needs a session bus: a private dbus-daemon, so no dock of the user's hears it.
    test::ensureApplication();
    test::PrivateBus bus;
    if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available to run a private session bus";
    QDBusConnection app = bus.connect(QStringLiteral("app"));
    QDBusConnection dock = bus.connect(QStringLiteral("dock"));
    UpdateListener listener;
    ASSERT_TRUE(dock.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                             QStringLiteral("Update"), &listener, SLOT(update(QDBusMessage))));

    const LauncherEntry entry(app, QStringLiteral("kestrane.desktop"));
    EXPECT_EQ(entry.appURI(), QStringLiteral("application://kestrane.desktop"));
    ASSERT_TRUE(entry.announceQuicklist(QStringLiteral("/kestrane/DockMenu")));
    for (int i = 0; i < 100 && listener.updates.empty(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_EQ(listener.updates.size(), 1u);
    EXPECT_EQ(listener.updates[0].first, QStringLiteral("application://kestrane.desktop"));
    EXPECT_EQ(listener.updates[0].second.value(QStringLiteral("quicklist")).toString(),
              QStringLiteral("/kestrane/DockMenu"));
    // The dock reads the menu from the connection that sent the signal.
    EXPECT_EQ(listener.lastSender, app.baseService());

    const LauncherEntry offline(QDBusConnection(QStringLiteral("none")), QStringLiteral("kestrane.desktop"));
    EXPECT_FALSE(offline.announceQuicklist(QStringLiteral("/kestrane/DockMenu")));
}

#include "LauncherEntryTest.moc"
