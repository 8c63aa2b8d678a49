#include "workspace/Trash.h"

#include "filesystem/MountTable.h"
#include "foundation/FileDescriptor.h"
#include "foundation/StandardFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <system_error>

namespace kestrane::Trash {

namespace {

// Names of a directory entry: at most this many bytes.
constexpr std::size_t maximumNameLength = 255;
constexpr std::string_view infoSuffix = ".trashinfo";
// A Trash holding this many items of one name is not worth searching further.
constexpr int maximumAttempts = 100000;

std::string errorText(int error) { return std::system_category().message(error); }

bool isWithin(const std::string& inner, const std::string& outer) {
    if (outer == "/") return inner.starts_with('/');
    return inner == outer || (inner.size() > outer.size() && inner.starts_with(outer) && inner[outer.size()] == '/');
}

std::string normalized(const std::filesystem::path& path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// A folder of a Trash: made 0700 when missing; one found must be a real folder (never a link)
// of the user's, and, where `private_` asks, writable by nobody else.
struct Opened {
    FileDescriptor fd;
    std::string why;  // set when refused
};

Opened openTrashFolder(int parent, const char* name, uid_t user, bool private_) {
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return {{}, errorText(errno)};
    FileDescriptor fd(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        if (errno == ELOOP || errno == ENOTDIR) return {{}, std::string("“") + name + "” is not a real folder"};
        return {{}, errorText(errno)};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {{}, errorText(errno)};
    if (info.st_uid != user) return {{}, std::string("“") + name + "” belongs to another user"};
    if (private_ && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {{}, std::string("“") + name + "” is writable by other users"};
    return {std::move(fd), {}};
}

// One Trash, ready to take items of one device.
struct Bin {
    FileDescriptor files;
    FileDescriptor info;
    dev_t device = 0;
    std::string topdir;  // empty for the home Trash
    std::string why;     // set when there is none to use
};

void openParts(Bin& bin, int trashFd, uid_t user, bool private_) {
    Opened files = openTrashFolder(trashFd, "files", user, private_);
    if (!files.why.empty()) {
        bin.why = files.why;
        return;
    }
    Opened info = openTrashFolder(trashFd, "info", user, private_);
    if (!info.why.empty()) {
        bin.why = info.why;
        return;
    }
    struct stat status {};
    if (::fstat(files.fd.get(), &status) != 0) {
        bin.why = errorText(errno);
        return;
    }
    bin.device = status.st_dev;
    bin.files = std::move(files.fd);
    bin.info = std::move(info.fd);
}

Bin homeBin(const Environment& environment) {
    Bin bin;
    const std::filesystem::path parent = environment.homeTrash.parent_path();
    std::error_code ignored;
    std::filesystem::create_directories(parent, ignored);
    const FileDescriptor parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd) {
        bin.why = errorText(errno);
        return bin;
    }
    // The device the home Trash is on even when it cannot be used: what lies there must not
    // go into a volume's Trash (at the root of the home's file system) instead.
    struct stat parentInfo {};
    if (::fstat(parentFd.get(), &parentInfo) == 0) bin.device = parentInfo.st_dev;
    const std::string name = environment.homeTrash.filename().string();
    Opened trash = openTrashFolder(parentFd.get(), name.c_str(), environment.user, false);
    if (!trash.why.empty()) {
        bin.why = "the Trash in the home folder cannot be used: " + trash.why;
        return bin;
    }
    openParts(bin, trash.fd.get(), environment.user, false);
    if (!bin.why.empty()) bin.why = "the Trash in the home folder cannot be used: " + bin.why;
    return bin;
}

// The mount point of the file system holding `folder` on `device`: the longest listed one
// above it on that device, else the last folder above it still on that device.
std::string topdirOf(const std::string& folder, dev_t device, const std::vector<std::string>& points, bool anyDevice) {
    std::string best;
    for (const std::string& point : points) {
        if (!isWithin(folder, point) || point.size() <= best.size()) continue;
        struct stat info {};
        if (::stat(point.c_str(), &info) != 0) continue;
        if (anyDevice || info.st_dev == device) best = point;
    }
    if (!best.empty()) return best;
    std::filesystem::path path(folder);
    while (path.has_parent_path() && path.parent_path() != path) {
        struct stat info {};
        if (::stat(path.parent_path().c_str(), &info) != 0 || info.st_dev != device) break;
        path = path.parent_path();
    }
    return path.string();
}

Bin volumeBin(const std::string& topdir, const Environment& environment) {
    Bin bin;
    bin.topdir = topdir;
    const FileDescriptor top(::open(topdir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top) {
        bin.why = errorText(errno);
        return bin;
    }
    char uid[24] = {};
    std::to_chars(uid, uid + sizeof uid - 1, environment.user);
    auto log = [&](const std::string& line) {
        if (environment.log) environment.log(line);
    };

    // The administrator's shared ".Trash": only a real, sticky folder, and in it only a real
    // folder of our own.
    struct stat shared {};
    if (::fstatat(top.get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISDIR(shared.st_mode) || (shared.st_mode & S_ISVTX) == 0) {
            log("trash: " + topdir + "/.Trash is not a sticky folder: MUST NOT use it");
        } else {
            const FileDescriptor sharedFd(
                ::openat(top.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sharedFd) {
                Opened own = openTrashFolder(sharedFd.get(), uid, environment.user, false);
                if (own.why.empty()) {
                    openParts(bin, own.fd.get(), environment.user, false);
                    if (bin.why.empty()) return bin;
                }
                log("trash: " + topdir + "/.Trash/" + uid + " cannot be used (" +
                    (own.why.empty() ? bin.why : own.why) + "): MUST NOT use it");
                bin = Bin{};
                bin.topdir = topdir;
            }
        }
    }

    const std::string name = std::string(".Trash-") + uid;
    Opened own = openTrashFolder(top.get(), name.c_str(), environment.user, true);
    if (!own.why.empty()) {
        bin.why = "its volume has no Trash that is safe to use: " + own.why;
        return bin;
    }
    openParts(bin, own.fd.get(), environment.user, true);
    if (!bin.why.empty()) bin.why = "its volume has no Trash that is safe to use: " + bin.why;
    return bin;
}

std::string deletionDate(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The longest prefix of `text` within `limit` bytes that does not cut a UTF-8 sequence.
std::string_view fitting(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

struct Mover {
    const Environment& environment;
    std::vector<std::string> points;
    std::optional<Bin> home;
    std::map<std::string, Bin> volumes;  // by topdir

    Bin& homeTrash() {
        if (!home) home = homeBin(environment);
        return *home;
    }

    Bin& volumeTrash(const std::string& topdir) {
        auto found = volumes.find(topdir);
        if (found == volumes.end()) found = volumes.emplace(topdir, volumeBin(topdir, environment)).first;
        return found->second;
    }

    // The item's place in the Trash: the info file made first, then the move. 0 and the new
    // name, or the error (EXDEV when the Trash is on another device).
    int put(Bin& bin, int folderFd, const std::string& name, const struct stat& listed, const std::string& original,
            std::string& trashedName, std::string& why) {
        std::string encodedPath;
        if (bin.topdir.empty()) {
            encodedPath = percentEncoded(original);
        } else {
            std::string relative = original.substr(bin.topdir == "/" ? 1 : bin.topdir.size() + 1);
            encodedPath = percentEncoded(relative);
        }
        const std::string contents =
            "[Trash Info]\nPath=" + encodedPath + "\nDeletionDate=" + deletionDate(environment.now()) + "\n";

        for (int attempt = 1; attempt <= maximumAttempts; ++attempt) {
            const std::string candidate = candidateName(name, attempt);
            const std::string infoName = candidate + std::string(infoSuffix);
            FileDescriptor info(
                ::openat(bin.info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (!info) {
                if (errno == EEXIST) continue;
                why = "its information file could not be written: " + errorText(errno);
                return errno;
            }
            auto forget = [&] { ::unlinkat(bin.info.get(), infoName.c_str(), 0); };
            if (!writeAll(info.get(), contents) || ::fsync(info.get()) != 0 || info.close()) {
                const int error = errno;
                forget();
                why = "its information file could not be written: " + errorText(error);
                return error;
            }
            // Still the entry that was checked: renaming moves whatever has the name now.
            struct stat now {};
            if (::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != listed.st_dev ||
                now.st_ino != listed.st_ino) {
                forget();
                why = "it changed since it was listed";
                return ESTALE;
            }
            int result = ::renameat2(folderFd, name.c_str(), bin.files.get(), candidate.c_str(), RENAME_NOREPLACE);
            if (result != 0 && errno == EINVAL) {
                // A file system without RENAME_NOREPLACE: the check and the move are two steps
                // here, and only another process of this user could come between them.
                struct stat taken {};
                if (::fstatat(bin.files.get(), candidate.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
                    forget();
                    continue;
                }
                result = ::renameat(folderFd, name.c_str(), bin.files.get(), candidate.c_str());
            }
            if (result == 0) {
                trashedName = candidate;
                return 0;
            }
            const int error = errno;
            forget();
            if (error == EEXIST) continue;
            why = error == EXDEV ? "it lies on another file system than its Trash, and copying is refused"
                                 : errorText(error);
            return error;
        }
        why = "the Trash holds too many items of that name";
        return EEXIST;
    }

    void moveOne(const Item& item, Result& result) {
        auto fail = [&](int error, std::string why) { result.failures.push_back({item.path, error, std::move(why)}); };
        const std::string original = normalized(item.path);
        if (!item.path.is_absolute()) return fail(EINVAL, "it is not an absolute path");
        const std::filesystem::path path(original);
        const std::string name = path.filename().string();
        const std::string folder = path.parent_path().string();
        if (name.empty() || name == "." || name == ".." || folder.empty()) return fail(EINVAL, "it cannot be moved");
        if (isWithin(original, normalized(environment.homeTrash))) return fail(EINVAL, "it is in the Trash already");

        const FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folderFd) return fail(errno, errorText(errno));
        struct stat folderInfo {};
        struct stat entry {};
        if (::fstat(folderFd.get(), &folderInfo) != 0) return fail(errno, errorText(errno));
        if (::fstatat(folderFd.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return fail(errno, errorText(errno));
        if (item.identity &&
            (item.identity->device != entry.st_dev || item.identity->inode != entry.st_ino ||
             item.identity->folderDevice != folderInfo.st_dev || item.identity->folderInode != folderInfo.st_ino))
            return fail(ESTALE, "it changed since it was listed");

        std::string trashed;
        std::string why;
        Bin* bin = nullptr;
        Bin& home = homeTrash();
        if (home.device == entry.st_dev) {
            if (!home.why.empty()) return fail(EPERM, home.why);
            bin = &home;
        } else {
            bin = &volumeTrash(topdirOf(folder, entry.st_dev, points, false));
            if (!bin->why.empty()) return fail(EPERM, bin->why);
            if (bin->device != entry.st_dev)
                return fail(EXDEV, "it lies on another file system than its Trash, and copying is refused");
        }
        int error = put(*bin, folderFd.get(), name, entry, original, trashed, why);
        if (error == EXDEV && bin == &home) {
            // One device seen through another mount (a bind mount, a subvolume): its own volume.
            bin = &volumeTrash(topdirOf(folder, entry.st_dev, points, true));
            if (!bin->why.empty()) return fail(EPERM, bin->why);
            error = put(*bin, folderFd.get(), name, entry, original, trashed, why);
        }
        if (error != 0) return fail(error, why);
        result.moved.push_back({item.path, trashedPath(*bin, trashed)});
    }

    // Where the item now is, for the caller to show or check.
    std::filesystem::path trashedPath(const Bin& bin, const std::string& trashedName) const {
        char link[64] = {};
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", bin.files.get());
        std::error_code error;
        const auto folder = std::filesystem::read_symlink(link, error);
        return error ? std::filesystem::path(trashedName) : folder / trashedName;
    }
};

}  // namespace

std::optional<Identity> identify(const std::filesystem::path& path) {
    struct stat entry {};
    struct stat folder {};
    if (::lstat(path.c_str(), &entry) != 0) return std::nullopt;
    const std::filesystem::path parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (::stat(parent.c_str(), &folder) != 0) return std::nullopt;
    return Identity{entry.st_dev, entry.st_ino, folder.st_dev, folder.st_ino};
}

std::optional<Environment> Environment::current() {
    const auto data = StandardFolders::dataHome();
    if (!data) return std::nullopt;
    Environment environment;
    environment.homeTrash = *data / "Trash";
    environment.user = ::getuid();
    return environment;
}

std::string percentEncoded(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~' ||
                           byte == '/';
        if (plain) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(digits[byte >> 4]);
            out.push_back(digits[byte & 0x0F]);
        }
    }
    return out;
}

std::string candidateName(const std::string& name, int attempt) {
    // The extension begins at the last dot that does not begin the name.
    const auto dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string_view stem = hasExtension ? std::string_view(name).substr(0, dot) : std::string_view(name);
    const std::string_view extension = hasExtension ? std::string_view(name).substr(dot) : std::string_view();
    std::string number;
    if (attempt > 1) number = "." + std::to_string(attempt);
    const std::size_t limit = maximumNameLength - infoSuffix.size();
    if (stem.size() + number.size() + extension.size() <= limit)
        return std::string(stem) + number + std::string(extension);
    // Too long: the stem gives way first; an extension too long to keep goes too.
    const std::size_t room = limit - number.size();
    if (extension.size() < room / 2) {
        return std::string(fitting(stem, room - extension.size())) + number + std::string(extension);
    }
    return std::string(fitting(name, room)) + number;
}

Result move(const std::vector<Item>& items, const Environment& environment) {
    Mover mover{environment, {}, std::nullopt, {}};
    if (environment.mountPoints) {
        mover.points = *environment.mountPoints;
    } else if (auto points = MountTable::current()) {
        mover.points = std::move(*points);
    }

    Result result;
    std::vector<std::string> paths;
    paths.reserve(items.size());
    for (const Item& item : items) paths.push_back(normalized(item.path));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Inside another item asked for (or the same one asked twice): it goes with that one.
        bool inside = false;
        for (std::size_t j = 0; j < items.size() && !inside; ++j) {
            if (i == j) continue;
            inside = (paths[i] == paths[j] && j < i) || (paths[i] != paths[j] && isWithin(paths[i], paths[j]));
        }
        if (inside) {
            result.inside.push_back(items[i].path);
            continue;
        }
        const std::size_t failures = result.failures.size();
        mover.moveOne(items[i], result);
        if (items[i].required && result.failures.size() > failures) {
            for (std::size_t j = i + 1; j < items.size(); ++j)
                result.failures.push_back({items[j].path, ECANCELED, "it belongs to an item that could not be moved"});
            break;
        }
    }
    return result;
}

void request(std::vector<Item> items, Environment environment, Executor& worker, std::function<void(Result)> done) {
    worker.post([items = std::move(items), environment = std::move(environment), done = std::move(done)] {
        done(move(items, environment));
    });
}

}  // namespace kestrane::Trash
