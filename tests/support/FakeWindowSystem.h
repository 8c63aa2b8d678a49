#pragma once

#include "windowing/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kestrane::test {

// The window manager as the tests want it: a previous app's window is active and windows exist
// until told otherwise. Like a real one it answers late: a focus request is answered, and a
// window activated, only when it next runs (`runWindowManager`, at every step of the tests'
// clock); with `answersKeyboard` off it holds a focus request for the test to answer. Tests
// that are not about the window manager's timing turn `answersAtOnce` on.
class FakeWindowSystem final : public WindowSystem {
public:
    static constexpr WindowID otherApp = 0x4400001;
    static constexpr WindowID thirdApp = 0x4500001;

    WindowID active = otherApp;
    std::set<WindowID> alive{otherApp, thirdApp};
    bool compositor = true;
    bool answersKeyboard = true;
    bool answersAtOnce = false;
    int keyboardRequests = 0;
    int cancels = 0;
    int configured = 0;
    std::vector<WindowID> activated;
    std::vector<LauncherStates> states;
    std::function<void(KeyboardResult)> heldKeyboard;

    bool isX11() const override { return false; }
    void configureLauncher(QWindow&) override { ++configured; }
    void setLauncherStates(QWindow&, LauncherStates s) override { states.push_back(s); }
    WindowID activeWindow() const override { return active; }
    bool isOwnWindow(WindowID window) const override {
        for (const QWindow* w : QGuiApplication::allWindows())
            if (w->handle() != nullptr && static_cast<WindowID>(w->winId()) == window) return true;
        return false;
    }
    bool exists(WindowID window) const override { return alive.contains(window) || isOwnWindow(window); }
    void takeKeyboard(QWindow& window, std::optional<Timestamp>, std::function<void(KeyboardResult)> done) override {
        ++keyboardRequests;
        heldKeyboard = std::move(done);
        focusing = static_cast<WindowID>(window.winId());
        if (answersAtOnce) runWindowManager();
    }
    void cancelKeyboard() override {
        ++cancels;
        heldKeyboard = nullptr;
        focusing = 0;
    }
    void activate(WindowID window, const QWindow*, std::function<void(bool)> done) override {
        activated.push_back(window);
        activating.emplace_back(window, std::move(done));
        if (answersAtOnce) runWindowManager();
    }
    bool hasCompositor() const override { return compositor; }
    void setBlurBehind(QWindow&, std::optional<QRect>) override {}
    // Grabs of the screen asked for ahead and taken, by area; taken as Qt's platform plugin can.
    std::vector<QRect> grabsPrepared;
    mutable std::vector<QRect> grabs;
    void prepareGrab(const QScreen&, const QRect& area) override { grabsPrepared.push_back(area); }
    QImage grabScreen(const QScreen& screen, const QRect& area) const override {
        grabs.push_back(area);
        return WindowSystem::grabScreen(screen, area);
    }

    // What the window manager was asked meanwhile happens now.
    void runWindowManager() {
        auto activations = std::exchange(activating, {});
        for (auto& [window, done] : activations) {
            active = window;
            if (done) done(true);
        }
        if (!answersKeyboard || focusing == 0) return;
        active = std::exchange(focusing, 0);
        if (auto done = std::exchange(heldKeyboard, nullptr)) done(KeyboardResult::arrived);
    }

private:
    WindowID focusing = 0;
    std::vector<std::pair<WindowID, std::function<void(bool)>>> activating;
};

}  // namespace kestrane::test
