#include "workspace/FileManager.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace kestrane::FileManager {

const char* method(Request request) {
    switch (request) {
    case Request::showItems:
        return "ShowItems";
    case Request::showItemProperties:
        return "ShowItemProperties";
    }
    return "ShowItems";
}

QString uri(const std::filesystem::path& file) {
    return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded);
}

void ask(Request request, const std::filesystem::path& file, std::function<void(std::optional<std::string>)> done,
         const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [done = std::move(done)] { done("there is no session bus"); });
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(objectPath),
                                       QString::fromLatin1(interface), QString::fromLatin1(method(request)));
    // No start-up notification: the file manager raises its window the way it does for a click.
    call << QStringList{uri(file)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMilliseconds), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<> reply = *finished;
                         finished->deleteLater();
                         if (reply.isError()) {
                             done(reply.error().name().toStdString() + ": " + reply.error().message().toStdString());
                         } else {
                             done(std::nullopt);
                         }
                     });
}

bool openContainingFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : file;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

}  // namespace kestrane::FileManager
