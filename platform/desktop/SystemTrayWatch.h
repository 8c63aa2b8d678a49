#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QDBusConnection>
#include <QObject>

#include <cstdint>

namespace kestrane {

// Whether the desktop has a tray an icon can show in: a StatusNotifierItem host (a watcher on
// the session bus that reports a registered host) or an XEmbed system tray (an owner of the X
// screen's "_NET_SYSTEM_TRAY_S<n>" selection). Follows both as they come and go, from the bus's
// and the X server's own notices, without polling. Main thread only.
class SystemTrayWatch final : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    static constexpr const char* watcherService = "org.kde.StatusNotifierWatcher";
    static constexpr const char* watcherPath = "/StatusNotifierWatcher";
    static constexpr const char* watcherInterface = "org.kde.StatusNotifierWatcher";

    // `watchX`: follow the XEmbed tray too, when Qt runs on an X server.
    explicit SystemTrayWatch(const QDBusConnection& bus = QDBusConnection::sessionBus(), bool watchX = true,
                             QObject* parent = nullptr);
    ~SystemTrayWatch() override;

    // Until the first answers arrive, a tray is taken to be there: nothing is said on a guess.
    bool present() const { return !answered_ || statusNotifierHost_ || xembedTray_; }
    bool statusNotifierHost() const { return statusNotifierHost_; }
    bool xembedTray() const { return xembedTray_; }

signals:
    void presentChanged();

private slots:
    // Also called by the watcher's signals that a host came or went.
    void askWatcher();

private:
    void setStatusNotifierHost(bool present);
    void setXembedTray(bool present);
    void watchSelection();
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    QDBusConnection bus_;
    bool statusNotifierHost_ = false;
    bool xembedTray_ = false;
    bool answered_ = false;
    // A newer question to the watcher makes the answers of older ones stale.
    std::uint64_t question_ = 0;
    // The X side, when followed.
    void* connection_ = nullptr;
    std::uint32_t selection_ = 0;
    std::uint8_t selectionNotify_ = 0;
};

}  // namespace kestrane
