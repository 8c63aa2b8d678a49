/*
 * Checks that repainting only the damaged region of a kept picture gives the same pixels as
 * painting the whole frame. One renderer is kept for a test: its damage() names what differs from
 * what it last painted, and renderInto() paints that region over the old pixels. A second
 * renderer, made anew for each comparison, supplies the reference. The first full paint has to
 * come before any partial one, and damage and painting must go through the same renderer, since it
 * holds the record of what the picture shows.
 */
#include "AnimationTestSupport.h"
#include "support/Application.h"

#include "animation/GlassLayer.h"
#include "animation/LayerRenderer.h"
#include "animation/TextLayer.h"
#include "animation/Transaction.h"

#include <functional>

using namespace kestrane;
using kestrane::test::box;

namespace {

constexpr double scale = 2;
// The root's 200 × 200 points at scale 2 fill exactly these pixels.
const QSize pixels(400, 400);

// A page of icons in a clipping scroll layer, each with a title, a pane of glass over some of
// them, a blurred picture and a half-opaque group whose drawings overlap.
class LayerDamageTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        test::ensureApplication();
        // Stays open until TearDown() commits it, so with actions disabled property changes take
        // effect at once instead of animating.
        Transaction::begin();
        Transaction::setDisableActions(true);
        root->setAnchorPoint({0, 0});
        root->setBounds({0, 0, 200, 200});
        root->setBackgroundColor(Qt::white);
        page = box(root, {0, 0, 200, 120}, Qt::transparent);
        page->setMasksToBounds(true);
        for (int i = 0; i < 6; ++i) {
            auto icon =
                box(page, {10.0 + (i % 3) * 60, 10.0 + (i / 3) * 55, 36, 36}, QColor::fromHsv(i * 50, 200, 220));
            icon->setCornerRadius(8);
            auto title = TextLayer::create();
            // Hangs below the 36-point icon and 10 points past it on either side, so an icon's
            // damage has to reach beyond its own bounds.
            title->setFrame({-10, 38, 56, 12});
            title->setString(QStringLiteral("App %1").arg(i));
            title->setFont(TextLayer::systemFont(9));
            title->setAlignment(TextLayer::Alignment::center);
            title->setForegroundColor(Qt::black);
            icon->addSublayer(title);
            icons.push_back(icon);
            titles.push_back(title);
        }
        glass = GlassLayer::create();
        // Added after the page, so it lies above it. Icon 5, at (130, 65), is partly beneath it,
        // and a change there also changes what the glass blurs.
        glass->setFrame({100, 40, 90, 50});
        glass->setCornerRadius(10);
        glass->setBlurRadius(4);
        glass->setTintColor(QColor(255, 255, 255, 60));
        root->addSublayer(glass);
        blurred = box(root, {10, 130, 60, 50}, Qt::darkGreen);
        box(blurred, {20, 10, 30, 30}, Qt::yellow);
        blurred->setFilters({{"blur", 3}});
        group = box(root, {100, 130, 90, 60}, Qt::transparent);
        box(group, {0, 0, 60, 40}, Qt::red);
        box(group, {30, 20, 60, 40}, Qt::blue);
        group->setOpacity(0.6);
    }
    void TearDown() override {
        Transaction::commit();
        AnimationTest::TearDown();
    }
    // A whole frame as a renderer that never painted before makes it.
    QImage whole() {
        LayerRenderer fresh;
        return fresh.renderImage(*root, pixels, scale, now(), Qt::black);
    }
    // Brings the kept picture up to date by painting only where it changed.
    QRegion update() {
        const QRegion damage = renderer.damage(*root, pixels, scale, now());
        // False means no damage is left over: the region passed covered all of it.
        EXPECT_FALSE(renderer.renderInto(picture, *root, scale, now(), Qt::black, damage));
        return damage;
    }

    std::shared_ptr<Layer> page, blurred, group;
    std::shared_ptr<GlassLayer> glass;
    std::vector<std::shared_ptr<Layer>> icons;
    std::vector<std::shared_ptr<TextLayer>> titles;
    LayerRenderer renderer;
    // QImage leaves these pixels uninitialised, so each test paints the whole picture once before
    // it calls update().
    QImage picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
};

// The rectangles of a QRegion never overlap, so their areas add up without counting a pixel twice:
// 100 × 160 pixels of 400 × 400 give 0.1.
double share(const QRegion& region) {
    double area = 0;
    for (const QRect& r : region) area += static_cast<double>(r.width()) * r.height();
    return area / (pixels.width() * pixels.height());
}

}  // namespace

TEST_F(LayerDamageTest, PaintingOnlyWhereTheFrameChangedGivesTheWholeFrame) {
    renderer.setMaximumBands(3);
    // Nothing has been painted yet, so everything is damaged.
    EXPECT_EQ(renderer.damage(*root, pixels, scale, now()), QRegion(QRect(QPoint(0, 0), pixels)));
    renderer.renderInto(picture, *root, scale, now(), Qt::black);
    EXPECT_TRUE(renderer.damage(*root, pixels, scale, now()).isEmpty());

    // Each change is made on top of the ones before; `most`: the share of the picture that may
    // be painted for it.
    const struct {
        const char* change;
        std::function<void()> make;
        double most;
    } changes[] = {
        {"an icon turns a little", [&] { icons[0]->setTransform(QTransform().rotate(3)); }, 0.15},
        {"an icon beneath the glass turns", [&] { icons[5]->setTransform(QTransform().rotate(-4)); }, 0.3},
        {"a title changes", [&] { titles[1]->setString(QStringLiteral("Renamed")); }, 0.2},
        {"an icon moves across the page",
         [&] {
             // The position is the icon's centre, which lands almost on that of icon 2 at (148,
             // 28), so the two now overlap.
             icons[3]->setPosition({150, 30});
         },
         0.5},
        {"an icon goes to the bottom of the page",
         [&] {
             // Removed and put back before the next update, so only the stacking order differs:
             // icon 3 slips beneath icon 2 without moving.
             auto icon = icons[3];
             icon->removeFromSuperlayer();
             page->insertSublayer(icon, 0);
         },
         0.5},
        {"an icon goes", [&] { icons[2]->removeFromSuperlayer(); }, 0.3},
        {"an icon comes",
         [&] {
             box(page, {130, 70, 30, 30}, Qt::magenta);
         },
         0.3},
        // Most of the picture: painted whole.
        {"the page scrolls under its clip",
         [&] {
             page->setBounds({20, 0, 200, 120});
         },
         1},
        {"the blurred picture softens",
         [&] {
             blurred->setFilters({{"blur", 5}});
         },
         0.35},
        {"the group fades", [&] { group->setOpacity(0.3); }, 0.35},
        {"the glass takes another tint", [&] { glass->setTintColor(QColor(0, 0, 0, 60)); }, 0.25},
        {"an icon beside the glass hides", [&] { icons[4]->setHidden(true); }, 0.3},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.make();
        const QRegion damage = update();
        EXPECT_FALSE(damage.isEmpty());
        EXPECT_LE(share(damage), c.most);
        EXPECT_LE(test::largestDifference(picture, whole()), 1);
        // Painting has settled the damage; a renderer that kept reporting it would repaint for
        // ever.
        EXPECT_TRUE(renderer.damage(*root, pixels, scale, now()).isEmpty());
    }
}

TEST_F(LayerDamageTest, AnAnimationPaintedFrameByFrameWhereItChangedEndsAsTheWholeFrame) {
    renderer.renderInto(picture, *root, scale, now(), Qt::black);
    Transaction::setDisableActions(false);
    // Actions are on again, so the two changes below animate over one second. Five steps of 0.25
    // add up to 1.25, which takes the last comparison past that duration.
    Transaction::setAnimationDuration(1);
    icons[1]->setPosition({170, 90});
    icons[0]->setOpacity(0.2);
    for (int frame = 0; frame < 5; ++frame) {
        step(0.25);
        SCOPED_TRACE(frame);
        update();
        EXPECT_LE(test::largestDifference(picture, whole()), 1);
    }
}

TEST_F(LayerDamageTest, WhatIsLeftUnpaintedIsPaintedWithTheNextDamage) {
    renderer.renderInto(picture, *root, scale, now(), Qt::black);
    icons[0]->setPosition({150, 90});
    // Covers the icon's old place and its new one. The old one starts at pixel row 20 and the new
    // one at row 144, so the upper 60 rows hold only part of the old place.
    const QRegion damage = renderer.damage(*root, pixels, scale, now());
    // Only the upper half of it, as a window system may ask for.
    const QRegion upper = damage & QRect(0, 0, pixels.width(), 60);
    // With nothing to paint here, the checks below would not test a partial paint.
    ASSERT_FALSE(upper.isEmpty());
    EXPECT_TRUE(renderer.renderInto(picture, *root, scale, now(), Qt::black, upper));
    // Asking does not use the damage up: update() asks again and must still receive the rest.
    EXPECT_FALSE(renderer.damage(*root, pixels, scale, now()).isEmpty());
    update();
    EXPECT_LE(test::largestDifference(picture, whole()), 1);

    // A new size or a forgotten cache: everything.
    EXPECT_EQ(renderer.damage(*root, {200, 200}, 1, now()), QRegion(0, 0, 200, 200));
    renderer.clearCache();
    EXPECT_EQ(renderer.damage(*root, pixels, scale, now()), QRegion(QRect(QPoint(0, 0), pixels)));
}
