#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace kestrane {

// Calls `onFrame` once per display frame while animations run and stops by itself when
// nothing animates any more. Each frame first lets the animator end finished animations and
// run due completions. Main thread only.
class FrameClock : public QObject {
public:
    explicit FrameClock(std::function<void()> onFrame, QObject* parent = nullptr);
    ~FrameClock() override;
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // Frames per second (the display's refresh rate); 60 until set.
    void setRate(double framesPerSecond);
    bool isRunning() const { return timer_.isActive(); }
    // Runs one frame now (the animator's update and `onFrame`) and keeps ticking while
    // something animates. Tests call it in place of the timer.
    void tick();

private:
    void wake();

    std::function<void()> onFrame_;
    QTimer timer_;
    int wakeHandler_ = 0;
};

}  // namespace kestrane
