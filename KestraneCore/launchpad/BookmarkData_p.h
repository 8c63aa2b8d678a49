#pragma once

// Internals of bookmark reading that its tests reach for; not for other callers.

#include "KestraneCore/launchpad/BookmarkData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane::BookmarkData {

// The longest path a bookmark may name; longer ones could not be looked up anyway.
inline constexpr std::size_t maximumPathLength = 4095;

// The path's components from the file system's root, or absent when the data are not a
// well-formed bookmark with a list of path components.
std::optional<std::vector<std::string>> pathComponents(std::string_view bytes);

}  // namespace kestrane::BookmarkData
