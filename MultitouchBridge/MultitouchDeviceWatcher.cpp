/*
 * Watches the device folder through inotify and reports changes that may concern a touchpad.
 * create() sets up the watch, the constructor records the touchpads already there, and a socket
 * notifier then calls readBatch() from the event loop. The set of known names carries state
 * between batches: creations add to it, and deletions and permission changes are judged by it.
 */
#include "MultitouchBridge/MultitouchDeviceWatcher.h"

#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace kestrane {

std::unique_ptr<MultitouchDeviceWatcher> MultitouchDeviceWatcher::create(std::function<void()> onChange,
                                                                         TouchpadDiscovery::Roots roots) {
    FileDescriptor inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!inotify) return nullptr;
    // The watch is in place before the constructor scans for touchpads, so a node that appears in
    // between still leaves an event in the queue.
    if (inotify_add_watch(inotify.get(), roots.devices.c_str(), IN_CREATE | IN_DELETE | IN_ATTRIB | IN_ONLYDIR) < 0) {
        return nullptr;
    }
    return std::unique_ptr<MultitouchDeviceWatcher>(
        new MultitouchDeviceWatcher(std::move(onChange), std::move(roots), std::move(inotify)));
}

MultitouchDeviceWatcher::MultitouchDeviceWatcher(std::function<void()> onChange, TouchpadDiscovery::Roots roots,
                                                 FileDescriptor inotify)
    : onChange_(std::move(onChange)), roots_(std::move(roots)), inotify_(std::move(inotify)) {
    // What is there now is the baseline: only what changes later counts.
    for (const auto& touchpad : TouchpadDiscovery::touchpads(roots_)) touchpads_.insert(touchpad.name);
    notifier_ = std::make_unique<QSocketNotifier>(inotify_.get(), QSocketNotifier::Read);
    // The notifier is also the context object, so the connection, and with it the captured this,
    // ends when the notifier is destroyed.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readBatch(); });
}

MultitouchDeviceWatcher::~MultitouchDeviceWatcher() {
    // The notifier first: it must not fire on a closed descriptor.
    notifier_.reset();
}

void MultitouchDeviceWatcher::readBatch() {
    bool changed = false;
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t n = ::read(inotify_.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        // The descriptor is non-blocking, so an empty queue ends the loop here with EAGAIN.
        if (n <= 0) break;
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + offset, sizeof event);
            const char* namePointer = buffer.data() + offset + sizeof(inotify_event);
            const std::string name =
                event.len ? std::string(namePointer, strnlen(namePointer, event.len)) : std::string();
            // Records vary in length: a 16-byte header followed by a name field padded with nulls.
            // With a field of 16 bytes the next record starts 32 bytes on.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            // Events were lost, so a touchpad may be among them. This record carries no name and
            // has to be handled before the name filter.
            if (event.mask & IN_Q_OVERFLOW) {
                changed = true;
                continue;
            }
            // Only event nodes: mouse*, js* and the by-id and by-path folders are the same
            // devices again, or others.
            if (name.rfind("event", 0) != 0) continue;
            const bool known = touchpads_.contains(name);
            if (event.mask & IN_CREATE) {
                if (TouchpadDiscovery::classify(roots_, name)) {
                    touchpads_.insert(name);
                    changed = true;
                } else if (!TouchpadDiscovery::known(roots_, name)) {
                    // Gone from sysfs before we could look: it may have been a touchpad.
                    changed = true;
                }
            } else if (event.mask & IN_DELETE) {
                // Sysfs may have dropped the device by now, so the remembered names decide, not
                // classify().
                if (known) {
                    touchpads_.erase(name);
                    changed = true;
                }
            } else if ((event.mask & IN_ATTRIB) && known) {
                changed = true;
            }
        }
    }
    if (changed && onChange_) onChange_();
}

}  // namespace kestrane
