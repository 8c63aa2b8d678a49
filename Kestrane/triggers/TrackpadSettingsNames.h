#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrane {

// The eight names of the Trackpad settings that the gesture hint quotes, in the interface
// language, from that pane's localization tables ("Localizable.loctable",
// "InfoPlist.loctable") where they exist, else the built-in English. Never fails; reads files,
// so callers run it off the main thread.
struct TrackpadSettingsNames {
    QString trackpad = QStringLiteral("Trackpad");
    QString pointAndClick = QStringLiteral("Point & Click");
    QString scrollAndZoom = QStringLiteral("Scroll & Zoom");
    QString moreGestures = QStringLiteral("More Gestures");
    QString apps = QStringLiteral("Apps");
    QString appsGesture = QStringLiteral("Pinch with thumb and three fingers");
    QString showDesktop = QStringLiteral("Show Desktop");
    QString showDesktopGesture = QStringLiteral("Spread with thumb and three fingers");

    bool operator==(const TrackpadSettingsNames&) const = default;

    // The folder of the tables.
    static const std::filesystem::path& resources();
    // Tables larger than this are not read.
    static constexpr std::size_t maximumTableSize = 4 * 1024 * 1024;

    static TrackpadSettingsNames load(std::string_view language);
    static TrackpadSettingsNames load(std::string_view language, const std::filesystem::path& folder);
    // The names a table's bytes give over `names` (for the fuzz target and the tests): a
    // "Localizable" table or, with `infoPlist`, an "InfoPlist" one.
    static void apply(std::string_view bytes, std::string_view language, bool infoPlist, TrackpadSettingsNames& names);
};

}  // namespace kestrane
