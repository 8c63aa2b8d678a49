#pragma once

#include "KestraneCore/apps/AppRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace kestrane {

// When and how often each app was opened through Kestrane, kept in a small JSON file
// ("usage.json"): {"apps": {"<bundle path>": {"lastUsed": <seconds since 1970>, "useCount": n}}}.
namespace AppUsage {

struct Entry {
    Date lastUsed{};
    std::int64_t useCount = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
};
using Table = std::map<std::string, Entry>;

inline constexpr std::size_t maximumFileSize = 16 * 1024 * 1024;

// "Kestrane/usage.json" in the user's data folder (StandardFolders::dataHome); empty when
// there is none.
std::filesystem::path defaultFile();

// The recorded uses; empty when the file is missing or unreadable, and entries that are not
// well formed are left out.
Table read(const std::filesystem::path& file);

// Counts one use of the app at `appPath` at `when`, rewriting the file atomically (its folder
// is created when needed). Paths that are not absolute UTF-8 text are refused, and so is an
// empty `file` (ENOENT).
std::error_code recordUse(const std::filesystem::path& file, const std::string& appPath, Date when);

}  // namespace AppUsage

}  // namespace kestrane
