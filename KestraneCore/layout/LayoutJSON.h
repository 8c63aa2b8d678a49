#pragma once

#include "KestraneCore/layout/LayoutDocument.h"
#include "foundation/Expected.h"

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kestrane::LayoutJSON {

// Strict reading: the first wrong value fails the whole document, with the path of keys
// where it failed ("pages[0].items[2].type: ..."). Unknown keys are skipped.
Expected<LayoutDocument, std::string> fromJSON(const nlohmann::json& json);

// The layout file's text: pretty-printed, keys sorted by code point, forward slashes
// escaped. The same document always gives the same bytes; it never throws.
std::string encode(const LayoutDocument& document);

// Parses and reads a whole layout file's bytes; the message names what went wrong.
Expected<LayoutDocument, std::string> decode(std::string_view bytes);

// The most values (and keys) a text may hold to be parsed. A layout of 5,000 apps with a
// thousand hidden and a thousand renamed holds about 70,000 in 1.6 MB.
inline constexpr std::size_t maximumValues = 500'000;

// Parses bytes into JSON, refusing nesting deeper than any layout file has and more values
// than `maximumValues` before anything is built, so that hostile input can exhaust neither
// the stack nor memory nor time. The message describes a failure.
Expected<nlohmann::json, std::string> parse(std::string_view bytes);

}  // namespace kestrane::LayoutJSON
