// Renders a small scene with a spring in flight to PNG files, so the motion can be looked at:
// build/animation-demo/spring-<milliseconds>.png.
#include "AnimationTestSupport.h"

#include "animation/LayerRenderer.h"
#include "animation/Transaction.h"

#include <QLinearGradient>
#include <QPainter>

#include <filesystem>

using namespace kestrane;
using kestrane::test::AnimationTest;

namespace {
// A 120-pixel square fills the 60-unit icon frame one to one when rendered at scale 2; the
// transparent fill keeps the area outside the rounded corners clear.
QImage iconImage() {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 120);
    g.setColorAt(0, QColor(255, 170, 40));
    g.setColorAt(1, QColor(230, 60, 90));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, 120, 120), 26, 26);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(35, 35, 50, 50));
    return image;
}
}  // namespace

TEST_F(AnimationTest, SpringDemoFrames) {
    // The scope stays open to the end of the test, so the property changes below start no implicit
    // animations beside the two explicit springs.
    Transaction::Scope t;
    Transaction::setDisableActions(true);
    root->setAnchorPoint({0, 0});
    root->setBounds({0, 0, 480, 200});
    root->setBackgroundColor(QColor(24, 32, 48));

    auto icon = Layer::create();
    icon->setFrame({380, 60, 60, 60});  // the model already holds the destination
    icon->setContents(iconImage());
    icon->setContentsGravity(Layer::ContentsGravity::resizeAspect);
    root->addSublayer(icon);

    // The grid's reflow spring, from the left edge to the icon's cell, swelling on the way.
    SpringAnimation spring("position");
    spring.fromValue = QPointF(70, 90);
    // The centre of the icon's frame: 380 + 60 / 2 = 410 and 60 + 60 / 2 = 90, so the spring ends
    // where the model already is.
    spring.toValue = QPointF(410, 90);
    spring.stiffness = 320;
    spring.damping = 28;
    // Asked for only once stiffness and damping are set, since the settling time follows from
    // them.
    spring.duration = spring.settlingDuration();
    icon->addAnimation(spring, "kestrane.grid.reflow");
    SpringAnimation swell("transform.scale");
    swell.fromValue = 0.6;
    swell.toValue = 1.0;
    swell.stiffness = 300;
    swell.damping = 18;
    swell.duration = swell.settlingDuration();
    // A key of its own lets the swell run alongside the reflow instead of replacing it.
    icon->addAnimation(swell, "kestrane.icon.target");

    const std::filesystem::path folder = KESTRANE_ANIMATION_OUTPUT;
    std::filesystem::create_directories(folder);
    LayerRenderer renderer;
    const double start = now();
    double lastX = 0;
    for (int ms : {0, 50, 100, 150, 250, 400, 700}) {
        const double at = start + ms / 1000.0;
        // The 480 by 200 scene at scale 2 fills 960 by 400 pixels. Each frame is drawn for an
        // explicit time, so the test's clock need not advance.
        const QImage frame = renderer.renderImage(*root, {960, 400}, 2, at);
        const auto file = folder / ("spring-" + std::to_string(ms) + ".png");
        ASSERT_TRUE(frame.save(QString::fromStdString(file.string()))) << file;
        const double x = icon->presentation(at).position.x();
        // Strict progress is asked only of the early frames, as a spring may overshoot and swing
        // back later. The first passes because x starts near 70, above the initial 0.
        if (ms <= 150) {
            EXPECT_GT(x, lastX) << ms;  // on its way
        }
        lastX = x;
    }
    EXPECT_NEAR(icon->presentation(start + 0.7).position.x(), 410, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "spring-100.png"));
}
