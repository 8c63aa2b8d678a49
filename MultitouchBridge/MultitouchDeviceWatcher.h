#pragma once

#include "MultitouchBridge/TouchpadDiscovery.h"
#include "foundation/FileDescriptor.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

class QSocketNotifier;

namespace kestrane {

// Tells its owner, on the main thread, that a touchpad appeared or went away, or that the
// permissions of one changed (udev grants access only after the node exists): inotify on
// /dev/input, one `onChange` for each batch of notifications that concerns a touchpad. Nodes
// present when it starts do not count. Made and destroyed on the main thread.
class MultitouchDeviceWatcher {
public:
    // Nothing when the folder is missing or cannot be watched; the owner may try again later.
    static std::unique_ptr<MultitouchDeviceWatcher> create(std::function<void()> onChange,
                                                           TouchpadDiscovery::Roots roots = {});
    ~MultitouchDeviceWatcher();
    MultitouchDeviceWatcher(const MultitouchDeviceWatcher&) = delete;
    MultitouchDeviceWatcher& operator=(const MultitouchDeviceWatcher&) = delete;

private:
    MultitouchDeviceWatcher(std::function<void()> onChange, TouchpadDiscovery::Roots roots, FileDescriptor inotify);
    void readBatch();

    std::function<void()> onChange_;
    TouchpadDiscovery::Roots roots_;
    FileDescriptor inotify_;
    std::unique_ptr<QSocketNotifier> notifier_;
    // The touchpad nodes known, by name ("event5").
    std::set<std::string> touchpads_;
};

}  // namespace kestrane
