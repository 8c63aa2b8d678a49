/*
 * Moves files and folders to a Trash by renaming alone, never by copying, and can record a request
 * on disk so that a later start finishes it. move writes that record and calls moveNow, which
 * leaves out items lying inside others and hands the rest one by one to a Mover. The Mover picks
 * the home Trash or the volume's own by device and mount, and keeps the opened folders for the
 * whole request. Its put keeps a fixed order: information file, look at the entry, rename, look at
 * what arrived. finishInterrupted sends what a record still lists down the same path.
 */
#include "workspace/Trash.h"

#include "filesystem/MountTable.h"
#include "foundation/AtomicFile.h"
#include "foundation/FileDescriptor.h"
#include "foundation/FileReader.h"
#include "foundation/StandardFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>

namespace kestrane::Trash {

namespace {

// Names of a directory entry: at most this many bytes.
constexpr std::size_t maximumNameLength = 255;
// Ten bytes, which candidateName keeps free so that the information file's name fits the limit as
// well.
constexpr std::string_view infoSuffix = ".trashinfo";
// A Trash holding this many items of one name is not worth searching further.
constexpr int maximumAttempts = 100000;

std::string errorText(int error) { return std::system_category().message(error); }

// Compares text only, so both paths must be normalized first. The byte after the prefix has to be
// a slash: "/a/b/c" is within "/a/b", "/a/bc" is not. A path is within itself. The root is a case
// of its own, as it already ends in the slash looked for.
bool isWithin(const std::string& inner, const std::string& outer) {
    if (outer == "/") return inner.starts_with('/');
    return inner == outer || (inner.size() > outer.size() && inner.starts_with(outer) && inner[outer.size()] == '/');
}

// Works on the text without resolving links: "/a/b/../c/" becomes "/a/c". The slash at the end
// must go, or filename() would give an empty name; the root keeps its own.
std::string normalized(const std::filesystem::path& path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// What statx tells of an entry.
struct Looked {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t type = 0;
    // Unset where the file system reports no birth time; isListed then turns to the change time.
    std::optional<std::int64_t> born;
    std::int64_t changed = 0;
    // Unset where the kernel reports no mount id; comparisons of mounts are then skipped and the
    // device alone decides.
    std::optional<std::uint64_t> mount;
};

// One whole number per time can be compared exactly and written to the journal: 2 s and 5 ns
// become 2000000005.
std::int64_t nanoseconds(const struct statx_timestamp& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + static_cast<std::int64_t>(time.tv_nsec);
}

// The flags choose what is looked at: AT_SYMLINK_NOFOLLOW a link itself, AT_EMPTY_PATH with an
// empty name the open folder itself, 0 the target of a link. On failure errno is left as statx set
// it, and callers read it.
std::optional<Looked> look(int folder, const char* name, int flags) {
    struct statx x {};
    if (::statx(folder, name, flags | AT_STATX_SYNC_AS_STAT,
                STATX_TYPE | STATX_INO | STATX_BTIME | STATX_CTIME | STATX_MNT_ID, &x) != 0) {
        return std::nullopt;
    }
    Looked looked;
    looked.device = makedev(x.stx_dev_major, x.stx_dev_minor);
    looked.inode = static_cast<ino_t>(x.stx_ino);
    looked.type = static_cast<mode_t>(x.stx_mode & S_IFMT);
    // statx can succeed without filling every field asked for; the mask tells which ones it did
    // fill.
    if ((x.stx_mask & STATX_BTIME) != 0) looked.born = nanoseconds(x.stx_btime);
    looked.changed = nanoseconds(x.stx_ctime);
    if ((x.stx_mask & STATX_MNT_ID) != 0) looked.mount = x.stx_mnt_id;
    return looked;
}

// The entry is still the one listed. `byChange` compares the change time where there is no
// birth time; a rename of our own changes it, so the check after the move leaves it out.
bool isListed(const Identity& listed, const Looked& now, bool byChange) {
    // An inode number means something only together with its device, and it can be used again
    // after a deletion, so the times below are compared too.
    if (listed.device != now.device || listed.inode != now.inode || listed.type != now.type) return false;
    // A birth time on one side only counts as a difference. With one on both sides the change time
    // is not asked, so a change of permissions alone does not make the entry another one.
    if (listed.born || now.born) return listed.born == now.born;
    return !byChange || listed.changed == now.changed;
}

Identity identityOf(const Looked& entry, const struct stat& folder) {
    return Identity{entry.device, entry.inode, folder.st_dev, folder.st_ino, entry.type, entry.born, entry.changed};
}

// The path of an open folder as the kernel knows it: its real place, every link resolved.
std::optional<std::string> realPathOf(int fd) {
    char link[64] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::error_code error;
    const auto path = std::filesystem::read_symlink(link, error);
    if (error || !path.is_absolute()) return std::nullopt;
    std::string text = path.string();
    // The kernel adds this ending to the path of a folder that has been removed.
    if (text.ends_with(" (deleted)")) return std::nullopt;
    return text;
}

// Why an entry (`looked` in the folder `folder`, really at `real`) cannot go to any Trash.
std::optional<Obstacle> obstacleOf(const std::string& real, const Looked& looked, const Looked& folder,
                                   const std::optional<std::vector<MountTable::Mount>>& mounts) {
    const auto mountPoint = [&] {
        return Obstacle{Obstacle::Kind::mountPoint, real, "it is a mount point: another file system is attached there"};
    };
    // The mount id catches what the device cannot: a bind mount can show the same device as the
    // folder around it. It counts only when both ids are known.
    if (looked.device != folder.device || (looked.mount && folder.mount && *looked.mount != *folder.mount))
        return mountPoint();
    if (!mounts) {
        // Nothing can be mounted below an entry that is no folder, and the entry itself was tested
        // above, so it may go even without the list.
        if (looked.type != S_IFDIR) return std::nullopt;
        return Obstacle{Obstacle::Kind::mountsUnknown,
                        {},
                        "the mounted file systems cannot be read, so it cannot be known that none is inside it"};
    }
    // For "/data/a", a mount at "/data/a" makes it a mount point, one at "/data/a/b" lies inside
    // it, and one at "/data/ab" does not matter. The first hit in the list is the one reported.
    for (const auto& mount : *mounts) {
        if (mount.point == real) return mountPoint();
        if (isWithin(mount.point, real))
            return Obstacle{Obstacle::Kind::mountInside, mount.point,
                            "a file system is mounted inside it (" + mount.point + ")"};
    }
    return std::nullopt;
}

// The system's root file system, apart from the home's, keeps no Trash a desktop uses: GIO
// refuses to trash there and file managers never show "/.Trash-$uid".
std::optional<Obstacle> systemRootObstacle(const std::string& topdir) {
    // Callers ask this only after ruling out the home Trash, so a home on the root file system is
    // not turned away here.
    if (topdir != "/") return std::nullopt;
    return Obstacle{Obstacle::Kind::systemRoot, "/",
                    "it lies on the system's root file system, whose Trash no file manager uses or shows"};
}

std::optional<std::vector<MountTable::Mount>> mountsOf(const Environment& environment) {
    if (!environment.mountPoints) return MountTable::currentMounts();
    std::vector<MountTable::Mount> mounts;
    // The id -1 stands for unknown: topdirOf then skips its search by id and goes by path and
    // device.
    for (const auto& point : *environment.mountPoints) mounts.push_back({-1, point});
    return mounts;
}

// A folder of a Trash: made 0700 when missing; one found must be a real folder (never a link)
// of the user's, and, where `private_` asks, writable by nobody else.
struct Opened {
    FileDescriptor fd;
    std::string why;  // set when refused
};

Opened openTrashFolder(int parent, const char* name, uid_t user, bool private_) {
    // A folder that exists already is no error here; it has to pass the tests below like a new
    // one.
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return {{}, errorText(errno)};
    // The link itself is refused, not followed, which shows as ELOOP or ENOTDIR.
    FileDescriptor fd(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        if (errno == ELOOP || errno == ENOTDIR) return {{}, std::string("“") + name + "” is not a real folder"};
        return {{}, errorText(errno)};
    }
    struct stat info {};
    // The tests read the open descriptor, not the name, so the folder tested is the one used
    // later, even if the name is given to another in between.
    if (::fstat(fd.get(), &info) != 0) return {{}, errorText(errno)};
    if (info.st_uid != user) return {{}, std::string("“") + name + "” belongs to another user"};
    // Mode 0755 passes and 0775 is refused, because the group may write there.
    if (private_ && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {{}, std::string("“") + name + "” is writable by other users"};
    return {std::move(fd), {}};
}

// One Trash, ready to take items of one device.
struct Bin {
    FileDescriptor files;
    FileDescriptor info;
    // The device of "files", where items arrive. homeBin first sets it to that of the folder
    // above, so it is known even when the Trash cannot be used.
    dev_t device = 0;
    std::string topdir;  // empty for the home Trash
    std::string why;     // set when there is none to use
};

// Fills the bin only after both folders have passed; on a refusal only the reason is set. Callers
// must therefore test why before they use the descriptors.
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
    // Errors are ignored here because the open that follows fails with a reason to report.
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

// The top of the file system that holds the entry (on `device`) in the folder really at
// `folder`: the mount point of the folder's own mount, or below it where the entry's device
// begins (a subvolume).
std::string topdirOf(const std::string& folder, const Looked& folderInfo, dev_t device,
                     const std::vector<MountTable::Mount>& mounts) {
    // Found in two ways: by the mount id of the folder where ids are known, else by the longest
    // mount point above it on the same device.
    std::string point;
    for (const auto& mount : mounts) {
        if (folderInfo.mount && mount.id >= 0 && static_cast<std::uint64_t>(mount.id) == *folderInfo.mount &&
            isWithin(folder, mount.point)) {
            point = mount.point;
        }
    }
    if (point.empty()) {
        // Without mount ids: the longest listed mount point above it on its device.
        for (const auto& mount : mounts) {
            // With "/" and "/media/disk" listed, a folder "/media/disk/a" ends up with
            // "/media/disk" in either order, provided the device agrees; the shorter one cannot
            // replace it.
            if (!isWithin(folder, mount.point) || mount.point.size() <= point.size()) continue;
            struct stat info {};
            if (::stat(mount.point.c_str(), &info) == 0 && info.st_dev == folderInfo.device) point = mount.point;
        }
    }
    std::filesystem::path path(folder);
    // Climbs while the parent is on the entry's device and stops at the mount point at the latest.
    // If "/media/disk/sub" begins a device of its own, the folder "/media/disk/sub/x" climbs to
    // "/media/disk/sub" and stops. With no mount point found, the device alone ends the climb, or
    // the root does.
    while (path.string() != point && path.has_parent_path() && path.parent_path() != path) {
        struct stat info {};
        if (::stat(path.parent_path().c_str(), &info) != 0 || info.st_dev != device) break;
        path = path.parent_path();
    }
    return path.string();
}

// The device and mount of the folder the home Trash is (or would be) made in.
struct Place {
    dev_t device = 0;
    std::optional<std::uint64_t> mount;
    // False when the place could not be determined; the home Trash is then not chosen.
    bool known = false;
};

// Only looks and creates nothing, so obstacle can use it too. If "/home/u/.local/share" is
// missing, ".local" and then "/home/u" are tried, since folders made later would lie on that file
// system.
Place homePlace(const Environment& environment) {
    std::filesystem::path folder = environment.homeTrash.parent_path();
    for (;;) {
        if (const auto looked = look(AT_FDCWD, folder.c_str(), 0)) return {looked->device, looked->mount, true};
        // Only a missing part lets the climb go on. After an error such as denied access, a folder
        // higher up could be on another device, so the place stays unknown.
        if (errno != ENOENT && errno != ENOTDIR) return {};
        if (!folder.has_parent_path() || folder.parent_path() == folder) return {};
        folder = folder.parent_path();
    }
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
    // to_chars writes no final zero; the array starts zeroed and its last byte is kept out of
    // reach.
    std::to_chars(uid, uid + sizeof uid - 1, environment.user);
    auto log = [&](const std::string& line) {
        if (environment.log) environment.log(line);
    };

    // The administrator's shared ".Trash": only a real, sticky folder, and in it only a real
    // folder of our own.
    struct stat shared {};
    // The link is not followed, so a linked ".Trash" fails the folder test. When there is none at
    // all, the user's own folder below is tried straight away.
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
                // Starts over, because a reason left in why would make the folder tried next look
                // refused even when it opens well.
                bin = Bin{};
                bin.topdir = topdir;
            }
        }
    }

    const std::string name = std::string(".Trash-") + uid;
    // This folder lies directly at the top of the volume, for user 1000 as ".Trash-1000", so here
    // nobody else may have write access to it or to its two subfolders.
    Opened own = openTrashFolder(top.get(), name.c_str(), environment.user, true);
    if (!own.why.empty()) {
        bin.why = "its volume has no Trash that is safe to use: " + own.why;
        return bin;
    }
    openParts(bin, own.fd.get(), environment.user, true);
    if (!bin.why.empty()) bin.why = "its volume has no Trash that is safe to use: " + bin.why;
    return bin;
}

// Local time without an offset. localtime_r fills a buffer of its own, so other threads calling it
// do not disturb the result.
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
        // write may take only part of the bytes; the loop goes on with the rest and repeats a call
        // broken off by a signal. On false, errno still holds the cause for put.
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
    // text[end] is the first byte left out. If it continues a character, the cut moves back to
    // where that character begins: "aé" has three bytes, and with a limit of 2 only "a" remains.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The information files in `bin` whose item is gone (a move cut short between writing the
// file and moving the item) once older than a minute: a younger one may belong to a move
// under way, ours or another program's.
void sweepOrphans(const Bin& bin) {
    // closedir also closes the descriptor it was given, and the bin still needs its own, so the
    // listing works on a duplicate.
    const int fd = ::dup(bin.info.get());
    if (fd < 0) return;
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        ::close(fd);
        return;
    }
    struct Closing {
        void operator()(DIR* open) const { ::closedir(open); }
    };
    const std::unique_ptr<DIR, Closing> closing(folder);
    const std::time_t oldest = std::time(nullptr) - 60;
    // Names are gathered first and deleted after the loop, so the folder does not change while it
    // is being read.
    std::vector<std::string> orphans;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() <= infoSuffix.size() || !name.ends_with(infoSuffix)) continue;
        struct stat info {};
        // The age is taken from the modification time, and only regular files count; a link or
        // folder with this ending is left alone.
        if (::fstatat(bin.info.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_mtime > oldest) {
            continue;
        }
        const std::string item = name.substr(0, name.size() - infoSuffix.size());
        struct stat present {};
        // Only a clear "no such entry" makes an orphan. After another error the item may still
        // exist, and its information file stays.
        if (::fstatat(bin.files.get(), item.c_str(), &present, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            orphans.push_back(name);
    }
    for (const auto& name : orphans) ::unlinkat(bin.info.get(), name.c_str(), 0);
}

// Lives for one request. Mounts, home place and opened Trash folders are worked out once and then
// hold for each of its items.
struct Mover {
    const Environment& environment;
    std::optional<std::vector<MountTable::Mount>> mounts;
    std::optional<Place> homeFolder;
    std::optional<Bin> home;
    std::map<std::string, Bin> volumes;  // by topdir

    // Opened when the first item needs it. A refusal is kept as well, so later items get the same
    // reason without another try, and the sweep runs at most once per request.
    Bin& homeTrash() {
        if (!home) {
            home = homeBin(environment);
            if (home->why.empty()) sweepOrphans(*home);
        }
        return *home;
    }

    Bin& volumeTrash(const std::string& topdir) {
        auto found = volumes.find(topdir);
        if (found == volumes.end()) {
            // References into a std::map stay valid when more volumes are added, so the one
            // returned here can be kept during a move.
            found = volumes.emplace(topdir, volumeBin(topdir, environment)).first;
            if (found->second.why.empty()) sweepOrphans(found->second);
        }
        return found->second;
    }

    const Place& homePlaceOnce() {
        if (!homeFolder) homeFolder = homePlace(environment);
        return *homeFolder;
    }

    // The item's place in the Trash: the info file made first, then the move, then a look at
    // what arrived. 0 and the new name, or the error (EXDEV when the Trash is on another device).
    int put(Bin& bin, int folderFd, const std::string& name, const Identity& listed, const std::string& real,
            std::string& trashedName, std::string& why, Failure::Kind& kind) {
        std::string encodedPath;
        // The home Trash records the full path, a volume's Trash the path below its top:
        // "/media/disk/a/b.txt" on "/media/disk" becomes "a/b.txt". This keeps the record right
        // when the volume is mounted elsewhere. Under "/" only the one leading slash is dropped.
        if (bin.topdir.empty()) {
            encodedPath = percentEncoded(real);
        } else {
            std::string relative = real.substr(bin.topdir == "/" ? 1 : bin.topdir.size() + 1);
            encodedPath = percentEncoded(relative);
        }
        const std::string contents =
            "[Trash Info]\nPath=" + encodedPath + "\nDeletionDate=" + deletionDate(environment.now()) + "\n";

        // Each round tries one name and goes on only when that name is taken, either by an
        // information file or by an item without one.
        for (int attempt = 1; attempt <= maximumAttempts; ++attempt) {
            const std::string candidate = candidateName(name, attempt);
            const std::string infoName = candidate + std::string(infoSuffix);
            // O_EXCL makes creating this file the claim on the name: of two programs moving an
            // "a.txt" at once, only one gets "a.txt.trashinfo" and the other must try the next
            // number.
            FileDescriptor info(
                ::openat(bin.info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (!info) {
                if (errno == EEXIST) continue;
                why = "its information file could not be written: " + errorText(errno);
                kind = Failure::Kind::informationFile;
                return errno;
            }
            // Has to run on each way out that leaves no item under this name, or the Trash would
            // list something it does not hold.
            auto forget = [&] { ::unlinkat(bin.info.get(), infoName.c_str(), 0); };
            // The contents are flushed before the rename, so the item does not move ahead of its
            // record. errno is saved next, because forget may change it.
            if (!writeAll(info.get(), contents) || ::fsync(info.get()) != 0 || info.close()) {
                const int error = errno;
                forget();
                why = "its information file could not be written: " + errorText(error);
                kind = Failure::Kind::informationFile;
                return error;
            }
            // Still the entry that was listed: renaming moves whatever has the name now.
            const auto before = look(folderFd, name.c_str(), AT_SYMLINK_NOFOLLOW);
            // The change time may be compared here, since no rename of ours has touched the entry
            // yet.
            if (!before || !isListed(listed, *before, true)) {
                forget();
                why = "it changed since it was listed";
                kind = Failure::Kind::changed;
                return ESTALE;
            }
            // Called after the look and right before the rename, and again for each further name
            // that gets this far.
            if (environment.beforeMove) environment.beforeMove(real);
            // Both names are relative to open folders, so renaming a folder above them does not
            // redirect the move. RENAME_NOREPLACE keeps an item already in "files" from being
            // overwritten when it has no information file.
            int result = ::renameat2(folderFd, name.c_str(), bin.files.get(), candidate.c_str(), RENAME_NOREPLACE);
            if (result != 0 && errno == EINVAL) {
                // A file system without RENAME_NOREPLACE: the check and the move are two steps
                // here, and only another process of this user could come between them.
                struct stat taken {};
                if (::fstatat(bin.files.get(), candidate.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
                    forget();
                    continue;
                }
                // A plain rename replaces what is there, which is why the name was looked up just
                // above.
                result = ::renameat(folderFd, name.c_str(), bin.files.get(), candidate.c_str());
            }
            if (result != 0) {
                const int error = errno;
                forget();
                // The name was free in "info" but taken in "files"; the next number is tried.
                if (error == EEXIST) continue;
                why = error == EXDEV ? "it lies on another file system than its Trash, and copying is refused"
                                     : errorText(error);
                kind = error == EXDEV ? Failure::Kind::otherFileSystem : Failure::Kind::system;
                return error;
            }
            // Another process may have swapped the name between the look and the rename (an
            // exchange of two entries): what arrived must be what was listed.
            const auto arrived = look(bin.files.get(), candidate.c_str(), AT_SYMLINK_NOFOLLOW);
            // Compared with the look just before the rename. The folder part can stay empty
            // because isListed does not read it.
            if (arrived && isListed(identityOf(*before, {}), *arrived, false)) {
                trashedName = candidate;
                return 0;
            }
            // Goes back only if the old name is still free, so that something new there is not
            // overwritten.
            if (::renameat2(bin.files.get(), candidate.c_str(), folderFd, name.c_str(), RENAME_NOREPLACE) == 0) {
                forget();
                why = "it was swapped for another file while it was being moved; that file was put back";
            } else {
                // The information file stays in this case, because the entry stays in the Trash
                // under that name.
                why =
                    "it was swapped for another file while it was being moved, and that file could not be put "
                    "back (" +
                    errorText(errno) + "): it is in the Trash as “" + candidate + "”";
            }
            kind = Failure::Kind::changed;
            return ESTALE;
        }
        why = "the Trash holds too many items of that name";
        kind = Failure::Kind::tooManyNames;
        return EEXIST;
    }

    // Ends with exactly one new entry, in moved or in failures; moveNow counts failures to see how
    // it went. Everything that can be refused is tested before a Trash folder is created.
    void moveOne(const Item& item, Result& result) {
        auto fail = [&](int error, std::string why, Failure::Kind kind = Failure::Kind::system,
                        std::optional<Obstacle::Kind> obstacle = std::nullopt) {
            result.failures.push_back({item.path, error, std::move(why), kind, obstacle});
        };
        const std::string original = normalized(item.path);
        if (!item.path.is_absolute()) return fail(EINVAL, "it is not an absolute path", Failure::Kind::notMovable);
        const std::filesystem::path path(original);
        const std::string name = path.filename().string();
        const std::string folder = path.parent_path().string();
        // The root has no file name and ends here.
        if (name.empty() || name == "." || name == ".." || folder.empty())
            return fail(EINVAL, "it cannot be moved", Failure::Kind::notMovable);
        // The Trash folder itself counts as inside, so it cannot be moved into itself.
        if (isWithin(original, normalized(environment.homeTrash)))
            return fail(EINVAL, "it is in the Trash already", Failure::Kind::inTrash);

        // Links on the way are followed here. From now on the work goes through this descriptor,
        // so it stays with one folder even if the path comes to mean another.
        const FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folderFd) return fail(errno, errorText(errno));
        struct stat folderStat {};
        if (::fstat(folderFd.get(), &folderStat) != 0) return fail(errno, errorText(errno));
        const auto folderInfo = look(folderFd.get(), "", AT_EMPTY_PATH);
        if (!folderInfo) return fail(errno, errorText(errno));
        const auto entry = look(folderFd.get(), name.c_str(), AT_SYMLINK_NOFOLLOW);
        if (!entry) return fail(errno, errorText(errno));
        const Identity now = identityOf(*entry, folderStat);
        // An identity given by the caller must fit both the entry and its folder: the same file
        // reached in another folder counts as changed.
        if (item.identity &&
            (!isListed(*item.identity, *entry, true) || item.identity->folderDevice != folderStat.st_dev ||
             item.identity->folderInode != folderStat.st_ino))
            return fail(ESTALE, "it changed since it was listed", Failure::Kind::changed);
        // Without an identity from the caller, the entry as found now becomes the measure, and
        // only changes from here on are noticed.
        const Identity listed = item.identity ? *item.identity : now;

        // Where the entry really is (a folder reached through a link lies elsewhere): that
        // decides its Trash and the path the Trash records.
        const auto realFolder = realPathOf(folderFd.get());
        if (!realFolder) return fail(ENOENT, "its folder cannot be found");
        // For the root the folder part is left empty, giving "/name" and not "//name". The last
        // part is not resolved: a link goes to the Trash as a link.
        const std::string real = (*realFolder == "/" ? std::string() : *realFolder) + "/" + name;
        if (auto found = obstacleOf(real, *entry, *folderInfo, mounts))
            return fail(EBUSY, found->why, Failure::Kind::mounted, found->kind);

        // The Trash is chosen, and known to share the entry's file system, before anything is
        // made in it.
        std::string trashed;
        std::string why;
        Bin* bin = nullptr;
        const Place& homeFolderPlace = homePlaceOnce();
        // The same device is not enough, because a rename between two mounts of one device fails
        // with EXDEV. An unknown id counts as a match, and the retry after put covers that case.
        const bool homeMount =
            !homeFolderPlace.mount || !folderInfo->mount || *homeFolderPlace.mount == *folderInfo->mount;
        if (homeFolderPlace.known && homeFolderPlace.device == entry->device && homeMount) {
            bin = &homeTrash();
            // There is no second try in a volume's Trash: an entry of the home's file system goes
            // to the home Trash or stays.
            if (!bin->why.empty()) return fail(EPERM, bin->why, Failure::Kind::noTrash);
        } else {
            const std::string topdir =
                topdirOf(*realFolder, *folderInfo, entry->device, mounts ? *mounts : std::vector<MountTable::Mount>{});
            if (auto found = systemRootObstacle(topdir))
                return fail(EXDEV, found->why, Failure::Kind::mounted, found->kind);
            const auto top = look(AT_FDCWD, topdir.c_str(), 0);
            // topdirOf can end at a folder that is not on the entry's device, so its answer is
            // tested before volumeTrash creates anything there.
            if (!top || top->device != entry->device ||
                (top->mount && folderInfo->mount && *top->mount != *folderInfo->mount))
                return fail(EXDEV, "it lies on another file system than its Trash, and copying is refused",
                            Failure::Kind::otherFileSystem);
            bin = &volumeTrash(topdir);
            if (!bin->why.empty()) return fail(EPERM, bin->why, Failure::Kind::noTrash);
            // "files" can lie on another device than the top of the volume, for example when
            // something is mounted on it.
            if (bin->device != entry->device)
                return fail(EXDEV, "it lies on another file system than its Trash, and copying is refused",
                            Failure::Kind::otherFileSystem);
        }
        Failure::Kind kind = Failure::Kind::system;
        int error = put(*bin, folderFd.get(), name, listed, real, trashed, why, kind);
        // The first put has already removed its information file, so the second starts anew. Only
        // the home Trash leads here, and only once.
        if (error == EXDEV && home && bin == &*home) {
            // One device seen through another mount (a bind mount, a subvolume) where the
            // kernel gives no mount ids: its own volume.
            const std::string topdir =
                topdirOf(*realFolder, *folderInfo, entry->device, mounts ? *mounts : std::vector<MountTable::Mount>{});
            bin = &volumeTrash(topdir);
            if (!bin->why.empty()) return fail(EPERM, bin->why, Failure::Kind::noTrash);
            kind = Failure::Kind::system;
            error = put(*bin, folderFd.get(), name, listed, real, trashed, why, kind);
        }
        if (error != 0) return fail(error, why, kind);
        // The path goes back as the caller gave it, so that moved entries can be matched with the
        // request.
        result.moved.push_back({item.path, trashedPath(*bin, trashed)});
    }

    // Where the item now is, for the caller to show or check.
    std::filesystem::path trashedPath(const Bin& bin, const std::string& trashedName) const {
        const auto folder = realPathOf(bin.files.get());
        // If the real place cannot be found, the bare name is returned; the move itself has
        // succeeded all the same.
        return folder ? std::filesystem::path(*folder) / trashedName : std::filesystem::path(trashedName);
    }
};

}  // namespace

// Describes the entry now, for use as an Item's identity later. A link is described itself, while
// its folder is looked up through links, as moveOne does when it compares. A bare name is taken as
// lying in ".".
std::optional<Identity> identify(const std::filesystem::path& path) {
    const auto entry = look(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW);
    if (!entry) return std::nullopt;
    struct stat folder {};
    const std::filesystem::path parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (::stat(parent.c_str(), &folder) != 0) return std::nullopt;
    return identityOf(*entry, folder);
}

// Tells in advance what moveOne would refuse because of mounts, without creating anything. Nothing
// is also the answer when the entry or its folder cannot be looked at. Without an environment only
// the mounts are tested, since the choice of a Trash needs the home's place.
std::optional<Obstacle> obstacle(const std::filesystem::path& path, const std::optional<Environment>& environment) {
    const std::filesystem::path normal(normalized(path));
    const std::filesystem::path parent =
        normal.parent_path().empty() ? std::filesystem::path(".") : normal.parent_path();
    const FileDescriptor folderFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd) return std::nullopt;
    const auto folderInfo = look(folderFd.get(), "", AT_EMPTY_PATH);
    const std::string name = normal.filename().string();
    const auto entry = look(folderFd.get(), name.c_str(), AT_SYMLINK_NOFOLLOW);
    const auto realFolder = realPathOf(folderFd.get());
    if (!folderInfo || !entry || !realFolder) return std::nullopt;
    const std::string real = (*realFolder == "/" ? std::string() : *realFolder) + "/" + name;
    const auto mounts = environment ? mountsOf(*environment) : MountTable::currentMounts();
    if (auto found = obstacleOf(real, *entry, *folderInfo, mounts)) return found;
    if (!environment) return std::nullopt;
    // Where the move would take it: the home Trash on the home's file system, else its own.
    const Place home = homePlace(*environment);
    const bool homeMount = !home.mount || !folderInfo->mount || *home.mount == *folderInfo->mount;
    if (home.known && home.device == entry->device && homeMount) return std::nullopt;
    return systemRootObstacle(
        topdirOf(*realFolder, *folderInfo, entry->device, mounts ? *mounts : std::vector<MountTable::Mount>{}));
}

std::optional<Environment> Environment::current() {
    const auto data = StandardFolders::dataHome();
    // Without a data folder there is no place for a home Trash, so there is no environment at all.
    if (!data) return std::nullopt;
    Environment environment;
    environment.homeTrash = *data / "Trash";
    environment.user = ::getuid();
    return environment;
}

// Works byte by byte and keeps slashes: "a b/é" becomes "a%20b/%C3%A9", and '%' itself "%25". No
// space or line break survives, which keeps Path on one line and lets the journal separate its
// fields by spaces.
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

// The first attempt keeps the name, later ones put the number before the extension: "photo.jpg"
// becomes "photo.2.jpg", "a.tar.gz" becomes "a.tar.2.gz" and ".bashrc", which has no extension
// here, ".bashrc.2".
std::string candidateName(const std::string& name, int attempt) {
    // The extension begins at the last dot that does not begin the name.
    const auto dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string_view stem = hasExtension ? std::string_view(name).substr(0, dot) : std::string_view(name);
    const std::string_view extension = hasExtension ? std::string_view(name).substr(dot) : std::string_view();
    std::string number;
    if (attempt > 1) number = "." + std::to_string(attempt);
    // 255 - 10 leaves 245 bytes for the item's name.
    const std::size_t limit = maximumNameLength - infoSuffix.size();
    if (stem.size() + number.size() + extension.size() <= limit)
        return std::string(stem) + number + std::string(extension);
    // Too long: the stem gives way first; an extension too long to keep goes too.
    const std::size_t room = limit - number.size();
    // For attempt 2 with ".txt", room is 245 - 2 = 243 and the stem gets 243 - 4 = 239 bytes; with
    // ".2" and ".txt" that makes 245 again.
    if (extension.size() < room / 2) {
        return std::string(fitting(stem, room - extension.size())) + number + std::string(extension);
    }
    // Here the whole name is cut at its end and the number comes last.
    return std::string(fitting(name, room)) + number;
}

static Result moveNow(const std::vector<Item>& items, const Environment& environment);

namespace {

// A record whose first line differs from this is turned down whole.
constexpr std::string_view journalHeader = "kestrane trash request 1";
// A record far larger than any request is not one.
constexpr std::size_t maximumJournalSize = 64 * 1024 * 1024;

std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two hex digits after the sign: "%41" becomes "A", while "%4" at the end or "%zz"
        // stays as written.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// One line per item: the required flag, the encoded path and, if known, seven identity fields with
// "-" for a missing birth time. parseJournal reads them in this order, so both must change
// together.
std::string journalText(const std::vector<Item>& items, const std::string& label) {
    std::ostringstream out;
    out << journalHeader << "\nlabel " << percentEncoded(label) << "\n";
    for (const Item& item : items) {
        out << "item " << (item.required ? 1 : 0) << ' ' << percentEncoded(item.path.string());
        if (const auto& id = item.identity) {
            out << ' ' << id->device << ' ' << id->inode << ' ' << id->folderDevice << ' ' << id->folderInode << ' '
                << id->type << ' ' << (id->born ? std::to_string(*id->born) : std::string("-")) << ' ' << id->changed;
        }
        out << "\n";
    }
    return out.str();
}

struct Journal {
    std::string label;
    std::vector<Item> items;
};

std::optional<Journal> parseJournal(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != journalHeader) return std::nullopt;
    Journal journal;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "label") {
            std::string label;
            fields >> label;
            journal.label = percentDecoded(label);
            continue;
        }
        // One unknown line, even an empty one, rejects the whole record, so no request is finished
        // from a part of it.
        if (kind != "item") return std::nullopt;
        int required = 0;
        std::string path;
        if (!(fields >> required >> path)) return std::nullopt;
        Item item{percentDecoded(path), std::nullopt, required == 1};
        Identity id;
        std::string born;
        // The identity counts only when all seven fields can be read; a line with just flag and
        // path gives an item without one.
        if (fields >> id.device >> id.inode >> id.folderDevice >> id.folderInode >> id.type >> born >> id.changed) {
            if (born != "-") id.born = std::stoll(born);
            item.identity = id;
        }
        journal.items.push_back(std::move(item));
    }
    return journal;
}

}  // namespace

Result move(const std::vector<Item>& items, const Environment& environment) {
    if (environment.journal.empty()) return moveNow(items, environment);
    // Recorded first, so that a start after a kill finds what is left to do.
    if (const auto error = AtomicFile::write(environment.journal, journalText(items, environment.label));
        error && environment.log) {
        environment.log("trash: the request could not be recorded in " + environment.journal.string() + ": " +
                        error.message());
    }
    // The record goes after this whatever the outcome: failures reach the caller in the result and
    // are not tried again at the next start.
    Result result = moveNow(items, environment);
    ::unlink(environment.journal.c_str());
    return result;
}

// Nothing means there was no record. In each other case the record is deleted before returning, so
// one request is taken up once and an unreadable one is reported once.
std::optional<Interrupted> finishInterrupted(const std::filesystem::path& journal, const Environment& environment) {
    // A record cut short while it was written.
    AtomicFile::removeStaleTemporaries(journal.parent_path(), journal.filename().string() + "-");
    auto text = FileReader::read(journal, maximumJournalSize);
    if (!text) {
        if (text.error() == std::errc::no_such_file_or_directory) return std::nullopt;
        Interrupted unreadable;
        unreadable.result.failures.push_back(
            {journal, text.error().value(), "its record cannot be read", Failure::Kind::unreadableRecord, {}});
        ::unlink(journal.c_str());
        return unreadable;
    }
    const auto parsed = parseJournal(*text);
    Interrupted interrupted;
    if (!parsed) {
        interrupted.result.failures.push_back(
            {journal, EINVAL, "its record cannot be read", Failure::Kind::unreadableRecord, {}});
        ::unlink(journal.c_str());
        return interrupted;
    }
    interrupted.label = parsed->label;
    std::vector<Item> remaining;
    for (const Item& item : parsed->items) {
        const auto now = look(AT_FDCWD, item.path.c_str(), AT_SYMLINK_NOFOLLOW);
        if (!now) continue;  // moved before the interruption
        if (item.required) {
            // The app still there: the user sees it and may start again. Anything else in its
            // place is not what was chosen.
            if (!item.identity || isListed(*item.identity, *now, true)) {
                // The request is dropped as a whole: nothing of the rest is moved while the item
                // it depends on is still in place.
                interrupted.requiredStayed = true;
                break;
            }
            continue;
        }
        // No longer required: the item the others depended on is gone from its place, so one
        // failure here must not cancel the rest.
        remaining.push_back({item.path, item.identity, false});
    }
    if (!interrupted.requiredStayed && !remaining.empty()) {
        Environment finishing = environment;
        finishing.journal.clear();
        interrupted.result = moveNow(remaining, finishing);
    }
    ::unlink(journal.c_str());
    return interrupted;
}

static Result moveNow(const std::vector<Item>& items, const Environment& environment) {
    // The mounts are read once, and all items of the request are judged by that list.
    Mover mover{environment, mountsOf(environment), std::nullopt, std::nullopt, {}};

    Result result;
    std::vector<std::string> paths;
    paths.reserve(items.size());
    for (const Item& item : items) paths.push_back(normalized(item.path));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Inside another item asked for (or the same one asked twice): it goes with that one.
        bool inside = false;
        for (std::size_t j = 0; j < items.size() && !inside; ++j) {
            if (i == j) continue;
            // Of equal paths only the later ones are left out, or both would be. For "/a/b", "/a",
            // "/a" the second is moved, while the first goes with it and the third repeats it. The
            // order of the request does not matter for nesting.
            inside = (paths[i] == paths[j] && j < i) || (paths[i] != paths[j] && isWithin(paths[i], paths[j]));
        }
        if (inside) {
            result.inside.push_back(items[i].path);
            continue;
        }
        const std::size_t failures = result.failures.size();
        mover.moveOne(items[i], result);
        // More failures than before means this item failed. Items after it are reported as
        // cancelled, those before it stay moved, so a required item has to come ahead of what
        // depends on it.
        if (items[i].required && result.failures.size() > failures) {
            for (std::size_t j = i + 1; j < items.size(); ++j)
                result.failures.push_back({items[j].path,
                                           ECANCELED,
                                           "it belongs to an item that could not be moved",
                                           Failure::Kind::withFailedItem,
                                           {}});
            break;
        }
    }
    return result;
}

void request(std::vector<Item> items, Environment environment, Executor& worker, std::function<void(Result)> done) {
    // Items, environment and callback are moved into the task, so the caller need not keep them.
    // The callback runs where the worker runs the task, not necessarily on the caller's thread.
    worker.post([items = std::move(items), environment = std::move(environment), done = std::move(done)] {
        done(move(items, environment));
    });
}

}  // namespace kestrane::Trash
