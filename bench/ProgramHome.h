#pragma once

// A home of its own for a benchmark that runs the program: the XDG folders under one temporary
// folder, removed afterwards, so that nothing of the user's or the machine's is read.
#include "support/XSession.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace kestrane::bench {

class ProgramHome {
public:
    explicit ProgramHome(const std::string& name)
        : root(std::filesystem::temp_directory_path() / ("kestrane-bench-" + name + "-" + std::to_string(::getpid()))) {
        namespace fs = std::filesystem;
        fs::remove_all(root);
        fs::create_directories(root / "home");
        fs::create_directories(root / "share");
        fs::create_directories(root / "runtime");
        fs::permissions(root / "runtime", fs::perms::owner_all);
    }
    ~ProgramHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    // The program's environment on `session`, with `extra` variables after the folders'.
    std::vector<std::string> environment(const test::XSession& session,
                                         const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> variables{"HOME=" + (root / "home").string(),
                                           "XDG_DATA_HOME=" + (root / "home/.local/share").string(),
                                           "XDG_CONFIG_HOME=" + (root / "home/.config").string(),
                                           "XDG_CACHE_HOME=" + (root / "home/.cache").string(),
                                           "XDG_DATA_DIRS=" + (root / "share").string(),
                                           "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                                           "DISPLAY=" + session.display(),
                                           "DBUS_SESSION_BUS_ADDRESS=" + session.busAddress()};
        variables.insert(variables.end(), extra.begin(), extra.end());
        return variables;
    }

    const std::filesystem::path root;
};

}  // namespace kestrane::bench
