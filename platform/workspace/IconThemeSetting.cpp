/*
 * Finds the name of the icon theme to use by trying several sources in order and taking the first
 * usable answer. Names from files and from the bus must pass the same test for a plain folder
 * name, so a bad value counts as unset and the next choice applies. No state is kept: each call
 * reads its sources again and may block on the bus until the portal timeout. The environment and
 * the portal reader are passed in, so the order can be run without a real desktop.
 */
#include "workspace/IconThemeSetting.h"

#include "foundation/FileReader.h"
#include "foundation/StandardFolders.h"
#include "foundation/Text.h"
#include "workspace/IconTheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <cstdlib>

namespace kestrane::IconThemeSetting {

namespace {

constexpr std::size_t maximumSettingsSize = 1024 * 1024;
constexpr auto portalTimeout = std::chrono::milliseconds(1500);

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// A theme name is a folder name: anything else found in a setting is no theme.
std::optional<std::string> themeName(std::optional<std::string> value) {
    if (!value || !IconTheme::isPlainName(*value)) return std::nullopt;
    return value;
}

// Compares whole entries of a colon-separated list: "ubuntu:GNOME" is tried as "ubuntu", then as
// "GNOME", and "KDE" does not match "KDE2".
bool isDesktop(const Lookup& environment, std::string_view wanted) {
    std::string_view desktops;
    const auto value = environment("XDG_CURRENT_DESKTOP");
    if (value) desktops = *value;
    while (!desktops.empty()) {
        const auto colon = desktops.find(':');
        if (desktops.substr(0, colon) == wanted) return true;
        if (colon == std::string_view::npos) break;
        desktops.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

std::optional<std::string> iniValue(const std::filesystem::path& file, std::string_view group, std::string_view key) {
    if (!file.is_absolute()) return std::nullopt;  // no home: no user's settings
    const auto bytes = FileReader::read(file, maximumSettingsSize);
    if (!bytes) return std::nullopt;
    std::string_view rest = *bytes;
    bool inGroup = false;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        // A last line without a line break gives npos; the rest is then used up whole, which ends
        // the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            // The length is compared first, so for "Icons" only the seven characters "[Icons]"
            // match and "[Icons][x]" does not. Each other header ends the group.
            inGroup = line.size() == group.size() + 2 && line.substr(1, group.size()) == group && line.back() == ']';
            continue;
        }
        const auto equals = line.find('=');
        // Only the first '=' splits the line, so a value may contain more of them. The first
        // matching key decides.
        if (!inGroup || equals == std::string_view::npos || trimmed(line.substr(0, equals)) != key) continue;
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (!Text::isValidUtf8(value)) return std::nullopt;
        return std::string(value);
    }
    return std::nullopt;
}

std::optional<std::string> readPortal(const QDBusConnection& bus, std::string_view nameSpace, std::string_view key,
                                      std::chrono::milliseconds timeout) {
    if (!bus.isConnected()) return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QString::fromUtf8(nameSpace.data(), static_cast<qsizetype>(nameSpace.size()))
         << QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    // Blocks the calling thread until the answer or the timeout; an error comes back as a message
    // of another type.
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    QVariant value = reply.arguments().front();
    // Older portals wrap the value in a second variant.
    for (int depth = 0; depth < 2 && value.canConvert<QDBusVariant>(); ++depth) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    // The type is tested because toString would also turn a number into text.
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString().toStdString();
}

std::string current(const Lookup& environment, const PortalRead& portal) {
    // Without a config folder the paths below become relative, and iniValue turns those down.
    const auto config = StandardFolders::configHome(environment).value_or(std::filesystem::path());
    if (isDesktop(environment, "KDE")) {
        // On KDE an unset or unusable name ends in "breeze"; neither the portal nor GTK's file is
        // asked.
        if (auto theme = themeName(iniValue(config / "kdeglobals", "Icons", "Theme"))) return *theme;
        return "breeze";
    }
    if (portal) {
        if (auto theme = themeName(portal("org.gnome.desktop.interface", "icon-theme"))) return *theme;
    }
    if (auto theme = themeName(iniValue(config / "gtk-3.0" / "settings.ini", "Settings", "gtk-icon-theme-name"))) {
        return *theme;
    }
    // Unset, GTK and rofi use GTK's own default; only hicolor would leave most apps generic.
    for (const auto& base : IconTheme::defaultOptions(environment, {}).baseFolders) {
        std::error_code error;
        if (std::filesystem::is_regular_file(base / toolkitDefault / "index.theme", error)) return toolkitDefault;
    }
    return "hicolor";
}

std::string current() {
    return current(StandardFolders::processEnvironment, [](std::string_view nameSpace, std::string_view key) {
        // The session bus is fetched only when the portal is really asked, so KDE needs no
        // connection.
        return readPortal(QDBusConnection::sessionBus(), nameSpace, key, portalTimeout);
    });
}

}  // namespace kestrane::IconThemeSetting
