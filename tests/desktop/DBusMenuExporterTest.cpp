// A menu exported on a private session bus and read back from a second connection, as a dock
// reads an app's quick list.
#include "desktop/DBusMenuExporter.h"

#include "support/Application.h"
#include "workspace/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace kestrane;

namespace {

// One item of a layout as the reader decodes it.
struct Read {
    int id = 0;
    QVariantMap properties;
    std::vector<Read> children;
};

Read decode(const QDBusArgument& argument) {
    Read item;
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        item.children.push_back(decode(child.variant().value<QDBusArgument>()));
    }
    argument.endArray();
    argument.endStructure();
    return item;
}

QIcon squareIcon(QColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

}  // namespace

// Receives the menu's signals on the reader's connection.
class LayoutListener : public QObject {
    Q_OBJECT
public:
    std::vector<std::pair<uint, int>> updates;
public slots:
    void layoutUpdated(uint revision, int parent) { updates.emplace_back(revision, parent); }
};

class DBusMenuExporterTest : public ::testing::Test {
protected:
    void SetUp() override { test::ensureApplication(); }

    // Needs a session bus: a private dbus-daemon, so nothing reaches the user's own bus.
    void connectBus() {
        bus = std::make_unique<test::PrivateBus>();
        if (bus->address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available to run a private session bus";
        menuSide = bus->connect(QStringLiteral("menu"));
        reader = bus->connect(QStringLiteral("reader"));
        exporter = std::make_unique<DBusMenuExporter>(menuSide, QStringLiteral("/Menu"));
        ASSERT_TRUE(exporter->isRegistered());
        reader.connect(menuSide.baseService(), QStringLiteral("/Menu"), QStringLiteral("com.canonical.dbusmenu"),
                       QStringLiteral("LayoutUpdated"), &listener, SLOT(layoutUpdated(uint, int)));
    }

    // A call from the reader, answered by the exporter on this thread's event loop.
    QDBusMessage call(const QString& member, const QVariantList& arguments,
                      const QString& interface = QStringLiteral("com.canonical.dbusmenu")) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(menuSide.baseService(), QStringLiteral("/Menu"), interface, member);
        message.setArguments(arguments);
        return reader.call(message, QDBus::BlockWithGui, 25000);
    }

    Read layout(int parent = 0, int depth = -1, const QStringList& names = {}, uint* revision = nullptr) {
        const QDBusMessage reply = call(QStringLiteral("GetLayout"), {parent, depth, names});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        if (reply.arguments().size() != 2) return {};
        if (revision != nullptr) *revision = reply.arguments()[0].toUInt();
        return decode(reply.arguments()[1].value<QDBusArgument>());
    }

    // Runs the event loop for a moment, for queued clicks and signals.
    static void settle() {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }

    std::unique_ptr<test::PrivateBus> bus;
    QDBusConnection menuSide{QString()};
    QDBusConnection reader{QString()};
    std::unique_ptr<DBusMenuExporter> exporter;
    LayoutListener listener;
};

TEST_F(DBusMenuExporterTest, LabelsTakeTheProtocolsMnemonics) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Settings…"), QStringLiteral("Settings…")},
        {QStringLiteral("&Open"), QStringLiteral("_Open")},
        {QStringLiteral("Tom && Jerry"), QStringLiteral("Tom & Jerry")},
        {QStringLiteral("snake_case_app"), QStringLiteral("snake__case__app")},
        {QStringLiteral("ends with &"), QStringLiteral("ends with ")},
    };
    for (const auto& [qt, protocol] : cases)
        EXPECT_EQ(DBusMenuExporter::protocolLabel(qt), protocol) << qt.toStdString();
}

TEST_F(DBusMenuExporterTest, ReadersGetTheItemsWithTheirPropertiesAndNumbers) {
    connectBus();
    if (IsSkipped() || HasFatalFailure()) return;
    int settings = 0;
    std::vector<DBusMenuItem> items(5);
    items[0].label = QStringLiteral("Recently Opened");
    items[0].enabled = false;
    items[1].label = QStringLiteral("Mail_2");
    items[1].icon = squareIcon(Qt::red);
    items[2].label = QStringLiteral("Sort By");
    items[2].children.resize(2);
    items[2].children[0].label = QStringLiteral("A to Z");
    items[2].children[0].checked = true;
    items[2].children[1].label = QStringLiteral("Z to A");
    items[2].children[1].checked = false;
    items[3].kind = DBusMenuItem::Kind::separator;
    items[4].label = QStringLiteral("Settings…");
    items[4].activate = [&settings] { ++settings; };
    EXPECT_TRUE(exporter->setItems(items));

    uint revision = 0;
    const Read root = layout(0, -1, {}, &revision);
    EXPECT_EQ(revision, 1u);
    EXPECT_EQ(root.id, 0);
    EXPECT_EQ(root.properties.value(QStringLiteral("children-display")).toString(), QStringLiteral("submenu"));
    ASSERT_EQ(root.children.size(), 5u);
    // Children are numbered right after their parent.
    std::vector<int> ids;
    for (const auto& child : root.children) ids.push_back(child.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 6, 7}));
    EXPECT_EQ(root.children[0].properties.value(QStringLiteral("label")).toString(), QStringLiteral("Recently Opened"));
    EXPECT_EQ(root.children[0].properties.value(QStringLiteral("enabled")), QVariant(false));
    EXPECT_EQ(root.children[1].properties.value(QStringLiteral("label")).toString(), QStringLiteral("Mail__2"));
    EXPECT_FALSE(root.children[1].properties.contains(QStringLiteral("enabled")));
    QImage icon;
    ASSERT_TRUE(icon.loadFromData(root.children[1].properties.value(QStringLiteral("icon-data")).toByteArray(), "PNG"));
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(root.children[2].properties.value(QStringLiteral("children-display")).toString(),
              QStringLiteral("submenu"));
    ASSERT_EQ(root.children[2].children.size(), 2u);
    EXPECT_EQ(root.children[2].children[0].id, 4);
    EXPECT_EQ(root.children[2].children[0].properties.value(QStringLiteral("toggle-type")).toString(),
              QStringLiteral("checkmark"));
    EXPECT_EQ(root.children[2].children[0].properties.value(QStringLiteral("toggle-state")).toInt(), 1);
    EXPECT_EQ(root.children[2].children[1].properties.value(QStringLiteral("toggle-state")).toInt(), 0);
    EXPECT_EQ(root.children[3].properties.value(QStringLiteral("type")).toString(), QStringLiteral("separator"));
    EXPECT_FALSE(root.children[3].properties.contains(QStringLiteral("label")));

    // Depth and property names limit the answer; a submenu is read by its number.
    const Read shallow = layout(0, 1, {QStringLiteral("label")});
    ASSERT_EQ(shallow.children.size(), 5u);
    EXPECT_TRUE(shallow.children[2].children.empty());
    EXPECT_EQ(shallow.children[0].properties.keys(), QStringList{QStringLiteral("label")});
    const Read sub = layout(3);
    EXPECT_EQ(sub.id, 3);
    ASSERT_EQ(sub.children.size(), 2u);
    EXPECT_EQ(sub.children[1].properties.value(QStringLiteral("label")).toString(), QStringLiteral("Z to A"));
    EXPECT_EQ(call(QStringLiteral("GetLayout"), {99, -1, QStringList()}).type(), QDBusMessage::ErrorMessage);

    const QDBusMessage property = call(QStringLiteral("GetProperty"), {7, QStringLiteral("label")});
    EXPECT_EQ(property.arguments().value(0).value<QDBusVariant>().variant().toString(), QStringLiteral("Settings…"));
    const QDBusMessage group = call(QStringLiteral("GetGroupProperties"),
                                    {QVariant::fromValue(QList<int>{1, 7, 42}), QStringList{QStringLiteral("label")}});
    EXPECT_EQ(group.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(group.signature(), QStringLiteral("a(ia{sv})"));
    const QDBusMessage version =
        call(QStringLiteral("Get"), {QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Version")},
             QStringLiteral("org.freedesktop.DBus.Properties"));
    EXPECT_EQ(version.arguments().value(0).value<QDBusVariant>().variant().toUInt(), 3u);

    // A click runs the item's callback once, after the reply; clicks elsewhere run nothing.
    EXPECT_EQ(
        call(QStringLiteral("Event"), {7, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u}).type(),
        QDBusMessage::ReplyMessage);
    EXPECT_EQ(
        call(QStringLiteral("Event"), {7, QStringLiteral("hovered"), QVariant::fromValue(QDBusVariant(0)), 0u}).type(),
        QDBusMessage::ReplyMessage);
    EXPECT_EQ(
        call(QStringLiteral("Event"), {1, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u}).type(),
        QDBusMessage::ReplyMessage);
    EXPECT_EQ(
        call(QStringLiteral("Event"), {8, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u}).type(),
        QDBusMessage::ErrorMessage);
    settle();
    EXPECT_EQ(settings, 1);
}

TEST_F(DBusMenuExporterTest, AChangeRaisesTheRevisionAndTellsTheReaders) {
    connectBus();
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<DBusMenuItem> items(1);
    items[0].label = QStringLiteral("Mail");
    items[0].icon = squareIcon(Qt::blue);
    int clicks = 0;
    items[0].activate = [&clicks] { ++clicks; };
    EXPECT_TRUE(exporter->setItems(items));
    settle();
    ASSERT_EQ(listener.updates.size(), 1u);
    EXPECT_EQ(listener.updates[0], (std::pair<uint, int>(1u, 0)));

    // The same look (a new callback) is no change, but clicks reach the new callback.
    int newClicks = 0;
    items[0].activate = [&newClicks] { ++newClicks; };
    EXPECT_FALSE(exporter->setItems(items));
    call(QStringLiteral("Event"), {1, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    settle();
    EXPECT_EQ(listener.updates.size(), 1u);
    EXPECT_EQ(exporter->revision(), 1u);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(newClicks, 1);

    // Before showing, a reader asks; the owner brings the menu up to date, and the answer says
    // whether it changed.
    int asked = 0;
    exporter->aboutToShow = [&] {
        ++asked;
        if (asked == 1) {
            auto changed = items;
            changed[0].label = QStringLiteral("Mail 2");
            exporter->setItems(changed);
        } else {
            exporter->setItems(exporter->items());
        }
    };
    EXPECT_EQ(call(QStringLiteral("AboutToShow"), {0}).arguments().value(0), QVariant(true));
    EXPECT_EQ(call(QStringLiteral("AboutToShow"), {0}).arguments().value(0), QVariant(false));
    const QDBusMessage group = call(QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(QList<int>{0, 5})});
    EXPECT_EQ(group.signature(), QStringLiteral("aiai"));
    EXPECT_EQ(asked, 3);
    settle();
    ASSERT_EQ(listener.updates.size(), 2u);
    EXPECT_EQ(listener.updates[1].first, 2u);
    EXPECT_EQ(layout().children.at(0).properties.value(QStringLiteral("label")).toString(), QStringLiteral("Mail 2"));

    // Another icon is a change too.
    auto changed = exporter->items();
    changed[0].icon = squareIcon(Qt::green);
    EXPECT_TRUE(exporter->setItems(changed));
    EXPECT_EQ(exporter->revision(), 3u);
}

// What a hostile or broken reader sends: floods of ids and properties no item carries. Each is
// answered at once and in proportion to the menu, and the menu stays on the bus.
TEST_F(DBusMenuExporterTest, FloodsAreAnsweredAtOnceAndInProportionToTheMenu) {
    connectBus();
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<DBusMenuItem> items(40);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].label = QStringLiteral("App %1").arg(i);
        items[i].icon = squareIcon(i % 2 == 0 ? Qt::red : Qt::blue);
    }
    exporter->setItems(items);
    int asked = 0;
    exporter->aboutToShow = [&] { ++asked; };
    const auto timed = [&](const char* figure, const QString& member, const QVariantList& arguments) {
        const auto start = std::chrono::steady_clock::now();
        QDBusMessage reply = call(member, arguments);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        RecordProperty(figure, static_cast<int>(took.count()));
        return reply;
    };

    // The root a thousand times over: the owner is asked once.
    const QDBusMessage group = timed("about_to_show_group_1000_ms", QStringLiteral("AboutToShowGroup"),
                                     {QVariant::fromValue(QList<int>(1000, 0))});
    EXPECT_EQ(group.type(), QDBusMessage::ReplyMessage) << group.errorMessage().toStdString();
    EXPECT_EQ(asked, 1);

    // Unknown ids are reported, each once and a bounded number of them.
    QList<int> unknown;
    for (int i = 0; i < 100'000; ++i) unknown.append(1000 + i % 5000);
    const QDBusMessage errors =
        timed("about_to_show_group_unknown_ms", QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(unknown)});
    ASSERT_EQ(errors.type(), QDBusMessage::ReplyMessage) << errors.errorMessage().toStdString();
    const auto reported = qdbus_cast<QList<int>>(errors.arguments().value(1));
    EXPECT_LE(reported.size(), 1024);
    EXPECT_FALSE(reported.isEmpty());

    // A million ids: each item answered once, the answer no larger than the menu.
    QList<int> many;
    many.reserve(1'000'000);
    for (int i = 0; i < 1'000'000; ++i) many.append(i % 60);
    const QDBusMessage properties = timed("get_group_properties_1000000_ms", QStringLiteral("GetGroupProperties"),
                                          {QVariant::fromValue(many), QStringList()});
    ASSERT_EQ(properties.type(), QDBusMessage::ReplyMessage) << properties.errorMessage().toStdString();
    const QDBusArgument list = properties.arguments().value(0).value<QDBusArgument>();
    int answered = 0;
    list.beginArray();
    while (!list.atEnd()) {
        list.beginStructure();
        int id = 0;
        QVariantMap values;
        list >> id >> values;
        list.endStructure();
        ++answered;
    }
    list.endArray();
    EXPECT_EQ(answered, 41);  // the root and the 40 items
    EXPECT_TRUE(menuSide.isConnected());
    // For the figure: what the same request costs to send and refuse unread.
    timed("unknown_method_1000000_ids_ms", QStringLiteral("NoSuchMethod"), {QVariant::fromValue(many), QStringList()});

    // A property the item does not carry: the protocol's default, or an error for a name it
    // does not know; never silence.
    const QDBusMessage iconName =
        timed("get_property_missing_ms", QStringLiteral("GetProperty"), {1, QStringLiteral("icon-name")});
    ASSERT_EQ(iconName.type(), QDBusMessage::ReplyMessage) << iconName.errorMessage().toStdString();
    EXPECT_EQ(iconName.arguments().value(0).value<QDBusVariant>().variant().toString(), QString());
    const QDBusMessage visible = call(QStringLiteral("GetProperty"), {2, QStringLiteral("visible")});
    EXPECT_EQ(visible.arguments().value(0).value<QDBusVariant>().variant(), QVariant(true));
    const QDBusMessage unknownName = call(QStringLiteral("GetProperty"), {1, QStringLiteral("no-such-property")});
    EXPECT_EQ(unknownName.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(unknownName.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));

    // Still on the bus, and still answering.
    EXPECT_EQ(call(QStringLiteral("AboutToShow"), {0}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(menuSide.isConnected());

    // Many single calls that arrive together are answered from one refresh (or a few, as they
    // are read in turns), not one each.
    settle();
    asked = 0;
    std::vector<QDBusPendingCall> pending;
    for (int i = 0; i < 200; ++i) {
        QDBusMessage one =
            QDBusMessage::createMethodCall(menuSide.baseService(), QStringLiteral("/Menu"),
                                           QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("AboutToShow"));
        one << 0;
        pending.push_back(reader.asyncCall(one, 5000));
    }
    // The menu answers on this thread: its events run while waiting.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::any_of(pending.begin(), pending.end(), [](const QDBusPendingCall& one) { return !one.isFinished(); }) &&
           std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    for (const auto& one : pending)
        EXPECT_TRUE(one.isFinished() && !one.isError()) << one.error().message().toStdString();
    RecordProperty("refreshes_for_200_calls", asked);
    EXPECT_GE(asked, 1);
    // How many turns the calls take depends on how the bus delivers them (20 or fewer on an idle
    // machine, about 30 under load); what matters is that calls read in one turn share a refresh.
    EXPECT_LT(asked, 100);
}

#include "DBusMenuExporterTest.moc"
