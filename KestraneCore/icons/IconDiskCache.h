#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/icons/IconKey.h"

#include <QImage>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// The renderings of one renderer version as PNG files in one flat folder, named by
// `IconKey::fileName()`. No index: everything the cache knows is in the file names. A plain
// value, copied into every rendering task; every file-system failure is swallowed.
struct IconDiskCache {
    std::filesystem::path directory;

    // A cache file larger than this is not one of ours and is a miss.
    static constexpr std::size_t maximumFileSize = 32 * 1024 * 1024;
    // Nor is an image wider or taller than this.
    static constexpr int maximumSide = 4096;

    IconDiskCache() = default;
    // Nothing is created until the first store.
    explicit IconDiskCache(std::filesystem::path directory) : directory(std::move(directory)) {}

    // The decoded image (premultiplied ARGB32), or nothing when the file is missing, not a
    // regular file, too large or does not decode.
    std::optional<QImage> load(const IconKey& key) const;
    // Writes the image atomically under the key's name, then removes the files of the same
    // app, size and variant with another stamp.
    void store(const QImage& image, const IconKey& key) const;
    void removeAll() const;
    // Deletes every rendering of an app not among `keeping`; returns how many files went.
    std::size_t prune(const std::vector<std::string>& keeping) const;
    // Deletes the temporary files that interrupted writes left behind; returns how many went.
    // Writes still running, in any process, hold theirs locked, and those stay.
    std::size_t removeStaleTemporaryFiles() const;

    // Every character is numeric, any Unicode numeric character included; an empty text is.
    static bool isNumeric(std::string_view text);

    friend bool operator==(const IconDiskCache&, const IconDiskCache&) = default;
};

}  // namespace kestrane
