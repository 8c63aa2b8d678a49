/*
 * Keeps one round child layer per page and marks the current page by opacity alone. configure()
 * fits the row to the page count and lays the dots out, then ends in setCurrent(), the one place
 * that writes opacities.
 */
#include "Kestrane/grid/PageDotsLayer.h"

#include "Kestrane/common/Palette.h"
#include "animation/Transaction.h"

namespace kestrane {

namespace {

const std::shared_ptr<const Layer::ActionTable>& rowActions() { return Layer::actionsOff({"sublayers"}); }

// A dot moves and resizes at once; its opacity still fades.
const std::shared_ptr<const Layer::ActionTable>& dotActions() { return Layer::actionsOff({"bounds", "position"}); }

}  // namespace

std::shared_ptr<PageDotsLayer> PageDotsLayer::create() { return std::make_shared<PageDotsLayer>(); }

PageDotsLayer::PageDotsLayer() { setActions(rowActions()); }

void PageDotsLayer::configure(int count, int current, const GridMetrics& metrics) {
    // Fewer than two pages means no dots; the test also keeps a negative count from turning into a
    // huge unsigned number.
    const std::size_t n = count < 2 ? 0 : static_cast<std::size_t>(count);
    while (dots_.size() > n) {
        dots_.back()->removeFromSuperlayer();
        dots_.pop_back();
    }
    while (dots_.size() < n) {
        auto dot = Layer::create();
        dot->setBackgroundColor(Palette::pageDot.current());
        dot->setActions(dotActions());
        addSublayer(dot);
        dots_.push_back(std::move(dot));
    }
    const double d = metrics.pageDotDiameter;
    const double k = metrics.pageDotSpacing;
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        const auto& dot = dots_[i];
        dot->setBounds({0, 0, d, d});
        dot->setCornerRadius(d / 2);
        // Offsets are symmetric about the centre: three dots get -1, 0 and 1, four get -1.5 to
        // 1.5.
        const double offset = static_cast<double>(i) - static_cast<double>(n - 1) / 2;
        dot->setPosition({metrics.pageDotsCenter.x + offset * k, metrics.pageDotsCenter.y});
    }
    // Forgetting the old page gets past the early return in setCurrent(), so new dots receive
    // their opacity even when the page is unchanged.
    current_ = -1;
    setCurrent(current, false);
}

void PageDotsLayer::setCurrent(int page, bool animated) {
    if (page == current_) return;
    current_ = page;
    Transaction::Scope transaction;
    Transaction::setDisableActions(!animated);
    Transaction::setAnimationDuration(0.2);
    for (std::size_t i = 0; i < dots_.size(); ++i)
        dots_[i]->setOpacity(static_cast<int>(i) == page ? currentOpacity : otherOpacity);
}

}  // namespace kestrane
