#pragma once

#include "animation/TimingFunction.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrane {

namespace animation_detail {
// Counts the animations of one transaction that still run; its completion runs once the
// transaction was committed and the count is back at zero.
struct CompletionGroup {
    int pending = 0;
    bool committed = false;
    bool fired = false;
    std::function<void()> completion;
};
}  // namespace animation_detail

// Groups layer changes. Transactions nest; a setting that the innermost open transaction does
// not make is taken from the enclosing ones. Outside any transaction the defaults hold (actions
// on, 0.25 s, the standard curve) and the setters do nothing. Main thread only.
class Transaction {
public:
    static constexpr double defaultAnimationDuration = 0.25;

    static void begin();
    // Ends the innermost transaction; a commit without a begin does nothing.
    static void commit();

    // Implicit actions (the animations that follow a change of a property) are off.
    static void setDisableActions(bool disable);
    static bool disableActions();
    // Duration and curve of implicit animations, and the duration of explicit ones that have
    // none of their own.
    static void setAnimationDuration(double seconds);
    static double animationDuration();
    static void setAnimationTimingFunction(TimingFunction function);
    static TimingFunction animationTimingFunction();
    // Runs once (from `Animator::update()`) after the transaction was committed and every
    // animation added while it was open, nested transactions included, has finished or been
    // removed.
    static void setCompletion(std::function<void()> completion);

    // Begins on construction and commits on destruction.
    class Scope {
    public:
        Scope() { Transaction::begin(); }
        ~Scope() { Transaction::commit(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // The groups an animation added now belongs to: one per open transaction.
    static std::vector<std::shared_ptr<animation_detail::CompletionGroup>> openGroups();
};

}  // namespace kestrane
