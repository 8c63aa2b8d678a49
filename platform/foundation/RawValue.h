#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace kestrane {

// The case whose raw value, `rawValueOf(case)`, equals `raw` exactly (a string letter case
// included); none for anything else. For every type stored in files and settings by its raw
// value, so that reading one back is the same everywhere.
template <typename Choice, std::size_t count, typename Raw, typename RawValueOf>
std::optional<Choice> caseWithRawValue(const std::array<Choice, count>& cases, const Raw& raw, RawValueOf rawValueOf) {
    for (const Choice choice : cases)
        if (rawValueOf(choice) == raw) return choice;
    return std::nullopt;
}

// For the small value types that name their own raw value (`LayoutOrder`, `DockMenuApps`, …).
template <typename Choice, std::size_t count>
requires(!std::is_enum_v<Choice>) std::optional<Choice> caseWithRawValue(const std::array<Choice, count>& cases,
                                                                         std::string_view raw) {
    return caseWithRawValue(cases, raw, [](Choice choice) { return choice.rawValue(); });
}

// For enumerations stored by their number.
template <typename Choice, std::size_t count>
requires std::is_enum_v<Choice> std::optional<Choice> caseWithRawValue(const std::array<Choice, count>& cases,
                                                                       std::underlying_type_t<Choice> raw) {
    return caseWithRawValue(cases, raw,
                            [](Choice choice) { return static_cast<std::underlying_type_t<Choice>>(choice); });
}

}  // namespace kestrane
