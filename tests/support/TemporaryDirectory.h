#pragma once

#include "foundation/FileDescriptor.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestrane::test {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes `bytes` to `path`, creating parent folders.
void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);
// The names in a folder, sorted; empty when it cannot be listed.
std::vector<std::string> fileNames(const std::filesystem::path& folder);
// Writes a file and holds a lock on it, as a write still running holds its temporary file,
// until the descriptor goes.
FileDescriptor writeLockedFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace kestrane::test
