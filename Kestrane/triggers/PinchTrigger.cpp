/*
 * Carries touch frames from the bridge's reader thread to the launcher's interactive transition on
 * the main thread. `frame()` runs the touchpad's recogniser under a lock and posts any events to
 * the main queue, where `handle()` turns them into begin, update and end calls. Each opened bridge
 * has a generation number, and tasks posted for an earlier bridge are dropped when they run.
 * Device changes and wakes share one delayed task that closes the bridge and opens a new one.
 * Failures end in a status text, and the observers stay in place so that a later change can try
 * again.
 */
#include "Kestrane/triggers/PinchTrigger.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/QtMainQueue.h"
#include "Kestrane/common/QtMainTimers.h"
#include "Kestrane/common/TextFormat.h"
#include "Kestrane/triggers/LogindWakeObserver.h"
#include "MultitouchBridge/MultitouchDeviceWatcher.h"
#include "foundation/UserDefaults.h"
#include "gesture/DecimalText.h"

#include <cmath>

namespace kestrane {

namespace {

using Event = PinchRecognizer::Event;

// Keeps a plain reference, so the controller must outlive the trigger that owns this adapter.
class LauncherDriver final : public PinchTrigger::Launcher {
public:
    explicit LauncherDriver(LauncherController& launcher) : launcher_(launcher) {}
    LauncherController::Phase phase() const override { return launcher_.phase(); }
    double presentationProgress() const override { return launcher_.presentationProgress(); }
    void beginInteractive(bool takingKeyboard) override { launcher_.beginInteractive(takingKeyboard); }
    void updateInteractive(double progress) override { launcher_.updateInteractive(progress); }
    void endInteractive(double velocity) override { launcher_.endInteractive(velocity); }

private:
    LauncherController& launcher_;
};

class BridgeDriver final : public PinchTrigger::Bridge {
public:
    explicit BridgeDriver(std::unique_ptr<MultitouchBridge> bridge) : bridge_(std::move(bridge)) {}
    const std::vector<MultitouchBridge::Device>& devices() const override { return bridge_->devices(); }
    void start(MultitouchBridge::FrameCallback onFrame, MultitouchBridge::FailureCallback onFailure) override {
        bridge_->start(std::move(onFrame), std::move(onFailure));
    }
    void stop() override { bridge_->stop(); }

private:
    std::unique_ptr<MultitouchBridge> bridge_;
};

// Leaves `services.log` empty, which makes `PinchTrigger::log()` write to the application's log.
// The queue is held by pointer: the caller keeps it alive as long as the services.
PinchTrigger::Services systemServices(MainQueue& mainQueue, std::shared_ptr<MultitouchBridge::DeviceSource> devices) {
    if (!devices) devices = MultitouchBridge::systemDevices();
    PinchTrigger::Services services;
    // The lambda keeps a share of the device source, so each reopen asks the same source for its
    // touchpads.
    services.openBridge = [devices]() -> PinchTrigger::OpenResult {
        auto opened = MultitouchBridge::open(devices);
        if (!opened) return Unexpected{opened.error()};
        return std::unique_ptr<PinchTrigger::Bridge>(std::make_unique<BridgeDriver>(std::move(*opened)));
    };
    // A watcher that cannot be created comes back as null, and `PinchTrigger::watchDevices()` then
    // tries again at the next `start()`.
    services.watchDevices = [](std::function<void()> onChange) {
        return PinchTrigger::holdOnMainThread("MultitouchDeviceWatcher",
                                              MultitouchDeviceWatcher::create(std::move(onChange)));
    };
    services.observeWake = [](std::function<void()> onWake) {
        return PinchTrigger::holdOnMainThread("LogindWakeObserver", LogindWakeObserver::create(std::move(onWake)));
    };
    services.mainQueue = &mainQueue;
    services.timers = &QtMainTimers::shared();
    services.traceEnabled = [] { return UserDefaults::standard().boolValue("KNPinchTrace"); };
    return services;
}

}  // namespace

// The members are initialised in the order of their declaration: `launcher_` binds to what
// `ownLauncher_` holds, and `services_` points into `ownQueue_`. Moving a declaration in the
// header would make one of them read a member that does not exist yet.
PinchTrigger::PinchTrigger(LauncherController& launcher, std::shared_ptr<MultitouchBridge::DeviceSource> touchpads,
                           QObject* parent)
    : QObject(parent),
      ownLauncher_(std::make_unique<LauncherDriver>(launcher)),
      launcher_(*ownLauncher_),
      ownQueue_(std::make_unique<QtMainQueue>(this)),
      services_(systemServices(*ownQueue_, std::move(touchpads))) {}

// Owns neither launcher nor queue here; the caller keeps both alive. `services.mainQueue` must be
// set before a bridge runs, because the frame path posts to it without a check, whereas `timers`,
// `log` and the other functions may be left empty.
PinchTrigger::PinchTrigger(Launcher& launcher, Services services, QObject* parent)
    : QObject(parent), launcher_(launcher), services_(std::move(services)) {}

// Calls neither the launcher nor `onStatusChange`. An owner that wants a gesture ended and `off`
// reported calls `stop()` first.
PinchTrigger::~PinchTrigger() {
    // No hop from the reader thread runs from here on, and the reader is joined before the
    // recognisers and the services it reaches go.
    lifetime_.end();
    if (pendingReopen_) pendingReopen_->cancel();
    if (bridge_) bridge_->stop();
    bridge_.reset();
}

// Called from the main thread and, through `frame()`, from the reader thread, so a `services_.log`
// function must accept calls from both.
void PinchTrigger::log(LogLevel level, const std::string& message) const {
    if (services_.log) {
        services_.log(level, message);
        return;
    }
    switch (level) {
    case LogLevel::info:
        Log::info(message);
        break;
    case LogLevel::notice:
        Log::notice(message);
        break;
    case LogLevel::error:
        Log::error(message);
        break;
    }
}

std::string PinchTrigger::describe(const MultitouchBridge::Failure& failure) {
    using Kind = MultitouchBridge::Failure::Kind;
    switch (failure.kind) {
    case Kind::frameworkMissing:
        return "MultitouchSupport could not be loaded (" + failure.detail + ")";
    case Kind::symbolMissing:
        return "MultitouchSupport no longer has " + failure.detail;
    case Kind::noDevice:
        return "no trackpad found";
    case Kind::layoutChanged:
        return "trackpad data no longer has the expected layout";
    case Kind::permissionDenied:
        return "no permission to read the trackpad (" + failure.detail +
               "); add the user to the group \"input\" (which can read every keyboard too), or install "
               "Kestrane's touchpad rule (70-kestrane-touchpad.rules), then log in again";
    }
    return {};
}

// The comparison covers the device count and the reason too: going from one touchpad to two is
// reported, while a reopen that finds the same number is silent. The new value is stored before
// the callback, which may therefore read `status()`.
void PinchTrigger::setStatus(Status status) {
    if (status == status_) return;
    status_ = std::move(status);
    if (onStatusChange) onStatusChange();
}

// The standard values follow from the size of the touchpad; the user's three thresholds replace
// theirs once `apply()` has been called.
PinchRecognizer::Configuration PinchTrigger::configuration(const MultitouchBridge::Device& device) const {
    auto c = PinchRecognizer::Configuration::standard(device.width, device.height);
    if (settings_) {
        c.startDistance = settings_->startDistance;
        c.pinchCompletionRatio = settings_->pinchCompletionRatio;
        c.spreadCompletionRatio = settings_->spreadCompletionRatio;
    }
    return c;
}

void PinchTrigger::start() {
    if (isEnabled_) return;
    isEnabled_ = true;
    // Watching comes before opening and does not depend on its result: with no touchpad present
    // `open()` fails, but plugging one in later still leads to a reopen.
    watchDevices();
    open();
}

// May be called when already off: each step then finds nothing to do. The observers go before the
// bridge, so no new reopen is scheduled while it closes.
void PinchTrigger::stop() {
    isEnabled_ = false;
    if (pendingReopen_) pendingReopen_->cancel();
    pendingReopen_.reset();
    deviceWatcher_.reset();
    wakeObserver_.reset();
    close();
    setStatus(Status::off());
}

void PinchTrigger::apply(const PinchRecognizerSettings& settings) {
    // Kept for the recognisers that later calls of `open()` create; the loop below reaches just
    // those that exist now.
    settings_ = settings;
    std::lock_guard lock(recognizers_->stateLock);
    for (auto& [source, recognizer] : recognizers_->state) {
        // Starts from the recogniser's own configuration, so the values derived from its
        // touchpad's size stay as they are. The lock keeps the reader thread from processing a
        // frame halfway through the change.
        auto c = recognizer.configuration();
        c.startDistance = settings.startDistance;
        c.pinchCompletionRatio = settings.pinchCompletionRatio;
        c.spreadCompletionRatio = settings.spreadCompletionRatio;
        // A threshold that is no number is refused: the recogniser keeps the last good ones.
        recognizer.setConfiguration(c);
    }
}

// Does nothing while a bridge exists, so a reopen has to call `close()` first. On failure
// `bridge_` stays null and the reason is published.
void PinchTrigger::open() {
    if (bridge_ || !services_.openBridge) return;
    OpenResult opened = services_.openBridge();
    if (!opened) {
        const auto failure = opened.error();
        lastFailure_ = failure;
        setStatus(Status::unavailable(describe(failure)));
        log(LogLevel::error, "pinch: unavailable — " + describe(failure));
        return;
    }
    lastFailure_.reset();
    {
        std::lock_guard lock(recognizers_->firstFrameLock);
        // Armed again for each bridge, so the log shows once per opening that touches really
        // arrive.
        recognizers_->firstFrame = true;
    }
    std::unique_ptr<Bridge> bridge = std::move(*opened);
    const auto devices = bridge->devices();
    {
        std::lock_guard lock(recognizers_->stateLock);
        // The recognisers are rebuilt before the bridge starts, so the first frame already finds
        // its own. The key is the device's index, which `frame()` looks up as the source of the
        // touches.
        recognizers_->state.clear();
        for (const auto& device : devices)
            recognizers_->state.emplace(device.index, PinchRecognizer(configuration(device)));
    }
    const bool tracing = services_.traceEnabled && services_.traceEnabled();
    // The callbacks capture this number by value, so the reader thread never reads `generation_`
    // itself. After a reopen raises it from 1 to 2, an event task still queued with 1 no longer
    // matches and is dropped.
    const std::uint64_t generation = ++generation_;
    bridge->start([this, generation, tracing](const TouchFrame& touches) { frame(touches, generation, tracing); },
                  [this, generation](const MultitouchBridge::Failure& failure) {
                      // `fail()` stops the bridge and so waits for the reader thread to finish;
                      // run on that thread, it would wait for itself. Hence the hop to the main
                      // thread.
                      services_.mainQueue->post(lifetime_.guard([this, generation, failure] {
                          // A failure of a bridge that has since been closed is not this one's.
                          if (generation != generation_ || !bridge_) return;
                          fail(failure);
                      }));
                  });
    // Posted tasks are ignored while `bridge_` is null. They run on the main thread, which is busy
    // in this method until the bridge is stored.
    bridge_ = std::move(bridge);
    setStatus(Status::running(static_cast<std::int64_t>(devices.size())));

    std::string line = "pinch: listening to " + std::to_string(devices.size()) + " trackpad(s): ";
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (i > 0) line += ", ";
        line += std::string(devices[i].isBuiltIn ? "built-in" : "external") + " " +
                DecimalText::shortest(devices[i].width) + "×" + DecimalText::shortest(devices[i].height) + " mm";
    }
    log(LogLevel::notice, line);
}

// The bridge stops first, so no further events are produced; those already queued fail the check
// of `bridge_` or of the generation. A gesture cut off here must still be ended, or the launcher
// would stay in its interactive transition. The status is left to the caller.
void PinchTrigger::close() {
    if (bridge_) {
        bridge_->stop();
        bridge_.reset();
    }
    if (active_) {
        active_.reset();
        launcher_.endInteractive(0);
    }
}

// `isEnabled_` and the observers are left alone, so the next device change or wake can bring the
// pinch back.
void PinchTrigger::fail(const MultitouchBridge::Failure& failure) {
    close();
    lastFailure_ = failure;
    setStatus(Status::unavailable(describe(failure)));
    log(LogLevel::error, "pinch: turned off — " + describe(failure));
}

// Creates just the observers that are missing, so one that could not be made earlier gets another
// try. `toldNoWake_` is never cleared, which limits the message about the system bus to one per
// trigger.
void PinchTrigger::watchDevices() {
    if (!deviceWatcher_ && services_.watchDevices) {
        deviceWatcher_ = services_.watchDevices([this] {
            log(LogLevel::notice, "pinch: a multitouch device was added or removed");
            scheduleReopen();
        });
    }
    if (!wakeObserver_ && services_.observeWake) {
        wakeObserver_ = services_.observeWake([this] {
            log(LogLevel::notice, "pinch: the Mac woke; listening again in a second");
            scheduleReopen();
        });
        if (!wakeObserver_ && !toldNoWake_) {
            toldNoWake_ = true;
            log(LogLevel::notice, "pinch: no system bus, so waking from sleep is not noticed");
        }
    }
}

// Each call restarts the wait, so a burst of changes gives one reopen: with calls at 0 ms and 600
// ms, it comes at 1600 ms. Without timers nothing is scheduled.
void PinchTrigger::scheduleReopen() {
    if (pendingReopen_) pendingReopen_->cancel();
    if (!services_.timers) return;
    pendingReopen_ = services_.timers->postAfter(reopenDelay, lifetime_.guard([this] {
        pendingReopen_.reset();
        if (!isEnabled_) return;
        using Kind = MultitouchBridge::Failure::Kind;
        // A missing framework or function stays missing: reopening cannot mend it.
        if (status_.kind == Status::Kind::unavailable && !bridge_ && lastFailure_ &&
            (lastFailure_->kind == Kind::frameworkMissing || lastFailure_->kind == Kind::symbolMissing)) {
            // Other failures go on to the reopen: `noDevice`, for example, may be cured by the
            // very change that scheduled this task.
            return;
        }
        // Closing comes first because `open()` returns at once while a bridge exists. A gesture in
        // progress ends with velocity 0.
        close();
        open();
    }));
}

// Each lock covers one step and is released before anything is logged or posted, so the main
// thread, in `apply()` or `open()`, waits at most for one such step. `active_` and the launcher
// belong to the main thread and are not touched here.
void PinchTrigger::frame(const TouchFrame& touches, std::uint64_t generation, bool tracing) {
    Recognizers& shared = *recognizers_;
    bool first = false;
    {
        std::lock_guard lock(shared.firstFrameLock);
        // Reads and clears the flag in one locked step, so a single frame logs the message.
        first = std::exchange(shared.firstFrame, false);
    }
    if (first) log(LogLevel::notice, "pinch: receiving touches");

    PinchRecognizer::Events events;
    std::string state = "no recognizer";
    {
        std::lock_guard lock(shared.stateLock);
        // Frames from a source without a recogniser give no events, but still appear in the trace
        // as "no recognizer".
        if (auto found = shared.state.find(touches.source); found != shared.state.end()) {
            events = found->second.process(touches);
            state = found->second.traceDescription();
        }
    }
    if (tracing) {
        const std::string key = PinchDiagnostics::traceKey(touches, state);
        bool due = false;
        {
            std::lock_guard lock(shared.lastTraceLock);
            due = PinchDiagnostics::traceDue(shared.lastTrace[touches.source], key, !events.empty());
        }
        if (due) log(LogLevel::info, PinchDiagnostics::traceLine(touches, state, events));
    }
    std::optional<PinchDiagnostics::TouchSummary> ended;
    {
        std::lock_guard lock(shared.touchesLock);
        // Runs for each frame, traced or not, and before the return for frames without events, so
        // the summaries also see touches that never became a gesture.
        ended = PinchDiagnostics::summarise(shared.touches, touches, state, events);
    }
    if (ended) log(LogLevel::notice, PinchDiagnostics::summaryLine(*ended, touches.timestamp));

    if (events.empty()) return;
    // Never waits for the main thread: it may be joining this very thread in `close()`.
    services_.mainQueue->post(lifetime_.guard([this, generation, events = std::move(events), source = touches.source] {
        // Events of a bridge that has since been closed would begin a gesture whose end never
        // comes.
        if (generation != generation_ || !bridge_) return;
        for (const Event& event : events) handle(event, source);
    }));
}

// One gesture runs at a time and belongs to the touchpad that began it. A second `began` is
// ignored, and so are changes and ends from another touchpad. When a `began` is refused, `active_`
// stays empty and the rest of that gesture has no effect.
void PinchTrigger::handle(const PinchRecognizer::Event& event, std::int64_t source) {
    using Phase = LauncherController::Phase;
    switch (event.type) {
    case Event::Type::began: {
        if (active_) return;
        const Phase phase = launcher_.phase();
        double base = 0;
        const bool opening = event.kind == PinchRecognizer::Kind::pinch;
        // A pinch opens from hidden, or takes over a close; a spread takes over an open.
        const bool takesOver = opening ? phase == Phase::closing : (phase == Phase::opening || phase == Phase::open);
        if (takesOver) {
            // Taking over a moving launcher starts from where it is: a pinch during a close at 0.4
            // gets base 0.4, so the launcher does not jump.
            base = launcher_.presentationProgress();
        } else if (!(opening && phase == Phase::hidden)) {
            // Refused here are, for example, a pinch while the launcher is open and a spread while
            // it is hidden.
            return;
        }
        // The base enters each later progress value, so one that is no number would spoil the
        // whole gesture. The fallback is the end the gesture starts from: 0 for opening, 1 for
        // closing.
        if (!std::isfinite(base)) base = opening ? 0 : 1;
        active_ = Active{source, opening, base};
        launcher_.beginInteractive(false);
        log(LogLevel::notice,
            std::string("pinch: ") + (opening ? "open" : "close") + " began at " + TextFormat::decimal(base, 2));
        return;
    }
    case Event::Type::changed:
        if (!active_ || active_->source != source) return;
        launcher_.updateInteractive(progress(event.amount));
        return;
    case Event::Type::ended: {
        if (!active_ || active_->source != source) return;
        // Computed before `active_` is cleared, because `progress()` returns 0 without a gesture.
        const double p = progress(event.amount);
        // Converts the gesture's speed into the launcher's progress per second, by the same factor
        // that `progress()` applies to the amount. With speed 2, opening from base 0.4 gives 2 ×
        // 0.6 = 1.2, and closing from base 0.8 gives -1.6; negative means towards hidden.
        double velocity = active_->opening ? event.velocity * (1 - active_->base) : -event.velocity * active_->base;
        // A speed that is no number would reach the launcher's decision: decide by progress.
        if (!std::isfinite(velocity)) velocity = 0;
        active_.reset();
        log(LogLevel::notice,
            "pinch: released at " + TextFormat::decimal(p, 2) + ", " + TextFormat::decimal(velocity, 2) + "/s");
        launcher_.endInteractive(velocity);
        return;
    }
    }
}

// Maps amount 0 to the base and amount 1 to the gesture's goal, 1 for opening and 0 for closing.
// Opening from 0.4 with amount 0.5 gives 0.7; closing from 0.8 with amount 0.25 gives 0.6. The
// result is not clamped, so an amount above 1 goes past the goal.
double PinchTrigger::progress(double amount) const {
    if (!active_) return 0;
    return active_->opening ? active_->base + (1 - active_->base) * amount : active_->base * (1 - amount);
}

}  // namespace kestrane
