#pragma once

#include "Kestrane/common/Preferences.h"
#include "Kestrane/common/SettingsPane.h"
#include "Kestrane/settings/SettingsModel.h"
#include "Kestrane/settings/SettingsRootView.h"
#include "foundation/UserDefaults.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

class SettingsWindowController;

// The settings window itself: fixed in size, movable by dragging its background, hidden (not
// deleted) when closed; Escape and Control-W close it.
class SettingsWindow final : public QWidget {
    Q_OBJECT

public:
    SettingsWindow(SettingsWindowController& controller, QWidget* parent = nullptr);

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void escape();

    SettingsWindowController& controller_;
    // A press on the background, until the button is let go.
    struct Drag {
        QPointF pressedAt;
        QPoint windowAt;
        // Past the drag distance: the window follows the pointer.
        bool moving = false;
    };
    std::optional<Drag> drag_;
};

// Owns the one settings window: made on the first show, placed at the top-left corner the
// user last left it at (or centred), that corner kept while the window changes height from
// pane to pane, and the watch on the desktop's own gestures running exactly while it is open.
// Main thread only.
class SettingsWindowController final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* topLeftKey = "settingsWindowTopLeft";

    // `defaults` is where the corner is kept (Kestrane's own).
    SettingsWindowController(SettingsModel& model, Preferences& preferences, UserDefaults defaults,
                             QObject* parent = nullptr);
    ~SettingsWindowController() override;

    void show();
    void show(SettingsPane pane);

    SettingsModel& model() const { return model_; }
    // None before the first show.
    SettingsWindow* window() const { return window_; }
    SettingsRootView* rootView() const { return root_; }
    bool isVisible() const { return window_ && window_->isVisible(); }
    const std::optional<QPoint>& anchor() const { return anchor_; }
    bool isWatchingGestures() const { return watchingGestures_; }
    const UserDefaults& defaults() const { return defaults_; }

    // "{x, y}" as stored, and back. Anything but two whole numbers within the range of an int
    // (NaN, 1e20, garbage) reads as nothing.
    static std::string pointText(QPoint point);
    static std::optional<QPoint> parsePoint(std::string_view text);
    // Where the window's top-left corner goes: the stored point when one of the screens' free
    // areas, grown by one on every side, holds it; else none (centre the window).
    static std::optional<QPoint> placement(std::optional<QPoint> stored, const std::vector<QRect>& availableScreens);

private:
    friend class SettingsWindow;
    void makeWindow();
    void place();
    void fitToPane();
    void storeAnchor();
    void windowMoved();
    void windowFramed();
    void windowClosed();
    QRect availableArea() const;

    SettingsModel& model_;
    Preferences& preferences_;
    UserDefaults defaults_;
    QPointer<SettingsWindow> window_;
    SettingsRootView* root_ = nullptr;
    std::optional<QPoint> anchor_;
    // Where a pane too tall for the room below the anchor has moved the window, while it does.
    std::optional<QPoint> shiftedTo_;
    bool watchingGestures_ = false;
    // Moves the window makes itself are not the user's.
    bool placing_ = false;
    // The height of the window manager's frame the last fit allowed for.
    int fittedDecoration_ = 0;
};

}  // namespace kestrane
