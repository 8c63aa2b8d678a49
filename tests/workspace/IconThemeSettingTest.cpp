/*
 * Covers how the icon theme's name is found and how a change of it is noticed. The lookup receives
 * the environment and the portal as functions, so the first test feeds it made-up desktops and
 * checks which source wins. The second test edits a settings file on disk and pumps the event loop
 * until the watcher reports the new name. The third reads the setting over a private bus, first
 * with nobody answering and then from a fake portal.
 */
#include "support/Wait.h"
#include "workspace/IconThemeSetting.h"
#include "workspace/IconThemeWatcher.h"

#include <QCoreApplication>

#include "PrivateBus.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

using namespace kestrane;

TEST(IconThemeSetting, ComesFromTheDesktopsOwnSettings) {
    test::TemporaryDirectory temp;
    // The Theme key under [General] is a decoy: the group has to be respected, and the blanks
    // around the equals sign dropped.
    test::writeFile(temp / "config" / "kdeglobals", "[General]\nTheme=wrong\n[Icons]\nTheme = Papirus-Dark\n[Other]\n");
    test::writeFile(temp / "config" / "gtk-3.0" / "settings.ini",
                    "[Settings]\ngtk-theme-name=Adwaita\ngtk-icon-theme-name=Yaru\n");
    test::writeFile(temp / "bad" / "kdeglobals", "[Icons]\nTheme=../../etc\n");

    auto setting = [&](std::map<std::string, std::string> environment, std::optional<std::string> portal) {
        // HOME points into the temporary folder, so the settings of whoever runs the test are not
        // read. emplace leaves a HOME given by the caller as it is.
        environment.emplace("HOME", (temp / "home").string());
        return IconThemeSetting::current(
            [&](std::string_view name) -> std::optional<std::string> {
                const auto found = environment.find(std::string(name));
                if (found == environment.end()) return std::nullopt;
                return found->second;
            },
            [&](std::string_view nameSpace, std::string_view key) -> std::optional<std::string> {
                // These checks run just when the portal is asked; a case settled without it passes
                // them by.
                EXPECT_EQ(nameSpace, "org.gnome.desktop.interface");
                EXPECT_EQ(key, "icon-theme");
                return portal;
            });
    };
    const std::string config = (temp / "config").string();
    // On KDE kdeglobals wins, though the portal and the GTK file in the same folder name other
    // themes.
    EXPECT_EQ(setting({{"XDG_CURRENT_DESKTOP", "KDE"}, {"XDG_CONFIG_HOME", config}}, "Adwaita"), "Papirus-Dark");
    // A name with path parts is refused, and the result is KDE's default theme, not the portal's
    // x.
    EXPECT_EQ(setting({{"XDG_CURRENT_DESKTOP", "KDE"}, {"XDG_CONFIG_HOME", (temp / "bad").string()}}, "x"), "breeze");
    // The desktop variable is a list separated by colons. Here the portal's Yaru-dark goes before
    // Yaru from settings.ini.
    EXPECT_EQ(setting({{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}, {"XDG_CONFIG_HOME", config}}, "Yaru-dark"),
              "Yaru-dark");
    EXPECT_EQ(setting({{"XDG_CURRENT_DESKTOP", "XFCE"}, {"XDG_CONFIG_HOME", config}}, std::nullopt), "Yaru");
    EXPECT_EQ(setting({{"XDG_CONFIG_HOME", config}}, "a/b"), "Yaru");  // no theme is a path
    // Nothing names a theme: GTK's own default where it is installed, then hicolor (the
    // machine's own folders are never looked at).
    const std::string data = (temp / "data").string();
    EXPECT_EQ(setting({{"XDG_DATA_DIRS", data}}, std::nullopt), "hicolor");
    // The environment is the same as in the case above, so this file alone turns hicolor into
    // Adwaita.
    test::writeFile(temp / "data" / "icons" / "Adwaita" / "index.theme", "[Icon Theme]\nName=Adwaita\n");
    EXPECT_EQ(setting({{"XDG_DATA_DIRS", data}}, std::nullopt), "Adwaita");
    EXPECT_EQ(setting({{"XDG_DATA_DIRS", data}}, ""), "Adwaita");  // an empty setting names nothing
    // Yaru is not installed under the data folder, yet it is returned: a name from the settings is
    // not checked against the installed themes.
    EXPECT_EQ(setting({{"XDG_DATA_DIRS", data}, {"XDG_CONFIG_HOME", config}}, std::nullopt), "Yaru");
}

TEST(IconThemeSetting, AChangeOfTheSettingIsHeardWithoutARestart) {
    test::coreApplication();
    test::TemporaryDirectory temp;
    const auto settings = temp / "config" / "gtk-3.0" / "settings.ini";
    test::writeFile(settings, "[Settings]\ngtk-icon-theme-name=Yaru\n");
    std::vector<std::string> heard;
    // The bus connection is not connected, so news can come just from the files. kdeglobals does
    // not exist here, and watching a missing file must not disturb the other one.
    IconThemeWatcher watcher(
        [&] { return IconThemeSetting::iniValue(settings, "Settings", "gtk-icon-theme-name").value_or("hicolor"); },
        {temp / "config" / "kdeglobals", settings}, QDBusConnection(QString()));
    watcher.onChange = [&](const std::string& name) { heard.push_back(name); };
    // The count is the total since the start of the test, because heard is not cleared between
    // steps.
    auto pumpUntil = [&](std::size_t count) {
        return test::waitUntil(
            [&] {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                return heard.size() >= count;
            },
            std::chrono::seconds(10));
    };

    // As GTK writes it: a new file renamed over the old one.
    test::writeFile(temp / "config" / "gtk-3.0" / "settings.ini.new", "[Settings]\ngtk-icon-theme-name=Papirus\n");
    // The rename puts a different file under the same path. A watch tied to the old file ends with
    // it, so the watcher has to take up the path again, which the second write below checks.
    std::filesystem::rename(temp / "config" / "gtk-3.0" / "settings.ini.new", settings);
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(heard.back(), "Papirus");
    // The file that took the old one's place is watched too.
    test::writeFile(settings, "[Settings]\ngtk-icon-theme-name=Adwaita\n");
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(heard.back(), "Adwaita");
}

TEST(IconThemeSetting, IsReadFromTheDesktopPortal) {
    // Needs a session bus: a private dbus-daemon with a stand-in portal.
    test::coreApplication();
    test::PrivateBus bus;
    if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available to run a private session bus";
    const auto reader = bus.connect(QStringLiteral("reader"));
    const auto timeout = std::chrono::milliseconds(5000);
    // Nobody owns the portal's name yet, and the error reply has to come out as no value.
    EXPECT_EQ(IconThemeSetting::readPortal(reader, "org.gnome.desktop.interface", "icon-theme", timeout), std::nullopt);

    test::FakeService portal(bus.address(), QStringLiteral("org.freedesktop.portal.Desktop"),
                             QStringLiteral("/org/freedesktop/portal/desktop"), [](const QDBusMessage& call) {
                                 // Argument 0 is the namespace and argument 1 the key.
                                 if (call.arguments().value(1).toString() != QStringLiteral("icon-theme")) {
                                     return call.createErrorReply(
                                         QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                         QStringLiteral("no such key"));
                                 }
                                 // As older portals answer: the value in a second variant.
                                 const QDBusVariant inner(QStringLiteral("Papirus"));
                                 // The reader has to unwrap both layers: with one removed, it
                                 // would hold a variant and not the text Papirus.
                                 return call.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(inner))));
                             });
    ASSERT_TRUE(portal.isRegistered());
    // readPortal blocks this thread until the reply is there, which works because the fake portal
    // answers on its own thread.
    EXPECT_EQ(IconThemeSetting::readPortal(reader, "org.gnome.desktop.interface", "icon-theme", timeout), "Papirus");
    EXPECT_EQ(IconThemeSetting::readPortal(reader, "org.gnome.desktop.interface", "other", timeout), std::nullopt);
    const auto calls = portal.calls();
    // The first recorded call is the successful read, as the earlier one was made before the
    // portal existed.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].interface, QStringLiteral("org.freedesktop.portal.Settings"));
    EXPECT_EQ(calls[0].member, QStringLiteral("Read"));
    EXPECT_EQ(calls[0].arguments.value(0).toString(), QStringLiteral("org.gnome.desktop.interface"));
}
