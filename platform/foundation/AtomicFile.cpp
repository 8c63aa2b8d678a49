#include "foundation/AtomicFile.h"

#include "foundation/FileDescriptor.h"
#include "foundation/FolderListing.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrane::AtomicFile {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code errorOf(int code) { return {code, std::generic_category()}; }

std::error_code writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        done += static_cast<std::size_t>(wrote);
    }
    return {};
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

void syncFolder(const std::filesystem::path& folder) {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());  // best effort: the rename itself already succeeded
}

// A temporary file beside `path`, locked for as long as it is open, so that a sweep never
// takes it for the leftover of a crash.
class Temporary {
public:
    std::error_code open(const std::filesystem::path& path) {
        const auto folder = folderOf(path);
        const std::string pattern =
            (folder / (std::string(temporaryPrefix) + path.filename().string() + "-XXXXXX")).string();
        for (int attempt = 0; attempt < 8; ++attempt) {
            std::vector<char> name(pattern.begin(), pattern.end());
            name.push_back('\0');
            fd_.reset(::mkstemp(name.data()));
            if (!fd_) return lastError();
            name_.assign(name.data());
            if (::flock(fd_.get(), LOCK_EX) != 0) return lastError();
            // A sweep may have taken the file between its making and the lock: then make another.
            struct stat info {};
            if (::fstat(fd_.get(), &info) != 0) return lastError();
            if (info.st_nlink > 0) break;
            fd_.reset();
            name_.clear();
        }
        if (!fd_) return errorOf(EAGAIN);
        // mkstemp creates 0600; a layout or cache file is an ordinary user file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd_.get(), 0666 & ~mask) != 0) return lastError();
        return {};
    }

    // Puts the written file in place of `path`: over it, or only where nothing is.
    std::error_code commit(const std::filesystem::path& path, bool replace) {
        if (::fsync(fd_.get()) != 0) return lastError();
        if (replace) {
            if (::rename(name_.c_str(), path.c_str()) != 0) return lastError();
        } else if (::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS) return lastError();
            // A file system without the flag: a hard link fails just as well when the name is taken.
            if (::link(name_.c_str(), path.c_str()) != 0) return lastError();
            ::unlink(name_.c_str());
        }
        name_.clear();
        syncFolder(folderOf(path));
        return {};
    }

    int fd() const { return fd_.get(); }

    ~Temporary() {
        if (!name_.empty()) ::unlink(name_.c_str());
    }

private:
    FileDescriptor fd_;
    std::string name_;
};

// The whole file behind `fd`, when it holds at most `limit` bytes.
bool readAll(int fd, std::size_t limit, std::string& out) {
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        if (out.size() + static_cast<std::size_t>(got) > limit) return false;
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

// What may be replaced at `path`: nothing, a regular file or a link.
std::error_code replaceable(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? std::error_code() : lastError();
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return {};
    return errorOf(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
}

}  // namespace

std::error_code write(const std::filesystem::path& path, std::string_view bytes) {
    if (auto error = replaceable(path)) return error;
    Temporary temporary;
    if (auto error = temporary.open(path)) return error;
    if (auto error = writeAll(temporary.fd(), bytes)) return error;
    return temporary.commit(path, true);
}

Expected<std::filesystem::path, std::error_code> throughLinks(const std::filesystem::path& path,
                                                              const Recognizer& isOurs, std::size_t maximumSize) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)) || error) {
        if (auto problem = replaceable(path)) return Unexpected{problem};
        return path;
    }
    std::filesystem::path file = path;
    for (int hop = 0; hop < 40; ++hop) {
        const auto status = std::filesystem::symlink_status(file, error);
        if (error) return path;
        if (!std::filesystem::is_symlink(status)) {
            // Only a regular file is opened at all (opening a device can act on it), without
            // following a link swapped in meanwhile, and never blocking on a FIFO.
            if (!std::filesystem::is_regular_file(status)) return path;
            const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
            struct stat info {};
            if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
                static_cast<std::uintmax_t>(info.st_size) > maximumSize) {
                return path;
            }
            std::string bytes;
            if (!readAll(fd.get(), maximumSize, bytes) || !isOurs || !isOurs(bytes)) return path;
            return file;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error) return path;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return path;
}

namespace {

std::error_code copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) {
    // O_NONBLOCK so that a FIFO in the file's place cannot hang the copy.
    const FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!source) return lastError();
    struct stat info {};
    if (::fstat(source.get(), &info) != 0) return lastError();
    if (S_ISDIR(info.st_mode)) return errorOf(EISDIR);
    if (!S_ISREG(info.st_mode)) return errorOf(EINVAL);
    if (replace) {
        if (auto error = replaceable(to)) return error;
    } else {
        std::error_code exists;
        if (std::filesystem::exists(std::filesystem::symlink_status(to, exists))) return errorOf(EEXIST);
    }

    Temporary temporary;
    if (auto error = temporary.open(to)) return error;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return lastError();
        }
        if (got == 0) break;
        if (auto error = writeAll(temporary.fd(), std::string_view(buffer, static_cast<std::size_t>(got))))
            return error;
    }
    return temporary.commit(to, replace);
}

}  // namespace

std::error_code copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    return copyFile(from, to, false);
}

std::error_code copyReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    return copyFile(from, to, true);
}

std::size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view namePrefix) {
    const std::string prefix = std::string(temporaryPrefix) + std::string(namePrefix);
    const auto entries = FolderListing::entries(folder);
    if (!entries) return 0;
    std::size_t removed = 0;
    for (const auto& entry : *entries) {
        if (!entry.name.starts_with(prefix)) continue;
        const auto path = folder / entry.name;
        const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
        if (!fd) continue;
        struct stat opened {};
        struct stat named {};
        // Free of any writer's lock, and still the file of that name: a leftover.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
            ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace kestrane::AtomicFile
