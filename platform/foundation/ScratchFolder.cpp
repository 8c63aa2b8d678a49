#include "foundation/ScratchFolder.h"

#include "foundation/FileDescriptor.h"
#include "foundation/FolderListing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    FileDescriptor folder(::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return lastError();
    const auto entries = FolderListing::entries(folder.get());
    std::error_code first = entries ? std::error_code() : lastError();
    for (const auto& child : entries.value_or(std::vector<FolderListing::Entry>{})) {
        const auto error = removeEntry(folder.get(), child.name.c_str(), depth + 1);
        if (error && !first) first = error;
    }
    folder.reset();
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
    const FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder || ::fchmod(folder.get(), 0700) != 0) {
        const auto failure = lastError();
        ::rmdir(path.c_str());
        return Unexpected{failure};
    }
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
    const FileDescriptor parentFolder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFolder) return lastError();
    return removeEntry(parentFolder.get(), name.c_str(), 0);
}

}  // namespace kestrane
