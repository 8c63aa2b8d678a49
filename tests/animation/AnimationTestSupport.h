#pragma once

#include "animation/Animator.h"
#include "animation/Layer.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace kestrane::test {

inline std::shared_ptr<Layer> childOf(const std::shared_ptr<Layer>& parent) {
    auto layer = Layer::create();
    parent->addSublayer(layer);
    return layer;
}

// Applies a change at once, without the implicit animation it would otherwise start.
template <class Change>
void setWithoutAnimation(Change change) {
    Transaction::Scope t;
    Transaction::setDisableActions(true);
    change();
}

// Media time moves only by hand; every test starts at 100 s and leaves no animation behind.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { advance(100); }
    void TearDown() override {
        root.reset();
        Animator::update();
    }

    void advance(double seconds) {
        clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
    }
    // Moves time and lets the animator end what is over.
    void step(double seconds) {
        advance(seconds);
        Animator::update();
    }
    double now() const { return MediaClock::now(); }

    static double number(const std::optional<AnimationValue>& v) {
        return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : std::nan("");
    }
    static QPointF point(const std::optional<AnimationValue>& v) {
        return v && std::holds_alternative<QPointF>(*v) ? std::get<QPointF>(*v) : QPointF(NAN, NAN);
    }

    ManualClock clock;
    ScopedMediaClock scopedClock{clock};
    // A root for layers that need a tree (implicit actions only run inside one).
    std::shared_ptr<Layer> root = Layer::create();
};

}  // namespace kestrane::test
