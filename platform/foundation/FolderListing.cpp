#include "foundation/FolderListing.h"

#include "foundation/Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

namespace kestrane::FolderListing {

namespace {

Type typeOf(unsigned char type) {
    switch (type) {
    case DT_DIR:
        return Type::directory;
    case DT_REG:
        return Type::regular;
    case DT_LNK:
        return Type::link;
    case DT_UNKNOWN:
        return Type::unknown;
    default:
        return Type::other;
    }
}

// Reads the folder and closes it.
std::optional<std::vector<Entry>> read(DIR* dir) {
    if (dir == nullptr) return std::nullopt;
    std::vector<Entry> list;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            list.push_back({entry->d_name, typeOf(entry->d_type)});
        }
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    errno = error;
    if (error != 0) return std::nullopt;
    return list;
}

}  // namespace

std::optional<std::vector<Entry>> entries(const std::filesystem::path& folder) {
    return read(::opendir(folder.c_str()));
}

std::optional<std::vector<Entry>> visibleEntries(const std::filesystem::path& folder) {
    auto list = entries(folder);
    if (!list) return std::nullopt;
    std::erase_if(*list,
                  [](const Entry& entry) { return entry.name.front() == '.' || !Text::isValidUtf8(entry.name); });
    std::sort(list->begin(), list->end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return list;
}

namespace {

// The kernel's own file systems: a walk there lists other processes' files (/proc/<pid>/cwd)
// or devices, never apps, and some of them never end.
bool isKernelFolder(const std::filesystem::path& path) {
    struct statfs system {};
    if (::statfs(path.c_str(), &system) == 0) {
        switch (static_cast<unsigned long>(system.f_type)) {
        case PROC_SUPER_MAGIC:
        case SYSFS_MAGIC:
        case DEVPTS_SUPER_MAGIC:
        case DEBUGFS_MAGIC:
        case TRACEFS_MAGIC:
        case CGROUP_SUPER_MAGIC:
        case CGROUP2_SUPER_MAGIC:
        case SECURITYFS_MAGIC:
            return true;
        default:
            break;
        }
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return true;
    const std::string_view real = resolved;
    for (const std::string_view top : {"/proc", "/sys", "/dev"}) {
        if (real == top || (real.starts_with(top) && real[top.size()] == '/')) return true;
    }
    return false;
}

}  // namespace

bool isFolder(const std::filesystem::path& folder, const Entry& entry) {
    if (entry.type != Type::directory && entry.type != Type::link && entry.type != Type::unknown) return false;
    const std::filesystem::path path = folder / entry.name;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    struct stat own {};
    const bool isLink = entry.type == Type::link ||
                        (entry.type == Type::unknown && ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode));
    if (isLink) {
        // A link leads only where the folder itself lies: not across to another device.
        struct stat parent {};
        if (::stat(folder.c_str(), &parent) != 0 || parent.st_dev != info.st_dev) return false;
    }
    return !isKernelFolder(path);
}

std::optional<std::vector<Entry>> entries(int folderFd) {
    // A descriptor of its own: closing the listing must not close the caller's, and reading
    // from the start must not depend on where an earlier reading left the caller's.
    const int own = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return std::nullopt;
    DIR* dir = ::fdopendir(own);
    if (dir == nullptr) {
        const int error = errno;
        ::close(own);
        errno = error;
        return std::nullopt;
    }
    return read(dir);
}

}  // namespace kestrane::FolderListing
