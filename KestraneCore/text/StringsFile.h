#pragma once

#include "foundation/PropertyList.h"

#include <optional>
#include <string_view>

namespace kestrane {

// Reads a localisation strings file (".strings") into a dictionary: the old text format
// `"key" = "value";` with comments and escapes, in UTF-8 or in UTF-16 with a byte-order
// mark, or a property list (binary or XML) whose top level is a dictionary.
namespace StringsFile {

// Absent when the bytes are no strings file of any of these forms.
std::optional<PropertyList::Dictionary> parse(std::string_view bytes);

}  // namespace StringsFile

}  // namespace kestrane
