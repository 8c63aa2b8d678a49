#pragma once

#include "Kestrane/common/AppIconStyle.h"
#include "Kestrane/common/DockMenuApps.h"
#include "Kestrane/common/LauncherDisplay.h"
#include "KestraneCore/geometry/HotCornerDetector.h"
#include "KestraneCore/layout/LayoutOrder.h"
#include "foundation/PropertyList.h"
#include "foundation/UserDefaults.h"

#include <QObject>
#include <QProperty>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// Every user setting of the launcher, kept in Kestrane's user defaults. Read once, when made:
// a missing key, or one whose value is of the wrong kind or not finite, gives that setting's
// default, and columns, rows and backgroundBlur are brought within their bounds. From then on
// this object is the truth: every assignment, also of the value already held, writes its key
// to the defaults at once (on disk when the setter returns) and then calls `onChange`;
// observers (the change signals, and bindings that read a property) hear only of real changes.
//
// Each setting is a Qt property of the same name, so views can bind to it by name
// (property()/setProperty() go through the same getter and setter). Main thread only.
class Preferences final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool pinchEnabled READ pinchEnabled WRITE setPinchEnabled NOTIFY pinchEnabledChanged)
    Q_PROPERTY(double pinchSensitivity READ pinchSensitivity WRITE setPinchSensitivity NOTIFY pinchSensitivityChanged)
    Q_PROPERTY(
        double pinchReleaseSpeed READ pinchReleaseSpeed WRITE setPinchReleaseSpeed NOTIFY pinchReleaseSpeedChanged)
    Q_PROPERTY(
        kestrane::HotCornerDetector::Corners hotCorners READ hotCorners WRITE setHotCorners NOTIFY hotCornersChanged)
    Q_PROPERTY(double hotCornerDelay READ hotCornerDelay WRITE setHotCornerDelay NOTIFY hotCornerDelayChanged)
    Q_PROPERTY(bool launchpadKeyEnabled READ launchpadKeyEnabled WRITE setLaunchpadKeyEnabled NOTIFY
                   launchpadKeyEnabledChanged)
    Q_PROPERTY(
        std::int64_t launchpadKeyCode READ launchpadKeyCode WRITE setLaunchpadKeyCode NOTIFY launchpadKeyCodeChanged)
    Q_PROPERTY(std::optional<std::string> language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(std::int64_t columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(std::int64_t rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(double iconScale READ iconScale WRITE setIconScale NOTIFY iconScaleChanged)
    Q_PROPERTY(bool opensAsWindow READ opensAsWindow WRITE setOpensAsWindow NOTIFY opensAsWindowChanged)
    Q_PROPERTY(bool scrollsVertically READ scrollsVertically WRITE setScrollsVertically NOTIFY scrollsVerticallyChanged)
    Q_PROPERTY(kestrane::LayoutOrder layoutOrder READ layoutOrder WRITE setLayoutOrder NOTIFY layoutOrderChanged)
    Q_PROPERTY(bool showsMenuBarIcon READ showsMenuBarIcon WRITE setShowsMenuBarIcon NOTIFY showsMenuBarIconChanged)
    Q_PROPERTY(kestrane::DockMenuApps dockMenuApps READ dockMenuApps WRITE setDockMenuApps NOTIFY dockMenuAppsChanged)
    Q_PROPERTY(kestrane::AppIconStyle appIcon READ appIcon WRITE setAppIcon NOTIFY appIconChanged)
    Q_PROPERTY(double backdropDim READ backdropDim WRITE setBackdropDim NOTIFY backdropDimChanged)
    Q_PROPERTY(double animationSpeed READ animationSpeed WRITE setAnimationSpeed NOTIFY animationSpeedChanged)
    Q_PROPERTY(double backgroundBlur READ backgroundBlur WRITE setBackgroundBlur NOTIFY backgroundBlurChanged)
    Q_PROPERTY(bool showsNames READ showsNames WRITE setShowsNames NOTIFY showsNamesChanged)
    Q_PROPERTY(bool opensOnFirstPage READ opensOnFirstPage WRITE setOpensOnFirstPage NOTIFY opensOnFirstPageChanged)
    Q_PROPERTY(kestrane::LauncherDisplay launcherDisplay READ launcherDisplay WRITE setLauncherDisplay NOTIFY
                   launcherDisplayChanged)
    Q_PROPERTY(
        bool closesOnEmptyClick READ closesOnEmptyClick WRITE setClosesOnEmptyClick NOTIFY closesOnEmptyClickChanged)
    Q_PROPERTY(std::vector<std::string> extraSources READ extraSources WRITE setExtraSources NOTIFY extraSourcesChanged)
    Q_PROPERTY(bool hidesKestrane READ hidesKestrane WRITE setHidesKestrane NOTIFY hidesKestraneChanged)
    Q_PROPERTY(bool hidesSystemLauncher READ hidesSystemLauncher WRITE setHidesSystemLauncher NOTIFY
                   hidesSystemLauncherChanged)

public:
    // Reads every setting from `defaults`, which it keeps and writes to from then on. An
    // unreadable domain file is reported once in the log; it stays as it is until a setting
    // changes, and then is kept beside the new file (see UserDefaults).
    explicit Preferences(UserDefaults defaults, QObject* parent = nullptr);

    // The one instance over Kestrane's standard defaults, made on first use and never destroyed.
    static Preferences& shared();

    // Called after every assignment has been written; the owner applies the settings.
    std::function<void()> onChange;
    // Called after `onChange` when an assignment really changed the interface language.
    std::function<void()> onLanguageChange;

    const UserDefaults& defaults() const { return defaults_; }

    bool pinchEnabled() const { return pinchEnabled_.value(); }
    void setPinchEnabled(bool value);
    double pinchSensitivity() const { return pinchSensitivity_.value(); }
    void setPinchSensitivity(double value);
    double pinchReleaseSpeed() const { return pinchReleaseSpeed_.value(); }
    void setPinchReleaseSpeed(double value);
    const HotCornerDetector::Corners& hotCorners() const { return hotCorners_.value(); }
    void setHotCorners(const HotCornerDetector::Corners& value);
    double hotCornerDelay() const { return hotCornerDelay_.value(); }
    void setHotCornerDelay(double value);
    bool launchpadKeyEnabled() const { return launchpadKeyEnabled_.value(); }
    void setLaunchpadKeyEnabled(bool value);
    std::int64_t launchpadKeyCode() const { return launchpadKeyCode_.value(); }
    void setLaunchpadKeyCode(std::int64_t value);
    const std::optional<std::string>& language() const { return language_.value(); }
    void setLanguage(const std::optional<std::string>& value);
    std::int64_t columns() const { return columns_.value(); }
    void setColumns(std::int64_t value);
    std::int64_t rows() const { return rows_.value(); }
    void setRows(std::int64_t value);
    double iconScale() const { return iconScale_.value(); }
    void setIconScale(double value);
    bool opensAsWindow() const { return opensAsWindow_.value(); }
    void setOpensAsWindow(bool value);
    bool scrollsVertically() const { return scrollsVertically_.value(); }
    void setScrollsVertically(bool value);
    LayoutOrder layoutOrder() const { return layoutOrder_.value(); }
    void setLayoutOrder(LayoutOrder value);
    bool showsMenuBarIcon() const { return showsMenuBarIcon_.value(); }
    void setShowsMenuBarIcon(bool value);
    DockMenuApps dockMenuApps() const { return dockMenuApps_.value(); }
    void setDockMenuApps(DockMenuApps value);
    AppIconStyle appIcon() const { return appIcon_.value(); }
    void setAppIcon(AppIconStyle value);
    double backdropDim() const { return backdropDim_.value(); }
    void setBackdropDim(double value);
    double animationSpeed() const { return animationSpeed_.value(); }
    void setAnimationSpeed(double value);
    double backgroundBlur() const { return backgroundBlur_.value(); }
    void setBackgroundBlur(double value);
    bool showsNames() const { return showsNames_.value(); }
    void setShowsNames(bool value);
    bool opensOnFirstPage() const { return opensOnFirstPage_.value(); }
    void setOpensOnFirstPage(bool value);
    LauncherDisplay launcherDisplay() const { return launcherDisplay_.value(); }
    void setLauncherDisplay(LauncherDisplay value);
    bool closesOnEmptyClick() const { return closesOnEmptyClick_.value(); }
    void setClosesOnEmptyClick(bool value);
    const std::vector<std::string>& extraSources() const { return extraSources_.value(); }
    void setExtraSources(const std::vector<std::string>& value);
    bool hidesKestrane() const { return hidesKestrane_.value(); }
    void setHidesKestrane(bool value);
    bool hidesSystemLauncher() const { return hidesSystemLauncher_.value(); }
    void setHidesSystemLauncher(bool value);

signals:
    void pinchEnabledChanged(bool value);
    void pinchSensitivityChanged(double value);
    void pinchReleaseSpeedChanged(double value);
    void hotCornersChanged(const HotCornerDetector::Corners& value);
    void hotCornerDelayChanged(double value);
    void launchpadKeyEnabledChanged(bool value);
    void launchpadKeyCodeChanged(std::int64_t value);
    void languageChanged(const std::optional<std::string>& value);
    void columnsChanged(std::int64_t value);
    void rowsChanged(std::int64_t value);
    void iconScaleChanged(double value);
    void opensAsWindowChanged(bool value);
    void scrollsVerticallyChanged(bool value);
    void layoutOrderChanged(LayoutOrder value);
    void showsMenuBarIconChanged(bool value);
    void dockMenuAppsChanged(DockMenuApps value);
    void appIconChanged(AppIconStyle value);
    void backdropDimChanged(double value);
    void animationSpeedChanged(double value);
    void backgroundBlurChanged(double value);
    void showsNamesChanged(bool value);
    void opensOnFirstPageChanged(bool value);
    void launcherDisplayChanged(LauncherDisplay value);
    void closesOnEmptyClickChanged(bool value);
    void extraSourcesChanged(const std::vector<std::string>& value);
    void hidesKestraneChanged(bool value);
    void hidesSystemLauncherChanged(bool value);

private:
    // Writes one key, or removes it for no value; a failure is logged (once while it lasts).
    void write(std::optional<PropertyList> value, const std::string& key);
    // Writes one key and then calls onChange.
    void store(std::optional<PropertyList> value, const std::string& key);

    UserDefaults defaults_;
    // So that a folder that cannot be written is reported once, not at every change.
    bool writeFailing_ = false;

    // The settings, each made with its default (the hide settings' comes from the legacy key).
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, pinchEnabled_, true, &Preferences::pinchEnabledChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, double, pinchSensitivity_, 1.0,
                                         &Preferences::pinchSensitivityChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, double, pinchReleaseSpeed_, 0.8,
                                         &Preferences::pinchReleaseSpeedChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, HotCornerDetector::Corners, hotCorners_,
                                         HotCornerDetector::Corners{}, &Preferences::hotCornersChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, double, hotCornerDelay_, 0.25,
                                         &Preferences::hotCornerDelayChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, launchpadKeyEnabled_, false,
                                         &Preferences::launchpadKeyEnabledChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, std::int64_t, launchpadKeyCode_, std::int64_t{131},
                                         &Preferences::launchpadKeyCodeChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, std::optional<std::string>, language_,
                                         std::optional<std::string>{}, &Preferences::languageChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, std::int64_t, columns_, std::int64_t{7},
                                         &Preferences::columnsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, std::int64_t, rows_, std::int64_t{5}, &Preferences::rowsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, double, iconScale_, 1.0, &Preferences::iconScaleChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, opensAsWindow_, false, &Preferences::opensAsWindowChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, scrollsVertically_, false,
                                         &Preferences::scrollsVerticallyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, LayoutOrder, layoutOrder_, LayoutOrder(LayoutOrder::custom),
                                         &Preferences::layoutOrderChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, showsMenuBarIcon_, false,
                                         &Preferences::showsMenuBarIconChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, DockMenuApps, dockMenuApps_, DockMenuApps(DockMenuApps::recent),
                                         &Preferences::dockMenuAppsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, AppIconStyle, appIcon_, AppIconStyle(AppIconStyle::standard),
                                         &Preferences::appIconChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, double, backdropDim_, 0.15, &Preferences::backdropDimChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, double, animationSpeed_, 1.0, &Preferences::animationSpeedChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, double, backgroundBlur_, 1.0, &Preferences::backgroundBlurChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, showsNames_, true, &Preferences::showsNamesChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, opensOnFirstPage_, false,
                                         &Preferences::opensOnFirstPageChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, LauncherDisplay, launcherDisplay_,
                                         LauncherDisplay(LauncherDisplay::pointer),
                                         &Preferences::launcherDisplayChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, closesOnEmptyClick_, true,
                                         &Preferences::closesOnEmptyClickChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, std::vector<std::string>, extraSources_,
                                         std::vector<std::string>{}, &Preferences::extraSourcesChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, hidesKestrane_, true, &Preferences::hidesKestraneChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Preferences, bool, hidesSystemLauncher_, true,
                                         &Preferences::hidesSystemLauncherChanged)
};

}  // namespace kestrane
