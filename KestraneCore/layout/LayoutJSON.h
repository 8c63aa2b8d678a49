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

}  // namespace kestrane::LayoutJSON
