/*
 * Keeps a stack of open transactions, whose settings apply until commit. Setters write to the
 * innermost frame and do nothing when none is open; getters search outwards and end at a default.
 * Each frame also owns a completion group, handed to Animator on commit.
 */
#include "animation/Transaction.h"

#include "animation/Animator.h"

namespace kestrane {

namespace {

struct Frame {
    std::optional<bool> disableActions;
    std::optional<double> duration;
    std::optional<TimingFunction> timing;
    std::shared_ptr<animation_detail::CompletionGroup> group = std::make_shared<animation_detail::CompletionGroup>();
};

std::vector<Frame>& stack() {
    static std::vector<Frame> frames;
    return frames;
}

template <class T, class Get>
std::optional<T> lookup(Get get) {
    auto& frames = stack();
    // Innermost first, and a frame that left the value unset is passed over. With 0.5 s outside
    // and nothing inside the result is 0.5; an inner 0 counts as set and wins.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (auto v = get(*it)) return v;
    return std::nullopt;
}

}  // namespace

void Transaction::begin() { stack().emplace_back(); }

void Transaction::commit() {
    auto& frames = stack();
    if (frames.empty()) return;
    // Copied out because the pop destroys the frame. Popping first means Animator no longer finds
    // this group among the open ones.
    auto group = frames.back().group;
    frames.pop_back();
    Animator::groupCommitted(group);
}

void Transaction::setDisableActions(bool disable) {
    if (!stack().empty()) stack().back().disableActions = disable;
}

bool Transaction::disableActions() {
    return lookup<bool>([](const Frame& f) { return f.disableActions; }).value_or(false);
}

void Transaction::setAnimationDuration(double seconds) {
    if (!stack().empty()) stack().back().duration = seconds;
}

double Transaction::animationDuration() {
    return lookup<double>([](const Frame& f) { return f.duration; }).value_or(defaultAnimationDuration);
}

void Transaction::setAnimationTimingFunction(TimingFunction function) {
    if (!stack().empty()) stack().back().timing = function;
}

TimingFunction Transaction::animationTimingFunction() {
    return lookup<TimingFunction>([](const Frame& f) { return f.timing; }).value_or(TimingFunction::standard());
}

// A second call within the same transaction replaces the first completion.
void Transaction::setCompletion(std::function<void()> completion) {
    if (!stack().empty()) stack().back().group->completion = std::move(completion);
}

// Outermost first; the shared pointers keep groups alive past their commit.
std::vector<std::shared_ptr<animation_detail::CompletionGroup>> Transaction::openGroups() {
    std::vector<std::shared_ptr<animation_detail::CompletionGroup>> groups;
    for (const Frame& f : stack()) groups.push_back(f.group);
    return groups;
}

}  // namespace kestrane
