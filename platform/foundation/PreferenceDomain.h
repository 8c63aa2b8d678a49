#pragma once

#include "foundation/Expected.h"
#include "foundation/PropertyList.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kestrane {

// A preference domain ("com.apple.dock") kept as one XML property-list file,
// "<domain>.plist", in a folder ($XDG_CONFIG_HOME/kestrane by default).
namespace PreferenceDomain {

// Preference files are small; anything larger is not one, and is neither read nor written
// (what is written must read back).
inline constexpr std::size_t maximumFileSize = PropertyList::maximumFileSize;
// Values (keys counted) a domain holds at most: a few hundred in real ones.
inline constexpr std::uint64_t maximumValues = 100'000;

// "kestrane" in the user's configuration folder (StandardFolders::configHome); empty when
// there is none.
std::filesystem::path defaultDirectory();

// The file of `domain` in `directory`; refuses names that are empty, hold a "/" or a NUL,
// or begin with a dot, so a domain name can never point outside the folder, and a directory
// that is not an absolute path (ENOENT), so that nothing is read from or written to wherever
// the process happens to run.
Expected<std::filesystem::path, std::error_code> fileOf(const std::filesystem::path& directory,
                                                        std::string_view domain);

// The domain's values: empty when the file does not exist; a failure when it can't be read
// or holds no dictionary.
Expected<PropertyList::Dictionary, std::error_code> read(const std::filesystem::path& directory,
                                                         std::string_view domain);

// Writes the whole domain atomically, creating the folder when needed. A domain file that is
// a link stays one: the file it leads to is replaced. Values that `read` would refuse (too
// many, too large a file) are not written: EFBIG, and the file stays as it was. Temporary
// files that earlier writes left behind when they were killed are removed.
std::error_code write(const std::filesystem::path& directory, std::string_view domain,
                      const PropertyList::Dictionary& values);
// The two halves of `write`: the file's bytes (EFBIG for values `read` would refuse), and
// writing them.
Expected<std::string, std::error_code> encode(const PropertyList::Dictionary& values);
std::error_code writeEncoded(const std::filesystem::path& directory, std::string_view domain, std::string_view xml);

}  // namespace PreferenceDomain

}  // namespace kestrane
