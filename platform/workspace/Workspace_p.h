#pragma once

// Internals of the workspace's icons that its tests reach for; not for other callers.

#include "workspace/Workspace.h"

#include <filesystem>
#include <optional>

namespace kestrane::Workspace {

// The icon file that a bundle's "Contents/Info.plist" names under "CFBundleIconFile", in its
// "Contents/Resources" folder (".icns" added when the name has no extension), or nothing when
// there is no such name or it is not a plain file name.
std::optional<std::filesystem::path> bundleIconFile(const std::filesystem::path& bundle);

// The icon file that a desktop entry names with "Icon=": an absolute path as it stands, a name
// looked up in `theme` for a square of `pixelSize`; nothing when it names none or none is found.
std::optional<std::filesystem::path> desktopEntryIconFile(const std::filesystem::path& entry, int pixelSize,
                                                          const IconTheme& theme);

// The icons of an image file: ".svg" drawn at any size, anything else Qt reads as it is; the
// generic icon when it cannot be read.
FileIcon iconOfImageFile(const std::filesystem::path& file);

}  // namespace kestrane::Workspace
