#pragma once

#include "animation/Animation.h"
#include "animation/Animator.h"
#include "animation/Layer.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace kestrane::test {

// Colours compare within a small tolerance for antialiasing and rounding.
inline ::testing::AssertionResult near(QColor got, QColor want, int tolerance = 3) {
    const int d = std::max({std::abs(got.red() - want.red()), std::abs(got.green() - want.green()),
                            std::abs(got.blue() - want.blue()), std::abs(got.alpha() - want.alpha())});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.name(QColor::HexArgb).toStdString() << ", want "
                                         << want.name(QColor::HexArgb).toStdString();
}

inline std::shared_ptr<Layer> childOf(const std::shared_ptr<Layer>& parent) {
    auto layer = Layer::create();
    parent->addSublayer(layer);
    return layer;
}

// A sublayer filled with a colour.
inline std::shared_ptr<Layer> box(const std::shared_ptr<Layer>& parent, QRectF frame, QColor colour) {
    auto layer = Layer::create();
    layer->setFrame(frame);
    layer->setBackgroundColor(colour);
    parent->addSublayer(layer);
    return layer;
}

// The largest difference of any colour channel between two pictures of one size.
inline int largestDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            worst = std::max(
                {worst, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
        }
    }
    return worst;
}

// Each pixel of `from` faded into `to` by `amount`, as premultiplied colours.
inline QImage crossFaded(const QImage& from, const QImage& to, double amount) {
    QImage out(from.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            const QRgb a = from.pixel(x, y), b = to.pixel(x, y);
            const auto channel = [amount](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * amount)); };
            out.setPixel(x, y,
                         qRgba(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)),
                               channel(qAlpha(a), qAlpha(b))));
        }
    }
    return out;
}

// The tree at `time` with `layer` blurred at rest at `radius`, drawn by a renderer of its own in
// three bands into `pixels` at 2 pixels per point.
inline QImage stillBlurred(const Layer& root, Layer& layer, double radius, QSize pixels, double time) {
    layer.setFilters({{"blur", radius}});
    LayerRenderer renderer;
    renderer.setMaximumBands(3);
    return renderer.renderImage(root, pixels, 2, time);
}

// Sets `layer`'s blur to `to` and starts its radius moving there from `from` over a second.
inline void animateBlur(Layer& layer, double from, double to) {
    layer.setFilters({{"blur", to}});
    BasicAnimation blur("filters.blur.inputRadius");
    blur.fromValue = from;
    blur.toValue = to;
    blur.duration = 1;
    layer.addAnimation(blur, "blur");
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
