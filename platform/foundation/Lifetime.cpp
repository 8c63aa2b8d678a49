/*
 * Guarded jobs check in and out of a State that they share with their Lifetime. run() drops a job
 * once `ended` is set and otherwise keeps its thread in `running` until the job is over; end()
 * sets the flag, then waits on that list. The closures own the State jointly, so they can still
 * read the flag after the Lifetime is gone.
 */
#include "foundation/Lifetime.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrane {

struct Lifetime::State {
    std::mutex mutex;
    std::condition_variable finished;
    bool ended = false;
    // One entry per guarded job running now: the thread it runs on.
    std::vector<std::thread::id> running;
};

Lifetime::Lifetime() : state_(std::make_shared<State>()) {}

Lifetime::~Lifetime() { end(); }

Executor::Job Lifetime::guard(Executor::Job job) const {
    return [state = state_, job = std::move(job)] { run(state, job); };
}

void Lifetime::run(const std::shared_ptr<State>& state, const std::function<void()>& job) {
    {
        std::lock_guard lock(state->mutex);
        // Tested under the lock that also records the thread, so end() cannot slip in between.
        if (state->ended) return;
        state->running.push_back(std::this_thread::get_id());
    }
    struct Leave {
        State& state;
        ~Leave() {
            std::lock_guard lock(state.mutex);
            // Removes one entry only: guarded jobs nested on a thread have one each.
            const auto self = std::find(state.running.begin(), state.running.end(), std::this_thread::get_id());
            if (self != state.running.end()) state.running.erase(self);
            state.finished.notify_all();
        }
    } leave{*state};
    job();
}

void Lifetime::end() {
    std::unique_lock lock(state_->mutex);
    state_->ended = true;
    const auto self = std::this_thread::get_id();
    state_->finished.wait(lock, [&] {
        return std::all_of(state_->running.begin(), state_->running.end(),
                           [&](std::thread::id id) { return id == self; });
    });
}

bool Lifetime::hasEnded() const {
    std::lock_guard lock(state_->mutex);
    return state_->ended;
}

}  // namespace kestrane
