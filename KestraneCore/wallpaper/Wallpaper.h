#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrane {

// Finds the picture of the current desktop and renders the blurred copy that the launcher
// shows behind its grid. Pure apart from reading files; safe on any thread.
namespace Wallpaper {

// Gaussian sigma as a fraction of the picture's width, at full strength.
inline constexpr double blurFraction = 0.035;
// Saturation factor at full strength.
inline constexpr double saturation = 1.2;
// Pixels on the picture's longer side at strong blur.
inline constexpr int smallestPixelSize = 480;

// Pictures and the store's index come from outside: anything beyond these is refused
// before it is decoded or read.
inline constexpr std::size_t maximumIndexSize = 4 * 1024 * 1024;
inline constexpr std::size_t maximumImageFileSize = 256 * 1024 * 1024;
inline constexpr std::int64_t maximumImagePixels = std::int64_t{8192} * 8192;

// What the store's index says the desktop shows.
struct Choice {
    struct Aerial {
        std::string assetID;
        bool operator==(const Aerial&) const = default;
    };
    // Never empty.
    struct Files {
        std::vector<std::filesystem::path> urls;
        bool operator==(const Files&) const = default;
    };
    struct Other {
        std::string provider;
        bool operator==(const Other&) const = default;
    };

    std::variant<Aerial, Files, Other> value;

    static Choice aerial(std::string assetID) { return {Aerial{std::move(assetID)}}; }
    static Choice files(std::vector<std::filesystem::path> urls) { return {Files{std::move(urls)}}; }
    static Choice other(std::string provider) { return {Other{std::move(provider)}}; }
    bool operator==(const Choice&) const = default;
};

// The system's wallpaper store: "Library/Application Support/com.apple.wallpaper" in the
// home folder (StandardFolders::home); empty when there is none.
std::filesystem::path defaultStore();
// "Store/Index.plist" inside the store.
std::filesystem::path indexURL(const std::filesystem::path& store);

// The first desktop choice of the index, or nothing when the index has none that it can read.
std::optional<Choice> choice(std::string_view fromIndex);

// Not empty, at most 64 characters, only letters, marks, digits (of any script) and "-":
// the only asset identifiers that may become part of a path.
bool isSafeAssetID(std::string_view assetID);

// The file of the current desktop picture: the store's choice when its file exists, else
// `reported` when its file exists, else nothing.
std::optional<std::filesystem::path> imageURL(const std::optional<std::filesystem::path>& reported,
                                              const std::filesystem::path& store);

// Pixels on the longer side at which the picture is read for a blur strength, given the
// screen's pixels on its longer side. A strength that is not finite counts as 1.
int pixelSize(double forStrength, int screenPixels);

// Whether the file is a regular file within the size limits whose header reads as an image
// of at most `maximumImagePixels`. Never blocks on a FIFO or device.
bool isImage(const std::filesystem::path& file);

// The picture in the file, with its orientation applied, at most `maxPixels` on its longer
// side (never enlarged). The file is opened once without blocking, checked to be a regular
// file within the size limit, and its dimensions are checked before anything is decoded.
std::optional<QImage> thumbnail(const std::filesystem::path& file, int maxPixels);

// The file read as a thumbnail of at most `maxPixels`, blurred and saturated for `strength`.
std::optional<QImage> blurred(const std::filesystem::path& file, double strength, int maxPixels);
// The image blurred with its edges extended (so they do not darken) and saturated, for a
// strength clamped to 0...1 (not finite: 1). Nothing for an empty image.
std::optional<QImage> blurred(const QImage& image, double strength);

}  // namespace Wallpaper

}  // namespace kestrane
