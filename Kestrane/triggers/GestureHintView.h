#pragma once

#include "Kestrane/triggers/GestureHintModel.h"
#include "Kestrane/triggers/SystemGestures.h"
#include "Kestrane/triggers/TrackpadSettingsPicture.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kestrane {

// The gesture hint's window: the picture, then either the request (what to turn off, in three
// numbered steps, with "Later" and "Open … Settings") or the confirmation ("All Set"). 520
// wide, as high as its content; titled "Trackpad Gestures" for assistive technologies, with a
// close button only, movable by its background. Escape is "Later", Return the default button.
class GestureHintView final : public QWidget {
    Q_OBJECT
public:
    GestureHintView(GestureHintModel& model, TrackpadSettingsPicture::Environment picture, QWidget* parent = nullptr);
    ~GestureHintView() override;

    static constexpr int windowWidth = 520;

    // The "Open … Settings" button: shown only with something to open.
    void setOpenSettings(std::function<void()> open);
    void setAppearance(DesktopSettings::Appearance appearance);
    // The gesture program found: the texts say what to turn off in it. Without one they quote
    // the names of the model.
    void setDaemon(std::optional<SystemGestures::Daemon> daemon);

    TrackpadSettingsPicture& picture() const { return *picture_; }
    QPushButton& laterButton() const { return *later_; }
    QPushButton& openButton() const { return *open_; }
    QWidget& request() const { return *request_; }
    QWidget& confirmation() const { return *confirmation_; }

    // Called as the window closes (by any means).
    std::function<void()> onClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateTexts();
    void updateNameTexts();
    void updateDaemonTexts(const SystemGestures::Daemon& daemon);
    void updateState();

    GestureHintModel& model_;
    TrackpadSettingsPicture* picture_ = nullptr;
    QWidget* request_ = nullptr;
    QWidget* confirmation_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* steps_[3] = {nullptr, nullptr, nullptr};
    QPushButton* later_ = nullptr;
    QPushButton* open_ = nullptr;
    std::function<void()> openSettings_;
    std::optional<SystemGestures::Daemon> daemon_;
    DesktopSettings::Appearance appearance_ = DesktopSettings::Appearance::light;
};

}  // namespace kestrane
