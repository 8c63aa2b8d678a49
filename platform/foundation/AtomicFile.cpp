#include "foundation/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace kestrane::AtomicFile {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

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

}  // namespace

std::error_code write(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / (std::string(temporaryPrefix) + path.filename().string() + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    const int fd = ::mkstemp(name.data());
    if (fd < 0) return lastError();
    const std::string temporary(name.data());

    auto fail = [&](std::error_code error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    };

    // mkstemp creates 0600; a layout or cache file is an ordinary user file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return fail(lastError());
    if (auto error = writeAll(fd, bytes)) return fail(error);
    if (::fsync(fd) != 0) return fail(lastError());
    if (::close(fd) != 0) {
        const auto error = lastError();
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const auto error = lastError();
        ::unlink(temporary.c_str());
        return error;
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);  // best effort: the rename itself already succeeded
        ::close(folderFd);
    }
    return {};
}

}  // namespace kestrane::AtomicFile
