#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kestrane {

class Layer;
namespace animation_detail {
struct CompletionGroup;
}

// Ends animations whose time is over and runs transaction completions. The frame clock calls
// `update()` on every frame; tests call it after moving the media clock. Main thread only.
class Animator {
public:
    // Ends every animation whose active time is over at the current media time (in the order
    // of their end times, then of their adding), removes those removed on completion, and then
    // runs the completions that became due, in that order.
    static void update();
    // Something will change on screen without further calls: an animation has not ended yet or
    // a completion waits to run.
    static bool isAnimating();

    // Called whenever the layer trees changed or an animation was added, so that hosts can
    // repaint and start their frame clocks. Returns an id for `removeWakeHandler`.
    static int addWakeHandler(std::function<void()> handler);
    static void removeWakeHandler(int id);

    // Counts the calls of `wake`: while it stays the same, so do the layer trees and their
    // animations.
    static std::uint64_t changes();

    // For layers and transactions.
    static void wake();
    static void track(Layer* layer);
    static void untrack(Layer* layer);
    static void memberEnded(const std::shared_ptr<animation_detail::CompletionGroup>& group);
    static void groupCommitted(const std::shared_ptr<animation_detail::CompletionGroup>& group);
    static std::uint64_t nextOrder();
};

}  // namespace kestrane
