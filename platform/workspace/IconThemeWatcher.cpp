/*
 * Turns file events and portal signals into one delayed reading of the icon theme setting. Each
 * hint goes through recheckSoon, which starts a 100 ms timer and ignores further hints until it
 * fires. recheck then renews the file watches, calls the reader and gives the name to onChange.
 * The renewal belongs in that path because QFileSystemWatcher drops a file that is deleted or
 * replaced.
 */
#include "workspace/IconThemeWatcher.h"

#include "foundation/StandardFolders.h"
#include "workspace/IconThemeSetting.h"

#include <QDBusVariant>
#include <QFileSystemWatcher>
#include <QTimer>

namespace kestrane {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Settings");

QString text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

IconThemeWatcher::IconThemeWatcher(Read read, std::vector<std::filesystem::path> files, const QDBusConnection& bus,
                                   QObject* parent)
    : QObject(parent),
      read_(std::move(read)),
      files_(std::move(files)),
      bus_(bus),
      watcher_(new QFileSystemWatcher(this)) {
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { recheckSoon(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { recheckSoon(); });
    watchFiles();
    if (bus_.isConnected()) {
        bus_.connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    }
}

IconThemeWatcher::~IconThemeWatcher() {
    if (bus_.isConnected()) {
        bus_.disconnect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                        SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    }
}

std::unique_ptr<IconThemeWatcher> IconThemeWatcher::forDesktop(QObject* parent) {
    std::vector<std::filesystem::path> files;
    if (const auto config = StandardFolders::configHome()) {
        // Without a config folder the list stays empty, and only the portal gives hints.
        files = {*config / "kdeglobals", *config / "gtk-3.0" / "settings.ini"};
    }
    return std::make_unique<IconThemeWatcher>([] { return IconThemeSetting::current(); }, std::move(files),
                                              QDBusConnection::sessionBus(), parent);
}

// The signal comes for other settings too, so both names are tested. The value it carries is left
// aside: the reader decides which source counts.
void IconThemeWatcher::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant&) {
    if (group == QStringLiteral("org.gnome.desktop.interface") && key == QStringLiteral("icon-theme")) recheckSoon();
}

// Watches what exists now and is not watched yet. A missing folder such as gtk-3.0 is picked up
// later, when its creation changes the watched folder above it and leads back here.
void IconThemeWatcher::watchFiles() {
    QStringList paths;
    for (const auto& file : files_) {
        for (const auto& path : {file, file.parent_path()}) {
            std::error_code error;
            if (std::filesystem::exists(path, error)) paths << text(path);
        }
    }
    const QStringList watched = watcher_->files() + watcher_->directories();
    QStringList fresh;
    for (const QString& path : paths) {
        // Two files in one folder would otherwise list that folder twice.
        if (!watched.contains(path) && !fresh.contains(path)) fresh << path;
    }
    if (!fresh.isEmpty()) watcher_->addPaths(fresh);
}

void IconThemeWatcher::recheckSoon() {
    // A settings file is written as several events; one reading after them all.
    if (pending_) return;
    pending_ = true;
    // With this as context, the timer does nothing once the watcher is destroyed.
    QTimer::singleShot(100, this, [this] {
        pending_ = false;
        recheck();
    });
}

void IconThemeWatcher::recheck() {
    watchFiles();
    const std::string name = read_();
    if (onChange) onChange(name);
}

}  // namespace kestrane
