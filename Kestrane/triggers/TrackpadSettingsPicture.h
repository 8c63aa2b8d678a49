#pragma once

#include "Kestrane/triggers/TrackpadSettingsNames.h"
#include "desktop/DesktopSettings.h"
#include "foundation/Clock.h"
#include "foundation/Executor.h"
#include "foundation/Lifetime.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace kestrane {

// The small numbered circle of the hint's steps and of the picture's badges.
namespace NumberBadge {
inline constexpr double side = 18;
void paint(QPainter& painter, QPointF centre, int number, DesktopSettings::Appearance appearance);
// A widget of the badge's size, for a row of text.
QWidget* make(int number, DesktopSettings::Appearance appearance, QWidget* parent);
}  // namespace NumberBadge

// A drawn likeness of the Trackpad settings with the names that the hint quotes: the title,
// three tabs with the third highlighted, a box with the two switches, and badges 1 to 3. The
// switches loop from on to off (on, 1.2 s, slide off over 0.3 s, 2.2 s off) until `done`, or
// stay off with reduced motion. The loop runs only while the picture is shown: hidden (its
// window closed) it schedules nothing. An illustration: it takes no clicks and reads as one
// sentence.
class TrackpadSettingsPicture final : public QWidget {
    Q_OBJECT
public:
    struct Environment {
        Executor* timers = nullptr;          // Qt's main loop
        const Clock* clock = nullptr;        // the system's
        std::function<bool()> reduceMotion;  // the desktop's setting
    };
    explicit TrackpadSettingsPicture(Environment environment, QWidget* parent = nullptr);
    ~TrackpadSettingsPicture() override;

    void setNames(const TrackpadSettingsNames& names);
    // Every change restarts the loop; true stops it with the switches off.
    void setDone(bool done);
    void setAppearance(DesktopSettings::Appearance appearance);

    bool switchesOn() const { return switchesOn_; }
    // Between 0 (on) and 1 (off) while the switches slide; 1 once off, 0 while on.
    double slide() const;
    bool isSliding() const;
    // "Picture: in Trackpad › More Gestures, “Apps” and “Show Desktop” are turned off."
    static QString sentence(const TrackpadSettingsNames& names);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Layout;
    Layout layout(double width) const;
    void animate();
    void cycle(std::uint64_t generation);
    void repaintWhileSliding(std::uint64_t generation);
    void stop();

    Environment environment_;
    TrackpadSettingsNames names_;
    bool done_ = false;
    bool shown_ = false;
    bool switchesOn_ = true;
    std::optional<Clock::Instant> slideStart_;
    std::uint64_t generation_ = 0;
    DesktopSettings::Appearance appearance_ = DesktopSettings::Appearance::light;
    std::shared_ptr<Cancellable> step_;
    std::shared_ptr<Cancellable> frame_;
    // Ended first thing in the destructor: no timer or queued answer reaches a dead object.
    Lifetime lifetime_;
};

}  // namespace kestrane
