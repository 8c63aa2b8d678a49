#pragma once

#include "foundation/Expected.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace kestrane::FileReader {

// Reads a whole regular file of at most `maxBytes`. A FIFO, device or folder is refused
// before anything is read (so it can never hang), and a larger file is refused with
// EFBIG, so that outside files cannot exhaust memory.
Expected<std::string, std::error_code> read(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace kestrane::FileReader
