#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

namespace kestrane {

// Decides when the pointer has rested in a chosen corner of a screen. For now it carries the
// corners themselves, which the settings keep; the detection comes with the hot-corner trigger.
class HotCornerDetector {
public:
    // A corner of a screen, stored and exchanged by its raw value ("topLeft").
    class Corner {
    public:
        enum Case : std::uint8_t { topLeft, topRight, bottomLeft, bottomRight };

        constexpr Corner(Case value) : value_(value) {}

        constexpr Case value() const { return value_; }
        std::string_view rawValue() const;
        // Exactly one of the raw values, letter case included; anything else gives nothing.
        static std::optional<Corner> fromRawValue(std::string_view raw);
        // In the order in which the settings list them.
        static const std::array<Corner, 4>& allCases();

        friend constexpr bool operator==(Corner a, Corner b) { return a.value_ == b.value_; }
        friend constexpr bool operator==(Corner a, Case b) { return a.value_ == b; }
        // Case order, so that sets of corners can be kept ordered.
        friend constexpr bool operator<(Corner a, Corner b) { return a.value_ < b.value_; }

    private:
        Case value_;
    };

    using Corners = std::set<Corner>;
};

}  // namespace kestrane
