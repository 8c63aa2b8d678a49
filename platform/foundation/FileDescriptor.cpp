#include "foundation/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace kestrane {

void FileDescriptor::reset(int fd) {
    if (fd_ >= 0 && fd_ != fd) ::close(fd_);
    fd_ = fd;
}

std::error_code FileDescriptor::close() {
    if (fd_ < 0) return {};
    // Linux releases the descriptor even when close fails, so it is never closed twice.
    const int result = ::close(release());
    return result == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

}  // namespace kestrane
