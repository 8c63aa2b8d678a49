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

// The readers, each over the text of its own configuration.

// GNOME: what `gsettings get` prints for a key ('text' or "text" with escapes) as the text.
std::optional<std::string> gsettingsString(std::string_view printed);
// GNOME: the picture of the background settings: "picture-uri-dark" in dark mode when it is
// set, else "picture-uri"; none when "picture-options" is 'none'. Values are file URLs or
// absolute paths.
std::optional<std::filesystem::path> gnomePicture(const std::optional<std::string>& pictureURI,
                                                  const std::optional<std::string>& pictureURIDark,
                                                  const std::optional<std::string>& pictureOptions, bool dark);
// KDE Plasma: the "Image" of the image wallpaper of the desktop containment on the lowest
// screen in "plasma-org.kde.plasma.desktop-appletsrc" (a file, or a wallpaper package folder).
std::optional<std::filesystem::path> kdePicture(std::string_view appletsrc);
// The largest image of a KDE wallpaper package ("contents/images/<width>x<height>.<ext>").
std::optional<std::filesystem::path> packageImage(const std::filesystem::path& package);
// Xfce: "last-image" (or the older "image-path") of the first monitor's first workspace in
// xfconf's "xfce4-desktop.xml", skipping backdrops whose image style is none.
std::optional<std::filesystem::path> xfcePicture(std::string_view channelXML);
// feh: the first picture of the feh command in "~/.fehbg".
std::optional<std::filesystem::path> fehPicture(std::string_view fehbg);

}  // namespace kestrane::DesktopPicture
