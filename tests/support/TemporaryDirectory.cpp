/*
 * Gives a test a scratch folder on disk and the helpers that fill and inspect it. Setup and
 * locking throw on failure, while the destructor ignores errors. Reading a missing file gives an
 * empty string, just as an empty file does.
 */
#include "support/TemporaryDirectory.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace kestrane::test {

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp writes the unique name over the X's in place, so it needs a writable,
    // null-terminated buffer.
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = name.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // Tests may have taken permissions away; give them back so everything can go.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // is_directory follows links, so the symlink test keeps a link's target from being
        // changed. The iterator enters a folder only on the next increment, when its permissions
        // are already back.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> fileNames(const std::filesystem::path& folder) {
    std::vector<std::string> result;
    std::error_code error;
    // An error partway ends the loop and keeps the names found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        result.push_back(it->path().filename().string());
    }
    std::sort(result.begin(), result.end());
    return result;
}

FileDescriptor writeLockedFile(const std::filesystem::path& path, const std::string& bytes) {
    writeFile(path, bytes);
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // An exclusive flock works on a read-only descriptor; the call waits while another open of the
    // file holds a lock.
    if (!fd || ::flock(fd.get(), LOCK_EX) != 0) throw std::runtime_error("cannot lock " + path.string());
    return fd;
}

}  // namespace kestrane::test
