/*
 * Blurs an image by running three box filters along every row and then three down the columns. The
 * widths come from boxSizes, and each pass turns its width into a radius of (width - 1) / 2. Both
 * kinds of pass keep running sums of the four channels, so the work per pixel does not grow with
 * the radius. Source and destination of a pass must be different buffers, which is why apply
 * alternates between the image and scratch memory.
 */
#include "animation/GaussianBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kestrane::GaussianBlur {

namespace {

// Widths of three box filters that together approximate a Gaussian of this sigma.
std::array<int, 3> boxSizes(double sigma) {
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    // Widths must be odd so that a box is centred on a pixel. For sigma 2, ideal is 4.12, so lower
    // goes from 4 to 3 and upper is 5; m is round(1.5) = 2, which gives widths 3, 3, 5.
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 4 * 3 * lower - 3 * 3) /
                                (-4 * lower - 4));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i) sizes[static_cast<std::size_t>(i)] = i < m ? lower : upper;
    return sizes;
}

// 1 / (2 × radius + 1) in 16.16 fixed point, and a channel's sum over the box times it. Both
// round to nearest: truncating lost up to one level per pass, so six passes turned an opaque
// white picture into a darker, slightly transparent one.
std::uint32_t reciprocal(int radius) {
    const auto width = static_cast<std::uint32_t>(2 * radius + 1);
    return ((1u << 16) + width / 2) / width;
}

std::uint32_t average(std::uint32_t sum, std::uint32_t scale) {
    // A scale that was rounded up can push a full sum past 255 and spill into the next channel. At
    // radius 226 the scale is 145, and 453 pixels of 255 would give 256 without the cap.
    return std::min<std::uint32_t>((sum * scale + (1u << 15)) >> 16, 255u);
}

// One running-sum box pass along a row of `count` pixels, from src to dst.
void boxRow(const std::uint32_t* src, std::uint32_t* dst, int count, int radius) {
    if (radius <= 0) {
        std::copy(src, src + count, dst);
        return;
    }
    const std::uint32_t scale = reciprocal(radius);
    std::uint32_t sum[4] = {0, 0, 0, 0};
    const auto take = [&](std::uint32_t p) {
        for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xffu;
    };
    const auto drop = [&](std::uint32_t p) {
        for (int c = 0; c < 4; ++c) sum[c] -= (p >> (8 * c)) & 0xffu;
    };
    // Fills the window for pixel 0, whose left half lies outside the row. The divisor stays the
    // full width, so missing pixels count as transparent: at radius 1 the first pixel of a white
    // row becomes 510 / 3 = 170.
    for (int i = 0; i <= std::min(radius, count - 1); ++i) take(src[i]);
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= average(sum[c], scale) << (8 * c);
        dst[i] = out;
        // Slides the window to i + 1. The pixel that leaves is read from src after dst[i] is
        // written, so the two must not overlap.
        if (i + radius + 1 < count) take(src[i + radius + 1]);
        if (i - radius >= 0) drop(src[i - radius]);
    }
}

// The same box pass down every column at once, walking the rows in memory order.
void boxColumns(const std::uint32_t* src, std::uint32_t* dst, int w, int h, std::ptrdiff_t stride, int radius,
                std::vector<std::uint32_t>& sums) {
    const auto row = [&](const std::uint32_t* base, int y) { return base + y * stride; };
    if (radius <= 0) {
        for (int y = 0; y < h; ++y) std::copy(row(src, y), row(src, y) + w, dst + y * stride);
        return;
    }
    const std::uint32_t scale = reciprocal(radius);
    // Four sums per column, reset for this pass; the caller owns the vector so that later passes
    // reuse its memory.
    sums.assign(static_cast<std::size_t>(w) * 4, 0);
    const auto take = [&](const std::uint32_t* r) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = r[x];
            std::uint32_t* s = &sums[static_cast<std::size_t>(x) * 4];
            s[0] += p & 0xffu;
            s[1] += (p >> 8) & 0xffu;
            s[2] += (p >> 16) & 0xffu;
            s[3] += p >> 24;
        }
    };
    const auto drop = [&](const std::uint32_t* r) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = r[x];
            std::uint32_t* s = &sums[static_cast<std::size_t>(x) * 4];
            s[0] -= p & 0xffu;
            s[1] -= (p >> 8) & 0xffu;
            s[2] -= (p >> 16) & 0xffu;
            s[3] -= p >> 24;
        }
    };
    for (int y = 0; y <= std::min(radius, h - 1); ++y) take(row(src, y));
    for (int y = 0; y < h; ++y) {
        std::uint32_t* out = dst + y * stride;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t* s = &sums[static_cast<std::size_t>(x) * 4];
            out[x] = average(s[0], scale) | average(s[1], scale) << 8 | average(s[2], scale) << 16 |
                     average(s[3], scale) << 24;
        }
        if (y + radius + 1 < h) take(row(src, y + radius + 1));
        if (y - radius >= 0) drop(row(src, y - radius));
    }
}

}  // namespace

void apply(QImage& image, double sigma) {
    // Written as a negated comparison so that a NaN sigma also leaves the image alone.
    if (!(sigma > 0.3) || image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    // Row distance in pixels, at 4 bytes per pixel; it may exceed the width when rows are padded.
    const auto stride = static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4);
    // bits() detaches the image first, so other QImage copies sharing the pixels keep their old
    // content.
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
    const auto sizes = boxSizes(sigma);

    std::vector<std::uint32_t> a(static_cast<std::size_t>(w)), b(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = pixels + y * stride;
        boxRow(row, a.data(), w, (sizes[0] - 1) / 2);
        boxRow(a.data(), b.data(), w, (sizes[1] - 1) / 2);
        boxRow(b.data(), row, w, (sizes[2] - 1) / 2);
    }
    // Columns: ping-pong between the image and a scratch image of the same layout.
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    std::vector<std::uint32_t> sums;
    boxColumns(pixels, scratch.data(), w, h, stride, (sizes[0] - 1) / 2, sums);
    boxColumns(scratch.data(), pixels, w, h, stride, (sizes[1] - 1) / 2, sums);
    boxColumns(pixels, scratch.data(), w, h, stride, (sizes[2] - 1) / 2, sums);
    // The third column pass ended in the scratch image, so its result has to be copied back.
    for (int y = 0; y < h; ++y)
        std::copy(scratch.data() + y * stride, scratch.data() + y * stride + w, pixels + y * stride);
}

}  // namespace kestrane::GaussianBlur
