#pragma once

#include "foundation/Executor.h"
#include "foundation/Lifetime.h"
#include "input/KeyGrabber.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kestrane {

class ShortcutService;

// The Launchpad key: one key caught for the whole desktop (a passive grab on the root window,
// whatever the modifiers) that toggles the launcher. Its presses, repeats and releases are
// swallowed; only the first press of a hold toggles. It also records the next key pressed, for
// the settings, through an active grab of the keyboard, whatever its own status.
//
// Main thread, except `handle`, which only touches the shared values under their own locks (one
// at a time, none held while a closure runs) and queues every effect on the main queue.
class LaunchpadKeyTrigger final {
public:
    struct Status {
        enum class Kind { running, off, needsPermission, failed };
        Kind kind = Kind::off;
        // The key caught while running.
        std::int64_t keyCode = 0;
        // Why it failed, for the user (translated).
        QString reason;

        static Status running(std::int64_t keyCode) { return {Kind::running, keyCode, {}}; }
        static Status off() { return {}; }
        static Status failed(QString reason) { return {Kind::failed, 0, std::move(reason)}; }
        bool operator==(const Status&) const = default;
    };

    // "The key could not be caught.": another program holds the key, or it names no key.
    static QString failureText();
    // Why nothing can be caught in a Wayland session.
    static QString waylandText();
    // Why nothing can be caught without an X server.
    static QString noDisplayText();

    // `grabber` null: the X server's (X11KeyGrabber). `mainQueue` null: Qt's main loop.
    explicit LaunchpadKeyTrigger(std::function<void()> action, std::unique_ptr<KeyGrabber> grabber = nullptr,
                                 MainQueue* mainQueue = nullptr);
    ~LaunchpadKeyTrigger();
    LaunchpadKeyTrigger(const LaunchpadKeyTrigger&) = delete;
    LaunchpadKeyTrigger& operator=(const LaunchpadKeyTrigger&) = delete;

    // In a session whose desktop watches keys for Kestrane, the key goes to its service instead
    // of an X grab (and is taken off it when switched off). While the desktop has not answered,
    // the status is `running`; a later refusal makes it `failed` and calls `onStatusChange`.
    // The first configuration brings the desktop's entry to the settings whoever wrote it (an
    // earlier run, an older Kestrane): switched off, it is taken off; refused, nothing of
    // Kestrane's keeps another key.
    void setService(ShortcutService* service) { service_ = service; }

    // From the settings (on or off, the stored key code); `status` tells the outcome. A new
    // code while running is grabbed anew; a refusal is `failed`.
    void configure(bool enabled, std::int64_t keyCode);
    const Status& status() const { return status_; }
    // Called when the status changes by itself (never from `configure`): the key's grab was
    // lost to another program (`failed`).
    std::function<void()> onStatusChange;

    // The next key pressed anywhere, as a stored key code, to `completion` on the main queue;
    // replaces a request still pending. Works in every status; the caller holds no lock.
    void recordNextKey(std::function<void(std::int64_t)> completion);
    // Drops a pending request and gives the keyboard back (the settings window closed).
    void cancelRecording();
    bool isRecording() const;

    // One key event of the grabs; true swallows it. Public for the tests and the benchmark.
    bool handle(const KeyEvent& event);

private:
    struct Shared;
    void grabKeyboardForRecording();
    void retryKeyboardGrab();
    void release();
    void lost(std::uint8_t keycode);
    void configureThroughService(bool enabled, std::int64_t keyCode);

    std::function<void()> action_;
    std::unique_ptr<KeyGrabber> grabber_;
    std::unique_ptr<MainQueue> ownQueue_;
    MainQueue* mainQueue_;
    std::shared_ptr<Shared> shared_;
    Status status_;
    // The X keycode grabbed while running.
    std::optional<std::uint8_t> grabbed_;
    bool keyboardGrabbed_ = false;
    bool loggedUnavailable_ = false;
    std::shared_ptr<Cancellable> retry_;
    // Ended first thing in the destructor: no timer or queued answer reaches a dead object.
    Lifetime lifetime_;
    ShortcutService* service_ = nullptr;
    // The code last given to the service, and which of its answers is the latest asked for.
    std::optional<std::int64_t> serviceCode_;
    std::uint64_t serviceRequest_ = 0;
    // The service has been told once what the settings say.
    bool serviceSettled_ = false;
    bool configuring_ = false;
};

}  // namespace kestrane
