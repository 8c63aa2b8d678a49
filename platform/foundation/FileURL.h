#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kestrane::FileURL {

enum class Parsing {
    // Only characters that may stand in a URL as they are; anything else makes it no URL.
    strict,
    // Also spaces and other bytes that desktop settings keep unescaped; not control characters.
    lenient,
};

// The local path of a "file:" URL: percent escapes decoded, query and fragment dropped, the
// host empty or "localhost". Nothing for another scheme, another host, a relative path, a
// broken or NUL escape.
std::optional<std::filesystem::path> localPath(std::string_view url, Parsing parsing = Parsing::strict);

}  // namespace kestrane::FileURL
