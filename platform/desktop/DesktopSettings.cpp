/*
 * Decides whether the desktop wants a dark look and reduced motion, from the settings portal,
 * KDE's kdeglobals files and the palette. Each source only writes its own cached value: portal
 * answers and signals go through `apply()`, file changes through `readKdeGlobals()`. After that
 * `update()` weighs the values again and emits a signal for each result that changed. The portal
 * comes first in both decisions; the palette stands in for the appearance and the KDE factor for
 * motion.
 */
#include "desktop/DesktopSettings.h"

#include "foundation/FileReader.h"
#include "foundation/StandardFolders.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QPalette>

#include <charconv>
#include <cmath>

namespace kestrane {

namespace {

constexpr std::size_t maximumKdeGlobalsSize = 1024 * 1024;

const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Older portals answer Read with the value wrapped in a second variant.
QVariant unwrapped(QVariant value) {
    // Peels at most four layers, so the work stays bounded however deeply a sender nests the
    // value.
    for (int i = 0; i < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++i) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

// Takes integer types only. QVariant would also convert a string such as "1" or a bool, and those
// are refused here.
std::optional<std::uint32_t> unsignedValue(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        bool ok = false;
        const qulonglong number = value.toULongLong(&ok);
        // The signed reading catches negative numbers: -1 read as unsigned would otherwise be a
        // huge value.
        if (!ok || value.toLongLong() < 0 || number > 0xFFFFFFFFu) return std::nullopt;
        return static_cast<std::uint32_t>(number);
    }
    default:
        return std::nullopt;
    }
}

// Returns a view into `text`, so it is valid only as long as the text. Stripping "\r" lets files
// with Windows line ends parse the same way.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

DesktopSettings::DesktopSettings(QObject* parent)
    : DesktopSettings(QDBusConnection::sessionBus(), defaultKdeGlobals(), parent) {}

DesktopSettings::DesktopSettings(const QDBusConnection& bus, QStringList kdeGlobals, QObject* parent)
    : QObject(parent), bus_(bus), kdeGlobals_(std::move(kdeGlobals)) {
    // Palette changes arrive as events of the application object. Without an application there is
    // nothing to listen to.
    if (auto* application = QCoreApplication::instance()) application->installEventFilter(this);

    watcher_ = new QFileSystemWatcher(this);
    auto reread = [this] {
        readKdeGlobals();
        watchKdeGlobals();  // a file replaced by renaming drops out of the watch
        update();
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, reread);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, reread);
    readKdeGlobals();
    watchKdeGlobals();

    if (bus_.isConnected()) {
        // The slot's argument types are looked up by name, so QDBusVariant must be known by its
        // name before: otherwise the connection fails without a word.
        qRegisterMetaType<QDBusVariant>();
        // Naming the service makes the bus deliver only what its owner sends.
        bus_.connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
        auto* service = new QDBusServiceWatcher(
            portalService, bus_,
            QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
        connect(service, &QDBusServiceWatcher::serviceRegistered, this, [this] { readPortal(); });
        // With the portal gone its last answers no longer count, so the decisions fall back to the
        // palette and the KDE files.
        connect(service, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
            colorScheme_.reset();
            enableAnimations_.reset();
            update();
        });
        // The answers arrive later from the event loop, so the values set below rest on the files
        // and the palette at first.
        readPortal();
    }

    // Assigned directly and not through `update()`, so construction emits no change signals.
    appearance_ = resolvedAppearance();
    reducesMotion_ = resolvedReducesMotion();
}

DesktopSettings::~DesktopSettings() {
    if (bus_.isConnected()) {
        bus_.disconnect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                        SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    }
}

DesktopSettings& DesktopSettings::shared() {
    // Created on first use and not deleted, so its destructor does not run during exit, when the
    // application object may be gone already.
    static auto* const instance = new DesktopSettings();
    return *instance;
}

DesktopSettings::Appearance DesktopSettings::appearance() const { return appearance_; }

bool DesktopSettings::reducesMotion() const { return reducesMotion_; }

// A window colour of less than half lightness means dark. Without a GUI application there is no
// palette to ask, and light is the answer.
DesktopSettings::Appearance DesktopSettings::paletteAppearance() const {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return Appearance::light;
    if (systemPalette_)
        return systemPalette_->color(QPalette::Window).lightnessF() < 0.5f ? Appearance::dark : Appearance::light;
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5f ? Appearance::dark
                                                                                  : Appearance::light;
}

// An empty value makes the application's own palette count again.
void DesktopSettings::setSystemPalette(const std::optional<QPalette>& palette) { systemPalette_ = palette; }

QStringList DesktopSettings::defaultKdeGlobals() {
    QStringList files;
    const auto add = [&](const std::filesystem::path& folder) {
        files << QString::fromStdString((folder / "kdeglobals").string());
    };
    // The order matters: the user's folder comes before the system ones, and `readKdeGlobals()`
    // stops at the first file that has a factor.
    if (const auto home = StandardFolders::configHome()) add(*home);
    for (const auto& folder : StandardFolders::configDirs()) add(folder);
    return files;
}

// Reads the text line by line and returns the last valid factor of the "[KDE]" group, or nothing.
// An invalid line is skipped and leaves an earlier factor in place.
std::optional<double> DesktopSettings::animationDurationFactor(std::string_view text) {
    std::optional<double> factor;
    bool inGroup = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = trimmed(text.substr(0, end));
        // The last line may lack its line break; the rest is then empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Any other group header ends the group, and a second "[KDE]" opens it again.
            inGroup = line == "[KDE]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos) continue;
        auto key = trimmed(line.substr(0, equals));
        // Options such as "[$i]" (immutable) leave the key itself; a localised "Key[de]" is another key.
        if (const auto bracket = key.find('['); bracket != std::string_view::npos) {
            // "AnimationDurationFactor[$i]=0" counts as the key, while
            // "AnimationDurationFactor[de]=0" is skipped.
            if (key.substr(bracket, 2) != "[$") continue;
            key = key.substr(0, bracket);
        }
        if (key != "AnimationDurationFactor") continue;
        const auto value = trimmed(line.substr(equals + 1));
        double number = 0;
        const auto parsed = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value must be a number, so "0.5x" is refused. `from_chars` also accepts "inf"
        // and "nan", hence the test for a finite one.
        if (parsed.ec == std::errc() && parsed.ptr == value.data() + value.size() && std::isfinite(number) &&
            number >= 0) {
            factor = number;  // a later line of the same file wins
        }
    }
    return factor;
}

bool DesktopSettings::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object sees the events of other objects too, so the receiver is
    // compared. Returning false lets each event go on to its target.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()) update();
    return false;
}

void DesktopSettings::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    apply(group, key, unwrapped(value.variant()));
}

void DesktopSettings::readPortal() {
    read(appearanceGroup, colorSchemeKey, true);
    read(interfaceGroup, animationsKey, true);
}

// Asks without blocking, first with "ReadOne". The fallback passes false for `one`, so it is tried
// once and cannot repeat itself.
void DesktopSettings::read(const QString& group, const QString& key, bool one) {
    auto call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface,
                                               one ? QStringLiteral("ReadOne") : QStringLiteral("Read"));
    call << group << key;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, group, key, one] {
        // Deleted later because this code runs inside the watcher's own signal.
        pending->deleteLater();
        const QDBusMessage reply = pending->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            apply(group, key, unwrapped(reply.arguments().constFirst()));
        } else if (one && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            read(group, key, false);  // a portal older than ReadOne
        } else {
            // Any other failure clears the setting, so an old value does not outlive the portal's
            // refusal to give it.
            apply(group, key, std::nullopt);
        }
    });
}

// Common end of replies and change signals. No value, a wrong type or a scheme above 2 leaves the
// setting unset; other keys return without an update.
void DesktopSettings::apply(const QString& group, const QString& key, const std::optional<QVariant>& value) {
    if (group == appearanceGroup && key == colorSchemeKey) {
        colorScheme_.reset();
        if (value) {
            if (const auto scheme = unsignedValue(*value); scheme && *scheme <= 2) colorScheme_ = scheme;
        }
    } else if (group == interfaceGroup && key == animationsKey) {
        enableAnimations_.reset();
        if (value && value->metaType() == QMetaType::fromType<bool>()) enableAnimations_ = value->toBool();
    } else {
        return;
    }
    update();
}

void DesktopSettings::readKdeGlobals() {
    // Cleared first, so a factor that was removed from the files does not linger.
    kdeFactor_.reset();
    for (const QString& file : kdeGlobals_) {
        const auto text = FileReader::read(file.toStdString(), maximumKdeGlobalsSize);
        if (!text) continue;
        if (const auto factor = animationDurationFactor(*text)) {
            kdeFactor_ = factor;
            return;
        }
    }
}

// Watches each file and its folder as well, since a file that does not exist yet can only be
// noticed through its folder. Paths already watched, or named twice, are left out.
void DesktopSettings::watchKdeGlobals() {
    QStringList paths;
    for (const QString& file : kdeGlobals_) {
        const QFileInfo info(file);
        if (info.exists()) paths << info.absoluteFilePath();
        if (info.dir().exists()) paths << info.dir().absolutePath();
    }
    const QStringList watched = watcher_->files() + watcher_->directories();
    QStringList fresh;
    for (const QString& path : paths) {
        if (!watched.contains(path) && !fresh.contains(path)) fresh << path;
    }
    if (!fresh.isEmpty()) watcher_->addPaths(fresh);
}

DesktopSettings::Appearance DesktopSettings::resolvedAppearance() const {
    // 0 is "no preference": the palette knows better then.
    if (colorScheme_ == 1u) return Appearance::dark;
    if (colorScheme_ == 2u) return Appearance::light;
    // Reached for 0 and also when the portal gave no scheme, because an empty optional equals
    // neither number.
    return paletteAppearance();
}

bool DesktopSettings::resolvedReducesMotion() const {
    if (enableAnimations_) return !*enableAnimations_;
    // True only for a factor of exactly 0; with 0.5, or with no factor at all, motion stays on.
    return kdeFactor_ == 0.0;
}

void DesktopSettings::update() {
    const Appearance appearance = resolvedAppearance();
    const bool reduces = resolvedReducesMotion();

    const bool appearanceChanges = appearance != appearance_;
    const bool motionChanges = reduces != reducesMotion_;
    // Both results are stored before either signal goes out, so a slot that reads the other value
    // sees the new one.
    appearance_ = appearance;
    reducesMotion_ = reduces;
    if (appearanceChanges) emit appearanceChanged();
    if (motionChanges) emit reduceMotionChanged();
}

}  // namespace kestrane
