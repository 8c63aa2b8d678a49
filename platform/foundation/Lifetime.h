#pragma once

#include "foundation/Executor.h"

#include <functional>
#include <memory>
#include <utility>

namespace kestrane {

// Ties jobs to the life of their owner. A guarded job does nothing once the lifetime has
// ended, and ending it waits for the guarded jobs still running on other threads, so that a
// job never outlives what it reaches. The owner ends it first thing in its destructor.
class Lifetime {
public:
    Lifetime();
    // Ends the lifetime.
    ~Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // `job`, to run only while the lifetime lasts. Callable from any thread.
    Executor::Job guard(Executor::Job job) const;
    // `callback`, taking any arguments, to run only while the lifetime lasts; for callbacks
    // handed to objects that may outlive the owner. Returns nothing.
    template <class Callback>
    auto guardCallback(Callback callback) const {
        return [state = state_, callback = std::move(callback)](auto&&... arguments) {
            run(state, [&] { callback(std::forward<decltype(arguments)>(arguments)...); });
        };
    }

    // From now on no guarded job starts; returns once those running on other threads have
    // finished. A guarded job that ends its own owner's lifetime (its callback releases the
    // owner) is not waited for: it is on this thread, and the owner is no longer its concern.
    void end();
    bool hasEnded() const;

private:
    struct State;
    static void run(const std::shared_ptr<State>& state, const std::function<void()>& job);
    std::shared_ptr<State> state_;
};

}  // namespace kestrane
