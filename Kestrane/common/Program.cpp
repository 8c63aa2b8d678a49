/*
 * Looks for an executable starter at two places relative to the program's folder, and falls back
 * to the program itself.
 */
#include "Kestrane/common/Program.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kestrane::Program {

namespace fs = std::filesystem;

fs::path command() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : command(program);
}

fs::path command(const fs::path& program) {
    if (program.empty()) return program;
    for (const char* relative : {KESTRANE_STARTER_FROM_PROGRAM, KESTRANE_STARTER_IN_BUILD}) {
        // Folds `..` by text alone, so the comparison with `program` below can match.
        const fs::path starter = (program.parent_path() / relative).lexically_normal();
        struct stat info {};
        // stat follows links, so a link to an executable file counts; a folder, which can pass
        // X_OK too, does not.
        if (starter == program || ::stat(starter.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ::access(starter.c_str(), X_OK) != 0)
            continue;
        std::error_code error;
        const fs::path resolved = fs::canonical(starter, error);
        return error ? starter : resolved;
    }
    return program;
}

}  // namespace kestrane::Program
