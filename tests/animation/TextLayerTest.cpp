/*
 * Checks a text layer's defaults and that a property change raises the root's tree revision, while
 * setting an equal string or alignment again leaves it alone.
 */
#include "AnimationTestSupport.h"

#include "animation/TextLayer.h"

using namespace kestrane;

namespace {

class TextLayerTest : public kestrane::test::AnimationTest {};

}  // namespace

TEST_F(TextLayerTest, TextLayerPropertiesMarkTheTreeChanged) {
    auto text = TextLayer::create();
    root->addSublayer(text);
    EXPECT_EQ(text->alignment(), TextLayer::Alignment::left);
    EXPECT_EQ(text->foregroundColor(), QColor(Qt::white));
    EXPECT_EQ(text->fontSize(), 36);

    const QFont badge = TextLayer::systemFont(13, QFont::DemiBold);
    EXPECT_EQ(badge.pointSizeF(), 13);
    EXPECT_EQ(badge.weight(), QFont::DemiBold);

    std::uint64_t revision = root->treeRevision();
    // Each call moves the baseline forward, so it reports only what happened since the previous
    // call; calling it twice after one change would give false the second time.
    const auto changes = [&] {
        const bool changed = root->treeRevision() != revision;
        revision = root->treeRevision();
        return changed;
    };
    text->setString("12");
    EXPECT_TRUE(changes());
    text->setString("12");
    EXPECT_FALSE(changes());
    text->setFont(badge);
    EXPECT_TRUE(changes());
    EXPECT_EQ(text->fontSize(), 13);
    text->setForegroundColor(Qt::black);
    EXPECT_TRUE(changes());
    text->setAlignment(TextLayer::Alignment::center);
    EXPECT_TRUE(changes());
    text->setAlignment(TextLayer::Alignment::center);
    EXPECT_FALSE(changes());

    QFont pixels = badge;
    // A QFont sized in pixels reports a point size of -1, so the layer has to take 20 from the
    // pixel size.
    pixels.setPixelSize(20);
    text->setFont(pixels);
    EXPECT_EQ(text->fontSize(), 20);
}
