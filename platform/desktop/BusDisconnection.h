#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace kestrane {

// Tells once when a bus connection is lost (the daemon stopped, or dropped the connection):
// libdbus hands the connection itself the signal "Disconnected" of "org.freedesktop.DBus.Local"
// as it goes, so nobody needs to ask the connection again and again. `onLost` runs inside the
// signal's delivery to this object: what destroys this object must be queued. Main thread only.
class BusDisconnection final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* path = "/org/freedesktop/DBus/Local";
    static constexpr const char* interface = "org.freedesktop.DBus.Local";

    BusDisconnection(QDBusConnection bus, std::function<void()> onLost, QObject* parent = nullptr);
    ~BusDisconnection() override;
    BusDisconnection(const BusDisconnection&) = delete;
    BusDisconnection& operator=(const BusDisconnection&) = delete;

    // False when the connection was lost already, or Qt would not deliver the signal.
    bool isWatching() const { return watching_; }

private slots:
    void disconnected();

private:
    QDBusConnection bus_;
    std::function<void()> onLost_;
    bool watching_ = false;
    bool told_ = false;
};

}  // namespace kestrane
