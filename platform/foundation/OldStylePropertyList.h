#pragma once

#include "foundation/PropertyList.h"

#include <optional>
#include <string_view>

namespace kestrane {

// The old text form of property lists, as typed on a command line: `word`, `"quoted \n text"`,
// `(a, b)`, `{ key = value; }`, `<0fbd 7a>`. Numbers and booleans have no form of their own
// here; they stay strings, and the typed reads of the user defaults convert them.
namespace OldStylePropertyList {

// One value filling the whole text (white space and comments around it allowed); absent when
// the text is not one, or nests deeper than PropertyList::maximumDepth.
std::optional<PropertyList> parse(std::string_view text);

// The form of localisation tables (".strings"): `key = value;` pairs of strings, optionally
// inside one pair of braces, where a key alone (`"key";`) stands for itself as its value.
// Absent when the whole text is not one.
std::optional<PropertyList::Dictionary> parseStringsTable(std::string_view text);

}  // namespace OldStylePropertyList

}  // namespace kestrane
