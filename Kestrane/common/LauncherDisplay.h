#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrane {

// The screen the launcher opens on: the one under the pointer, or the main (first) one.
// Stored by its raw value ("pointer").
class LauncherDisplay {
public:
    enum Case : std::uint8_t { pointer, main };

    // The first case; so that values can live in Qt's variants and properties.
    constexpr LauncherDisplay() : value_(pointer) {}
    constexpr LauncherDisplay(Case value) : value_(value) {}

    constexpr Case value() const { return value_; }
    std::string_view rawValue() const;
    // Exactly one of the raw values, letter case included; anything else gives nothing.
    static std::optional<LauncherDisplay> fromRawValue(std::string_view raw);
    static const std::array<LauncherDisplay, 2>& allCases();

    friend constexpr bool operator==(LauncherDisplay a, LauncherDisplay b) { return a.value_ == b.value_; }
    friend constexpr bool operator==(LauncherDisplay a, Case b) { return a.value_ == b; }

private:
    Case value_;
};

}  // namespace kestrane
