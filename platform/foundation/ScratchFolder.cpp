#include "foundation/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// Deeper trees than this are not ours; stopping keeps the recursion bounded.
constexpr int maximumDepth = 64;

std::error_code removeEntry(int parentFd, const char* name, int depth) {
    struct stat info {};
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? std::error_code() : lastError();
    }
    if (!S_ISDIR(info.st_mode)) {
        if (::unlinkat(parentFd, name, 0) != 0 && errno != ENOENT) return lastError();
        return {};
    }
    if (depth >= maximumDepth) return std::make_error_code(std::errc::too_many_symbolic_link_levels);

    // O_NOFOLLOW: if the folder was swapped for a link since fstatat, the open fails
    // instead of walking into whatever the link points to.
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return lastError();
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const auto error = lastError();
        ::close(fd);
        return error;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    std::error_code first = errno != 0 ? lastError() : std::error_code();
    for (const auto& child : names) {
        const auto error = removeEntry(::dirfd(dir), child.c_str(), depth + 1);
        if (error && !first) first = error;
    }
    ::closedir(dir);
    if (::unlinkat(parentFd, name, AT_REMOVEDIR) != 0 && errno != ENOENT && !first) first = lastError();
    return first;
}

}  // namespace

Expected<ScratchFolder, std::error_code> ScratchFolder::create(const fs::path& parent, const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return Unexpected{std::make_error_code(std::errc::invalid_argument)};
    }
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) return Unexpected{error};

    const fs::path path = parent / name;
    // mkdir never reuses an existing entry, not even a link planted under our name.
    if (::mkdir(path.c_str(), 0700) != 0) return Unexpected{lastError()};
    // The umask may have taken bits away; set the mode exactly, on the folder we just made.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || ::fchmod(fd, 0700) != 0) {
        const auto failure = lastError();
        if (fd >= 0) ::close(fd);
        ::rmdir(path.c_str());
        return Unexpected{failure};
    }
    ::close(fd);
    return ScratchFolder(path);
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

ScratchFolder& ScratchFolder::operator=(ScratchFolder&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

ScratchFolder::~ScratchFolder() { remove(); }

void ScratchFolder::remove() {
    if (path_.empty()) return;
    (void)removeTree(path_);
    path_.clear();
}

std::error_code ScratchFolder::removeTree(const fs::path& path) {
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..") return std::make_error_code(std::errc::invalid_argument);
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) return lastError();
    const auto error = removeEntry(parentFd, name.c_str(), 0);
    ::close(parentFd);
    return error;
}

}  // namespace kestrane
