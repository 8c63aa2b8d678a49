/*
 * Turns the input into a menu and a series of D-Bus calls on it, sent over a connection within
 * this process. The bytes are used up in order, first for the menu's items and then for one call
 * after another until none are left. The connection is made once and kept for later inputs, while
 * the exporter is built anew for each. Replies are ignored, so a run finds crashes, hangs and
 * sanitizer reports, not wrong answers.
 */
#include "desktop/DBusMenuExporter.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVariant>
#include <QElapsedTimer>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// The quick list's request handling: calls of every member with arguments taken from the
// input, the well-formed and the odd (wrong signatures, unknown ids, floods of ids), sent over
// a real connection (a peer-to-peer one, no bus daemon), so that they are marshalled and
// answered as on the bus.
namespace {

// Hands out the input front to back without owning it. Reading past the end gives 0 instead of
// failing, so callers can build whole items and arguments without checking; loops have to test
// empty() themselves.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Two bytes, high one first, taken as a signed 16-bit number: 0xFF 0xFE gives -2. The separate
    // statements fix the order in which the bytes are read.
    int integer() {
        const auto high = byte();
        const auto low = byte();
        return static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>((high << 8) | low)));
    }
    QString text() {
        QString result;
        // At most 23 characters, fewer when the input ends. Each byte becomes one character from
        // U+0000 to U+00FF, so embedded nulls occur too.
        for (std::uint8_t length = byte() % 24; length > 0 && !empty(); --length)
            result += QChar(static_cast<char16_t>(byte()));
        return result;
    }
    QList<int> ids() {
        QList<int> result;
        // A first byte divisible by 4 asks for a flood of 4096 to 4351 ids, any other for at most
        // 15. An exhausted input reads as 0 and so gives 4096.
        const int count = byte() % 4 == 0 ? 4096 + byte() : byte() % 16;
        const int base = integer();
        // Every third id repeats the base, so lists hold duplicates, and the others stay between
        // -39 and 39. Base 100 gives 100, 21, 22, 100, 24, 25.
        for (int i = 0; i < count; ++i) result.append(i % 3 == 0 ? base : (base + i) % 40);
        return result;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

QCoreApplication& application() {
    // QCoreApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz_dbusmenu";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A server and a client connection in this process; the menu lives on the server's side.
struct Peers {
    QDBusServer server{QStringLiteral("unix:tmpdir=/tmp")};
    std::unique_ptr<QDBusConnection> menuSide;
    QDBusConnection client{QString()};

    Peers() {
        server.setAnonymousAuthenticationAllowed(true);
        // Runs from the event loop once the client connects. The stored copy keeps the connection
        // open after the handler returns.
        QObject::connect(&server, &QDBusServer::newConnection, [this](const QDBusConnection& connection) {
            menuSide = std::make_unique<QDBusConnection>(connection);
        });
        client = QDBusConnection::connectToPeer(server.address(), QStringLiteral("fuzz-client"));
        // Under load the server's side may take seconds to come up: wait for it, by the clock.
        QElapsedTimer waited;
        waited.start();
        while ((!menuSide || !client.isConnected()) && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!menuSide || !client.isConnected()) {
            // Every input would test nothing: stop loudly instead of passing.
            std::fprintf(stderr, "fuzz_dbusmenu: the peer connection did not come up in 30 s (server %s: %s)\n",
                         qPrintable(server.address()), qPrintable(client.lastError().message()));
            std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    application();
    // Built on the first input and only after application(), because its constructor processes
    // events while it waits for the connection.
    static Peers peers;
    static const QStringList members{QStringLiteral("GetLayout"),        QStringLiteral("GetGroupProperties"),
                                     QStringLiteral("GetProperty"),      QStringLiteral("Event"),
                                     QStringLiteral("EventGroup"),       QStringLiteral("AboutToShow"),
                                     QStringLiteral("AboutToShowGroup"), QStringLiteral("Get"),
                                     QStringLiteral("GetAll"),           QStringLiteral("Set")};
    Input input(data, size);
    kestrane::DBusMenuExporter exporter(*peers.menuSide, QStringLiteral("/Menu"));
    std::vector<kestrane::DBusMenuItem> items(static_cast<std::size_t>(input.byte() % 12));
    for (auto& item : items) {
        item.label = input.text();
        item.enabled = input.byte() % 2 == 0;
        if (input.byte() % 3 == 0) item.kind = kestrane::DBusMenuItem::Kind::separator;
        if (input.byte() % 4 == 0) item.checked = input.byte() % 2 == 0;
        // Up to two children with default values, so the menu is at most two levels deep.
        item.children.resize(input.byte() % 3);
        item.activate = [] {};
    }
    exporter.setItems(items);
    // Sets the items again from within the callback, so that the menu is replaced while the
    // exporter is in the middle of calling out.
    exporter.aboutToShow = [&exporter] { exporter.setItems(exporter.items()); };

    // Each round reads at least the member and the shape, so the loop ends. The call waits in an
    // event loop (BlockWithGui) for up to 2000 ms, because the exporter answers on this same
    // thread and could not do so if the wait blocked it.
    while (!input.empty()) {
        const QString& member = members[input.byte() % members.size()];
        const bool properties =
            member == QLatin1String("Get") || member == QLatin1String("GetAll") || member == QLatin1String("Set");
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString(), QStringLiteral("/Menu"),
            properties ? QStringLiteral("org.freedesktop.DBus.Properties") : QStringLiteral("com.canonical.dbusmenu"),
            member);
        // Arguments of the right kinds, or of the wrong ones.
        const int shape = input.byte() % 8;
        if (shape == 0) {
            call << input.integer() << input.integer() << QStringList{input.text(), input.text()};
        } else if (shape == 1) {
            call << QVariant::fromValue(input.ids()) << QStringList{input.text()};
        } else if (shape == 2) {
            call << input.integer() << input.text();
        } else if (shape == 3) {
            call << input.integer() << input.text() << QVariant::fromValue(QDBusVariant(input.integer())) << 0u;
        } else if (shape == 4) {
            call << QVariant::fromValue(input.ids());
        } else if (shape == 5) {
            call << input.text() << input.text();
        } else if (shape == 6) {
            call << input.integer();
        }
        (void)peers.client.call(call, QDBus::BlockWithGui, 2000);
    }
    // Handles what is still queued while this input's exporter exists.
    QCoreApplication::processEvents();
    return 0;
}
