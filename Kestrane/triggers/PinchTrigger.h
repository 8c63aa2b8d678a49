#pragma once

#include "Kestrane/common/MainThread.h"
#include "Kestrane/common/PinchRecognizerSettings.h"
#include "Kestrane/launcher/LauncherController.h"
#include "MultitouchBridge/MultitouchBridge.h"
#include "foundation/Executor.h"
#include "foundation/Lifetime.h"
#include "gesture/PinchDiagnostics.h"
#include "gesture/PinchRecognizer.h"

#include <QObject>

#include <chrono>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// Opens the launcher when four or five fingers pinch together on a touchpad and closes it when
// they spread, following the fingers: the launcher's interactive transition takes the gesture's
// progress and, on release, finishes by how far and how fast the fingers went. Listens while
// the pinch setting is on, through the multitouch bridge, with one recogniser per touchpad;
// listens again a second after touchpads come or go or the machine wakes; publishes why it is
// not listening.
//
// A main-thread object; only the bridge's frames arrive on its reader thread.
class PinchTrigger final : public QObject {
public:
    struct Status {
        enum class Kind : std::uint8_t { running, unavailable, off };
        Kind kind = Kind::off;
        std::int64_t devices = 0;  // running
        std::string reason;        // unavailable

        static Status running(std::int64_t devices) { return {Kind::running, devices, {}}; }
        static Status unavailable(std::string reason) { return {Kind::unavailable, 0, std::move(reason)}; }
        static Status off() { return {}; }
        friend bool operator==(const Status&, const Status&) = default;
    };

    // What the trigger drives: the launcher's interactive transition.
    class Launcher {
    public:
        virtual ~Launcher() = default;
        virtual LauncherController::Phase phase() const = 0;
        virtual double presentationProgress() const = 0;
        virtual void beginInteractive(bool takingKeyboard) = 0;
        virtual void updateInteractive(double progress) = 0;
        virtual void endInteractive(double velocity) = 0;
    };

    // What the bridge offers the trigger (a fake in tests).
    class Bridge {
    public:
        virtual ~Bridge() = default;
        virtual const std::vector<MultitouchBridge::Device>& devices() const = 0;
        virtual void start(MultitouchBridge::FrameCallback onFrame, MultitouchBridge::FailureCallback onFailure) = 0;
        // Returns once no callback runs any more.
        virtual void stop() = 0;
    };
    using OpenResult = Expected<std::unique_ptr<Bridge>, MultitouchBridge::Failure>;

    // Something that calls back on the main thread while it lives (the device watcher, the
    // wake observer).
    class Observer {
    public:
        virtual ~Observer() = default;
    };
    // Holds such a thing, which goes on the main thread only: a teardown elsewhere ends the
    // program, naming `who`. Nothing for nothing.
    template <typename T>
    static std::unique_ptr<Observer> holdOnMainThread(const char* who, std::unique_ptr<T> held);

    enum class LogLevel : std::uint8_t { info, notice, error };

    struct Services {
        // Opens a bridge on the touchpads there are now.
        std::function<OpenResult()> openBridge;
        // Calls back, on the main thread, when touchpads come or go; nothing when it cannot.
        std::function<std::unique_ptr<Observer>(std::function<void()> onChange)> watchDevices;
        // Calls back, on the main thread, when the machine wakes; nothing without a system bus.
        std::function<std::unique_ptr<Observer>(std::function<void()> onWake)> observeWake;
        // The main thread's queue (frames' events hop here) and its timers (the reopen).
        MainQueue* mainQueue = nullptr;
        Executor* timers = nullptr;
        // Whether "KNPinchTrace" is on, read at each open.
        std::function<bool()> traceEnabled;
        std::function<void(LogLevel, const std::string&)> log;
    };

    // The reopen comes this long after the last device change or wake.
    static constexpr std::chrono::milliseconds reopenDelay{1000};

    // The touchpads of `touchpads` (none: the system's), the application's main queue and
    // timers, the log.
    explicit PinchTrigger(LauncherController& launcher, std::shared_ptr<MultitouchBridge::DeviceSource> touchpads = {},
                          QObject* parent = nullptr);
    PinchTrigger(Launcher& launcher, Services services, QObject* parent = nullptr);
    ~PinchTrigger() override;

    const Status& status() const { return status_; }
    // What made it unavailable, while it is.
    const std::optional<MultitouchBridge::Failure>& failure() const { return lastFailure_; }
    // Called after every change of `status()`.
    std::function<void()> onStatusChange;
    // The user wants the pinch (between `start()` and `stop()`).
    bool isEnabled() const { return isEnabled_; }

    // Turns the pinch on: watches the devices and opens the bridge. Nothing when already on.
    void start();
    // Turns it off; a gesture in progress ends with velocity 0. Status `off`.
    void stop();
    // The thresholds of the sensitivity setting, into every recogniser at once (the state of
    // each stays). Takes the recognisers' lock itself: the caller holds none.
    void apply(const PinchRecognizerSettings& settings);

    // The reason texts of the status: "no trackpad found", …
    static std::string describe(const MultitouchBridge::Failure& failure);

private:
    struct Active {
        std::int64_t source = 0;
        bool opening = true;
        double base = 0;
    };
    // Shared with the frame path; each value behind its own lock, never two held at once.
    struct Recognizers {
        std::mutex stateLock;
        std::map<std::int64_t, PinchRecognizer> state;
        std::mutex firstFrameLock;
        bool firstFrame = true;
        std::mutex lastTraceLock;
        std::map<std::int64_t, std::string> lastTrace;
        std::mutex touchesLock;
        PinchDiagnostics::Summaries touches;
    };

    void setStatus(Status status);
    void open();
    void close();
    void watchDevices();
    void scheduleReopen();
    void handle(const PinchRecognizer::Event& event, std::int64_t source);
    void fail(const MultitouchBridge::Failure& failure);
    // On the reader thread.
    void frame(const TouchFrame& frame, std::uint64_t generation, bool tracing);
    void log(LogLevel level, const std::string& message) const;
    PinchRecognizer::Configuration configuration(const MultitouchBridge::Device& device) const;
    // The launcher's progress for an amount of the active gesture.
    double progress(double amount) const;

    std::unique_ptr<Launcher> ownLauncher_;
    Launcher& launcher_;
    // The application's main queue for this trigger: what is posted after it went is dropped.
    std::unique_ptr<MainQueue> ownQueue_;
    Services services_;
    Status status_;
    std::unique_ptr<Bridge> bridge_;
    bool isEnabled_ = false;
    std::unique_ptr<Observer> deviceWatcher_;
    std::unique_ptr<Observer> wakeObserver_;
    std::shared_ptr<Cancellable> pendingReopen_;
    std::shared_ptr<Recognizers> recognizers_ = std::make_shared<Recognizers>();
    std::optional<Active> active_;
    std::optional<PinchRecognizerSettings> settings_;
    std::optional<MultitouchBridge::Failure> lastFailure_;
    // Each bridge's work carries the generation it was opened in; older work is dropped.
    std::uint64_t generation_ = 0;
    bool toldNoWake_ = false;
    // Last: ended first in the destructor, so no hop from the reader thread reaches a trigger
    // that is going.
    Lifetime lifetime_;
};

template <typename T>
std::unique_ptr<PinchTrigger::Observer> PinchTrigger::holdOnMainThread(const char* who, std::unique_ptr<T> held) {
    class Holder final : public Observer {
    public:
        Holder(const char* who, std::unique_ptr<T> held) : who_(who), held_(std::move(held)) {}
        ~Holder() override { requireMainThread(who_); }

    private:
        const char* who_;
        std::unique_ptr<T> held_;
    };
    if (!held) return nullptr;
    return std::make_unique<Holder>(who, std::move(held));
}

}  // namespace kestrane
