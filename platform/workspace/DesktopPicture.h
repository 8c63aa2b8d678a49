#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The desktop's own setting of its picture, in place of the system's desktop image of a
// screen: GNOME's settings, KDE Plasma's desktop containments, Xfce's xfconf channel and
// feh's "~/.fehbg". All reading is of small local files (and GNOME's `gsettings` tool); run
// it off the main thread.
namespace kestrane::DesktopPicture {

enum class Source { gnome, kde, xfce, feh };

struct Environment {
    std::string currentDesktop;  // $XDG_CURRENT_DESKTOP, e.g. "ubuntu:GNOME"
    // The standard folders (StandardFolders); a user's folder is empty when there is none.
    std::filesystem::path home;
    std::filesystem::path configHome;
    std::vector<std::filesystem::path> configDirs;

    static Environment current();
};

// Configuration files are small; a larger one is not read.
inline constexpr std::size_t maximumConfigSize = 4 * 1024 * 1024;

// The sources to ask, the current desktop's first. The others follow with GNOME last: its
// key has a value wherever its schema is installed, even on a desktop that never used it.
std::vector<Source> order(std::string_view currentDesktop);

// The picture the first source names that `isPicture` accepts; a source that names something
// else (Debian's default GNOME background is an XML slide show) gives way to the next.
std::optional<std::filesystem::path> current(const Environment& environment,
                                             const std::function<bool(const std::filesystem::path&)>& isPicture);

// The picture one source names, or nothing.
std::optional<std::filesystem::path> picture(Source source, const Environment& environment);

}  // namespace kestrane::DesktopPicture
