#include "Kestrane/triggers/LaunchpadKeyTrigger.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/MainThread.h"
#include "Kestrane/common/QtMainQueue.h"
#include "Kestrane/common/QtMainTimers.h"
#include "Kestrane/triggers/KeyCodeTable.h"
#include "Kestrane/triggers/ShortcutService.h"
#include "input/X11KeyGrabber.h"

#include <QCoreApplication>

#include <charconv>
#include <string>

namespace kestrane {

namespace {

std::string decimal(std::int64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A keyboard that another program holds (its menu is open) is asked for again this often.
constexpr std::chrono::milliseconds keyboardRetry{100};

}  // namespace

// What the event filter reads: each value under its own lock, never two at once, and no
// closure called while one is held.
struct LaunchpadKeyTrigger::Shared {
    std::mutex keyCodeLock;
    std::optional<std::uint8_t> keyCode;  // the X keycode grabbed, none while nothing is

    std::mutex recordingLock;
    std::function<void(std::int64_t)> recording;

    std::mutex fireLock;
    std::function<void()> fire;

    // Filter-only state (the filter runs on the main thread): the grabbed key is down, the
    // time of its last release (without detectable auto-repeat a repeat is a release and a
    // press at the same time), and the key whose press a recording took.
    bool down = false;
    std::optional<std::uint32_t> releasedAt;
    std::optional<std::uint8_t> recordedKey;
    std::function<void()> endKeyboardGrab;
};

QString LaunchpadKeyTrigger::failureText() {
    //: Settings: the launcher key could not be caught (another program holds it, or it names no key).
    return QCoreApplication::translate("LaunchpadKeyTrigger", "The key could not be caught.");
}

QString LaunchpadKeyTrigger::waylandText() {
    //: Settings: why the Launchpad key or the shortcut does nothing in a Wayland session.
    return QCoreApplication::translate("LaunchpadKeyTrigger",
                                       "In a Wayland session, Kestrane cannot catch keys that other apps receive.");
}

QString LaunchpadKeyTrigger::noDisplayText() {
    //: Settings: why the Launchpad key or the shortcut does nothing without an X server.
    return QCoreApplication::translate("LaunchpadKeyTrigger", "Keys can only be caught on an X11 display.");
}

LaunchpadKeyTrigger::LaunchpadKeyTrigger(std::function<void()> action, std::unique_ptr<KeyGrabber> grabber,
                                         MainQueue* mainQueue)
    : action_(std::move(action)),
      grabber_(grabber ? std::move(grabber) : std::make_unique<X11KeyGrabber>()),
      mainQueue_(mainQueue),
      shared_(std::make_shared<Shared>()) {
    if (mainQueue_ == nullptr) {
        ownQueue_ = std::make_unique<QtMainQueue>();
        mainQueue_ = ownQueue_.get();
    }
    MainQueue* queue = mainQueue_;
    {
        std::lock_guard lock(shared_->fireLock);
        shared_->fire = [queue, fire = lifetime_.guard([this] {
            requireMainThread("LaunchpadKeyTrigger");
            action_();
        })] { queue->post(fire); };
    }
    shared_->endKeyboardGrab = [queue, end = lifetime_.guard([this] {
        if (isRecording()) return;
        requireMainThread("LaunchpadKeyTrigger");
        if (keyboardGrabbed_) {
            keyboardGrabbed_ = false;
            grabber_->ungrabKeyboard();
        }
    })] { queue->post(end); };
    grabber_->onKey = [this](const KeyEvent& event) { return handle(event); };
    grabber_->onGrabLost = [this](std::uint8_t keycode, std::uint16_t) { lost(keycode); };
}

LaunchpadKeyTrigger::~LaunchpadKeyTrigger() {
    lifetime_.end();
    if (retry_) retry_->cancel();
    grabber_->onKey = nullptr;
    grabber_->onGrabLost = nullptr;
    if (keyboardGrabbed_) grabber_->ungrabKeyboard();
    if (grabbed_) grabber_->ungrabKey(*grabbed_, KeyGrabber::anyModifier);
}

void LaunchpadKeyTrigger::release() {
    if (!grabbed_) return;
    {
        std::lock_guard lock(shared_->keyCodeLock);
        shared_->keyCode.reset();
    }
    grabber_->ungrabKey(*grabbed_, KeyGrabber::anyModifier);
    grabbed_.reset();
    shared_->down = false;
}

// Another program took the key while the program's grabs of it were made anew: the key does
// nothing now, and the settings say so.
void LaunchpadKeyTrigger::lost(std::uint8_t keycode) {
    requireMainThread("LaunchpadKeyTrigger");
    if (grabbed_ != keycode) return;
    {
        std::lock_guard lock(shared_->keyCodeLock);
        shared_->keyCode.reset();
    }
    grabbed_.reset();
    shared_->down = false;
    status_ = Status::failed(failureText());
    Log::error("launchpad key: lost X keycode " + decimal(keycode) + " to another program");
    if (onStatusChange) onStatusChange();
}

void LaunchpadKeyTrigger::configure(bool enabled, std::int64_t keyCode) {
    requireMainThread("LaunchpadKeyTrigger");
    if (service_) {
        configureThroughService(enabled, keyCode);
        return;
    }
    const Status before = status_;
    if (!enabled) {
        release();
        status_ = Status::off();
        return;
    }
    // An X grab in a Wayland session sees only keys that X windows get: catching "the key"
    // there would be a promise it cannot keep.
    if (X11KeyGrabber::waylandSession()) {
        release();
        status_ = Status::failed(waylandText());
        if (!loggedUnavailable_) Log::notice("launchpad key: a Wayland session: keys of other apps cannot be caught");
        loggedUnavailable_ = true;
        return;
    }
    const std::optional<std::uint8_t> keycode = KeyCodeTable::xKeycode(keyCode);
    if (!keycode) {
        release();
        status_ = Status::failed(failureText());
        if (!(before == status_)) Log::error("launchpad key: key code " + decimal(keyCode) + " names no key");
        return;
    }
    if (grabbed_ == keycode) {
        status_ = Status::running(keyCode);
        return;
    }
    release();
    switch (grabber_->grabKey(*keycode, KeyGrabber::anyModifier)) {
    case KeyGrabber::Result::grabbed:
        grabbed_ = keycode;
        {
            std::lock_guard lock(shared_->keyCodeLock);
            shared_->keyCode = keycode;
        }
        // Said when the key starts being caught; a new key while running only changes the status.
        if (before.kind != Status::Kind::running)
            Log::info("launchpad key: listening for key code " + decimal(keyCode));
        status_ = Status::running(keyCode);
        break;
    case KeyGrabber::Result::taken:
        // Every attempt that fails is said, not only the first of a row.
        status_ = Status::failed(failureText());
        Log::error("launchpad key: could not create the event tap");
        Log::info("launchpad key: another program holds X keycode " + decimal(*keycode));
        break;
    case KeyGrabber::Result::unavailable:
        status_ = Status::failed(noDisplayText());
        if (!loggedUnavailable_) Log::notice("launchpad key: keys cannot be caught without an X server");
        loggedUnavailable_ = true;
        break;
    }
}

void LaunchpadKeyTrigger::configureThroughService(bool enabled, std::int64_t keyCode) {
    if (!enabled) {
        // The desktop keeps entries across runs: one left by an earlier run must go too.
        if (serviceCode_ || !serviceSettled_) service_->unbind(ShortcutService::Role::launchpadKey);
        serviceSettled_ = true;
        serviceCode_.reset();
        ++serviceRequest_;
        status_ = Status::off();
        return;
    }
    // A refused key is asked for again at the next configuration, like a failed grab.
    if (serviceCode_ == keyCode && status_.kind == Status::Kind::running) return;
    // Until the answer, a retry stays failed and a new key counts as caught.
    if (serviceCode_ != keyCode) status_ = Status::running(keyCode);
    serviceCode_ = keyCode;
    serviceSettled_ = true;
    const std::uint64_t request = ++serviceRequest_;
    configuring_ = true;
    service_->bind(
        ShortcutService::Role::launchpadKey, KeyCombination{keyCode, 0},
        lifetime_.guardCallback([this, request, keyCode](const ShortcutService::Answer& answer) {
            if (request != serviceRequest_) return;
            const Status before = status_;
            if (answer.outcome == ShortcutService::Outcome::bound) {
                status_ = Status::running(keyCode);
                Log::info("launchpad key: listening for key code " + decimal(keyCode) + " through " + service_->name());
            } else {
                status_ = Status::failed(failureText());
                // GNOME keeps the entry as it was when it refuses: with another key, maybe one an
                // earlier run bound, that would still toggle while the settings say it failed.
                service_->unbind(ShortcutService::Role::launchpadKey);
                if (!(before == status_)) {
                    Log::error("launchpad key: could not create the event tap");
                    Log::info("launchpad key: " + service_->name() + " refused key code " + decimal(keyCode) + ": " +
                              answer.detail);
                }
            }
            if (!configuring_ && !(before == status_) && onStatusChange) onStatusChange();
        }));
    configuring_ = false;
}

void LaunchpadKeyTrigger::recordNextKey(std::function<void(std::int64_t)> completion) {
    requireMainThread("LaunchpadKeyTrigger");
    MainQueue* queue = mainQueue_;
    auto deliver = [queue, completion = lifetime_.guardCallback(std::move(completion))](std::int64_t code) {
        queue->post([completion, code] { completion(code); });
    };
    {
        std::lock_guard lock(shared_->recordingLock);
        shared_->recording = std::move(deliver);
    }
    grabKeyboardForRecording();
}

void LaunchpadKeyTrigger::cancelRecording() {
    requireMainThread("LaunchpadKeyTrigger");
    {
        std::lock_guard lock(shared_->recordingLock);
        shared_->recording = nullptr;
    }
    if (retry_) retry_->cancel();
    retry_.reset();
    shared_->recordedKey.reset();
    if (keyboardGrabbed_) {
        keyboardGrabbed_ = false;
        grabber_->ungrabKeyboard();
    }
}

bool LaunchpadKeyTrigger::isRecording() const {
    std::lock_guard lock(shared_->recordingLock);
    return static_cast<bool>(shared_->recording);
}

// A passive grab sees only its own key: the next key of any kind needs the whole keyboard,
// whether the trigger runs or not.
void LaunchpadKeyTrigger::grabKeyboardForRecording() {
    if (keyboardGrabbed_ || (retry_ && !retry_->isCancelled())) return;
    switch (grabber_->grabKeyboard()) {
    case KeyGrabber::Result::grabbed:
        keyboardGrabbed_ = true;
        break;
    case KeyGrabber::Result::taken:
        retryKeyboardGrab();
        break;
    case KeyGrabber::Result::unavailable:
        Log::notice("launchpad key: cannot record a key without an X server");
        break;
    }
}

void LaunchpadKeyTrigger::retryKeyboardGrab() {
    retry_ = QtMainTimers::shared().postAfter(keyboardRetry, lifetime_.guard([this] {
        requireMainThread("LaunchpadKeyTrigger");
        retry_.reset();
        if (isRecording()) grabKeyboardForRecording();
    }));
}

bool LaunchpadKeyTrigger::handle(const KeyEvent& event) {
    Shared& shared = *shared_;
    if (event.press) {
        std::function<void(std::int64_t)> recording;
        {
            std::lock_guard lock(shared.recordingLock);
            recording = std::move(shared.recording);
            shared.recording = nullptr;
        }
        if (recording) {
            recording(KeyCodeTable::code(event.keycode));
            shared.recordedKey = event.keycode;
            return true;
        }
    } else if (shared.recordedKey == event.keycode) {
        // The recorded key is let go: the keyboard goes back.
        shared.recordedKey.reset();
        shared.endKeyboardGrab();
        return true;
    }
    std::optional<std::uint8_t> keyCode;
    {
        std::lock_guard lock(shared.keyCodeLock);
        keyCode = shared.keyCode;
    }
    if (keyCode != event.keycode) return false;
    if (!event.press) {
        shared.down = false;
        shared.releasedAt = event.time;
        return true;
    }
    const bool repeat = shared.down || (!grabber_->detectableAutoRepeat && shared.releasedAt == event.time);
    shared.down = true;
    shared.releasedAt.reset();
    if (repeat) return true;
    std::function<void()> fire;
    {
        std::lock_guard lock(shared.fireLock);
        fire = shared.fire;
    }
    if (fire) fire();
    return true;
}

}  // namespace kestrane
