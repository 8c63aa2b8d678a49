#include "animation/CornerPath.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrane;

namespace {
constexpr auto circular = Layer::CornerCurve::circular;
constexpr auto continuous = Layer::CornerCurve::continuous;
}  // namespace

TEST(CornerPathTest, ContinuousCornersBendEarlierAndCutDeeper) {
    const QRectF rect(0, 0, 200, 100);
    const QPainterPath round = roundedRectPath(rect, 20, circular);
    const QPainterPath smooth = roundedRectPath(rect, 20, continuous);
    // Both fill the middle and keep the straight stretch of each edge.
    for (const auto& path : {round, smooth}) {
        EXPECT_TRUE(path.contains(QPointF(100, 50)));
        EXPECT_TRUE(path.contains(QPointF(100, 0.5)));
        EXPECT_TRUE(path.contains(QPointF(0.5, 50)));
        EXPECT_FALSE(path.contains(QPointF(1, 1)));
    }
    // A circular corner leaves the edge exactly one radius from the corner; a continuous one
    // eases off it from 1.6 radii out, so it has already bent a little where the circle starts.
    EXPECT_TRUE(round.contains(QPointF(200 - 20, 0.1)));
    EXPECT_FALSE(smooth.contains(QPointF(200 - 20, 0.1)));
    EXPECT_TRUE(smooth.contains(QPointF(200 - 20, 0.4)));
    // Around the diagonal both follow the same arc.
    EXPECT_TRUE(round.contains(QPointF(200 - 6.1, 6.1)) && smooth.contains(QPointF(200 - 6.1, 6.1)));
    EXPECT_FALSE(round.contains(QPointF(200 - 5.6, 5.6)) || smooth.contains(QPointF(200 - 5.6, 5.6)));
    // The same at all four corners.
    for (const QPointF& p :
         {QPointF(20, 0.1), QPointF(20, 99.9), QPointF(180, 99.9), QPointF(0.1, 20), QPointF(199.9, 80)}) {
        EXPECT_FALSE(smooth.contains(p)) << p.x() << "," << p.y();
        EXPECT_TRUE(round.contains(p)) << p.x() << "," << p.y();
    }
}

TEST(CornerPathTest, ShortSidesGiveUpSmoothingFirst) {
    // A pill 40 high with radius 20 has no room to ease in: it keeps round ends.
    const QPainterPath pill = roundedRectPath({0, 0, 200, 40}, 20, continuous);
    const QPainterPath round = roundedRectPath({0, 0, 200, 40}, 20, circular);
    for (double x : {1.0, 3.0, 6.0, 10.0, 15.0, 20.0, 185.0, 197.0})
        for (double y : {0.5, 2.0, 5.0, 10.0, 20.0, 35.0, 39.5})
            EXPECT_EQ(pill.contains(QPointF(x, y)), round.contains(QPointF(x, y))) << x << "," << y;
    // A radius beyond half the shorter side is cut to it.
    EXPECT_TRUE(roundedRectPath({0, 0, 100, 40}, 80, continuous).contains(QPointF(50, 1)));
    EXPECT_TRUE(roundedRectPath({0, 0, 100, 40}, 0, continuous).contains(QPointF(0.5, 0.5)));
}

TEST(CornerPathTest, Pictures) {
    // Drawn for a look: circular (left) against continuous (right) corners at two sizes.
    QImage image(520, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRectPath({10, 10, 240, 120}, 40, circular), QColor(40, 90, 200));
    p.fillPath(roundedRectPath({270, 10, 240, 120}, 40, continuous), QColor(40, 90, 200));
    p.setPen(QPen(Qt::red, 1));
    p.drawPath(roundedRectPath({270, 10, 240, 120}, 40, circular));
    p.fillPath(roundedRectPath({10, 150, 240, 60}, 30, continuous), QColor(40, 150, 90));
    p.fillPath(roundedRectPath({270, 150, 240, 60}, 12, continuous), QColor(40, 150, 90));
    p.end();
    std::filesystem::create_directories(KESTRANE_ANIMATION_OUTPUT);
    EXPECT_TRUE(image.save(QString::fromStdString(std::string(KESTRANE_ANIMATION_OUTPUT) + "/corners.png")));
}
