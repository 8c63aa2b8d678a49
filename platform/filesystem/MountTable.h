#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// Which folders are mount points, from the kernel's table of mounts.
namespace MountTable {

// The mount points listed in the text of a mountinfo file (fifth field, with the kernel's
// octal escapes such as "\040" for a space undone), in file order.
std::vector<std::string> mountPoints(std::string_view mountinfo);

// The mount points of this process; absent when the table can't be read.
std::optional<std::vector<std::string>> current();

// One line of a mountinfo file: the mount's id (what statx reports as its mount id) and its
// mount point.
struct Mount {
    long long id = -1;
    std::string point;
    friend bool operator==(const Mount&, const Mount&) = default;
};
std::vector<Mount> mounts(std::string_view mountinfo);
std::optional<std::vector<Mount>> currentMounts();

// The folders below which removable volumes are mounted: "/Volumes", "/media", "/run/media".
const std::vector<std::string>& volumeFolders();

// The volume that holds `path`: of the `points` below one of `folders` (at any depth), the
// longest that is `path` itself or a folder above it; absent when none is. A plain folder
// below "/Volumes" that is no mount point belongs to no volume.
std::optional<std::string> volumeHolding(std::string_view path, const std::vector<std::string>& points,
                                         const std::vector<std::string>& folders = volumeFolders());

// True when `path` is a mount point of this process. Where the table can't be read, a folder
// that exists counts as mounted.
bool isMounted(const std::string& path);

}  // namespace MountTable

}  // namespace kestrane
