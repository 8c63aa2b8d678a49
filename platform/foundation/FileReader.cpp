#include "foundation/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kestrane::FileReader {

Expected<std::string, std::error_code> read(const std::filesystem::path& path, std::size_t maxBytes) {
    auto failure = [](int code) { return Unexpected{std::error_code(code, std::generic_category())}; };

    // O_NONBLOCK so that opening a FIFO without a writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return failure(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return failure(code);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return failure(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return failure(EINVAL);
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return failure(EFBIG);
    }

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            const int code = errno;
            ::close(fd);
            return failure(code);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > maxBytes) {  // the file grew while we read it
            ::close(fd);
            return failure(EFBIG);
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace kestrane::FileReader
