#pragma once

// Internals of the desktop picture that its tests reach for; not for other callers.

#include "workspace/DesktopPicture.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrane::DesktopPicture {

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
