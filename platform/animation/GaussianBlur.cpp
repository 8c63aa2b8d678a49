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
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 4 * 3 * lower - 3 * 3) /
                                (-4 * lower - 4));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i) sizes[static_cast<std::size_t>(i)] = i < m ? lower : upper;
    return sizes;
}

// One running-sum box pass over `count` pixels spaced `stride` apart, from src to dst.
void boxLine(const std::uint32_t* src, std::uint32_t* dst, int count, std::ptrdiff_t stride, int radius) {
    if (radius <= 0) {
        for (int i = 0; i < count; ++i) dst[i * stride] = src[i * stride];
        return;
    }
    const int width = 2 * radius + 1;
    const std::uint32_t scale = static_cast<std::uint32_t>((1u << 16) / static_cast<unsigned>(width));
    std::uint32_t sum[4] = {0, 0, 0, 0};
    const auto addPixel = [&](std::uint32_t p, int sign) {
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t v = (p >> (8 * c)) & 0xffu;
            sum[c] = sign > 0 ? sum[c] + v : sum[c] - v;
        }
    };
    for (int i = 0; i <= std::min(radius, count - 1); ++i) addPixel(src[i * stride], 1);
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= std::min<std::uint32_t>((sum[c] * scale) >> 16, 255u) << (8 * c);
        dst[i * stride] = out;
        const int enter = i + radius + 1;
        const int leave = i - radius;
        if (enter < count) addPixel(src[enter * stride], 1);
        if (leave >= 0) addPixel(src[leave * stride], -1);
    }
}

}  // namespace

void apply(QImage& image, double sigma) {
    if (!(sigma > 0.3) || image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    const auto stride = static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4);
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(std::max(w, h)));
    std::vector<std::uint32_t> line(static_cast<std::size_t>(std::max(w, h)));
    const auto sizes = boxSizes(sigma);

    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = pixels + y * stride;
        std::copy(row, row + w, line.data());
        for (int size : sizes) {
            boxLine(line.data(), scratch.data(), w, 1, (size - 1) / 2);
            line.swap(scratch);
        }
        std::copy(line.data(), line.data() + w, row);
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) line[static_cast<std::size_t>(y)] = pixels[y * stride + x];
        for (int size : sizes) {
            boxLine(line.data(), scratch.data(), h, 1, (size - 1) / 2);
            line.swap(scratch);
        }
        for (int y = 0; y < h; ++y) pixels[y * stride + x] = line[static_cast<std::size_t>(y)];
    }
}

}  // namespace kestrane::GaussianBlur
