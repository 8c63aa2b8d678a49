#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>

class QDBusVariant;
class QFileSystemWatcher;

namespace kestrane {

// The desktop's own settings that the launcher follows: light or dark, and whether to reduce
// motion. Sources, in order:
// - the desktop portal's settings on the session bus (org.freedesktop.portal.Settings):
//   "org.freedesktop.appearance" "color-scheme" and "org.gnome.desktop.interface"
//   "enable-animations", read without blocking and followed through its SettingChanged signal;
// - for the appearance, else Qt's palette (a dark window colour means dark), followed through
//   the application's palette changes (Qt 6.4 has no colour-scheme hint of its own);
// - for motion, else KDE's "AnimationDurationFactor" in the [KDE] group of kdeglobals (0 turns
//   animations off), followed by watching the files.
// Lives on the main thread; the portal's answers arrive later than the constructor, and each
// change of a result is announced once.
class DesktopSettings : public QObject {
    Q_OBJECT

public:
    enum class Appearance { light, dark };

    static constexpr const char* portalService = "org.freedesktop.portal.Desktop";
    static constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* portalInterface = "org.freedesktop.portal.Settings";

    // The session bus and the user's kdeglobals files.
    explicit DesktopSettings(QObject* parent = nullptr);
    // `bus` may be disconnected (no portal then); `kdeGlobals` in order of precedence.
    DesktopSettings(const QDBusConnection& bus, QStringList kdeGlobals, QObject* parent = nullptr);
    ~DesktopSettings() override;

    // One for the whole process, made on first use (on the main thread, once the
    // application object exists) and kept to the end.
    static DesktopSettings& shared();

    Appearance appearance() const;
    bool reducesMotion() const;

    // What each source says, where it says anything.
    std::optional<std::uint32_t> portalColorScheme() const { return colorScheme_; }  // 0 none, 1 dark, 2 light
    std::optional<bool> portalEnablesAnimations() const { return enableAnimations_; }
    std::optional<double> kdeAnimationDurationFactor() const { return kdeFactor_; }
    Appearance paletteAppearance() const;
    // While Kestrane's own palette stands in for the desktop's (WidgetPalette), the desktop's
    // is what `paletteAppearance` reads; nothing gives Qt's palette back.
    void setSystemPalette(const std::optional<QPalette>& palette);

    // $XDG_CONFIG_HOME/kdeglobals, then kdeglobals in each of $XDG_CONFIG_DIRS (default /etc/xdg).
    static QStringList defaultKdeGlobals();
    // The factor in one kdeglobals text: absent when not there or not a number of at least 0.
    static std::optional<double> animationDurationFactor(std::string_view text);

signals:
    void appearanceChanged();
    void reduceMotionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void readPortal();
    void read(const QString& group, const QString& key, bool one);
    void apply(const QString& group, const QString& key, const std::optional<QVariant>& value);
    void readKdeGlobals();
    void watchKdeGlobals();
    Appearance resolvedAppearance() const;
    bool resolvedReducesMotion() const;
    // Re-evaluates both results and announces the ones that changed.
    void update();

    QDBusConnection bus_;
    QStringList kdeGlobals_;
    QFileSystemWatcher* watcher_ = nullptr;
    std::optional<std::uint32_t> colorScheme_;
    std::optional<bool> enableAnimations_;
    std::optional<double> kdeFactor_;
    Appearance appearance_ = Appearance::light;
    std::optional<QPalette> systemPalette_;
    bool reducesMotion_ = false;
};

}  // namespace kestrane
