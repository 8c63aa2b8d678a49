#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <string>

namespace kestrane::test {

// Counts the events of QTimer objects the main thread delivers while it lives, and to whom: how
// often an idle copy wakes for checks of its own. One-off calls (QTimer::singleShot) are left
// out: those another test left behind would count too.
class TimerEvents final : public QObject {
public:
    TimerEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    TimerEvents(const TimerEvents&) = delete;
    TimerEvents& operator=(const TimerEvents&) = delete;

    int count() const { return count_; }
    // The receivers' classes and names, one a line.
    const std::string& receivers() const { return receivers_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched) != nullptr) {
            ++count_;
            receivers_ += std::string(watched->metaObject()->className()) + " '" + watched->objectName().toStdString() +
                          "' of " + (watched->parent() ? watched->parent()->metaObject()->className() : "nothing") +
                          "\n";
        }
        return false;
    }

private:
    int count_ = 0;
    std::string receivers_;
};

}  // namespace kestrane::test
