#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace kestrane {

// Calls back on the main thread when the machine has woken from sleep: logind's
// PrepareForSleep(false) on the system bus.
class LogindWakeObserver final : public QObject {
    Q_OBJECT
public:
    // Nothing when there is no system bus to listen on.
    static std::unique_ptr<LogindWakeObserver> create(std::function<void()> onWake);
    ~LogindWakeObserver() override;

private slots:
    void prepareForSleep(bool sleeping);

private:
    explicit LogindWakeObserver(std::function<void()> onWake);
    std::function<void()> onWake_;
};

}  // namespace kestrane
