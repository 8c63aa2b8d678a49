#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrane {

// Which apps the Dock icon's menu lists; stored by its raw value ("recent").
class DockMenuApps {
public:
    enum Case : std::uint8_t { none, recent, all };

    // The first case; so that values can live in Qt's variants and properties.
    constexpr DockMenuApps() : value_(none) {}
    constexpr DockMenuApps(Case value) : value_(value) {}

    constexpr Case value() const { return value_; }
    std::string_view rawValue() const;
    // Exactly one of the raw values, letter case included; anything else gives nothing.
    static std::optional<DockMenuApps> fromRawValue(std::string_view raw);
    static const std::array<DockMenuApps, 3>& allCases();

    friend constexpr bool operator==(DockMenuApps a, DockMenuApps b) { return a.value_ == b.value_; }
    friend constexpr bool operator==(DockMenuApps a, Case b) { return a.value_ == b; }

private:
    Case value_;
};

}  // namespace kestrane
