#pragma once

#include "foundation/Expected.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace kestrane::FileReader {

// What the file's status said when it was opened.
struct Status {
    std::chrono::system_clock::time_point modified;
    std::optional<std::chrono::system_clock::time_point> born;  // where the file system records it
};

// Reads a whole regular file of at most `maxBytes`. A FIFO, device or folder is refused
// before anything is read (so it can never hang), and a larger file is refused with
// EFBIG, so that outside files cannot exhaust memory.
// `status`, when given, receives the file's dates.
Expected<std::string, std::error_code> read(const std::filesystem::path& path, std::size_t maxBytes,
                                            Status* status = nullptr);
// The same for a path held as plain text, which a walk over a thousand files has at hand:
// a path object would split every one into a list of its components first.
Expected<std::string, std::error_code> read(const char* path, std::size_t maxBytes, Status* status = nullptr);

}  // namespace kestrane::FileReader
