/*
 * Watches folder trees with inotify on a thread of its own and signals reports_ when something in
 * them may have changed. Besides the trees, each folder above a root is watched, so that a root
 * that is missing, moved or replaced is picked up when it returns. handle updates the watch maps
 * for single events and asks for a rebuild when paths can no longer be relied on; run does that
 * rebuild once the queue is drained. The maps are filled by the constructor and from then on used
 * by the thread alone, without a lock.
 */
#include "filesystem/DirectoryWatcher.h"

#include "foundation/FolderListing.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace kestrane {

namespace {

constexpr std::uint32_t treeMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE |
                                   IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// On the way to a root only names that come and go matter, so writes and attribute changes there
// are not asked for.
constexpr std::uint32_t ancestorMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::string join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

DirectoryWatcher::DirectoryWatcher(std::vector<std::filesystem::path> urls, std::shared_ptr<Executor> executor,
                                   const Clock& clock, Clock::Duration latency, Callback onChange)
    : reports_(std::move(executor), clock, Clock::Duration::zero(), std::max(latency, Clock::Duration::zero()),
               std::move(onChange)) {
    for (const auto& url : urls) {
        std::error_code error;
        std::string path = std::filesystem::absolute(url, error).lexically_normal().string();
        if (error) continue;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        // Roots are later compared with watch paths as plain strings, so each needs one spelling:
        // "/data/music/" is stored as "/data/music".
        roots_.push_back(std::move(path));
    }
    // Records each step down to a root as a folder and the name to look for in it. "/data/music"
    // gives ("/data", "music") and ("/", "data").
    for (const auto& root : roots_) {
        std::string child = root;
        while (child != "/") {
            const std::string parent = parentOf(child);
            approaches_.emplace(parent, child.substr(parent == "/" ? 1 : parent.size() + 1));
            child = parent;
        }
    }

    inotify_.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    // Without inotify, or without the stop event below, the object stays idle: no thread starts
    // and no change is signalled.
    if (!inotify_) return;
    stop_.reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!stop_) {
        inotify_.reset();
        return;
    }
    // Watches are in place before the constructor returns, so nothing after it is missed.
    rebuild();
    thread_ = std::thread([this] { run(); });
    pthread_setname_np(thread_.native_handle(), "kestrane.watch");
}

DirectoryWatcher::~DirectoryWatcher() {
    // There is no thread when the setup failed. Otherwise the write wakes its poll, and the join
    // must come before the descriptors it uses are closed.
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stop_.get(), &one, sizeof one);
        thread_.join();
    }
}

// inotify hands out one descriptor per folder, whatever path leads to it, so the entry found for
// wd may already exist, even under another path.
int DirectoryWatcher::addWatch(const std::string& path, bool inTree, bool followLinks) {
    if (watches_.size() >= maximumWatches) return -1;
    // IN_MASK_ADD keeps the events already asked for. With the roots "/a" and "/a/b", "/a" is both
    // a tree and an ancestor, and neither call may take away the other's events.
    std::uint32_t mask = (inTree ? treeMask : ancestorMask) | IN_MASK_ADD;
    if (!followLinks) mask |= IN_DONT_FOLLOW;
    const int wd = ::inotify_add_watch(inotify_.get(), path.c_str(), mask);
    if (wd < 0) return -1;
    auto& watch = watches_[wd];
    // The folder is now known by a new path; the old one must not lead to this descriptor any
    // more.
    if (!watch.path.empty() && watch.path != path) byPath_.erase(watch.path);
    watch.path = path;
    watch.inTree = watch.inTree || inTree;
    byPath_[path] = wd;
    return wd;
}

// Walks the tree with a list of pending folders instead of recursion. A folder that cannot be
// watched or listed is skipped along with what lies below it, and the walk goes on.
void DirectoryWatcher::addTree(const std::string& root, bool isRoot) {
    std::vector<std::string> pending{root};
    bool first = true;
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        // Only a watched root may be a link; links inside the tree are not followed.
        if (addWatch(folder, true, first && isRoot) < 0) {
            first = false;
            continue;
        }
        first = false;
        const auto entries = FolderListing::entries(folder);
        if (!entries) continue;
        for (const auto& entry : *entries) {
            // Hidden folders hold nothing the scan reads.
            if (entry.name.front() == '.') continue;
            const std::string child = join(folder, entry.name);
            bool isDirectory = entry.type == FolderListing::Type::directory;
            // Some file systems do not give the type in a listing. lstat looks at the entry
            // itself, so a link to a folder does not count as one.
            if (entry.type == FolderListing::Type::unknown) {
                struct stat info {};
                isDirectory = ::lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
            }
            if (isDirectory) pending.push_back(child);
        }
    }
}

void DirectoryWatcher::addAncestors() {
    for (const auto& [folder, name] : approaches_) {
        // Two roots can share a folder above them, which then appears once per name; one watch
        // serves both.
        if (byPath_.count(folder) == 0) addWatch(folder, false, true);
    }
}

void DirectoryWatcher::rebuild() {
    // The new watches are in place before the old ones go, so that no change in between is
    // missed: a folder still watched keeps its watch. A folder is watched before anything
    // below it is looked at, so what appears below it later is reported.
    const auto previous = std::move(watches_);
    watches_.clear();
    byPath_.clear();
    addAncestors();
    for (const auto& root : roots_) addTree(root, true);
    // A folder watched again gets its old descriptor back, so the descriptors absent from the new
    // map are the ones to drop.
    for (const auto& [wd, watch] : previous) {
        if (watches_.count(wd) == 0) ::inotify_rm_watch(inotify_.get(), wd);
    }
}

void DirectoryWatcher::forgetBelow(const std::string& path) {
    // The slash keeps siblings out: forgetting "/m/a" takes "/m/a/x" along but leaves "/m/ab".
    const std::string prefix = path + "/";
    for (auto it = byPath_.begin(); it != byPath_.end();) {
        if (it->first == path || it->first.rfind(prefix, 0) == 0) {
            ::inotify_rm_watch(inotify_.get(), it->second);
            watches_.erase(it->second);
            it = byPath_.erase(it);
        } else {
            ++it;
        }
    }
}

// Walks the packed records of one read. Returns whether anything worth reporting happened, and
// sets needsRebuild but never clears it, so the caller can gather it over several reads.
bool DirectoryWatcher::handle(const char* bytes, std::size_t length, bool& needsRebuild) {
    bool changed = false;
    std::size_t offset = 0;
    while (offset + sizeof(inotify_event) <= length) {
        inotify_event event{};
        std::memcpy(&event, bytes + offset, sizeof event);
        const std::string_view name =
            event.len > 0 ? std::string_view(bytes + offset + sizeof(inotify_event)).substr(0, event.len)
                          : std::string_view();
        // The kernel pads names with null bytes, and event.len includes them; the name ends at the
        // first one, while the offset must move by the full length.
        const std::string_view cleanName = name.substr(0, name.find('\0'));
        offset += sizeof(inotify_event) + event.len;

        // The queue was full and events are lost, so which folders came or went is unknown; only a
        // new walk can tell.
        if (event.mask & IN_Q_OVERFLOW) {
            changed = true;
            needsRebuild = true;
            continue;
        }
        const auto found = watches_.find(event.wd);
        // Events of a watch that rebuild or forgetBelow removed can still be in the queue.
        if (found == watches_.end()) continue;
        // A copy, because the map entry can be erased further down while its values are still
        // needed.
        const Watch watch = found->second;
        const bool isRoot = std::find(roots_.begin(), roots_.end(), watch.path) != roots_.end();
        if (event.mask & (IN_IGNORED | IN_UNMOUNT)) {
            // A watch the kernel dropped (its folder went, or its volume was unmounted): when it
            // was on the way to a root, the way must be watched again.
            if ((event.mask & IN_UNMOUNT) || isRoot || !watch.inTree) {
                changed = true;
                needsRebuild = true;
            }
            // An unmount is followed by an IN_IGNORED of its own, so the entry is erased only
            // there.
            if (event.mask & IN_IGNORED) {
                byPath_.erase(watch.path);
                watches_.erase(found);
            }
            continue;
        }
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
            // A root or a folder above one moved or went: the watches no longer name their paths.
            if (isRoot || !watch.inTree) {
                changed = true;
                needsRebuild = true;
            } else if (event.mask & IN_MOVE_SELF) {
                changed = true;
            }
            continue;
        }
        // For the root "/data/music", "music" appearing in "/data" triggers a rebuild; "other"
        // appearing there matches no step and is dropped by the next check.
        const bool approachesRoot = (event.mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) != 0 &&
                                    approaches_.count({watch.path, std::string(cleanName)}) != 0;
        if (approachesRoot) {
            changed = true;
            needsRebuild = true;
            continue;
        }
        if (!watch.inTree) continue;
        changed = true;
        // A moved folder keeps its kernel watches, which would go on reporting under the old path.
        // They are dropped when it leaves, and its arrival inside a tree adds it again with
        // everything below. Hidden folders count as a change but get no watch.
        if ((event.mask & IN_ISDIR) && !cleanName.empty() && cleanName.front() != '.') {
            const std::string child = join(watch.path, cleanName);
            if (event.mask & IN_MOVED_FROM) forgetBelow(child);
            if (event.mask & (IN_CREATE | IN_MOVED_TO)) addTree(child, false);
        }
    }
    return changed;
}

void DirectoryWatcher::run() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        pollfd fds[2] = {{stop_.get(), POLLIN, 0}, {inotify_.get(), POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        // An interrupted poll leaves both revents at zero, so it falls through to the next round.
        if (ready < 0 && errno != EINTR) return;
        if (fds[0].revents != 0) return;
        if (ready <= 0 || !(fds[1].revents & POLLIN)) continue;

        bool changed = false;
        bool needsRebuild = false;
        for (;;) {
            // The descriptor does not block, so this reads until the queue is empty and a burst of
            // events ends in one rebuild and one signal.
            const ssize_t got = ::read(inotify_.get(), buffer, sizeof buffer);
            if (got <= 0) break;
            // handle stands on the left so that it runs even when a change is already known.
            changed = handle(buffer, static_cast<std::size_t>(got), needsRebuild) || changed;
        }
        // Rebuilt before signalling, so the new watches are in place by the time anyone reacts to
        // the report.
        if (needsRebuild) rebuild();
        if (changed) reports_.signal();
    }
}

}  // namespace kestrane
