#include "KestraneCore/uninstall/UninstallPlanner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace kestrane {

namespace {

class SystemFileManager final : public UninstallPlanner::FileManager {
public:
    std::optional<std::string> resolvingSymbolicLinks(const std::string& path) const override {
        const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
        if (!resolved) return std::nullopt;
        return std::string(resolved.get());
    }

    bool fileExists(const std::string& path) const override { return ::access(path.c_str(), F_OK) == 0; }

    bool isWritable(const std::string& path) const override { return ::access(path.c_str(), W_OK) == 0; }

    std::optional<Status> status(const std::string& path, bool followLinks) const override {
        struct stat info {};
        if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) return std::nullopt;
        return Status{static_cast<std::uint32_t>(info.st_uid), S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0};
    }

    std::uint32_t currentUser() const override { return static_cast<std::uint32_t>(::getuid()); }
};

// The folder that holds an entry: the path without its last component (and the slashes before
// it); "/" for an entry at the root.
std::string folderOf(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

const UninstallPlanner::FileManager& UninstallPlanner::FileManager::system() {
    static const SystemFileManager instance;
    return instance;
}

UninstallPlanner::Verdict UninstallPlanner::verdict(const AppRecord& record, const FileManager& files) {
    if (record.isSystem) return Verdict::forbidden(Reason::systemApp);

    const std::string& path = record.identity.path;
    const std::string resolved = files.resolvingSymbolicLinks(path).value_or(path);
    if (resolved.starts_with("/System/")) return Verdict::forbidden(Reason::systemApp);
    if (!files.fileExists(resolved)) return Verdict::forbidden(Reason::missing);
    if (!files.isWritable(resolved)) return Verdict::needsAdministrator();

    // The removal takes the record's own entry out of the folder that lists it: for an app
    // reached through a link, the link's folder.
    const std::string folder = folderOf(path);
    if (!files.isWritable(folder)) return Verdict::needsAdministrator();
    const auto folderStatus = files.status(folder, true);
    if (!folderStatus) return Verdict::needsAdministrator();
    if (!folderStatus->isSticky) return Verdict::allowed();

    // Writing a sticky folder (/tmp, a shared Applications folder) removes only one's own entries.
    const std::uint32_t user = files.currentUser();
    if (user == 0 || folderStatus->owner == user) return Verdict::allowed();
    const auto entry = files.status(path, false);
    return entry && entry->owner == user ? Verdict::allowed() : Verdict::needsAdministrator();
}

}  // namespace kestrane
