/*
 * Ends animations whose time has passed and runs transaction completions, using one process-wide
 * state. Each update collects the due animations, ends them in order, drops idle layers and then
 * runs the queued completions. A group's completion is queued once the group is committed and has
 * no pending members; both events go through the same check, so they may come in either order.
 * Waking counts a change and calls the handlers.
 */
#include "animation/Animator.h"

#include "animation/Layer.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

namespace kestrane {

namespace {

struct AnimatorState {
    // Borrowed pointers: a layer has to be untracked before it is destroyed, because update reads
    // through them.
    std::vector<Layer*> layers;
    std::deque<std::function<void()>> completions;
    std::map<int, std::function<void()>> wakeHandlers;
    std::uint64_t wakes = 0;
    int nextHandlerId = 1;
    std::uint64_t order = 0;
};

AnimatorState& state() {
    static AnimatorState s;
    return s;
}

void fireWhenDue(const std::shared_ptr<animation_detail::CompletionGroup>& group) {
    // Animations can all end before their transaction commits, so an empty group alone is not
    // enough; the fired flag keeps a group from queueing twice.
    if (!group->committed || group->pending > 0 || group->fired) return;
    group->fired = true;
    if (group->completion) {
        state().completions.push_back(std::move(group->completion));
        Animator::wake();
    }
}

}  // namespace

std::uint64_t Animator::nextOrder() { return ++state().order; }

void Animator::track(Layer* layer) {
    auto& layers = state().layers;
    if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
}

void Animator::untrack(Layer* layer) { std::erase(state().layers, layer); }

void Animator::memberEnded(const std::shared_ptr<animation_detail::CompletionGroup>& group) {
    if (group->pending > 0) --group->pending;
    fireWhenDue(group);
}

void Animator::groupCommitted(const std::shared_ptr<animation_detail::CompletionGroup>& group) {
    group->committed = true;
    fireWhenDue(group);
}

void Animator::update() {
    const double now = MediaClock::now();
    struct Due {
        double end;
        std::uint64_t order;
        Layer* layer;
    };
    std::vector<Due> due;
    for (Layer* layer : state().layers) {
        for (const auto& r : layer->animations_) {
            if (r.ended) continue;
            // An endless repetition gives an infinite end, which never counts as due.
            const double end = r.animation->beginTime + r.animation->activeDuration();
            if (end <= now) due.push_back({end, r.order, layer});
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return std::tie(a.end, a.order) < std::tie(b.end, b.order); });
    for (const Due& d : due) {
        auto& list = d.layer->animations_;
        // Looks the record up afresh by its order number, since erasing others can move it, and
        // skips it if it has gone meanwhile.
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.order == d.order; });
        if (it == list.end()) continue;
        d.layer->end(*it);
        if (it->animation->removedOnCompletion) {
            list.erase(it);
            d.layer->countAnimations(-1);
        }
    }
    if (!due.empty()) wake();
    // Ended animations that stay on their layer do not keep it tracked, so later updates no longer
    // visit it until it is tracked again.
    std::erase_if(state().layers, [](Layer* layer) {
        return std::none_of(layer->animations_.begin(), layer->animations_.end(),
                            [](const auto& r) { return !r.ended; });
    });

    // Completions queued by these callbacks wait for the next update.
    std::deque<std::function<void()>> ready;
    // Swapping also keeps the loop's deque unchanged while a callback adds to the shared one.
    ready.swap(state().completions);
    for (auto& completion : ready) completion();
}

bool Animator::isAnimating() {
    if (!state().completions.empty()) return true;
    for (Layer* layer : state().layers)
        for (const auto& r : layer->animations_)
            if (!r.ended) return true;
    return false;
}

int Animator::addWakeHandler(std::function<void()> handler) {
    // Ids are not reused, so removing an old id cannot hit a newer handler.
    const int id = state().nextHandlerId++;
    state().wakeHandlers.emplace(id, std::move(handler));
    return id;
}

void Animator::removeWakeHandler(int id) { state().wakeHandlers.erase(id); }

std::uint64_t Animator::changes() { return state().wakes; }

void Animator::wake() {
    // Counted before the handlers run, so a handler that reads changes() already sees the new
    // number.
    ++state().wakes;
    for (auto& [id, handler] : state().wakeHandlers) handler();
}

}  // namespace kestrane
