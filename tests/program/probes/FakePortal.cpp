// The desktop portal's appearance setting on the session bus, as a desktop would offer it, so the
// running program can be looked at light and dark:
//   kestrane_fake_portal <color-scheme>     (0 no preference, 1 dark, 2 light)
// Serves until it is ended.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <cstdio>
#include <cstdlib>

namespace {

// Answers calls on one object path by hand: the arguments are checked first, then the member name
// picks the shape of the reply. The value is fixed at construction, so each successful reply
// carries the same number.
class Settings final : public QDBusVirtualObject {
public:
    explicit Settings(uint scheme) : scheme_(scheme) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override {
        const QVariantList arguments = call.arguments();
        const bool asked = arguments.size() == 2 &&
                           arguments[0].toString() == QStringLiteral("org.freedesktop.appearance") &&
                           arguments[1].toString() == QStringLiteral("color-scheme");
        // Any other namespace, key or argument count gets an error reply, whatever the method.
        if (!asked) {
            connection.send(call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                  QStringLiteral("Not found")));
        } else if (call.member() == QStringLiteral("ReadOne")) {
            connection.send(call.createReply(QVariant::fromValue(QDBusVariant(scheme_))));
        } else {
            // Other members get the value wrapped twice: for 1, a variant holding a variant
            // holding uint 1, where ReadOne sends one variant.
            connection.send(
                call.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(scheme_))))));
        }
        // True tells Qt the call was handled; false would make it send an error of its own.
        return true;
    }

private:
    uint scheme_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <color-scheme>\n", argv[0]);
        return 2;
    }
    Settings settings(static_cast<uint>(std::strtoul(argv[1], nullptr, 10)));
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes first, so a client that sees the name appear already finds it there.
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &settings) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "cannot serve the portal on the session bus\n");
        return 1;
    }
    std::printf("ready\n");
    // Stdout into a pipe is buffered, so without this a waiting reader would not see the line
    // while the loop runs.
    std::fflush(stdout);
    return application.exec();
}
