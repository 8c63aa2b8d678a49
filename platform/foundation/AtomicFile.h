#pragma once

#include "foundation/Expected.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace kestrane::AtomicFile {

// Writes `bytes` to `path` so that a reader sees either the old file or the new one whole:
// a temporary file in the same folder, fsync, rename over the target, fsync of the folder.
// The folder must exist. Only a regular file or a link (itself, not what it leads to) is ever
// replaced: anything else at `path` (a folder, a FIFO, a device) fails with EISDIR or EINVAL.
// On failure the target is untouched and no temporary file remains; only a crash can leave
// one, which `removeStaleTemporaries` recognises.
std::error_code write(const std::filesystem::path& path, std::string_view bytes);

// Says whether the bytes of a file are one that the caller writes (its own settings file,
// entry or layout).
using Recognizer = std::function<bool(std::string_view bytes)>;

// The file that a write meant for `path` replaces. A link there stays a link only when it is
// plainly the user's own copy kept elsewhere (a folder of dotfiles, say): its chain of links
// (relative links read from the folder they stand in, at most 40) ends at a regular file that
// the user owns, of at most `maximumSize` bytes, which `isOurs` recognises; then that file.
// Any other link (dangling, in a circle, to someone else's file, to a FIFO or a device, to a
// file of other content) is replaced itself, so nothing it leads to is ever overwritten.
// Without a link, `path` itself; EISDIR or EINVAL when something there is not a regular file.
Expected<std::filesystem::path, std::error_code> throughLinks(const std::filesystem::path& path,
                                                              const Recognizer& isOurs, std::size_t maximumSize);

// Copies the regular file `from` to the new file `to`, whole or not at all (the same way as
// `write`). Fails with EEXIST when `to` exists, which is left untouched.
std::error_code copy(const std::filesystem::path& from, const std::filesystem::path& to);
// The same, put in place of whatever file or link is at `to` (as `write` replaces it).
std::error_code copyReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// The prefix of the temporary files that `write` and `copy` make: the prefix, the final
// name, "-" and six random characters.
inline constexpr std::string_view temporaryPrefix = ".kestrane-tmp-";

// Removes from `folder` the temporary files of final names beginning with `namePrefix` that
// no write is using any more (their writer crashed): a running write holds a lock on its
// temporary file, so it is never touched, whichever process makes it. Returns how many went.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view namePrefix);

}  // namespace kestrane::AtomicFile
