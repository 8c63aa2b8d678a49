#pragma once

#include "KestraneCore/geometry/GridMetrics.h"
#include "animation/Layer.h"

#include <memory>
#include <vector>

namespace kestrane {

// The row of page dots under the grid: one per page, none for a single page, the current one
// bright. The grid gives it the bounds of its content layer; a click on a dot is found with
// `GridMetrics::pageDotIndex`, which uses the same row. Main thread only.
class PageDotsLayer final : public Layer {
public:
    static std::shared_ptr<PageDotsLayer> create();
    PageDotsLayer();

    const std::vector<std::shared_ptr<Layer>>& dots() const { return dots_; }
    int current() const { return current_; }

    void configure(int count, int current, const GridMetrics& metrics);
    // Highlights the dot of a page (fading over 0.2 s when animated); a page outside the row
    // leaves every dot dim.
    void setCurrent(int page, bool animated);

    static constexpr double currentOpacity = 1.0;
    static constexpr double otherOpacity = 0.35;

private:
    std::vector<std::shared_ptr<Layer>> dots_;
    int current_ = 0;
};

}  // namespace kestrane
