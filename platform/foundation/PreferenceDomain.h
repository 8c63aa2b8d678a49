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

// $XDG_CONFIG_HOME/kestrane, or ~/.config/kestrane when XDG_CONFIG_HOME is unset or relative.
std::filesystem::path defaultDirectory();

// The file of `domain` in `directory`; refuses names that are empty, hold a "/" or a NUL,
// or begin with a dot, so a domain name can never point outside the folder.
Expected<std::filesystem::path, std::error_code> fileOf(const std::filesystem::path& directory, std::string_view domain);

// The domain's values: empty when the file does not exist; a failure when it can't be read
// or holds no dictionary.
Expected<PropertyList::Dictionary, std::error_code> read(const std::filesystem::path& directory, std::string_view domain);

// Writes the whole domain atomically, creating the folder when needed.
std::error_code write(const std::filesystem::path& directory, std::string_view domain,
                      const PropertyList::Dictionary& values);

}  // namespace PreferenceDomain

}  // namespace kestrane
