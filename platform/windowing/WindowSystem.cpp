/*
 * Chooses how the launcher talks to the desktop: X11 when that connection can be made, else a
 * fallback built on Qt alone. The fallback sees only windows of this process, so it refuses to
 * activate others and ignores launcher states and blur. Its keyboard requests are answered from
 * the event loop, and a counter decides whether an answer is still wanted.
 */
#include "windowing/WindowSystem.h"

#include "windowing/X11WindowSystem.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace kestrane {

namespace {

// Without a window manager to ask: Qt's own activation, and only our own windows are known.
class PlainWindowSystem final : public WindowSystem {
public:
    bool isX11() const override { return false; }
    void configureLauncher(QWindow&) override {}
    void setLauncherStates(QWindow&, LauncherStates) override {}

    WindowID activeWindow() const override {
        const QWindow* focus = QGuiApplication::focusWindow();
        // `winId()` creates a native window where there is none, so the handle is tested first and
        // a mere question has no side effect.
        return focus != nullptr && focus->handle() != nullptr ? static_cast<WindowID>(focus->winId()) : 0;
    }
    bool isOwnWindow(WindowID window) const override {
        if (window == 0) return false;
        for (const QWindow* w : QGuiApplication::allWindows())
            if (w->handle() != nullptr && static_cast<WindowID>(w->winId()) == window) return true;
        return false;
    }
    bool exists(WindowID window) const override { return isOwnWindow(window); }

    void takeKeyboard(QWindow& window, std::optional<Timestamp>, std::function<void(KeyboardResult)> done) override {
        window.requestActivate();
        // The number marks this request as the latest. A later `takeKeyboard` or `cancelKeyboard`
        // raises it, and the queued answer then drops out without calling `done`.
        const auto request = ++request_;
        QTimer::singleShot(0, [this, request, done = std::move(done), target = QPointer<QWindow>(&window)] {
            if (request != request_ || !done) return;
            done(target ? KeyboardResult::arrived : KeyboardResult::unavailable);
        });
    }
    void cancelKeyboard() override { ++request_; }
    void activate(WindowID, const QWindow*, std::function<void(bool)> done) override {
        if (done) done(false);
    }
    bool hasCompositor() const override { return true; }
    void setBlurBehind(QWindow&, std::optional<QRect>) override {}

private:
    std::uint64_t request_ = 0;
};

}  // namespace

QImage WindowSystem::grabScreen(const QScreen& screen, const QRect& area) const {
    // `grabWindow` is not const, hence the cast; window 0 stands for the whole screen.
    return const_cast<QScreen&>(screen).grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

std::unique_ptr<WindowSystem> WindowSystem::create() {
    if (auto x11 = X11WindowSystem::create()) return x11;
    return std::make_unique<PlainWindowSystem>();
}

}  // namespace kestrane
