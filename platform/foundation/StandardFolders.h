#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user's and the system's standard folders, by the XDG base directory rules. A variable
// that is unset, empty or not an absolute path is passed over. Without a usable $HOME (unset,
// empty or relative) there is no user folder to fall back on: the result is absent, never a
// folder relative to the working directory or the file system's root.
namespace kestrane::StandardFolders {

// A variable of the environment, absent when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// This process's environment.
std::optional<std::string> processEnvironment(std::string_view name);

// $HOME.
std::optional<std::filesystem::path> home(const Environment& environment = processEnvironment);
// $XDG_DATA_HOME, else ~/.local/share.
std::optional<std::filesystem::path> dataHome(const Environment& environment = processEnvironment);
// $XDG_CONFIG_HOME, else ~/.config.
std::optional<std::filesystem::path> configHome(const Environment& environment = processEnvironment);
// $XDG_CACHE_HOME, else ~/.cache.
std::optional<std::filesystem::path> cacheHome(const Environment& environment = processEnvironment);
// The absolute folders of $XDG_DATA_DIRS in order, else /usr/local/share and /usr/share.
std::vector<std::filesystem::path> dataDirs(const Environment& environment = processEnvironment);
// The absolute folders of $XDG_CONFIG_DIRS in order, else /etc/xdg.
std::vector<std::filesystem::path> configDirs(const Environment& environment = processEnvironment);

}  // namespace kestrane::StandardFolders
