#include "foundation/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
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
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename itself already succeeded
        ::close(fd);
    }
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
            fd_ = ::mkstemp(name.data());
            if (fd_ < 0) return lastError();
            name_.assign(name.data());
            if (::flock(fd_, LOCK_EX) != 0) return lastError();
            // A sweep may have taken the file between its making and the lock: then make another.
            struct stat info {};
            if (::fstat(fd_, &info) != 0) return lastError();
            if (info.st_nlink > 0) break;
            ::close(fd_);
            fd_ = -1;
            name_.clear();
        }
        if (fd_ < 0) return errorOf(EAGAIN);
        // mkstemp creates 0600; a layout or cache file is an ordinary user file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd_, 0666 & ~mask) != 0) return lastError();
        return {};
    }

    // Puts the written file in place of `path`: over it, or only where nothing is.
    std::error_code commit(const std::filesystem::path& path, bool replace) {
        if (::fsync(fd_) != 0) return lastError();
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

    int fd() const { return fd_; }

    ~Temporary() {
        if (!name_.empty()) ::unlink(name_.c_str());
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_ = -1;
    std::string name_;
};

}  // namespace

std::error_code write(const std::filesystem::path& path, std::string_view bytes) {
    Temporary temporary;
    if (auto error = temporary.open(path)) return error;
    if (auto error = writeAll(temporary.fd(), bytes)) return error;
    return temporary.commit(path, true);
}

std::error_code copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    // O_NONBLOCK so that a FIFO in the file's place cannot hang the copy.
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (source < 0) return lastError();
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{source};
    struct stat info {};
    if (::fstat(source, &info) != 0) return lastError();
    if (S_ISDIR(info.st_mode)) return errorOf(EISDIR);
    if (!S_ISREG(info.st_mode)) return errorOf(EINVAL);
    std::error_code exists;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, exists))) return errorOf(EEXIST);

    Temporary temporary;
    if (auto error = temporary.open(to)) return error;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return lastError();
        }
        if (got == 0) break;
        if (auto error = writeAll(temporary.fd(), std::string_view(buffer, static_cast<std::size_t>(got)))) return error;
    }
    return temporary.commit(to, false);
}

std::size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view namePrefix) {
    const std::string prefix = std::string(temporaryPrefix) + std::string(namePrefix);
    std::vector<std::string> names;
    {
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
        if (!dir) return 0;
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view name = entry->d_name;
            if (name.starts_with(prefix)) names.emplace_back(name);
        }
    }
    std::size_t removed = 0;
    for (const auto& name : names) {
        const auto path = folder / name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        // Free of any writer's lock, and still the file of that name: a leftover.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
            ::unlink(path.c_str()) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

}  // namespace kestrane::AtomicFile
