#pragma once

#include "foundation/Executor.h"
#include "foundation/Lifetime.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kestrane {

// The background work of a service object: run this on my executor, answer on the main queue,
// and do nothing if I am gone. Jobs posted through it, and their answers, run only while it
// lasts; ending it (first thing in the owner's destructor) waits for the jobs running on other
// threads, and the jobs that have not started never will.
class Background {
public:
    Background(std::shared_ptr<Executor> executor, MainQueue& main) : executor_(std::move(executor)), main_(main) {}
    ~Background() { end(); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // On the owner's executor.
    void post(Executor::Job job) { executor_->post(lifetime_.guard(std::move(job))); }
    std::shared_ptr<Cancellable> postAfter(Executor::Duration delay, Executor::Job job) {
        return executor_->postAfter(delay, lifetime_.guard(std::move(job)));
    }
    // On another executor (work that runs beside the owner's, such as renderings in parallel).
    void postOn(Executor& other, Executor::Job job) { other.post(lifetime_.guard(std::move(job))); }
    // On the main queue.
    void answer(std::function<void()> job) { main_.post(lifetime_.guard(std::move(job))); }

    // `work` on the executor, then `done` with its result on the main queue.
    template <class Work, class Done>
    void run(Work work, Done done) {
        post([this, work = std::move(work), done = std::move(done)]() mutable {
            auto result = work();
            if (!isSet(done)) return;
            answer([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
        });
    }

    void end() { lifetime_.end(); }
    const std::shared_ptr<Executor>& executor() const { return executor_; }
    MainQueue& main() const { return main_; }

private:
    template <class Function>
    static bool isSet(const Function& function) {
        if constexpr (std::is_constructible_v<bool, const Function&>) {
            return static_cast<bool>(function);
        } else {
            return true;
        }
    }

    Lifetime lifetime_;
    std::shared_ptr<Executor> executor_;
    MainQueue& main_;
};

}  // namespace kestrane
