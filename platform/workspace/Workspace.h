#pragma once

#include "workspace/FileIcon.h"

#include <QImage>

#include <cstddef>
#include <filesystem>
#include <optional>

namespace kestrane::Workspace {

// Outside files are read only up to these sizes.
inline constexpr std::size_t maximumInfoPlistSize = 1024 * 1024;
inline constexpr std::size_t maximumIconFileSize = 64 * 1024 * 1024;

// The icon file that a bundle's "Contents/Info.plist" names under "CFBundleIconFile", in its
// "Contents/Resources" folder (".icns" added when the name has no extension), or nothing when
// there is no such name or it is not a plain file name.
std::optional<std::filesystem::path> bundleIconFile(const std::filesystem::path& bundle);

// The icon of a file: its bundle's icon when it has a readable one, else the generic icon.
// Never fails and never blocks on a FIFO or device.
FileIcon iconForFile(const std::filesystem::path& file);

// The best image of the file's icon for a square of `pixelSize`; the form the icon renderer
// takes.
std::optional<QImage> iconImage(const std::filesystem::path& file, int pixelSize);

}  // namespace kestrane::Workspace
