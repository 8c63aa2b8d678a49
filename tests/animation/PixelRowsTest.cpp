#include "imaging/PixelRows.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

using namespace kestrane;

namespace {

// Row widths that leave something to each path: none, the plain tail alone, four at a time,
// and eight and four at a time with a tail (12 takes both wide paths on a processor with AVX2).
constexpr std::array rowWidths{0, 1, 3, 4, 12, 17};
// In 256ths: none, the least, half, just below and at full.
constexpr std::array opacities{0u, 1u, 128u, 255u, 256u};
constexpr std::array weights{0u, 1u, 77u, 128u, 255u, 256u};

quint32 channel(quint32 pixel, int shift) { return (pixel >> shift) & 0xffu; }

// Premultiplied pixels: the extremes first, then random ones.
std::vector<quint32> pixels(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<quint32> out;
    const std::array<quint32, 4> edges{0u, 0xffffffffu, 0xff000000u, 0x80402010u};
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(edges.size()) && seed % 2 == 0) {
            out.push_back(edges[static_cast<std::size_t>(i)]);
            continue;
        }
        const auto alpha = static_cast<quint32>(random() % 256);
        quint32 pixel = alpha << 24;
        for (const int shift : {0, 8, 16}) pixel |= static_cast<quint32>(random() % (alpha + 1)) << shift;
        out.push_back(pixel);
    }
    return out;
}

// The fade of two pixels laid over a third, one channel at a time, as plainly as it can be
// written: the weighted sum cut to whole levels, the opacity likewise, and what lies beneath kept
// by 255 − alpha in 255ths, rounded as Qt rounds.
quint32 fadeOverPlain(quint32 from, quint32 to, quint32 out, quint32 w, quint32 opacity) {
    std::array<quint32, 4> faded{};
    for (int i = 0; i < 4; ++i) {
        quint32 s = (channel(from, 8 * i) * (256 - w) + channel(to, 8 * i) * w) >> 8;
        if (opacity < 256) s = (s * opacity) >> 8;
        faded[static_cast<std::size_t>(i)] = s;
    }
    quint32 result = 0;
    for (int i = 0; i < 4; ++i) {
        const quint32 kept = channel(out, 8 * i) * (255 - faded[3]);
        result |= (faded[static_cast<std::size_t>(i)] + ((kept + (kept >> 8) + 0x80) >> 8)) << (8 * i);
    }
    return result;
}

// A pixel `f` in 256ths of the way from one to the other, each channel rounded to nearest.
quint32 betweenPlain(quint32 p, quint32 q, quint32 f) {
    quint32 result = 0;
    for (int i = 0; i < 4; ++i)
        result |= ((channel(p, 8 * i) * (256 - f) + channel(q, 8 * i) * f + 128) >> 8) << (8 * i);
    return result;
}

// Rows carry a guard pixel after their width, which no kernel may touch.
constexpr quint32 guard = 0x12345678u;

QImage picture(QSize size, unsigned seed) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const std::vector<quint32> values = pixels(size.width() * size.height(), seed);
    for (int y = 0; y < size.height(); ++y)
        std::copy_n(values.begin() + y * size.width(), size.width(), reinterpret_cast<quint32*>(image.scanLine(y)));
    return image;
}

// Where the centre of device pixel `at` falls on a picture of `size` pixels enlarged `k` times:
// the pixel before it and the share of the one after, in 256ths, cut to whole 256ths as Qt's
// smooth scaling cuts them, the edges held.
std::pair<int, quint32> sampled(int at, int k, int size) {
    const int v = ((2 * at + 1) * 128 - 128 * k) / k;
    if (v <= 0) return {0, 0};
    if ((v >> 8) >= size - 1) return {size - 1, 0};
    return {v >> 8, static_cast<quint32>(v & 255)};
}

// The enlarged picture's pixel at device pixel `at`: the two picture rows around it each
// sampled across, then the two faded by `fade` (which is given the rows and the share down).
template <typename Fade>
quint32 enlargedPlain(const QImage& picture, int k, QPoint at, const Fade& fade) {
    const auto [left, across] = sampled(at.x(), k, picture.width());
    const auto [top, down] = sampled(at.y(), k, picture.height());
    const int right = std::min(left + 1, picture.width() - 1), bottom = std::min(top + 1, picture.height() - 1);
    const auto row = [&](int y) { return betweenPlain(picture.pixel(left, y), picture.pixel(right, y), across); };
    return fade(row(top), row(bottom), down);
}

}  // namespace

TEST(PixelRows, FadeRowOverMatchesThePlainArithmetic) {
    for (const int width : rowWidths)
        for (const quint32 opacity : opacities)
            for (const quint32 w : weights) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", opacity " << opacity << ", weight " << w);
                const auto seed = static_cast<unsigned>(width * 1000 + static_cast<int>(opacity + w));
                const std::vector<quint32> from = pixels(width, seed), to = pixels(width, seed + 1),
                                           beneath = pixels(width, seed + 2);
                std::vector<quint32> out = beneath;
                out.push_back(guard);
                PixelRows::fadeRowOver(from.data(), to.data(), out.data(), width, w, opacity);
                for (int x = 0; x < width; ++x) {
                    const auto i = static_cast<std::size_t>(x);
                    ASSERT_EQ(out[i], fadeOverPlain(from[i], to[i], beneath[i], w, opacity)) << "at " << x;
                }
                EXPECT_EQ(out.back(), guard);
            }
}

TEST(PixelRows, BetweenRowMatchesThePlainArithmetic) {
    for (const int width : rowWidths)
        for (const quint32 f : weights) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", weight " << f);
            const auto seed = static_cast<unsigned>(width * 1000 + static_cast<int>(f));
            const std::vector<quint32> a = pixels(width, seed), b = pixels(width, seed + 1);
            std::vector<quint32> out(static_cast<std::size_t>(width) + 1, guard);
            PixelRows::betweenRow(a.data(), b.data(), out.data(), width, f);
            for (int x = 0; x < width; ++x) {
                const auto i = static_cast<std::size_t>(x);
                ASSERT_EQ(out[i], betweenPlain(a[i], b[i], f)) << "at " << x;
                ASSERT_EQ(PixelRows::between(a[i], b[i], f), out[i]) << "at " << x;
            }
            EXPECT_EQ(out.back(), guard);
        }
}

// Shared out over threads the fade is the same; at either end it is that picture itself.
TEST(PixelRows, CrossFadeIsTheRowsBetween) {
    const QImage from = picture(QSize(37, 70), 4), to = picture(QSize(37, 70), 5);
    QImage one, four;
    PixelRows::crossFade(from, to, 0.3, one, 1);
    PixelRows::crossFade(from, to, 0.3, four, 4);
    EXPECT_EQ(one, four);
    for (const QPoint at : {QPoint(0, 0), QPoint(36, 69), QPoint(17, 40)})
        EXPECT_EQ(one.pixel(at), betweenPlain(from.pixel(at), to.pixel(at), 77));
    QImage end;
    PixelRows::crossFade(from, to, 0, end, 1);
    EXPECT_EQ(end.cacheKey(), from.cacheKey());
    PixelRows::crossFade(from, to, 1, end, 1);
    EXPECT_EQ(end.cacheKey(), to.cacheKey());
}

// Written from an origin of its own into part of the device, and laid over it at each opacity:
// each pixel is the plain arithmetic's, and nothing outside the part changes.
TEST(PixelRows, EnlargementMatchesThePlainArithmetic) {
    const QImage small = picture(QSize(13, 9), 6);
    const QImage beneath = picture(QSize(120, 80), 7);
    const QRect area(5, 3, 17, 12);
    for (const int k : {1, 2, 3, 8})
        for (const QPoint origin : {QPoint(0, 0), QPoint(-3, -2), QPoint(9, 1)}) {
            SCOPED_TRACE(testing::Message() << "k " << k << ", origin " << origin.x() << "," << origin.y());
            QImage written = beneath;
            PixelRows::writeEnlarged(small, k, origin, written, area);
            for (const quint32 opacity : opacities) {
                SCOPED_TRACE(opacity);
                QImage laid = beneath;
                PixelRows::layEnlargedOver(small, k, origin, laid, area, opacity);
                for (int y = 0; y < beneath.height(); ++y)
                    for (int x = 0; x < beneath.width(); ++x) {
                        if (!area.contains(x, y)) {
                            ASSERT_EQ(laid.pixel(x, y), beneath.pixel(x, y));
                            ASSERT_EQ(written.pixel(x, y), beneath.pixel(x, y));
                            continue;
                        }
                        const QPoint at = QPoint(x, y) - origin;
                        ASSERT_EQ(written.pixel(x, y),
                                  enlargedPlain(small, k, at,
                                                [](quint32 a, quint32 b, quint32 f) { return betweenPlain(a, b, f); }))
                            << "at " << x << "," << y;
                        ASSERT_EQ(laid.pixel(x, y), enlargedPlain(small, k, at,
                                                                  [&](quint32 a, quint32 b, quint32 f) {
                                                                      return fadeOverPlain(a, b, beneath.pixel(x, y), f,
                                                                                           opacity);
                                                                  }))
                            << "at " << x << "," << y;
                    }
            }
        }
}

// Over a whole picture, in strips on the pool's threads, the enlargement is the one written
// from its corner; by a fraction, Qt's smooth scaling.
TEST(PixelRows, EnlargeIntoFillsTheWholePicture) {
    const QImage small = picture(QSize(13, 9), 6);
    QImage whole(small.size() * 8, QImage::Format_ARGB32_Premultiplied);
    PixelRows::enlargeInto(small, whole, 4);
    QImage written(whole.size(), QImage::Format_ARGB32_Premultiplied);
    PixelRows::writeEnlarged(small, 8, QPoint(0, 0), written, written.rect());
    EXPECT_EQ(whole, written);

    QImage uneven(QSize(50, 31), QImage::Format_ARGB32_Premultiplied);
    PixelRows::enlargeInto(small, uneven, 4);
    QImage qt(uneven.size(), QImage::Format_ARGB32_Premultiplied);
    qt.fill(Qt::transparent);
    {
        QPainter p(&qt);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(qt.rect()), small);
    }
    EXPECT_EQ(uneven, qt);
}
