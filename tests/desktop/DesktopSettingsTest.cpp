/*
 * Checks which of three sources decides the appearance and the reduced motion that DesktopSettings
 * reports: a portal on D-Bus, KDE's kdeglobals files or the application's palette. The tests stage
 * each source themselves, with a fake portal on a private bus daemon, files in a temporary folder
 * and palettes set on QGuiApplication. Portal and client sit on separate connections to that
 * daemon but run in the same thread, so replies and signals arrive only while a test processes
 * events, and the tests wait for a state instead of reading it at once. Where a portal is to be
 * there from the start, its values are set first, then it is published, and only then is
 * DesktopSettings built.
 */
#include "desktop/DesktopSettings.h"
#include "desktop/WidgetPalette.h"

#include "support/Application.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMap>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>

#include <functional>

using namespace kestrane;
using kestrane::test::TemporaryDirectory;
using Appearance = DesktopSettings::Appearance;

namespace {

// No connection was ever opened under this name, so Qt hands back a disconnected one. Files and
// palette are then tested without the portal of the desktop the tests run on.
QDBusConnection noBus() { return QDBusConnection(QStringLiteral("kestrane-no-bus")); }

// A bus of the test's own: no activation of real services, nobody else on it.
class PrivateBus {
public:
    // Problems are recorded in failure_ and not raised, because GTEST_SKIP has to stand in the
    // test body to leave the test. An early return leaves address_ empty, so failure() must be
    // looked at before connect().
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            failure_ = "dbus-daemon is not installed (package dbus-daemon)";
            return;
        }
        // With unix:dir the daemon picks a socket name of its own inside the temporary folder,
        // which is why its address has to be read back. The open policy lets the fake portal own
        // the portal's name and lets the client call it.
        test::writeFile(temp_ / "bus.conf",
                        "<busconfig><type>session</type><listen>unix:dir=" + temp_.path().string() +
                            "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                            "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                            "<allow own=\"*\"/></policy></busconfig>");
        // Without a fork the daemon stays this QProcess's child, so the destructor's kill reaches
        // it and its output can be read here.
        process_.start(daemon,
                       {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                        QStringLiteral("--config-file=") + QString::fromStdString((temp_ / "bus.conf").string())});
        if (!process_.waitForStarted(10000)) {
            failure_ = "dbus-daemon did not start";
            return;
        }
        QElapsedTimer timer;
        timer.start();
        while (!process_.canReadLine() && timer.elapsed() < 10000) process_.waitForReadyRead(100);
        // The loop above waits for a whole line, since a partial read would give a cut-off
        // address. After ten seconds without one, whatever is there is taken, and an empty result
        // counts as a failure.
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
        if (address_.isEmpty()) failure_ = "dbus-daemon printed no address";
    }
    ~PrivateBus() {
        // Qt keeps named connections in a table for the whole process, so they would outlive this
        // object if they were not dropped by name. They go before the daemon does.
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        process_.kill();
        process_.waitForFinished(5000);
    }

    // Why the bus is not there; empty when it is.
    const std::string& failure() const { return failure_; }

    // Opens a separate connection for each name, so each has its own unique name on the bus, as
    // separate programs would. The same name asked for twice gives the same connection.
    QDBusConnection connect(const QString& name) {
        // connectToBus returns an existing connection of that name whatever the address. This
        // object's address in the name keeps "client" on one bus apart from "client" on another.
        const QString unique = name + QString::number(reinterpret_cast<quintptr>(this));
        names_ << unique;
        return QDBusConnection::connectToBus(address_, unique);
    }

private:
    // Declared first and so destroyed last: the folder holds the daemon's configuration and socket
    // and has to outlast process_.
    TemporaryDirectory temp_;
    QProcess process_;
    QString address_;
    QStringList names_;
    std::string failure_;
};

}  // namespace

// The portal's settings as a fake: ReadOne, or only the older Read with its doubly wrapped value.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // With hasReadOne false, ReadOne is still exported but answers UnknownMethod, which is what a
    // caller gets from a portal without that method.
    explicit FakePortal(QDBusConnection bus, bool hasReadOne = true) : bus_(std::move(bus)), hasReadOne_(hasReadOne) {}

    // The object is registered before the name is taken, so a client that reacts to the name finds
    // something to call. If the object cannot be registered, the name is not requested.
    bool publish() {
        return bus_.registerObject(DesktopSettings::portalPath, this,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               bus_.registerService(DesktopSettings::portalService);
    }
    // The reverse of publish(): the name goes first, so it never points at a connection without
    // the object. The connection itself stays open.
    void withdraw() {
        bus_.unregisterService(DesktopSettings::portalService);
        bus_.unregisterObject(DesktopSettings::portalPath);
    }

    // Stores without a signal, for values that a client is to find by reading. change() is for
    // clients already listening.
    void set(const QString& group, const QString& key, const QVariant& value) { values_[{group, key}] = value; }
    void change(const QString& group, const QString& key, const QVariant& value) {
        set(group, key, value);
        // ExportAllSignals turns this Qt signal into a D-Bus signal. The value is stored before
        // it, so a read made in answer to the signal gives the same value.
        emit SettingChanged(group, key, QDBusVariant(value));
    }

public slots:
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        if (!hasReadOne_) {
            // sendErrorReply marks the call as answered, so the empty value returned next is not
            // sent as a second reply.
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method"));
            return {};
        }
        const auto found = values_.find({group, key});
        if (found == values_.end()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Not found"));
            return {};
        }
        return QDBusVariant(*found);
    }
    // Works whatever hasReadOne_ says, as the newer portals keep this method too.
    QDBusVariant Read(const QString& group, const QString& key) {
        const auto found = values_.find({group, key});
        if (found == values_.end()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Not found"));
            return {};
        }
        // The return type is already a variant and the value inside is wrapped again: for 1u the
        // caller gets a variant holding a variant holding 1, where ReadOne gives a variant holding
        // 1.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection bus_;
    bool hasReadOne_;
    // Keyed by group and key together. A pair that was never set is answered with the NotFound
    // error and not with a default.
    QMap<QPair<QString, QString>, QVariant> values_;
};

namespace {

const QString appearance = QStringLiteral("org.freedesktop.appearance");
// Its values are unsigned: 1 asks for dark, 2 for light, and 0 states no preference.
const QString colorScheme = QStringLiteral("color-scheme");
const QString interface = QStringLiteral("org.gnome.desktop.interface");
const QString animations = QStringLiteral("enable-animations");

// Counts a signal's emissions.
struct Counter {
    int count = 0;
    // Counts from here on, so what the settings found out while being built is not included. The
    // lambda holds this object's address, so a Counter must stay in place while the signal can
    // still come.
    Counter(DesktopSettings& settings, void (DesktopSettings::*signal)()) {
        QObject::connect(&settings, signal, [this] { ++count; });
    }
};

class DesktopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureApplication();
        // The palette belongs to the whole process. A dark one left by another test would change
        // the appearance expected here, so it is reset before and after each test.
        QGuiApplication::setPalette(QPalette());
        // Configuration folders exist on a desktop; only the files in them come and go.
        std::filesystem::create_directories(temp_ / "user");
        std::filesystem::create_directories(temp_ / "system");
    }
    void TearDown() override { QGuiApplication::setPalette(QPalette()); }

    // Kdeglobals in the user's place and in a system place, in that order of precedence.
    QStringList kdeGlobals() const {
        return {QString::fromStdString((temp_ / "user" / "kdeglobals").string()),
                QString::fromStdString((temp_ / "system" / "kdeglobals").string())};
    }
    // 0 writes the user's file, any other number the system's, matching the order in kdeGlobals().
    void writeKdeGlobals(int which, const std::string& text) const {
        const auto target = (temp_ / (which == 0 ? "user" : "system")) / "kdeglobals";
        // The way KDE writes it: a new file renamed over the old one.
        test::writeFile(target.string() + ".new", text);
        // The rename swaps the file in one step, so a reader sees the old text or the new and
        // never half of it. It also puts a different file under the same path, so a watch on the
        // old file alone would miss later changes.
        std::filesystem::rename(target.string() + ".new", target);
    }

    TemporaryDirectory temp_;
};

}  // namespace

// The cases separate "no word" from a factor of 0. Zero turns animations off, so text that cannot
// be used, such as "fast", "-1" or "nan", must give nullopt and not fall back to 0.
TEST_F(DesktopSettingsTest, ReadsTheAnimationFactorOfTheKdeGroup) {
    const struct {
        std::string text;
        std::optional<double> factor;
    } cases[] = {
        {"[KDE]\nAnimationDurationFactor=0\n", 0.0},
        {"[General]\nName=x\n\n[KDE]\r\nAnimationDurationFactor = 0.5 \r\n", 0.5},
        {"[KDE]\nAnimationDurationFactor[$i]=0\n", 0.0},           // locked by the administrator
        {"[KDE]\nAnimationDurationFactor[de]=0\n", std::nullopt},  // another key
        {"[General]\nAnimationDurationFactor=0\n", std::nullopt},  // another group
        {"[KDE][Sub]\nAnimationDurationFactor=0\n", std::nullopt},
        {"[KDE]\n# AnimationDurationFactor=0\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactor=\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactor=fast\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactor=-1\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactor=nan\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactor=0\nAnimationDurationFactor=2", 2.0},  // the later line wins
        {"AnimationDurationFactor=0\n[KDE]\nSingleClick=true", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopSettings::animationDurationFactor(c.text), c.factor) << c.text;
    }
}

TEST_F(DesktopSettingsTest, KdeGlobalsAreLookedForInTheStandardFolders) {
    test::ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
    // The relative entry has to be left out, while the absolute ones keep their order, as the
    // first has the highest precedence.
    test::ScopedEnvironment dirs("XDG_CONFIG_DIRS", "/etc/xdg/xdg-plasma:relative:/etc/xdg");
    {
        test::ScopedEnvironment home("HOME", "/home/ana");
        EXPECT_EQ(
            DesktopSettings::defaultKdeGlobals(),
            (QStringList{"/home/ana/.config/kdeglobals", "/etc/xdg/xdg-plasma/kdeglobals", "/etc/xdg/kdeglobals"}));
    }
    test::ScopedEnvironment home("HOME", std::nullopt);  // no user's file at all
    // Without HOME the user's entry is dropped altogether; no path such as "/.config/kdeglobals"
    // may be made up from an empty home.
    EXPECT_EQ(DesktopSettings::defaultKdeGlobals(),
              (QStringList{"/etc/xdg/xdg-plasma/kdeglobals", "/etc/xdg/kdeglobals"}));
}

// Walks one object through four rewrites of the user's file. Each of them flips the result, so the
// count must rise by exactly one each time.
TEST_F(DesktopSettingsTest, ReducesMotionWhenKdeTurnsAnimationsOffAndFollowsTheFile) {
    writeKdeGlobals(1, "[KDE]\nAnimationDurationFactor=0\n");
    DesktopSettings settings(noBus(), kdeGlobals());
    Counter changes(settings, &DesktopSettings::reduceMotionChanged);
    EXPECT_TRUE(settings.reducesMotion());  // the system file, while the user has none
    EXPECT_EQ(settings.kdeAnimationDurationFactor(), 0.0);

    writeKdeGlobals(0, "[KDE]\nAnimationDurationFactor=1\n");  // the user's file takes precedence
    // The user's file did not exist when the settings were built, so its appearance has to be
    // noticed as well as later changes to it.
    ASSERT_TRUE(test::processEventsUntil([&] { return !settings.reducesMotion(); }));
    EXPECT_EQ(changes.count, 1);

    writeKdeGlobals(0, "[KDE]\nAnimationDurationFactor=0.0\n");
    ASSERT_TRUE(test::processEventsUntil([&] { return settings.reducesMotion(); }));
    EXPECT_EQ(changes.count, 2);

    // Only a factor of zero means reduced motion. At 0.25 animations are shorter but still run.
    writeKdeGlobals(0, "[KDE]\nAnimationDurationFactor=0.25\n");
    ASSERT_TRUE(test::processEventsUntil([&] { return !settings.reducesMotion(); }));
    EXPECT_EQ(changes.count, 3);

    writeKdeGlobals(0, "[KDE]\nSingleClick=false\n");  // the user's file has no word: the system's counts
    // Precedence is decided by key and not by file: the user's file exists but lacks the factor,
    // so the system's 0 applies again.
    ASSERT_TRUE(test::processEventsUntil([&] { return settings.reducesMotion(); }));
    EXPECT_EQ(changes.count, 4);
}

TEST_F(DesktopSettingsTest, AKdeGlobalsThatIsNoFileIsSkippedWithoutHanging) {
    // Opening a FIFO for reading blocks until somebody writes to it, and nobody does here. The
    // reader has to find out that this is no regular file before it opens it.
    ASSERT_EQ(::mkfifo((temp_ / "user" / "kdeglobals").c_str(), 0600), 0);
    writeKdeGlobals(1, "[KDE]\nAnimationDurationFactor=0\n");
    DesktopSettings settings(noBus(), kdeGlobals());
    // Can only come from the system's file, so the search went on past the FIFO.
    EXPECT_TRUE(settings.reducesMotion());
}

TEST_F(DesktopSettingsTest, WithoutAPortalTheAppearanceFollowsThePalette) {
    DesktopSettings settings(noBus(), kdeGlobals());
    Counter changes(settings, &DesktopSettings::appearanceChanged);
    EXPECT_EQ(settings.appearance(), Appearance::light);
    // With neither a portal nor a kdeglobals file, motion is not reduced.
    EXPECT_FALSE(settings.reducesMotion());

    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    QGuiApplication::setPalette(dark);
    // No events are processed in between, so the new palette has to be taken into account within
    // setPalette itself.
    EXPECT_EQ(settings.appearance(), Appearance::dark);
    EXPECT_EQ(changes.count, 1);

    QPalette stillDark = dark;
    stillDark.setColor(QPalette::WindowText, Qt::yellow);
    QGuiApplication::setPalette(stillDark);
    EXPECT_EQ(changes.count, 1);  // only a change of the result is announced

    QGuiApplication::setPalette(QPalette());
    EXPECT_EQ(settings.appearance(), Appearance::light);
    EXPECT_EQ(changes.count, 2);
}

TEST_F(DesktopSettingsTest, FollowsThePortalsColourSchemeAndAnimationSetting) {
    PrivateBus bus;
    if (!bus.failure().empty()) GTEST_SKIP() << "needs a private D-Bus bus for the fake portal: " << bus.failure();
    FakePortal portal(bus.connect("portal"));
    portal.set(appearance, colorScheme, QVariant::fromValue(1u));
    portal.set(interface, animations, false);
    ASSERT_TRUE(portal.publish());
    // KDE's file says the opposite of the portal, so the reduced motion expected below can only
    // come from the portal.
    writeKdeGlobals(0, "[KDE]\nAnimationDurationFactor=1\n");

    DesktopSettings settings(bus.connect("client"), kdeGlobals());
    Counter appearanceChanges(settings, &DesktopSettings::appearanceChanged);
    Counter motionChanges(settings, &DesktopSettings::reduceMotionChanged);
    // Both are optionals and are tested for having a value: the animation setting counts as
    // arrived although it is false.
    ASSERT_TRUE(
        test::processEventsUntil([&] { return settings.portalColorScheme() && settings.portalEnablesAnimations(); }));
    EXPECT_EQ(settings.appearance(), Appearance::dark);
    EXPECT_TRUE(settings.reducesMotion());  // the portal's word before KDE's file
    // One change each: from the light default palette to the portal's dark, and from KDE's factor
    // 1 to the portal's false.
    EXPECT_EQ(appearanceChanges.count, 1);
    EXPECT_EQ(motionChanges.count, 1);

    portal.change(appearance, colorScheme, QVariant::fromValue(2u));
    ASSERT_TRUE(test::processEventsUntil([&] { return settings.appearance() == Appearance::light; }));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    QGuiApplication::setPalette(dark);
    EXPECT_EQ(settings.appearance(), Appearance::light);  // an explicit preference beats the palette

    portal.change(appearance, colorScheme, QVariant::fromValue(0u));  // no preference: the palette decides
    // The dark palette set above had no effect while the portal said 2. It counts from the moment
    // the portal says 0.
    ASSERT_TRUE(test::processEventsUntil([&] { return settings.appearance() == Appearance::dark; }));

    portal.change(interface, animations, true);
    ASSERT_TRUE(test::processEventsUntil([&] { return !settings.reducesMotion(); }));
    // The two colour scheme changes in between left the motion signal alone, so this is only its
    // second emission.
    EXPECT_EQ(motionChanges.count, 2);
}

TEST_F(DesktopSettingsTest, IgnoresSettingChangedFromAnyoneButThePortal) {
    PrivateBus bus;
    if (!bus.failure().empty()) GTEST_SKIP() << "needs a private D-Bus bus for the fake portal: " << bus.failure();
    FakePortal portal(bus.connect("portal"));
    portal.set(appearance, colorScheme, QVariant::fromValue(2u));
    portal.set(interface, animations, true);
    ASSERT_TRUE(portal.publish());
    DesktopSettings settings(bus.connect("client"), kdeGlobals());
    ASSERT_TRUE(
        test::processEventsUntil([&] { return settings.portalColorScheme() && settings.portalEnablesAnimations(); }));

    // A connection of its own has another unique name on the bus. Path, interface and member match
    // the portal's signal, so the sender is all that tells them apart.
    auto impostor = bus.connect("impostor");
    auto forged = QDBusMessage::createSignal(DesktopSettings::portalPath, DesktopSettings::portalInterface,
                                             QStringLiteral("SettingChanged"));
    // The outer QDBusVariant gives the argument the variant type of the real signal. As a bare
    // unsigned number it would be turned down for its signature, and the sender would never come
    // into question.
    forged << appearance << colorScheme << QVariant::fromValue(QDBusVariant(QVariant::fromValue(1u)));
    ASSERT_TRUE(impostor.send(forged));
    // A round trip through the bus after the forged signal, then a real one after that.
    ASSERT_TRUE(impostor.interface()->isServiceRegistered(DesktopSettings::portalService).value());
    // This change serves as a marker: once it shows, the forged signal sent before it has reached
    // the client as well, so the checks below do not pass merely by being early.
    portal.change(interface, animations, false);
    ASSERT_TRUE(test::processEventsUntil([&] { return settings.reducesMotion(); }));
    EXPECT_EQ(settings.portalColorScheme(), 2u);
    EXPECT_EQ(settings.appearance(), Appearance::light);
}

TEST_F(DesktopSettingsTest, ReadsAnOlderPortalAndOneThatLacksAKey) {
    PrivateBus bus;
    if (!bus.failure().empty()) GTEST_SKIP() << "needs a private D-Bus bus for the fake portal: " << bus.failure();
    // The client has to turn to Read after UnknownMethod and unwrap the value twice.
    FakePortal portal(bus.connect("portal"), /*hasReadOne=*/false);
    portal.set(interface, animations, false);  // no colour scheme at all
    ASSERT_TRUE(portal.publish());
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    // With a dark palette, the dark appearance below shows that a missing colour scheme leaves the
    // decision to the palette; it is not the light default.
    QGuiApplication::setPalette(dark);

    DesktopSettings settings(bus.connect("client"), kdeGlobals());
    // Replies come in the order asked: the colour scheme's is in once the animations' is.
    ASSERT_TRUE(test::processEventsUntil([&] { return settings.portalEnablesAnimations().has_value(); }));
    EXPECT_TRUE(settings.reducesMotion());
    EXPECT_FALSE(settings.portalColorScheme());
    EXPECT_EQ(settings.appearance(), Appearance::dark);
}

TEST_F(DesktopSettingsTest, ReadsAPortalThatComesLaterAndForgetsOneThatLeaves) {
    PrivateBus bus;
    if (!bus.failure().empty()) GTEST_SKIP() << "needs a private D-Bus bus for the fake portal: " << bus.failure();
    writeKdeGlobals(0, "[KDE]\nAnimationDurationFactor=0\n");
    // Built before any portal exists, unlike in the other tests. KDE's factor 0 and the light
    // palette decide until one arrives with the opposite of both.
    DesktopSettings settings(bus.connect("client"), kdeGlobals());
    Counter appearanceChanges(settings, &DesktopSettings::appearanceChanged);
    EXPECT_TRUE(settings.reducesMotion());

    FakePortal portal(bus.connect("portal"));
    portal.set(appearance, colorScheme, QVariant::fromValue(1u));
    portal.set(interface, animations, true);
    ASSERT_TRUE(portal.publish());
    // The two values are read with separate calls, so one may be in before the other; the wait is
    // for both.
    ASSERT_TRUE(test::processEventsUntil(
        [&] { return settings.appearance() == Appearance::dark && !settings.reducesMotion(); }));

    // Only the name is given up and the connection lives on, so the client has to watch the name's
    // owner.
    portal.withdraw();
    ASSERT_TRUE(test::processEventsUntil(
        [&] { return settings.appearance() == Appearance::light && settings.reducesMotion(); }));
    EXPECT_FALSE(settings.portalColorScheme());
    // Once to dark and once back to light, with no extra signal on the way.
    EXPECT_EQ(appearanceChanges.count, 2);
}

#include "DesktopSettingsTest.moc"

TEST_F(DesktopSettingsTest, WidgetsTakeTheDarkPaletteWhileThePortalSaysDark) {
    PrivateBus bus;
    if (!bus.failure().empty()) GTEST_SKIP() << "needs a private D-Bus bus for the fake portal: " << bus.failure();
    FakePortal portal(bus.connect("portal"));
    portal.set(appearance, colorScheme, QVariant::fromValue(2u));
    ASSERT_TRUE(portal.publish());
    const QPalette light = QGuiApplication::palette();
    ASSERT_FALSE(WidgetPalette::isDark(light));

    DesktopSettings settings(bus.connect("client"), kdeGlobals());
    ASSERT_TRUE(test::processEventsUntil([&] { return settings.portalColorScheme().has_value(); }));
    // The portal says light and the palette already is, so following must not touch it.
    WidgetPalette::follow(settings);
    EXPECT_EQ(QGuiApplication::palette(), light);

    portal.change(appearance, colorScheme, QVariant::fromValue(1u));
    // Waits for the palette and not for the appearance, because the palette is what follows the
    // settings.
    ASSERT_TRUE(test::processEventsUntil([&] { return WidgetPalette::isDark(QGuiApplication::palette()); }));
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), WidgetPalette::dark().color(QPalette::Window));
    EXPECT_EQ(settings.appearance(), Appearance::dark);

    // "No preference": the desktop's own palette decides, not the one that stands in for it.
    portal.change(appearance, colorScheme, QVariant::fromValue(0u));
    // The application's palette is still the dark replacement when the 0 arrives. Judged by that
    // one, the appearance would stay dark and the light palette would never come back.
    ASSERT_TRUE(test::processEventsUntil([&] { return settings.appearance() == Appearance::light; }));
    EXPECT_EQ(QGuiApplication::palette(), light);

    portal.change(appearance, colorScheme, QVariant::fromValue(1u));
    ASSERT_TRUE(test::processEventsUntil([&] { return WidgetPalette::isDark(QGuiApplication::palette()); }));
    // The way back through an explicit light preference, where the round before went through "no
    // preference".
    portal.change(appearance, colorScheme, QVariant::fromValue(2u));
    ASSERT_TRUE(test::processEventsUntil([&] { return !WidgetPalette::isDark(QGuiApplication::palette()); }));
    // Compares the whole palette, so each colour has to be restored and not just the window's.
    EXPECT_EQ(QGuiApplication::palette(), light);
}

TEST_F(DesktopSettingsTest, APaletteThatIsDarkByItselfIsLeftAlone) {
    QPalette own;
    own.setColor(QPalette::Window, QColor(30, 30, 60));
    QGuiApplication::setPalette(own);
    DesktopSettings settings(noBus(), kdeGlobals());
    ASSERT_EQ(settings.appearance(), Appearance::dark);
    WidgetPalette::follow(settings);
    // The exact colour is compared because isDark() would accept a substituted dark palette too.
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), QColor(30, 30, 60));
}
