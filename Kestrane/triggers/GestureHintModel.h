#pragma once

#include "Kestrane/triggers/TrackpadSettingsNames.h"

#include <QObject>

#include <functional>

namespace kestrane {

// What the gesture hint window shows: the names it quotes and whether the competing gestures
// went off while it was shown. Main thread only; writing an unchanged value notifies nobody.
class GestureHintModel final : public QObject {
    Q_OBJECT
public:
    explicit GestureHintModel(QObject* parent = nullptr) : QObject(parent) {}

    const TrackpadSettingsNames& names() const { return names_; }
    void setNames(const TrackpadSettingsNames& names) {
        if (names == names_) return;
        names_ = names;
        emit namesChanged();
    }
    bool done() const { return done_; }
    void setDone(bool done) {
        if (done == done_) return;
        done_ = done;
        emit doneChanged(done);
    }

    // Closes the window; set by the controller.
    std::function<void()> close = [] {};
    // Brings the window to the front and logs; set by the controller.
    std::function<void()> finished = [] {};

signals:
    void namesChanged();
    void doneChanged(bool done);

private:
    TrackpadSettingsNames names_;
    bool done_ = false;
};

}  // namespace kestrane
