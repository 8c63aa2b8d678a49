#pragma once

#include "animation/LayerWidget.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

namespace kestrane {

class WindowSystem;

// The one window the launcher is shown in, kept for the life of the process and only ever
// shown and hidden: frameless and translucent, on every workspace, out of the task bar, pager
// and window switcher, above normal windows and the panels while shown, never focused by a
// click or by being mapped, yet able to take the keyboard when the launcher asks for it.
//
// It is the window's one layer widget. Its tree, back to front: the shadow (windowed mode),
// the content layer (the launcher's frame; it clips, with rounded corners in windowed mode),
// and the rim over it. Owners add their layers (backdrop, grid, overlays) to the content
// layer, and their widgets (the grid, the key input view) as children of the window.
//
// `frame()` is the launcher's rectangle on screen; the window itself is larger by the margin
// the shadow is drawn in, when it has one. A close request (Control-W, the window manager's
// close) reaches the owner only through `onClose`. A press anywhere in the window outside a
// rename field first commits every rename still open: presses move no keyboard focus here, so
// the field would never hear of them. Main thread only.
class LauncherWindow final : public LayerWidget {
public:
    static constexpr double cornerRadius = 26;
    static constexpr double rimWidth = 1;
    static constexpr double rimOpacity = 0.18;
    // Room around the frame for the shadow, in points.
    static constexpr int shadowMargin = 48;

    explicit LauncherWindow(WindowSystem& windowSystem, QWidget* parent = nullptr);
    ~LauncherWindow() override;

    std::function<void()> onClose;
    // The window stopped being the one with the keyboard.
    std::function<void()> onResignKey;
    // A frame was painted and handed to the window system.
    std::function<void()> onFramePainted;

    // The widget that takes every key while the launcher is shown (the key input view). The
    // window never takes the focus itself, from a click or otherwise; keys that reach it for
    // lack of a focused widget go on to this one, which takes the focus.
    void setKeyInput(QWidget* view) { keyInput_ = view; }
    QWidget* keyInput() const { return keyInput_; }

    // Calls `onClose` when set; the window itself never closes.
    void performClose();

    const std::shared_ptr<Layer>& contentLayer() const { return content_; }
    const std::shared_ptr<Layer>& shadowLayer() const { return shadow_; }
    const std::shared_ptr<Layer>& rimLayer() const { return rim_; }

    // The launcher's rectangle in screen coordinates (points); placed exactly there.
    QRect frame() const { return frame_; }
    void setFrame(const QRect& frame);
    // The window's rectangle for a frame: larger by the shadow margin when it has a shadow.
    QRect windowGeometry(const QRect& frame) const;

    // Rounded corners, the clip, the rim and the shadow of the windowed launcher; square and
    // bare for the full screen.
    bool isRounded() const { return rounded_; }
    void setRounded(bool rounded);
    // Translucent pixels only show what lies behind where a compositor draws the screen;
    // without one the shadow is left out and the rounded corners are cut out of the window.
    // Never for a window made opaque.
    bool isComposited() const { return composited_; }
    void setComposited(bool composited);
    bool hasShadow() const { return rounded_ && composited_; }
    // Draws the shadow anew for the frame's size.
    void invalidateShadow();

    WindowSystem& windowSystem() const { return windowSystem_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void placeLayers();
    void applyMask();
    void clipContent();

    WindowSystem& windowSystem_;
    // Made with an alpha channel: only when a compositor ran as the window was made.
    bool translucent_;
    std::shared_ptr<Layer> root_;
    std::shared_ptr<Layer> shadow_;
    std::shared_ptr<Layer> content_;
    std::shared_ptr<Layer> rim_;
    QRect frame_;
    bool rounded_ = false;
    bool composited_ = true;
    QSize shadowSize_;
    QPointer<QWidget> keyInput_;
};

}  // namespace kestrane
