#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace kestrane::AtomicFile {

// Writes `bytes` to `path` so that a reader sees either the old file or the new one whole:
// a temporary file in the same folder, fsync, rename over the target, fsync of the folder.
// The folder must exist. On failure the target is untouched and no temporary file remains.
std::error_code write(const std::filesystem::path& path, std::string_view bytes);

// The prefix of the temporary files that `write` makes; a stale one left by a crash can be
// recognised and removed by the owner of the folder.
inline constexpr std::string_view temporaryPrefix = ".kestrane-tmp-";

}  // namespace kestrane::AtomicFile
