/*
 * Drives a grid cell's layer through its setters and reads back the sublayers, frames and
 * animations that result. Content takes two steps: setContentRequest names what is wanted, then
 * setIcon, setTitle or setPreview brings an image together with the request it answers, and an
 * icon whose request differs must be dropped. The badge, the count, the jiggle, the drop target
 * and the press overlay come and go through calls of their own. No grid lays the cells out here,
 * so tests that depend on geometry first set the image layer's frame by hand.
 */
#include "GridTestSupport.h"

#include "Kestrane/grid/IconLayer.h"

using namespace kestrane;
using namespace kestrane::test;

namespace {

class IconLayerTest : public GridFixture {
protected:
    // Two calls with the same arguments must describe the same content, because the tests build
    // the answer's request afresh instead of keeping the first one. Variant and scale are
    // parameters so that a test can change one of them and get an answer that no longer fits.
    IconLayer::ContentRequest request(const std::string& variant = "-Light", double scale = 2) const {
        IconLayer::ContentRequest r;
        r.id = ItemID::app(appRecord("A").identity);
        r.variant = variant;
        r.title = QStringLiteral("A");
        r.iconPixels = 128;
        r.labelSize = {80, 17};
        r.fontSize = 12;
        r.scale = scale;
        return r;
    }
    static QImage image(QColor colour) { return solid(colour, 8); }
    static QImage solid(QColor colour, int side) {
        QImage i(side, side, QImage::Format_ARGB32_Premultiplied);
        i.fill(colour);
        return i;
    }
    // A cell of 100 × 110 with an icon of 64 pt, as the grid lays one out.
    static GridMetrics cellMetrics(double icon) {
        GridMetrics m = standardMetrics();
        m.cellSize = {100, 110};
        m.iconSize = icon;
        m.labelGap = 6;
        m.labelSize = {92, 17};
        return m;
    }
};

}  // namespace

TEST_F(IconLayerTest, AnswersApplyOnlyToTheRequestTheyWereMadeFor) {
    auto cell = IconLayer::create();
    cell->setContentRequest(request());
    // This answer differs in the variant alone and the next in the scale alone, 1 against 2, so
    // each is shown to count by itself. The third matches in full and is taken, which proves that
    // the image was not the reason for the refusals.
    cell->setIcon(image(Qt::red), request("-Dark"));
    EXPECT_FALSE(cell->iconImage());
    cell->setIcon(image(Qt::red), request("-Light", 1));
    EXPECT_FALSE(cell->iconImage());
    cell->setIcon(image(Qt::red), request());
    EXPECT_TRUE(cell->iconImage());
    // An absent image empties the layer.
    cell->setIcon(std::nullopt, request());
    EXPECT_FALSE(cell->iconImage());
    cell->setTitle(image(Qt::white), request());
    EXPECT_FALSE(cell->titleLayer()->contents().isNull());
    // Without a request nothing applies.
    cell->clearContent();
    // The title had contents a moment ago, so finding none below shows both that clearContent
    // removed them and that the late answer did not bring them back.
    cell->setTitle(image(Qt::white), request());
    EXPECT_TRUE(cell->titleLayer()->contents().isNull());
}

TEST_F(IconLayerTest, AFolderTakesPreviewsNotIcons) {
    auto cell = IconLayer::create();
    cell->configureFolder(true);
    cell->setContentRequest(request());
    // The request matches, so only the folder mode can be the reason that no icon appears.
    cell->setIcon(image(Qt::red), request());
    EXPECT_FALSE(cell->iconImage());
    cell->setPreview(image(Qt::blue), 8, request());
    EXPECT_FALSE(cell->previewLayers()[8]->contents().isNull());
    cell->setPreview(image(Qt::blue), 9, request());  // no tenth slot
    cell->setPreview(image(Qt::blue), -1, request());
    // Sixty points: corners of 13, slots of 14 at 6, 23 and 40.
    cell->imageLayer()->setFrame({0, 0, 60, 60});
    cell->layoutPreviews();
    EXPECT_EQ(cell->imageLayer()->cornerRadius(), 13);
    for (int i = 0; i < 9; ++i) {
        // The slots fill the 60 points exactly: 6 + 14 + 3 + 14 + 3 + 14 + 6. They run row by row,
        // so slot 5 has column 5 % 3 = 2 and row 5 / 3 = 1 and lies at (40, 23).
        const double edges[] = {6, 23, 40};
        EXPECT_EQ(cell->previewLayers()[static_cast<std::size_t>(i)]->frame(),
                  QRectF(edges[i % 3], edges[i / 3], 14, 14))
            << i;
    }
    // Back to an app: the slots go.
    cell->configureFolder(false);
    EXPECT_TRUE(cell->previewLayers().empty());
    EXPECT_EQ(cell->imageLayer()->sublayers().size(), 0u);
}

TEST_F(IconLayerTest, BadgesLieAtTheIconsCorners) {
    auto cell = IconLayer::create();
    const GridMetrics m = cellMetrics(64);
    const Rect icon = m.iconFrameInCell();
    // Across, (100 - 64) / 2 = 18. Down, icon, gap and label take 64 + 6 + 17 = 87 of the 110, and
    // half of the 23 left over is 11.5, expected here as 12.
    EXPECT_EQ(icon.minX(), 18);
    EXPECT_EQ(icon.minY(), 12);
    cell->imageLayer()->setFrame({icon.minX(), icon.minY(), 64, 64});
    cell->setDeleteBadge(image(Qt::white), m);
    // The badge reaches 5 points beyond the icon's top left corner on both axes: 18 - 5 = 13 and
    // 12 - 5 = 7.
    EXPECT_EQ(cell->badgeLayer()->frame(), QRectF(13, 7, 20, 20));
    EXPECT_EQ(IconLayer::deleteBadgeFrame({0, 0, 100, 100}, 100).width(), 24);
    cell->setDeleteBadge(std::nullopt, m);
    EXPECT_FALSE(cell->badgeLayer());

    struct Case {
        std::optional<int> count;
        double width;
    };
    // More digits widen the badge while its left edge and height stay, so it grows to the right,
    // away from the icon. The left edge is 82 - 15.4 = 66.6 and the top 12 - 6.6 = 5.4, and a
    // radius of 11, half the height, rounds the ends fully.
    for (const Case c : {Case{7, 22}, Case{12, 28}, Case{100, 37}}) {
        cell->setCount(c.count, 2);
        ASSERT_TRUE(cell->countLayer());
        EXPECT_EQ(cell->countLayer()->frame(), QRectF(18 + 64 - 15.4, 12 - 6.6, c.width, 22)) << *c.count;
        EXPECT_EQ(cell->countLayer()->cornerRadius(), 11);
        EXPECT_EQ(cell->countLayer()->string(), QString::number(*c.count));
    }
    for (const std::optional<int> none : {std::optional<int>(1), std::optional<int>()}) {
        // A count is put up first in each round, so that there is a layer for the second call to
        // remove. A count of one is treated like no count.
        cell->setCount(7, 2);
        cell->setCount(none, 2);
        EXPECT_FALSE(cell->countLayer());
    }
}

TEST_F(IconLayerTest, TheJiggleSwingsWithItsOwnRandomPace) {
    auto cell = IconLayer::create();
    cell->setJiggling(true);
    const auto first = cell->animation(IconLayer::jiggleKey);
    ASSERT_TRUE(first);
    const auto* jiggle = dynamic_cast<const KeyframeAnimation*>(first.get());
    ASSERT_TRUE(jiggle);
    EXPECT_EQ(jiggle->keyPath, "transform.rotation.z");
    EXPECT_TRUE(jiggle->additive);
    EXPECT_EQ(jiggle->keyTimes, (std::vector<double>{0, 0.5, 1}));
    // The middle key, at half the duration, is 1.6 degrees in radians: 1.6 × π / 180.
    EXPECT_EQ(std::get<double>(jiggle->values[1]), 0.027925268031909273);
    EXPECT_GE(jiggle->duration, 0.24);
    EXPECT_LE(jiggle->duration, 0.30);
    // The begin time may lie up to 0.3 s in the past, the longest duration allowed, so a cell can
    // start in the middle of its swing.
    EXPECT_LE(jiggle->beginTime, MediaClock::now());
    EXPECT_GE(jiggle->beginTime, MediaClock::now() - 0.3);
    // A second start leaves the running swing alone.
    cell->setJiggling(true);
    // The same animation object is expected, not merely an equal one: a replacement would restart
    // the swing with a visible jump.
    EXPECT_EQ(cell->animation(IconLayer::jiggleKey), first);
    cell->setJiggling(false);
    EXPECT_FALSE(cell->isJiggling());
    // Cells do not swing in step.
    std::set<double> durations;
    for (int i = 0; i < 20; ++i) durations.insert(IconLayer::secureUniform(0.24, 0.30));
    EXPECT_GT(durations.size(), 15u);
}

TEST_F(IconLayerTest, ADropTargetSwellsFromTheScaleShown) {
    Layer::create();  // media time is the fixture's
    auto cell = IconLayer::create();
    cell->imageLayer()->setFrame({18, 12, 64, 64});
    const auto [scale, spring] = cell->setDropTarget(true);
    EXPECT_EQ(scale, 1.18);
    EXPECT_EQ(spring.damping, 18);
    EXPECT_EQ(spring.stiffness, 300);
    EXPECT_EQ(spring.duration, spring.settlingDuration());
    EXPECT_TRUE(cell->isDropTarget());
    EXPECT_EQ(cell->imageLayer()->cornerRadius(), 14);
    EXPECT_TRUE(cell->imageLayer()->animation(IconLayer::targetKey));
    // Half way, the way back starts from what is shown.
    clock.advance(std::chrono::milliseconds(40));
    // The value has to be read before the target is switched off, because that call starts a new
    // animation. Being above 1 proves that the swelling was under way.
    const double shown = std::get<double>(*cell->imageLayer()->presentedValue("transform.scale"));
    ASSERT_GT(shown, 1.0);
    const auto back = cell->setDropTarget(false).second;
    EXPECT_NEAR(std::get<double>(*back.fromValue), shown, 1e-9);
    EXPECT_FALSE(cell->isDropTarget());
    EXPECT_EQ(cell->imageLayer()->cornerRadius(), 0);

    auto folder = IconLayer::create();
    folder->configureFolder(true);
    folder->imageLayer()->setFrame({0, 0, 60, 60});
    folder->layoutPreviews();
    folder->setDropTarget(true);
    EXPECT_FALSE(folder->isDropTarget());
    EXPECT_EQ(folder->imageLayer()->cornerRadius(), 13);
}

TEST_F(IconLayerTest, APressDarkensTheIconsOwnPixels) {
    auto cell = IconLayer::create();
    cell->imageLayer()->setFrame({0, 0, 64, 64});
    cell->setContentRequest(request());
    cell->setIcon(image(Qt::red), request());
    cell->setPressed(true);
    ASSERT_TRUE(cell->pressOverlay());
    EXPECT_EQ(cell->pressOverlay()->frame(), QRectF(0, 0, 64, 64));
    ASSERT_TRUE(cell->pressOverlay()->mask());
    // The mask shares the icon's image, so the overlay darkens only where the icon has ink and
    // leaves its transparent parts alone.
    EXPECT_EQ(cell->pressOverlay()->mask()->contents(), cell->imageLayer()->contents());
    EXPECT_NEAR(cell->pressOverlay()->backgroundColor().alphaF(), 0.35, 0.01);
    cell->setPressed(false);
    EXPECT_FALSE(cell->pressOverlay());
}
