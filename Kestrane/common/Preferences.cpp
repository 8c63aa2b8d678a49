/*
 * Holds the settings in bindable properties and keeps them in step with the user defaults. The
 * constructor fills the properties from the stored keys, using a default wherever a key is absent
 * or unusable. From then on a setter changes its property first and then passes the value to
 * `store`, which writes it and calls `onChange`. A write that fails is logged but does not undo
 * the property, so the new value still holds for the running program.
 */
#include "Kestrane/common/Preferences.h"

#include "Kestrane/common/Log.h"
#include "foundation/Text.h"

#include <algorithm>
#include <system_error>

namespace kestrane {

namespace {

// The legacy key of both hide settings; read for their defaults, never written.
constexpr const char* legacyHidesLauncherApps = "hidesLauncherApps";

// The fallback serves two cases: the key is absent (null), or its value cannot be converted to a
// bool. The integer and double readers below work alike, and none of them checks a range.
bool readBool(const UserDefaults& defaults, const std::string& key, bool fallback) {
    const auto* value = defaults.object(key);
    return value != nullptr ? UserDefaults::convertedBool(*value).value_or(fallback) : fallback;
}

std::int64_t readInteger(const UserDefaults& defaults, const std::string& key, std::int64_t fallback) {
    const auto* value = defaults.object(key);
    return value != nullptr ? UserDefaults::convertedInteger(*value).value_or(fallback) : fallback;
}

double readDouble(const UserDefaults& defaults, const std::string& key, double fallback) {
    const auto* value = defaults.object(key);
    return value != nullptr ? UserDefaults::convertedDouble(*value).value_or(fallback) : fallback;
}

// Null when the key is absent, holds something other than a string, or holds bytes that are not
// valid UTF-8. The pointer gives the caller no copy, so use the text before the defaults change.
const std::string* readString(const UserDefaults& defaults, const std::string& key) {
    const auto* value = defaults.object(key);
    const auto* text = value != nullptr ? value->string() : nullptr;
    return text != nullptr && Text::isValidUtf8(*text) ? text : nullptr;
}

// An enumeration stored by its raw value: only a string that is exactly one of them counts.
template <typename Enumeration>
Enumeration readCase(const UserDefaults& defaults, const std::string& key, Enumeration fallback) {
    const auto* text = readString(defaults, key);
    return text != nullptr ? Enumeration::fromRawValue(*text).value_or(fallback) : fallback;
}

// Names that are no corner are skipped one by one, so a single unknown name does not cost the user
// the other corners. An absent key gives an empty set.
HotCornerDetector::Corners readCorners(const UserDefaults& defaults, const std::string& key) {
    HotCornerDetector::Corners corners;
    for (const auto& name : defaults.stringArrayValue(key).value_or(std::vector<std::string>{})) {
        if (const auto corner = HotCornerDetector::Corner::fromRawValue(name)) corners.insert(*corner);
    }
    return corners;
}

// Sorted by name, so that the same choice is always stored alike.
PropertyList cornerNames(const HotCornerDetector::Corners& corners) {
    std::vector<std::string> names;
    for (const auto corner : corners) names.emplace_back(corner.rawValue());
    std::sort(names.begin(), names.end());
    return PropertyList(PropertyList::Array(names.begin(), names.end()));
}

// Keeps the order it is given, unlike `cornerNames`, since here the order is part of the value.
PropertyList stringArray(const std::vector<std::string>& strings) {
    return PropertyList(PropertyList::Array(strings.begin(), strings.end()));
}

// Why the domain file could not be read, in words for the log.
std::string readFailure(const std::error_code& error) {
    if (error == std::errc::illegal_byte_sequence) return "damaged, or not a property list of settings";
    if (error == std::errc::invalid_argument) return "not a regular file";
    return error.message();
}

template <typename Property, typename Value>
void load(Property& property, Value value) {
    // Sets the value without notifying anyone, as this is the initial state and not a change. The
    // setters use `setValue` instead, which does notify.
    property.setValueBypassingBindings(std::move(value));
}

}  // namespace

Preferences::Preferences(UserDefaults defaults, QObject* parent) : QObject(parent), defaults_(std::move(defaults)) {
    if (const auto& failure = defaults_.loadFailure()) {
        Log::error("preferences: cannot read " + failure->file.string() + " (" + readFailure(failure->error) +
                   "); every setting takes its default, and the file is kept");
    }
    const UserDefaults& d = defaults_;
    // Each property starts out holding its default.
    load(pinchEnabled_, readBool(d, "pinchEnabled", pinchEnabled_.valueBypassingBindings()));
    load(pinchSensitivity_, readDouble(d, "pinchSensitivity", pinchSensitivity_.valueBypassingBindings()));
    load(pinchReleaseSpeed_, readDouble(d, "pinchReleaseSpeed", pinchReleaseSpeed_.valueBypassingBindings()));
    // The default is not taken from the property here: without a stored list, no corner is active.
    load(hotCorners_, readCorners(d, "hotCorners"));
    load(hotCornerDelay_, readDouble(d, "hotCornerDelay", hotCornerDelay_.valueBypassingBindings()));
    load(launchpadKeyEnabled_, readBool(d, "launchpadKeyEnabled", launchpadKeyEnabled_.valueBypassingBindings()));
    load(launchpadKeyCode_, readInteger(d, "launchpadKeyCode", launchpadKeyCode_.valueBypassingBindings()));
    // Without a usable string the property is left alone and keeps its initial value.
    if (const auto* code = readString(d, "languageOverride")) load(language_, std::optional<std::string>(*code));
    // A stored value outside 4 to 10 is pulled to the nearer end: 50 becomes 10 and 1 becomes 4.
    // Only the property is corrected; the stored number stays as it is. The type is spelled out
    // because the plain int limits would not match the 64-bit value.
    load(columns_, std::clamp<std::int64_t>(readInteger(d, "columns", columns_.valueBypassingBindings()), 4, 10));
    // The same for rows, from 3 to 8: a stored 20 becomes 8.
    load(rows_, std::clamp<std::int64_t>(readInteger(d, "rows", rows_.valueBypassingBindings()), 3, 8));
    load(iconScale_, readDouble(d, "iconScale", iconScale_.valueBypassingBindings()));
    load(opensAsWindow_, readBool(d, "opensAsWindow", opensAsWindow_.valueBypassingBindings()));
    load(scrollsVertically_, readBool(d, "scrollsVertically", scrollsVertically_.valueBypassingBindings()));
    load(layoutOrder_, readCase(d, "layoutOrder", layoutOrder_.valueBypassingBindings()));
    load(showsMenuBarIcon_, readBool(d, "showsMenuBarIcon", showsMenuBarIcon_.valueBypassingBindings()));
    load(dockMenuApps_, readCase(d, "dockMenuApps", dockMenuApps_.valueBypassingBindings()));
    load(appIcon_, readCase(d, "appIcon", appIcon_.valueBypassingBindings()));
    load(backdropDim_, readDouble(d, "backdropDim", backdropDim_.valueBypassingBindings()));
    load(animationSpeed_, readDouble(d, "animationSpeed", animationSpeed_.valueBypassingBindings()));
    load(backgroundBlur_,
         std::clamp(readDouble(d, "backgroundBlur", backgroundBlur_.valueBypassingBindings()), 0.0, 1.0));
    load(showsNames_, readBool(d, "showsNames", showsNames_.valueBypassingBindings()));
    load(opensOnFirstPage_, readBool(d, "opensOnFirstPage", opensOnFirstPage_.valueBypassingBindings()));
    load(launcherDisplay_, readCase(d, "launcherDisplay", launcherDisplay_.valueBypassingBindings()));
    load(closesOnEmptyClick_, readBool(d, "closesOnEmptyClick", closesOnEmptyClick_.valueBypassingBindings()));
    load(extraSources_, d.stringArrayValue("extraSources").value_or(std::vector<std::string>{}));
    // The old single setting, true when absent, is the default of the two that follow; a key of
    // their own wins over it. With the old key false and only "hidesSystemLauncher" stored as
    // true, Kestrane is shown and the system launcher hidden.
    const bool hidesLauncherApps = readBool(d, legacyHidesLauncherApps, true);
    load(hidesKestrane_, readBool(d, "hidesKestrane", hidesLauncherApps));
    load(hidesSystemLauncher_, readBool(d, "hidesSystemLauncher", hidesLauncherApps));
}

Preferences& Preferences::shared() {
    // Created on the first call and never deleted, so it remains usable while other static objects
    // are destroyed at exit.
    static Preferences* const instance = new Preferences(UserDefaults::standard());
    return *instance;
}

// No value means the key is removed, so the next start falls back to the default.
void Preferences::write(std::optional<PropertyList> value, const std::string& key) {
    const auto error = value ? defaults_.set(key, std::move(*value)) : defaults_.remove(key);
    // Logs only the first of a run of failures, so that an unwritable file does not fill the log
    // with every change. A success ends the run: fail, fail, succeed, fail gives two log lines.
    if (error && !writeFailing_) {
        Log::error("preferences: cannot write " + defaults_.file().string() + " (" + error.message() + ")");
    }
    writeFailing_ = static_cast<bool>(error);
}

void Preferences::store(std::optional<PropertyList> value, const std::string& key) {
    write(std::move(value), key);
    // Called even after a failed write, because the property has changed all the same.
    if (onChange) onChange();
}

// The order here holds for the other setters too: the property comes first, so that `onChange`,
// called from within `store`, already reads the new value. Setting the value it already has still
// writes and still calls `onChange`.
void Preferences::setPinchEnabled(bool value) {
    pinchEnabled_.setValue(value);
    store(PropertyList(value), "pinchEnabled");
}

void Preferences::setPinchSensitivity(double value) {
    pinchSensitivity_.setValue(value);
    store(PropertyList(value), "pinchSensitivity");
}

void Preferences::setPinchReleaseSpeed(double value) {
    pinchReleaseSpeed_.setValue(value);
    store(PropertyList(value), "pinchReleaseSpeed");
}

void Preferences::setHotCorners(const HotCornerDetector::Corners& value) {
    hotCorners_.setValue(value);
    store(cornerNames(value), "hotCorners");
}

void Preferences::setHotCornerDelay(double value) {
    hotCornerDelay_.setValue(value);
    store(PropertyList(value), "hotCornerDelay");
}

void Preferences::setLaunchpadKeyEnabled(bool value) {
    launchpadKeyEnabled_.setValue(value);
    store(PropertyList(value), "launchpadKeyEnabled");
}

void Preferences::setLaunchpadKeyCode(std::int64_t value) {
    launchpadKeyCode_.setValue(value);
    store(PropertyList(value), "launchpadKeyCode");
}

void Preferences::setColumns(std::int64_t value) {
    columns_.setValue(value);
    store(PropertyList(value), "columns");
}

void Preferences::setRows(std::int64_t value) {
    rows_.setValue(value);
    store(PropertyList(value), "rows");
}

void Preferences::setIconScale(double value) {
    iconScale_.setValue(value);
    store(PropertyList(value), "iconScale");
}

void Preferences::setOpensAsWindow(bool value) {
    opensAsWindow_.setValue(value);
    store(PropertyList(value), "opensAsWindow");
}

void Preferences::setScrollsVertically(bool value) {
    scrollsVertically_.setValue(value);
    store(PropertyList(value), "scrollsVertically");
}

// Stored by name and not by number, because `readCase` accepts only a string that is one of the
// raw values.
void Preferences::setLayoutOrder(LayoutOrder value) {
    layoutOrder_.setValue(value);
    store(PropertyList(std::string(value.rawValue())), "layoutOrder");
}

void Preferences::setShowsMenuBarIcon(bool value) {
    showsMenuBarIcon_.setValue(value);
    store(PropertyList(value), "showsMenuBarIcon");
}

void Preferences::setDockMenuApps(DockMenuApps value) {
    dockMenuApps_.setValue(value);
    store(PropertyList(std::string(value.rawValue())), "dockMenuApps");
}

void Preferences::setAppIcon(AppIconStyle value) {
    appIcon_.setValue(value);
    store(PropertyList(std::string(value.rawValue())), "appIcon");
}

void Preferences::setBackdropDim(double value) {
    backdropDim_.setValue(value);
    store(PropertyList(value), "backdropDim");
}

void Preferences::setAnimationSpeed(double value) {
    animationSpeed_.setValue(value);
    store(PropertyList(value), "animationSpeed");
}

void Preferences::setBackgroundBlur(double value) {
    backgroundBlur_.setValue(value);
    store(PropertyList(value), "backgroundBlur");
}

void Preferences::setShowsNames(bool value) {
    showsNames_.setValue(value);
    store(PropertyList(value), "showsNames");
}

void Preferences::setOpensOnFirstPage(bool value) {
    opensOnFirstPage_.setValue(value);
    store(PropertyList(value), "opensOnFirstPage");
}

// `LauncherDisplay::main` is written as "main", which `readCase` turns back into the case at the
// next start.
void Preferences::setLauncherDisplay(LauncherDisplay value) {
    launcherDisplay_.setValue(value);
    store(PropertyList(std::string(value.rawValue())), "launcherDisplay");
}

void Preferences::setClosesOnEmptyClick(bool value) {
    closesOnEmptyClick_.setValue(value);
    store(PropertyList(value), "closesOnEmptyClick");
}

// An empty list is stored as an empty array and the key is not removed; both read back as no extra
// sources.
void Preferences::setExtraSources(const std::vector<std::string>& value) {
    extraSources_.setValue(value);
    store(stringArray(value), "extraSources");
}

// Once written, this key no longer follows the old shared one, while "hidesSystemLauncher" still
// does until it is set itself.
void Preferences::setHidesKestrane(bool value) {
    hidesKestrane_.setValue(value);
    store(PropertyList(value), "hidesKestrane");
}

void Preferences::setHidesSystemLauncher(bool value) {
    hidesSystemLauncher_.setValue(value);
    store(PropertyList(value), "hidesSystemLauncher");
}

void Preferences::setLanguage(const std::optional<std::string>& value) {
    // Compared before the property is set; afterwards the two would be equal and no change would
    // be seen.
    const bool changes = language_.valueBypassingBindings() != value;
    language_.setValue(value);
    // The interface language of the next start follows this key.
    write(value ? std::optional<PropertyList>(PropertyList::Array{PropertyList(*value)}) : std::nullopt,
          "AppleLanguages");
    // The key above goes through `write` and only this one through `store`, so `onChange` runs
    // once for both and after both are written. No value removes both keys.
    store(value ? std::optional<PropertyList>(*value) : std::nullopt, "languageOverride");
    // Comes last, so the handler finds the property and both keys already updated. Unlike
    // `onChange`, it stays silent when the same language is set again.
    if (changes && onLanguageChange) onLanguageChange();
}

}  // namespace kestrane
