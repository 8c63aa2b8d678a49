#include "foundation/FileReader.h"

#include "foundation/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace kestrane::FileReader {

namespace {

std::chrono::system_clock::time_point timeOf(const struct statx_timestamp& time) {
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)));
}

}  // namespace

Expected<std::string, std::error_code> read(const std::filesystem::path& path, std::size_t maxBytes, Status* status) {
    return read(path.c_str(), maxBytes, status);
}

Expected<std::string, std::error_code> read(const char* path, std::size_t maxBytes, Status* status) {
    auto failure = [](int code) { return Unexpected{std::error_code(code, std::generic_category())}; };

    // O_NONBLOCK so that opening a FIFO without a writer returns at once.
    const FileDescriptor fd(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd) return failure(errno);
    struct statx info {};
    const unsigned int wanted = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;
    if (::statx(fd.get(), "", AT_EMPTY_PATH, wanted, &info) != 0) return failure(errno);
    if (S_ISDIR(info.stx_mode)) return failure(EISDIR);
    if (!S_ISREG(info.stx_mode)) return failure(EINVAL);
    if (info.stx_size > maxBytes) return failure(EFBIG);
    if (status != nullptr) {
        status->modified = timeOf(info.stx_mtime);
        status->born = (info.stx_mask & STATX_BTIME) != 0 ? std::optional(timeOf(info.stx_btime)) : std::nullopt;
    }

    // Straight into the result, with room for one byte more than the file holds so that a
    // file of unchanged size never makes it grow. Reading stops once it has all the bytes the
    // file said it held: the read that would only tell the end is a fifth of the system calls
    // of reading a small file. A file that says it is empty (/proc) is read to its end.
    const std::size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    std::string bytes;
    std::size_t used = 0;
    bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(info.stx_size) + 1, limit));
    for (;;) {
        const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return failure(errno);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
        if (used > maxBytes) return failure(EFBIG);  // the file grew while we read it
        if (used == info.stx_size) break;
        if (used == bytes.size()) bytes.resize(std::min(std::max<std::size_t>(bytes.size() * 2, 4096), limit));
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace kestrane::FileReader
