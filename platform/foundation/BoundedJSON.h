#pragma once

#include "foundation/Expected.h"

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// A JSON reader for files from outside (the layout, the usage record): it refuses nesting and
// value counts that no file of ours reaches before anything is built, so hostile input can
// exhaust neither the stack nor memory nor time.
namespace kestrane::BoundedJSON {

// The deepest layout document nests 7 levels; anything far deeper is not ours.
inline constexpr int maximumDepth = 64;

// The most values (and keys) a text may hold. A layout of 5,000 apps with a thousand hidden and
// a thousand renamed holds about 70,000 in 1.6 MB.
inline constexpr std::size_t maximumValues = 500'000;

// The message describes a failure.
Expected<nlohmann::json, std::string> parse(std::string_view bytes);

}  // namespace kestrane::BoundedJSON
