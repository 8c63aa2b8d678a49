#pragma once

#include "foundation/StandardFolders.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrane {

// Finds an icon by name in the desktop's icon themes: the user's theme and the themes it
// inherits, then "hicolor", then the unthemed icons. Each theme's folders are listed once and
// kept; they are looked at again, at most once per `recheckInterval`, for changes.
// Safe to use from several threads at once.
class IconTheme {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Lookup = StandardFolders::Environment;

    struct Options {
        // The folders that hold themes, in order: ~/.icons, $XDG_DATA_HOME/icons, each
        // $XDG_DATA_DIRS/icons.
        std::vector<std::filesystem::path> baseFolders;
        // Where unthemed icons lie besides the base folders: /usr/share/pixmaps.
        std::vector<std::filesystem::path> pixmapFolders;
        std::string themeName = "hicolor";
        Clock now = [] { return std::chrono::steady_clock::now(); };
        std::chrono::steady_clock::duration recheckInterval = std::chrono::seconds(5);
    };

    // The folders of the environment's data variables and the given theme.
    static Options defaultOptions(const Lookup& environment, std::string themeName);

    // Themes deeper than this chain of Inherits, or with more folders, are not followed.
    static constexpr int maximumInheritance = 16;
    static constexpr std::size_t maximumDirectories = 4096;

    explicit IconTheme(Options options);
    ~IconTheme();
    IconTheme(const IconTheme&) = delete;
    IconTheme& operator=(const IconTheme&) = delete;

    // The file of the icon called `name` that suits a square of `pixelSize` best (".png",
    // ".svg" or ".xpm"), or nothing. A name with a path separator or of "." or ".." finds
    // nothing; a name given with one of the extensions is looked up without it.
    std::optional<std::filesystem::path> find(std::string_view name, int pixelSize) const;

    // Lists now the folders the first look-up would: the theme's, the themes it inherits,
    // "hicolor"'s and the unthemed ones. For a thread with time to spare before that look-up.
    void prepare() const;

    const std::string& themeName() const { return options_.themeName; }

    // A name that may stand in a file name: not empty, no "/", not "." or "..", valid UTF-8.
    static bool isPlainName(std::string_view name);

private:
    struct Theme;
    struct Directory;
    struct Hit;

    const Theme* theme(const std::string& name) const;
    std::unique_ptr<Theme> load(const std::string& name) const;
    void recheckIfDue() const;
    std::optional<std::filesystem::path> findIn(const Theme& theme, const std::string& name, int size) const;
    std::optional<std::filesystem::path> findUnthemed(const std::string& name) const;

    Options options_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::unique_ptr<Theme>> themes_;  // loaded ones; nullptr: none such
    mutable std::unique_ptr<Theme> unthemed_;
    mutable std::optional<std::chrono::steady_clock::time_point> checked_;
};

}  // namespace kestrane
