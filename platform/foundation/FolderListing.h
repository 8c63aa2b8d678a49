#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrane::FolderListing {

// What the listing says an entry is; `unknown` where the file system does not tell, so the
// caller asks `stat` itself.
enum class Type { unknown, directory, regular, link, other };

struct Entry {
    std::string name;
    Type type = Type::unknown;
};

// The entries of a folder other than "." and "..", in the order the file system gives them.
// Nothing when the folder cannot be opened or the listing fails part-way; errno then says why.
std::optional<std::vector<Entry>> entries(const std::filesystem::path& folder);
// The same for a folder already open; `folderFd` stays open and is not moved.
std::optional<std::vector<Entry>> entries(int folderFd);

// The entries a walk over outside folders enters: not hidden (no leading dot), with names
// that are text (valid UTF-8), in name order (bytes, which is code-point order).
std::optional<std::vector<Entry>> visibleEntries(const std::filesystem::path& folder);

// Whether the entry of `folder` is a folder a walk over apps enters: a folder, or a link (or an
// entry of unknown type) that leads to one. Never one of the kernel's own (/proc, /sys, /dev
// and their kind, wherever mounted), nor one a link leads to on another device.
bool isFolder(const std::filesystem::path& folder, const Entry& entry);

}  // namespace kestrane::FolderListing
