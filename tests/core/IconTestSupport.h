/*
 * Supplies solid-colour icons to the code under test and records who asked for what. The function
 * handed out and the FakeIcons object share one State behind a mutex, so calls may come from
 * several threads at once. Its condition variable serves both directions: a call announces that it
 * has arrived, and the test announces that the gate has opened.
 */
#pragma once

#include "KestraneCore/icons/IconRenderer.h"
#include "foundation/Executor.h"
#include "support/WaitingMainQueue.h"

#include <QColor>
#include <QImage>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace kestrane::test {

inline QImage solidImage(QColor colour, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The workspace's icons as the tests want them: one colour per path, counted, optionally held
// back until the test opens the gate.
class FakeIcons {
public:
    IconRenderer::IconOfFile function() {
        // The function holds its own share of the state, so it stays usable even if a rendering
        // outlives the FakeIcons object.
        return [state = state_](const std::filesystem::path& file, int) -> std::optional<QImage> {
            std::unique_lock lock(state->mutex);
            ++state->calls[file.string()];
            ++state->running;
            // Counted before the gate, so calls that are waiting there are part of the peak.
            state->mostAtOnce = std::max(state->mostAtOnce, state->running);
            state->threads.insert(std::this_thread::get_id());
            state->changed.notify_all();
            // Waiting releases the mutex, which lets further calls in and makes several running at
            // once possible. With the gate open it returns at once; with the gate closed it goes
            // on after 20 seconds, so a forgotten open() can't hang the test.
            state->changed.wait_for(lock, std::chrono::seconds(20), [&] { return state->open; });
            --state->running;
            if (state->none) return std::nullopt;
            const auto hash = std::hash<std::string>{}(file.string());
            // The low 24 bits of the hash give the colour and the alpha is forced to opaque, so
            // one path has the same colour throughout a run.
            return solidImage(QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (hash & 0xFFFFFFu))), 64);
        };
    }

    void close() {
        set([](State& s) { s.open = false; });
    }
    void open() {
        set([](State& s) { s.open = true; });
    }
    void giveNothing() {
        set([](State& s) { s.none = true; });
    }

    int calls(const std::string& path) const {
        std::lock_guard lock(state_->mutex);
        const auto found = state_->calls.find(path);
        return found == state_->calls.end() ? 0 : found->second;
    }
    int totalCalls() const {
        std::lock_guard lock(state_->mutex);
        int total = 0;
        for (const auto& [path, count] : state_->calls) total += count;
        return total;
    }
    int mostAtOnce() const {
        std::lock_guard lock(state_->mutex);
        return state_->mostAtOnce;
    }
    std::set<std::thread::id> threads() const {
        std::lock_guard lock(state_->mutex);
        return state_->threads;
    }
    // Waits (bounded) until `count` calls are held at the gate at once.
    bool waitForRunning(int count) {
        std::unique_lock lock(state_->mutex);
        return state_->changed.wait_for(lock, std::chrono::seconds(20), [&] { return state_->running >= count; });
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        std::map<std::string, int> calls;
        std::set<std::thread::id> threads;
        int running = 0;
        int mostAtOnce = 0;
        bool open = true;
        bool none = false;
    };

    void set(const std::function<void(State&)>& change) {
        {
            std::lock_guard lock(state_->mutex);
            change(*state_);
        }
        // Has to wake all waiters, because calls at the gate and a waiting test share this
        // condition variable and each checks its own condition.
        state_->changed.notify_all();
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace kestrane::test
