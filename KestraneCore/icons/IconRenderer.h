#pragma once

#include <QImage>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kestrane {

// Draws the icon that the workspace supplies for an app's file into a square bitmap.
namespace IconRenderer {

// Names the cache's version folder ("r1"); a change of drawing makes old renderings obsolete.
inline constexpr int version = 1;

// The workspace's icon of a file, as its best image for a square of the given side. The
// application passes the workspace's own; the core does not depend on it. Called from
// rendering threads, several at once.
using IconOfFile = std::function<std::optional<QImage>(const std::filesystem::path& file, int pixelSize)>;

// What the workspace draws a file's icon from besides the file itself (a desktop entry's icon
// file and its date), empty when nothing; part of the cache key, so that a rendering is redone
// when it changes. Called on the store's executor.
using IconSource = std::function<std::string(const std::filesystem::path& file, int pixelSize)>;

// A premultiplied ARGB32 image of `pixelSize` square, or nothing when the size is 0 or less,
// the bitmap cannot be made or the workspace gives no image. Symbolic links in `path` are
// resolved first; the file's existence is not tested. Safe off the main thread.
std::optional<QImage> render(const std::string& path, int pixelSize, const IconOfFile& iconOfFile);

}  // namespace IconRenderer

}  // namespace kestrane
