#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kestrane {

// The panes of the settings window, by the raw values the launch argument
// "-KNShowSettingsPane" names them with.
enum class SettingsPane { general, appearance, apps, advanced, about };

inline constexpr std::array<std::pair<SettingsPane, std::string_view>, 5> settingsPaneNames{{
    {SettingsPane::general, "general"},
    {SettingsPane::appearance, "appearance"},
    {SettingsPane::apps, "apps"},
    {SettingsPane::advanced, "advanced"},
    {SettingsPane::about, "about"},
}};

constexpr std::string_view rawValue(SettingsPane pane) {
    for (const auto& [value, name] : settingsPaneNames)
        if (value == pane) return name;
    return "general";
}

// Exactly one of the raw values, letter case included.
constexpr std::optional<SettingsPane> settingsPane(std::string_view raw) {
    for (const auto& [value, name] : settingsPaneNames)
        if (name == raw) return value;
    return std::nullopt;
}

}  // namespace kestrane
