/*
 * Exercises requests to a file manager over D-Bus against private buses, so the user's own session
 * is not involved. Answers arrive through a callback from the Qt event loop; answerOf turns that
 * into a plain return value by pumping events until the callback has run. The first test checks
 * that the private buses offer no activatable service of the machine, which the later "nobody
 * answers" case relies on. A fake service then records the calls, so that both the reported
 * outcome and the message that was sent can be compared.
 */
#include "workspace/FileManager.h"

#include "PrivateBus.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "support/Wait.h"
#include "support/XSession.h"

#include <QDBusConnectionInterface>
#include <QDBusError>

#include <atomic>

#include <gtest/gtest.h>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// What `ask` reported, once it has.
std::optional<std::string> answerOf(FileManager::Request request, const fs::path& file, const QDBusConnection& bus) {
    // The outer optional tells whether the callback has run; the inner one is its result, empty
    // for success and a text for failure.
    std::optional<std::optional<std::string>> answer;
    FileManager::ask(
        request, file, [&](std::optional<std::string> failure) { answer = std::move(failure); }, bus);
    // The callback must not run inside ask itself, so callers can finish their own setup first.
    // This holds for a bus that is not connected as well, since the last test comes through here
    // too.
    EXPECT_FALSE(answer) << "answered before the bus could";
    // The reply is delivered by this thread's event loop, so sleeping without processing events
    // would wait in vain.
    EXPECT_TRUE(test::waitUntil([&] {
        QCoreApplication::processEvents();
        return answer.has_value();
    }));
    // After a timeout the text keeps silence apart from success, which is the empty optional.
    return answer.value_or(std::string("no answer"));
}

// The services a bus at `address` could start on demand.
QStringList activatable(const QString& address, const QString& name) {
    // The connection name must differ from others in use, because Qt hands back the existing
    // connection when a name is taken, whatever the address.
    QDBusConnection connection = QDBusConnection::connectToBus(address, name);
    const QDBusMessage reply = connection.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
    QDBusConnection::disconnectFromBus(name);
    // A failed call has no arguments; value(0) then gives an invalid variant and the list comes
    // out empty.
    return reply.arguments().value(0).toStringList();
}

}  // namespace

// A service the machine offers (here one planted in the data folders the session bus reads)
// is never started by a test's bus: where a file manager is installed, the test below would
// otherwise meet it instead of nobody, and a test session could start the user's own apps.
TEST(FileManager, TheTestsOwnBusesStartNoServiceOfTheMachine) {
    test::coreApplication();
    test::TemporaryDirectory data;
    test::writeFile(data / "dbus-1/services/org.example.Planted.service",
                    "[D-BUS Service]\nName=org.example.Planted\nExec=/bin/true\n");
    // Both variables must be set before the bus is made, because the dbus-daemon child takes over
    // the environment at its start.
    const test::ScopedEnvironment dataHome("XDG_DATA_HOME", data.path().string());
    const test::ScopedEnvironment dataDirs("XDG_DATA_DIRS", data.path().string());

    test::PrivateBus bus;
    if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available to run a private session bus";
    const QStringList names = activatable(bus.address(), QStringLiteral("services"));
    // The bus lists its own name, which proves that the call worked. Without this check an empty
    // list from a failed call would satisfy the next line.
    EXPECT_TRUE(names.contains(QStringLiteral("org.freedesktop.DBus"))) << names.join(u' ').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("org.example.Planted"))) << names.join(u' ').toStdString();

    // The X session's bus alike; it needs Xvfb and openbox besides.
    test::XSession session;
    // The private bus has been checked by now, so a machine without an X server still runs the
    // first half.
    if (const std::string problem = session.start("320x240x24"); !problem.empty()) GTEST_SKIP() << problem;
    const QStringList sessionNames =
        activatable(QString::fromStdString(session.busAddress()), QStringLiteral("session"));
    EXPECT_TRUE(sessionNames.contains(QStringLiteral("org.freedesktop.DBus")));
    EXPECT_FALSE(sessionNames.contains(QStringLiteral("org.example.Planted"))) << sessionNames.join(u' ').toStdString();
}

TEST(FileManager, NamesTheFileByItsURL) {
    // Blanks and # are percent-encoded, and other letters by their UTF-8 bytes: Ü is C3 9C and
    // becomes %C3%9C. A bare # would start a fragment and cut the path short.
    EXPECT_EQ(FileManager::uri("/usr/share/applications/My App.desktop").toStdString(),
              "file:///usr/share/applications/My%20App.desktop");
    EXPECT_EQ(FileManager::uri("/Applications/Ünï#1.app").toStdString(), "file:///Applications/%C3%9Cn%C3%AF%231.app");
    EXPECT_STREQ(FileManager::method(FileManager::Request::showItems), "ShowItems");
    EXPECT_STREQ(FileManager::method(FileManager::Request::showItemProperties), "ShowItemProperties");
}

TEST(FileManager, AsksTheFileManagerOnTheBusAndHearsWhenNobodyAnswers) {
    // Needs a session bus: a private dbus-daemon, so nothing reaches the user's own file manager.
    test::coreApplication();
    test::PrivateBus bus;
    if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available to run a private session bus";
    const QDBusConnection connection = bus.connect(QStringLiteral("launcher"));

    // Nobody provides the service yet.
    const auto missing = answerOf(FileManager::Request::showItems, "/Applications/Mail.app", connection);
    ASSERT_TRUE(missing);
    // The daemon itself sends this error when nobody owns the name and it has no service to start
    // for it.
    EXPECT_NE(missing->find("org.freedesktop.DBus.Error.ServiceUnknown"), std::string::npos) << *missing;

    std::atomic<bool> refuse{false};  // read on the service's thread
    // Made after the first request so that the name is still unowned there. The handler refers to
    // refuse, which is declared earlier and so outlives the service and its thread.
    test::FakeService service(bus.address(), QString::fromLatin1(FileManager::service),
                              QString::fromLatin1(FileManager::objectPath), [&refuse](const QDBusMessage& call) {
                                  if (refuse)
                                      return call.createErrorReply(QDBusError::AccessDenied, QStringLiteral("no"));
                                  return call.createReply();
                              });
    // The constructor returns once registration has been tried, so this value is final and needs
    // no waiting.
    ASSERT_TRUE(service.isRegistered());
    EXPECT_EQ(answerOf(FileManager::Request::showItems, "/Applications/My Mail.app", connection), std::nullopt);
    EXPECT_EQ(answerOf(FileManager::Request::showItemProperties, "/usr/share/applications/a.desktop", connection),
              std::nullopt);
    // Both earlier answers have arrived by now, so the switch cannot affect them.
    refuse = true;
    const auto refused = answerOf(FileManager::Request::showItems, "/Applications/Mail.app", connection);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("AccessDenied"), std::string::npos) << *refused;

    const auto calls = service.calls();
    // Four requests were made, but the first came before the service existed. The refused one
    // counts, because a call is recorded before its answer is made. The indexing below depends on
    // this size.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].interface.toStdString(), "org.freedesktop.FileManager1");
    EXPECT_EQ(calls[0].member.toStdString(), "ShowItems");
    ASSERT_EQ(calls[0].arguments.size(), 2);
    // A single file still travels as a list of strings.
    EXPECT_EQ(calls[0].arguments[0].toStringList(), QStringList{QStringLiteral("file:///Applications/My%20Mail.app")});
    EXPECT_EQ(calls[0].arguments[1].toString(), QString());
    EXPECT_EQ(calls[1].member.toStdString(), "ShowItemProperties");
    EXPECT_EQ(calls[1].arguments[0].toStringList(),
              QStringList{QStringLiteral("file:///usr/share/applications/a.desktop")});
}

TEST(FileManager, WithoutABusItSaysSo) {
    test::coreApplication();
    // Nothing listens at this path, so Qt returns a connection object that is not connected.
    const QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
    const auto answer = answerOf(FileManager::Request::showItems, "/Applications/Mail.app", none);
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    EXPECT_EQ(answer, std::optional<std::string>("there is no session bus"));
}
