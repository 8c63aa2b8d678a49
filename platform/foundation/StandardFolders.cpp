/*
 * Resolves user and system folders from environment variables through a lookup function that
 * callers can replace. The user folders take their own variable first and then a path below the
 * home folder; the search lists keep the absolute entries of a colon-separated variable, or a
 * fixed list when none remains. Nothing here checks that a folder exists or creates it.
 */
#include "foundation/StandardFolders.h"

#include <cstdlib>

namespace kestrane::StandardFolders {

namespace fs = std::filesystem;

namespace {

// The first character decides, so "~/data" counts as relative: no tilde is expanded.
std::optional<fs::path> absolute(const Environment& environment, std::string_view name) {
    auto value = environment(name);
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return fs::path(std::move(*value));
}

// A variable that absolute() refuses is treated like an unset one: XDG_DATA_HOME=data with
// HOME=/home/u gives /home/u/.local/share.
std::optional<fs::path> userFolder(const Environment& environment, std::string_view name, const char* belowHome) {
    if (auto folder = absolute(environment, name)) return folder;
    if (auto base = home(environment)) return *base / belowHome;
    return std::nullopt;
}

std::vector<fs::path> searchPath(const Environment& environment, std::string_view name,
                                 std::vector<fs::path> fallback) {
    std::vector<fs::path> folders;
    std::string_view rest;
    // `rest` only views this string, so it must live until the loop ends.
    const auto value = environment(name);
    if (value) rest = *value;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const auto folder = rest.substr(0, colon);
        // Entries are judged one by one: "/a:b::/c" keeps "/a" and "/c" and drops the relative and
        // the empty one.
        if (!folder.empty() && folder.front() == '/') folders.emplace_back(folder);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return folders.empty() ? fallback : folders;
}

}  // namespace

std::optional<std::string> processEnvironment(std::string_view name) {
    // getenv needs a terminating zero, which a string_view does not promise.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<fs::path> home(const Environment& environment) { return absolute(environment, "HOME"); }

std::optional<fs::path> dataHome(const Environment& environment) {
    return userFolder(environment, "XDG_DATA_HOME", ".local/share");
}

std::optional<fs::path> configHome(const Environment& environment) {
    return userFolder(environment, "XDG_CONFIG_HOME", ".config");
}

std::optional<fs::path> cacheHome(const Environment& environment) {
    return userFolder(environment, "XDG_CACHE_HOME", ".cache");
}

std::vector<fs::path> dataDirs(const Environment& environment) {
    return searchPath(environment, "XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"});
}

std::vector<fs::path> configDirs(const Environment& environment) {
    return searchPath(environment, "XDG_CONFIG_DIRS", {"/etc/xdg"});
}

}  // namespace kestrane::StandardFolders
