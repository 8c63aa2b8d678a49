/*
 * Shows a file in the desktop's file manager, by a D-Bus call in ask or by a launched program in
 * openContainingFolder. Both return without waiting and report through done, which gets nothing on
 * success and a message on failure. Even failures known up front go through a zero timer, so done
 * does not run before the function returns. The watcher and the process belong to the application
 * object and delete themselves once finished, so a running event loop is needed for an answer.
 */
#include "workspace/FileManager.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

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
    // Full encoding keeps characters with a meaning in URLs part of the path: a file named "a#b"
    // ends in "a%23b".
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
    // The watcher has to outlive this call, so the application owns it. A reply that does not come
    // within the timeout arrives as an error.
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

void openContainingFolder(const std::filesystem::path& file, std::function<void(std::optional<std::string>)> done) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : file;
    const QString path = QString::fromStdString(folder.string());
    // Not QDesktopServices: without an opener it only warns, and says nothing of an opener that
    // found no program for folders.
    QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    QStringList arguments{path};
    if (program.isEmpty()) {
        program = QStandardPaths::findExecutable(QStringLiteral("gio"));
        arguments = QStringList{QStringLiteral("open"), path};
    }
    if (program.isEmpty()) {
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [done = std::move(done)] { done("neither xdg-open nor gio is installed to open folders"); });
        return;
    }
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(program);
    opener->setArguments(arguments);
    // By default QProcess pipes the output, and what nobody reads would pile up in memory.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // Exactly one answer, whichever comes first: a failure to start, the end, or patience.
    auto answer = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
    const auto reply = [answer](std::optional<std::string> failure) {
        if (!*answer) return;
        // The callback is taken out before it runs, so a second event finds it empty. The handlers
        // share it through the pointer: an opener that fails with status 4 after 12 seconds was
        // already answered as a success at 10, and the late failure is dropped.
        const auto once = std::exchange(*answer, nullptr);
        once(std::move(failure));
    };
    const std::string name = QFileInfo(program).fileName().toStdString();
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, reply, name](QProcess::ProcessError error) {
        // A crash is signalled here too, but finished follows it and does the answering and
        // deleting. A failed start has no finished, so both happen here.
        if (error != QProcess::FailedToStart) return;
        reply(name + " could not be started: " + opener->errorString().toStdString());
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, reply, name](int status, QProcess::ExitStatus exit) {
        if (exit != QProcess::NormalExit) {
            reply(name + " ended by a signal");
        } else if (status != 0) {
            reply(name + " failed with status " + std::to_string(status));
        } else {
            reply(std::nullopt);
        }
        opener->deleteLater();
    });
    // With the opener as context, the timer is dropped when the opener is deleted. The process
    // itself is left running when patience ends.
    QTimer::singleShot(openerPatience, opener, [reply] { reply(std::nullopt); });
    opener->start();
}

}  // namespace kestrane::FileManager
