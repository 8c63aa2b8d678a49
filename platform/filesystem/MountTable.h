#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// Which folders are mount points, from the kernel's table of mounts.
namespace MountTable {

// The mount points listed in the text of a mountinfo file (fifth field, with the kernel's
// octal escapes such as "\040" for a space undone), in file order.
std::vector<std::string> mountPoints(std::string_view mountinfo);

// True when `path` is a mount point of this process. Where the table can't be read, a folder
// that exists counts as mounted.
bool isMounted(const std::string& path);

}  // namespace MountTable

}  // namespace kestrane
