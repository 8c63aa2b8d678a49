#include "animation/GaussianBlur.h"

#include <gtest/gtest.h>

using namespace kestrane;

// A uniform picture stays the same colour in its middle whatever the sigma: the passes must
// not lose a level each.
TEST(GaussianBlur, UniformStaysUniformInside) {
    for (const double sigma : {0.8, 3.0, 16.8, 40.0}) {
        SCOPED_TRACE(sigma);
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(qRgba(255, 255, 255, 255));
        GaussianBlur::apply(image, sigma);
        EXPECT_EQ(image.pixel(200, 150), qRgba(255, 255, 255, 255));
        image.fill(qRgba(37, 140, 201, 255));
        GaussianBlur::apply(image, sigma);
        EXPECT_EQ(image.pixel(200, 150), qRgba(37, 140, 201, 255));
    }
}

TEST(GaussianBlur, EdgesFadeToTransparent) {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(255, 255, 255, 255));
    GaussianBlur::apply(image, 10);
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 128);
    EXPECT_EQ(qAlpha(image.pixel(100, 100)), 255);
}

// Rows and columns shared out over threads give exactly the picture of one thread.
TEST(GaussianBlur, ThreadsGiveTheSamePicture) {
    QImage picture(301, 157, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = (x * 7 + y * 13) % 256;
            picture.setPixel(x, y, qRgba((x * 3) % (alpha + 1), (y * 5) % (alpha + 1), (x + y) % (alpha + 1), alpha));
        }
    for (const double sigma : {0.9, 6.5, 30.0}) {
        SCOPED_TRACE(sigma);
        QImage one = picture, four = picture;
        GaussianBlur::apply(one, sigma);
        GaussianBlur::apply(four, sigma, 4);
        EXPECT_EQ(one, four);
        EXPECT_NE(one, picture);
    }
}
