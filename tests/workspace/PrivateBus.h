#pragma once

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "support/PrivateBusConfiguration.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kestrane::test {

// A session bus of the test's own (a dbus-daemon child), so that no test touches the user's
// bus. `address()` is empty when dbus-daemon is not installed or does not start.
class PrivateBus {
public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) return;
        process_.start(daemon, {QString::fromStdString(configuration_.argument()), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address")});
        if (!process_.waitForStarted(5000)) return;
        for (int i = 0; i < 50 && !process_.canReadLine(); ++i) process_.waitForReadyRead(100);
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const auto& name : names_) QDBusConnection::disconnectFromBus(name);
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) process_.kill();
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return address_; }

    // A new connection to the bus under `name`.
    QDBusConnection connect(const QString& name) {
        names_.push_back(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    PrivateBusConfiguration configuration_;
    QProcess process_;
    QString address_;
    std::vector<QString> names_;
};

// One object on the bus under a well-known name, answering every call with `answer`, on a
// thread of its own so that blocking callers on the test's thread are answered too.
class FakeService : public QThread {
public:
    using Answer = std::function<QDBusMessage(const QDBusMessage& call)>;
    struct Call {
        QString interface;
        QString member;
        QString path;
        QVariantList arguments;
    };

    FakeService(QString address, QString busName, QString objectPath, Answer answer)
        : address_(std::move(address)),
          busName_(std::move(busName)),
          path_(std::move(objectPath)),
          answer_(std::move(answer)) {
        start();
        while (!ready_.load()) QThread::msleep(5);
    }
    ~FakeService() override {
        quit();
        wait();
    }

    std::vector<Call> calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    bool isRegistered() const { return registered_.load(); }

private:
    class Object : public QDBusVirtualObject {
    public:
        explicit Object(FakeService& owner) : owner_(owner) {}
        QString introspect(const QString&) const override { return {}; }
        bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
            {
                std::lock_guard lock(owner_.mutex_);
                owner_.calls_.push_back({message.interface(), message.member(), message.path(), message.arguments()});
            }
            connection.send(owner_.answer_(message));
            return true;
        }

    private:
        FakeService& owner_;
    };

    void run() override {
        const QString name = QStringLiteral("fake-") + busName_;
        {
            QDBusConnection connection = QDBusConnection::connectToBus(address_, name);
            Object object(*this);
            registered_ = connection.isConnected() && connection.registerVirtualObject(path_, &object) &&
                          connection.registerService(busName_);
            ready_ = true;
            exec();
            connection.unregisterObject(path_);
        }
        QDBusConnection::disconnectFromBus(name);
    }

    QString address_;
    QString busName_;
    QString path_;
    Answer answer_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> registered_{false};
    std::mutex mutex_;
    std::vector<Call> calls_;
};

// The Qt application object the bus's replies need to be delivered; made once per test program.
inline QCoreApplication& coreApplication() {
    static int argc = 1;
    static char name[] = "kestrane-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application =
        QCoreApplication::instance() != nullptr ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *application;
}

}  // namespace kestrane::test
