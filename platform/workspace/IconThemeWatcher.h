#pragma once

#include <QDBusConnection>
#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDBusVariant;
class QFileSystemWatcher;

namespace kestrane {

// Notices when the user picks another icon theme in the desktop's settings, so that icons
// follow without a restart: the portal's "org.gnome.desktop.interface icon-theme" changes, and
// the files KDE and GTK keep the setting in (replaced whole, so their folders are watched too).
// Each hint (several close together count once) reads the setting again and hands it to
// `onChange`, which compares; nothing is read before the first hint, so that making a watcher
// never waits for the bus. Main thread.
class IconThemeWatcher : public QObject {
    Q_OBJECT

public:
    using Read = std::function<std::string()>;

    IconThemeWatcher(Read read, std::vector<std::filesystem::path> files, const QDBusConnection& bus,
                     QObject* parent = nullptr);
    ~IconThemeWatcher() override;

    // IconThemeSetting::current of the process, its kdeglobals and GTK settings, the session bus.
    static std::unique_ptr<IconThemeWatcher> forDesktop(QObject* parent = nullptr);

    std::function<void(const std::string& name)> onChange;

    // Reads the setting now and hands it on.
    void recheck();

private slots:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void watchFiles();
    void recheckSoon();

    Read read_;
    std::vector<std::filesystem::path> files_;
    QDBusConnection bus_;
    QFileSystemWatcher* watcher_;
    bool pending_ = false;
};

}  // namespace kestrane
