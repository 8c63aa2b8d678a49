#include "imaging/GaussianBlur.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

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

namespace {

// The blur as plainly as it can be written: per channel, three box passes along each row, then
// three down each column, each rounding the box's mean to nearest, with transparency beyond the
// edges. The box widths are the usual ones for three boxes that make a Gaussian.
QImage plainBlur(const QImage& source, double sigma) {
    const double ideal = std::sqrt(4 * sigma * sigma + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    std::array<int, 3> radii{};
    for (int i = 0; i < 3; ++i) radii[static_cast<std::size_t>(i)] = ((i < m ? lower : lower + 2) - 1) / 2;

    const int w = source.width(), h = source.height();
    std::vector<std::uint32_t> values(static_cast<std::size_t>(w * h) * 4);
    const auto at = [&](int x, int y, int c) -> std::uint32_t& {
        return values[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                      static_cast<std::size_t>(c)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = source.pixel(x, y);
            at(x, y, 0) = static_cast<std::uint32_t>(qRed(p));
            at(x, y, 1) = static_cast<std::uint32_t>(qGreen(p));
            at(x, y, 2) = static_cast<std::uint32_t>(qBlue(p));
            at(x, y, 3) = static_cast<std::uint32_t>(qAlpha(p));
        }
    const auto pass = [&](bool rows, int radius) {
        if (radius <= 0) return;
        const std::uint32_t width = static_cast<std::uint32_t>(2 * radius + 1);
        const std::uint32_t scale = ((1u << 16) + width / 2) / width;
        const int lines = rows ? h : w, count = rows ? w : h;
        std::vector<std::uint32_t> line(static_cast<std::size_t>(count));
        for (int l = 0; l < lines; ++l)
            for (int c = 0; c < 4; ++c) {
                for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = rows ? at(i, l, c) : at(l, i, c);
                for (int i = 0; i < count; ++i) {
                    std::uint32_t sum = 0;
                    for (int j = std::max(0, i - radius); j <= std::min(count - 1, i + radius); ++j)
                        sum += line[static_cast<std::size_t>(j)];
                    (rows ? at(i, l, c) : at(l, i, c)) = std::min((sum * scale + (1u << 15)) >> 16, 255u);
                }
            }
    };
    for (const int radius : radii) pass(true, radius);
    for (const int radius : radii) pass(false, radius);
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.setPixel(x, y,
                         qRgba(static_cast<int>(at(x, y, 0)), static_cast<int>(at(x, y, 1)),
                               static_cast<int>(at(x, y, 2)), static_cast<int>(at(x, y, 3))));
    return out;
}

}  // namespace

// Pixels worked on in pairs and columns in tiles, or into other pixels rows at a time, give the
// plain passes' picture exactly: odd sizes leave a lone row and a narrow last tile, tall ones take
// several steps down, a large one is blurred in place through a copy, and wide boxes take the
// path for large sums.
// Sparse pictures (a few spots on transparency, near the edges too, some closer together than
// the blur reaches) check that skipping transparent runs changes nothing.
TEST(GaussianBlur, MatchesThePlainPassesExactly) {
    struct Case {
        int width, height;
        double sigma;
        int threads;
    };
    for (const bool sparse : {false, true})
        for (const Case& c :
             {Case{37, 23, 0.5, 1}, Case{53, 41, 1.7, 1}, Case{120, 77, 3.9, 3}, Case{65, 90, 12.0, 4},
              Case{33, 19, 150.0, 1}, Case{301, 9, 2.2, 8}, Case{160, 120, 1.2, 2}, Case{300, 230, 2.6, 3}}) {
            SCOPED_TRACE(testing::Message()
                         << c.width << "x" << c.height << " sigma " << c.sigma << " sparse " << sparse);
            const auto inSpot = [&](int x, int y) {
                const auto near = [](int v, int at) { return v >= at && v < at + 3; };
                return (near(x, 0) && near(y, c.height / 2)) || (near(x, c.width - 3) && near(y, c.height - 3)) ||
                       (near(x, c.width / 3) && near(y, 4)) || (near(x, c.width / 3 + 9) && near(y, 4)) ||
                       (near(x, c.width / 2) && near(y, c.height / 2 + 7));
            };
            QImage picture(c.width, c.height, QImage::Format_ARGB32_Premultiplied);
            std::uint32_t seed = 12345;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    const int alpha = sparse && !inSpot(x, y) ? 0 : static_cast<int>(seed >> 24);
                    const auto channel = [&](int shift) {
                        return static_cast<int>((seed >> shift) & 0xff) * alpha / 255;
                    };
                    picture.setPixel(x, y, qRgba(channel(0), channel(8), channel(16), alpha));
                }
            const QImage plain = plainBlur(picture, c.sigma);
            QImage blurred = picture;
            GaussianBlur::apply(blurred, c.sigma, c.threads);
            EXPECT_EQ(blurred, plain);
            // Into other pixels: a few rows at a time down the picture, each step taking the
            // rows around it anew.
            QImage into;
            GaussianBlur::blurInto(picture, into, c.sigma, c.threads);
            EXPECT_EQ(into, plain);
        }
}

// Blurring into another image gives the picture blurred in place, whether the target is new,
// of another size, or the one of the frame before (its pixels reused), and leaves the source be.
TEST(GaussianBlur, BlurIntoMatchesTheBlurInPlace) {
    QImage source(97, 61, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    {
        QPainter p(&source);
        p.fillRect(20, 10, 40, 30, QColor(30, 160, 90));
        p.fillRect(50, 30, 30, 25, QColor(200, 20, 40, 128));
    }
    const QImage original = source.copy();
    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    for (const double sigma : {0.2, 1.3, 3.0, 7.5}) {
        SCOPED_TRACE(sigma);
        QImage expected = source.copy();
        GaussianBlur::apply(expected, sigma, 2);
        const qint64 before = target.cacheKey();
        GaussianBlur::blurInto(source, target, sigma, 2);
        EXPECT_EQ(target, expected);
        EXPECT_NE(target.cacheKey(), before);  // kept copies of the old picture see a new one
        EXPECT_EQ(source, original);
    }
}
