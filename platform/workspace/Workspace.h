#pragma once

#include "workspace/FileIcon.h"
#include "workspace/IconTheme.h"

#include <QImage>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kestrane::Workspace {

// Outside files are read only up to these sizes (an Info.plist up to PropertyList's).
inline constexpr std::size_t maximumIconFileSize = 64 * 1024 * 1024;
// An SVG is parsed whole before it is drawn; no icon comes near this.
inline constexpr std::size_t maximumSvgFileSize = 8 * 1024 * 1024;

// The icon theme of the user's desktop, made on first use; the one the workspace's icons use.
// Any thread; a caller keeps the theme it got while it looks icons up in it.
std::shared_ptr<const IconTheme> iconTheme();
// Makes the theme called `name` the workspace's from now on (the user picked another); false,
// and nothing replaced, when it already is.
bool setIconTheme(const std::string& name);

// The icon of a file: for a desktop entry the icon it names (at `pixelSize`), for an app bundle
// its bundle's icon when it has a readable one, else the generic icon. Never fails and never
// blocks on a FIFO or device.
FileIcon iconForFile(const std::filesystem::path& file, int pixelSize = 256);

// The best image of the file's icon for a square of `pixelSize`; the form the icon renderer
// takes.
std::optional<QImage> iconImage(const std::filesystem::path& file, int pixelSize);

// The icon theme's picture of a file that is no app, as file managers show it: "folder" for a
// folder, else the icon of its type (by name and, for a regular file, its first bytes), of an
// executable, or of a plain file. Nothing when the theme has none of them. Opens no FIFO or
// device.
std::optional<QImage> fileTypeIconImage(const std::filesystem::path& file, int pixelSize);

// What a file's icon comes from beyond the file itself, so that a cached rendering can tell it
// is out of date: for a desktop entry the icon file it resolves to, with that file's
// modification time ("generic" when it resolves to none); empty for every other file.
std::string iconSource(const std::filesystem::path& file, int pixelSize, const IconTheme& theme);

}  // namespace kestrane::Workspace
