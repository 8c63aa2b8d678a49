#pragma once

#include "foundation/Expected.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace kestrane {

// A private working folder that is created fresh and removed with everything in it when the
// owner lets go of it. Only its owner may enter it (mode 0700), a name that already exists
// is refused rather than reused, and removal never follows a symbolic link out of it.
class ScratchFolder {
public:
    // Creates `parent`/`name`, creating missing parents of it first.
    static Expected<ScratchFolder, std::error_code> create(const std::filesystem::path& parent,
                                                           const std::string& name);

    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&& other) noexcept;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }

    // Removes the folder now; failures are ignored, as there is nothing a caller could do.
    void remove();

    // Removes `path` and everything below it without following symbolic links: a link is
    // removed itself, never what it points to. Returns the first error met.
    static std::error_code removeTree(const std::filesystem::path& path);

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace kestrane
