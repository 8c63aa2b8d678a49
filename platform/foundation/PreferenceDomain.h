#pragma once

#include "foundation/PropertyList.h"
#include "foundation/Expected.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kestrane {

// A preference domain ("com.apple.dock") kept as one XML property-list file,
// "<domain>.plist", in a folder ($XDG_CONFIG_HOME/kestrane by default).
namespace PreferenceDomain {

// Preference files are small; anything larger is not one.
inline constexpr std::size_t maximumFileSize = 16 * 1024 * 1024;

// "kestrane" in the user's configuration folder (StandardFolders::configHome); empty when
// there is none.
std::filesystem::path defaultDirectory();

// The file of `domain` in `directory`; refuses names that are empty, hold a "/" or a NUL,
// or begin with a dot, so a domain name can never point outside the folder, and a directory
// that is not an absolute path (ENOENT), so that nothing is read from or written to wherever
// the process happens to run.
Expected<std::filesystem::path, std::error_code> fileOf(const std::filesystem::path& directory, std::string_view domain);

// The domain's values: empty when the file does not exist; a failure when it can't be read
// or holds no dictionary.
Expected<PropertyList::Dictionary, std::error_code> read(const std::filesystem::path& directory, std::string_view domain);

// Writes the whole domain atomically, creating the folder when needed. A domain file that is
// a link stays one: the file it leads to is replaced.
std::error_code write(const std::filesystem::path& directory, std::string_view domain,
                      const PropertyList::Dictionary& values);

}  // namespace PreferenceDomain

}  // namespace kestrane
