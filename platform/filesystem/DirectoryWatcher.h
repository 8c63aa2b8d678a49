#pragma once

#include "foundation/Clock.h"
#include "foundation/Debouncer.h"
#include "foundation/Executor.h"
#include "foundation/FileDescriptor.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kestrane {

// Watches folders and everything below them (inotify) and calls `onChange` on `executor`.
// The first change after a quiet spell is reported at once; later changes within `latency`
// of the last report are gathered into one call at the end of that span. The watched folders'
// own creation, removal and moves (also of a folder above them) count as changes, and so does
// an overflow of the kernel's event queue. Destroying the watcher stops it: no call runs after
// the destructor returns (it may be destroyed on the executor, though not from inside
// `onChange`).
class DirectoryWatcher {
public:
    using Callback = std::function<void()>;

    // Watches beyond this many folders are not added: the rest of a huge tree goes unwatched
    // rather than exhausting the user's inotify allowance.
    static constexpr std::size_t maximumWatches = 16384;

    DirectoryWatcher(std::vector<std::filesystem::path> urls, std::shared_ptr<Executor> executor, const Clock& clock,
                     Clock::Duration latency, Callback onChange);
    ~DirectoryWatcher();
    DirectoryWatcher(const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

    // False when the kernel refused to watch: the watcher then reports nothing.
    bool isRunning() const { return inotify_.isOpen(); }

private:
    struct Watch {
        std::string path;
        bool inTree = false;
    };

    void run();
    void rebuild();
    void addTree(const std::string& root, bool isRoot);
    void addAncestors();
    int addWatch(const std::string& path, bool inTree, bool followLinks);
    void forgetBelow(const std::string& path);
    // Handles the events in `bytes`; true when one of them is a change.
    bool handle(const char* bytes, std::size_t length, bool& needsRebuild);

    std::vector<std::string> roots_;
    Debouncer reports_;
    FileDescriptor inotify_;
    FileDescriptor stop_;
    std::map<int, Watch> watches_;
    std::map<std::string, int> byPath_;
    // (folder above a root, name of the next component towards that root)
    std::set<std::pair<std::string, std::string>> approaches_;
    std::thread thread_;
};

}  // namespace kestrane
