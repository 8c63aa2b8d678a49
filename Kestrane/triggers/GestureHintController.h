#pragma once

#include "Kestrane/triggers/GestureHintModel.h"
#include "Kestrane/triggers/SystemGestures.h"
#include "foundation/Clock.h"
#include "foundation/Executor.h"
#include "foundation/Lifetime.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kestrane {

class GestureHintView;

// The gesture hint window: shown when the desktop's own gestures compete with the pinch, it
// explains how to turn them off, watches them while shown, and once they are off says "All
// Set" and closes itself 2.5 s later. The window is made once and reused. Main thread only.
class GestureHintController final : public QObject {
    Q_OBJECT
public:
    // What it needs of the world; the defaults are the application's.
    struct Environment {
        SystemGestures* gestures = nullptr;  // SystemGestures::shared()
        Executor* timers = nullptr;          // Qt's main loop
        const Clock* clock = nullptr;        // the system's (the picture's slide)
        Executor* loader = nullptr;          // a background thread
        // Reads the names for a language (off the main thread).
        std::function<TrackpadSettingsNames(const std::string&)> loadNames;
        // Opens the daemon's settings or configuration; false when it could not.
        std::function<bool(const SystemGestures::Daemon&)> openSettings;
        // Reduce motion is on.
        std::function<bool()> reduceMotion;
    };

    explicit GestureHintController(QObject* parent = nullptr);
    GestureHintController(Environment environment, QObject* parent = nullptr);
    ~GestureHintController() override;

    // Shows the hint (a moment later, once the names are read), or brings it forward when it
    // is already shown. Returns at once.
    void show();

    GestureHintModel& model() { return model_; }
    // The window, once made (for the tests).
    GestureHintView* view() const;
    bool isLoading() const { return loading_; }
    bool isShown() const;

private:
    void present(std::uint64_t generation);
    void closed();
    void finish();
    GestureHintView& makeWindow();
    SystemGestures& gestures();

    Environment environment_;
    GestureHintModel model_;
    QPointer<GestureHintView> window_;
    SystemGestures::Watch watch_;
    bool loading_ = false;
    bool gesturesConnected_ = false;
    std::uint64_t generation_ = 0;
    std::shared_ptr<Cancellable> autoClose_;
    // Ended first thing in the destructor: no timer or queued answer reaches a dead object.
    Lifetime lifetime_;
};

}  // namespace kestrane
