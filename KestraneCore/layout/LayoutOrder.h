#pragma once

#include "KestraneCore/apps/AppRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace kestrane {

// How the grid orders its items: the user's own arrangement or one of seven sorts.
class LayoutOrder {
public:
    enum Case : std::uint8_t {
        custom,
        nameAscending,
        nameDescending,
        addedNewest,
        addedOldest,
        openedNewest,
        openedOldest,
        mostUsed,
    };

    // The first case; so that values can live in Qt's variants and properties.
    constexpr LayoutOrder() : value_(custom) {}
    constexpr LayoutOrder(Case value) : value_(value) {}

    constexpr Case value() const { return value_; }
    // The case's name, which is also how preferences store it.
    std::string_view rawValue() const;
    // Exactly one of the raw values, letter case included; anything else gives nothing.
    static std::optional<LayoutOrder> fromRawValue(std::string_view raw);
    static const std::array<LayoutOrder, 8>& allCases();
    constexpr bool isCustom() const { return value_ == custom; }

    // The verdict of the date orders on whether the item dated x comes before the one dated
    // y: items without a date come last; no verdict when both lack one or the dates are equal
    // (and under orders that don't sort by date).
    std::optional<bool> compareDates(const std::optional<Date>& x, const std::optional<Date>& y) const;

    std::size_t hash() const;
    friend constexpr bool operator==(LayoutOrder a, LayoutOrder b) { return a.value_ == b.value_; }
    friend constexpr bool operator==(LayoutOrder a, Case b) { return a.value_ == b; }

private:
    Case value_;
};

}  // namespace kestrane

template <>
struct std::hash<kestrane::LayoutOrder> {
    std::size_t operator()(kestrane::LayoutOrder order) const noexcept { return order.hash(); }
};
