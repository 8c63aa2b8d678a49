#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kestrane {

// The case whose raw value is exactly `raw`, letter case included; none for anything else. For the
// small value types that are stored by their raw value (`LayoutOrder`, `DockMenuApps`, …).
template <typename Choice, std::size_t count>
std::optional<Choice> caseWithRawValue(const std::array<Choice, count>& cases, std::string_view raw) {
    for (const Choice choice : cases)
        if (choice.rawValue() == raw) return choice;
    return std::nullopt;
}

}  // namespace kestrane
