#pragma once

#include "animation/Layer.h"

#include <QPointF>

#include <functional>
#include <memory>

namespace kestrane {

// The layer the grid's pages lie on: its bounds origin is the scroll position. A change of the
// origin is reported through `onScroll`, and every animation added to it or removed from it is
// repeated on the animation follower (the glass tiles' scroller), so that one page animation
// moves both.
class ScrollLayer final : public Layer {
public:
    static std::shared_ptr<ScrollLayer> create();

    // Called with the new origin whenever a change of the bounds moves it. Main thread.
    std::function<void(QPointF)> onScroll;

    // Held weakly: a follower that is gone is simply left out.
    std::shared_ptr<Layer> animationFollower() const { return follower_.lock(); }
    void setAnimationFollower(const std::shared_ptr<Layer>& follower) { follower_ = follower; }

    void setBounds(const QRectF& bounds) override;
    void addAnimation(const Animation& animation, const std::string& key) override;
    void removeAnimation(const std::string& key) override;
    void removeAllAnimations() override;

private:
    std::weak_ptr<Layer> follower_;
};

}  // namespace kestrane
