#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

// Reads the file path out of bookmark data ("book" blobs, as the old system launcher stored
// them for its apps). Only the path components are read; everything else a bookmark carries
// (volume details, file ids, dates) is passed over. The blob is outside input: every offset
// and count is checked against its length, loops in the chain of tables end the walk, and
// anything malformed gives no result rather than a guess.
namespace BookmarkData {

// The absolute path the bookmark names ("/" for no components), or absent when the data are
// not a well-formed bookmark with a list of path components.
std::optional<std::string> path(std::string_view bytes);

// The path, when the bookmark parses and something exists there.
std::optional<std::string> resolve(std::string_view bytes);

}  // namespace BookmarkData

}  // namespace kestrane
