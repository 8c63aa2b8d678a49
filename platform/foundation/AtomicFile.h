#pragma once

#include "foundation/Expected.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace kestrane::AtomicFile {

// Writes `bytes` to `path` so that a reader sees either the old file or the new one whole:
// a temporary file in the same folder, fsync, rename over the target, fsync of the folder.
// The folder must exist. On failure the target is untouched and no temporary file remains;
// only a crash can leave one, which `removeStaleTemporaries` recognises.
std::error_code write(const std::filesystem::path& path, std::string_view bytes);

// The file that a write meant for `path` replaces so that a link there stays a link (a
// settings file kept in a folder of dotfiles, say): `path` itself, or the file at the end of
// its chain of links, a relative link read from the folder it stands in. ELOOP after 40 links.
Expected<std::filesystem::path, std::error_code> throughLinks(const std::filesystem::path& path);

// Copies the regular file `from` to the new file `to`, whole or not at all (the same way as
// `write`). Fails with EEXIST when `to` exists, which is left untouched.
std::error_code copy(const std::filesystem::path& from, const std::filesystem::path& to);

// The prefix of the temporary files that `write` and `copy` make: the prefix, the final
// name, "-" and six random characters.
inline constexpr std::string_view temporaryPrefix = ".kestrane-tmp-";

// Removes from `folder` the temporary files of final names beginning with `namePrefix` that
// no write is using any more (their writer crashed): a running write holds a lock on its
// temporary file, so it is never touched, whichever process makes it. Returns how many went.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view namePrefix);

}  // namespace kestrane::AtomicFile
