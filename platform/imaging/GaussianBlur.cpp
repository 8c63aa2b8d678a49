#include "imaging/GaussianBlur.h"
#include "imaging/LargeImage.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <latch>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrane::GaussianBlur {

namespace {

// Widths of three box filters that together approximate a Gaussian of this sigma.
std::array<int, 3> boxSizes(double sigma) {
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 4 * 3 * lower - 3 * 3) / (-4 * lower - 4));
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

// The running sums of a pixel's four channels. With SSE2 (every x86-64 processor) all four
// move at once, which makes a pass several times faster; elsewhere one at a time, to the same
// result.
#if defined(__SSE2__)
struct Lanes {
    __m128i v;
};

Lanes zeroLanes() { return {_mm_setzero_si128()}; }
__m128i unpack(std::uint32_t pixel) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), zero), zero);
}
void take(Lanes& sum, std::uint32_t pixel) { sum.v = _mm_add_epi32(sum.v, unpack(pixel)); }
void drop(Lanes& sum, std::uint32_t pixel) { sum.v = _mm_sub_epi32(sum.v, unpack(pixel)); }
std::uint32_t average(Lanes lanes, std::uint32_t scale) {
    const __m128i sum = lanes.v;
    // sum × scale stays below 2^25, so the products of the even and the odd lanes meet again
    // without overlap; the saturating packs clamp to 255.
    const __m128i factor = _mm_set1_epi32(static_cast<int>(scale));
    const __m128i half = _mm_set1_epi64x(1 << 15);
    const __m128i even = _mm_srli_epi64(_mm_add_epi64(_mm_mul_epu32(sum, factor), half), 16);
    const __m128i odd = _mm_srli_epi64(_mm_add_epi64(_mm_mul_epu32(_mm_srli_epi64(sum, 32), factor), half), 16);
    __m128i v = _mm_or_si128(even, _mm_slli_epi64(odd, 32));
    v = _mm_packs_epi32(v, v);
    v = _mm_packus_epi16(v, v);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
}
#else
struct Lanes {
    std::uint32_t c[4];
};

Lanes zeroLanes() { return {}; }
void take(Lanes& sum, std::uint32_t pixel) {
    for (int i = 0; i < 4; ++i) sum.c[i] += (pixel >> (8 * i)) & 0xffu;
}
void drop(Lanes& sum, std::uint32_t pixel) {
    for (int i = 0; i < 4; ++i) sum.c[i] -= (pixel >> (8 * i)) & 0xffu;
}
std::uint32_t average(Lanes sum, std::uint32_t scale) {
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) out |= std::min<std::uint32_t>((sum.c[i] * scale + (1u << 15)) >> 16, 255u) << (8 * i);
    return out;
}
#endif

// One running-sum box pass along a row of `count` pixels, from src to dst.
void boxRow(const std::uint32_t* src, std::uint32_t* dst, int count, int radius) {
    if (radius <= 0) {
        std::copy(src, src + count, dst);
        return;
    }
    const std::uint32_t scale = reciprocal(radius);
    Lanes sum = zeroLanes();
    for (int i = 0; i <= std::min(radius, count - 1); ++i) take(sum, src[i]);
    for (int i = 0; i < count; ++i) {
        dst[i] = average(sum, scale);
        if (i + radius + 1 < count) take(sum, src[i + radius + 1]);
        if (i - radius >= 0) drop(sum, src[i - radius]);
    }
}

// The same box pass down columns [x0, x1) at once, walking the rows in memory order.
void boxColumns(const std::uint32_t* src, std::uint32_t* dst, int x0, int x1, int h, std::ptrdiff_t stride, int radius,
                std::vector<Lanes>& sums) {
    const auto row = [&](const std::uint32_t* base, int y) { return base + y * stride; };
    const int w = x1 - x0;
    if (radius <= 0) {
        for (int y = 0; y < h; ++y) std::copy(row(src, y) + x0, row(src, y) + x1, dst + y * stride + x0);
        return;
    }
    const std::uint32_t scale = reciprocal(radius);
    sums.assign(static_cast<std::size_t>(w), zeroLanes());
    Lanes* s = sums.data();
    for (int y = 0; y <= std::min(radius, h - 1); ++y) {
        const std::uint32_t* r = row(src, y) + x0;
        for (int x = 0; x < w; ++x) take(s[x], r[x]);
    }
    for (int y = 0; y < h; ++y) {
        std::uint32_t* out = dst + y * stride + x0;
        for (int x = 0; x < w; ++x) out[x] = average(s[x], scale);
        if (y + radius + 1 < h) {
            const std::uint32_t* r = row(src, y + radius + 1) + x0;
            for (int x = 0; x < w; ++x) take(s[x], r[x]);
        }
        if (y - radius >= 0) {
            const std::uint32_t* r = row(src, y - radius) + x0;
            for (int x = 0; x < w; ++x) drop(s[x], r[x]);
        }
    }
}

#if defined(__SSE2__)
// Two pixels at once, in 16-bit lanes: their sums stay below 2^16 while a box is at most this
// wide, and the average rounds exactly as the 32-bit one does. This halves the work of a pass.
constexpr int widestPairBox = 257;

__m128i unpackPair(std::uint32_t first, std::uint32_t second) {
    const __m128i both =
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)), _mm_cvtsi32_si128(static_cast<int>(second)));
    return _mm_unpacklo_epi8(both, _mm_setzero_si128());
}
__m128i unpackPair(const std::uint32_t* two) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(two)), _mm_setzero_si128());
}
// (sum × scale + 2^15) >> 16 from the high and low halves of the product; scale < 2^16 here.
__m128i averagePair(__m128i sum, __m128i scale) {
    const __m128i high = _mm_mulhi_epu16(sum, scale);
    const __m128i roundUp = _mm_srli_epi16(_mm_mullo_epi16(sum, scale), 15);
    const __m128i v = _mm_add_epi16(high, roundUp);
    return _mm_packus_epi16(v, v);
}

// The three box passes along 2 × Pairs rows at once (the last ones may be scratch rows), from
// `in` to `out` (which may be the same rows). Each pair's sums depend on the pixel before, so
// several pairs side by side keep the processor busy while one waits on its last sum.
template <std::size_t Pairs>
void boxRows(const std::uint32_t* const* in, std::uint32_t* const* out, int count, const std::array<int, 3>& radii,
             std::vector<std::uint32_t>& scratch) {
    constexpr std::size_t rows = 2 * Pairs;
    const auto length = static_cast<std::size_t>(count);
    scratch.resize(2 * rows * length);
    const std::uint32_t* src[rows];
    std::uint32_t* dst[rows];
    for (std::size_t r = 0; r < rows; ++r) src[r] = in[r];
    for (std::size_t pass = 0; pass < 3; ++pass) {
        for (std::size_t r = 0; r < rows; ++r)
            dst[r] = pass == 2 ? out[r] : scratch.data() + (pass * rows + r) * length;
        const int radius = radii[pass];
        if (radius <= 0) {
            for (std::size_t r = 0; r < rows; ++r) std::copy(src[r], src[r] + count, dst[r]);
        } else {
            const __m128i scale = _mm_set1_epi16(static_cast<short>(reciprocal(radius)));
            __m128i sum[Pairs];
            for (std::size_t p = 0; p < Pairs; ++p) sum[p] = _mm_setzero_si128();
            const auto at = [&](std::size_t p, int i) { return unpackPair(src[2 * p][i], src[2 * p + 1][i]); };
            const auto put = [&](std::size_t p, int i) {
                const __m128i v = averagePair(sum[p], scale);
                dst[2 * p][i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
                dst[2 * p + 1][i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 4)));
            };
            for (int i = 0; i <= std::min(radius, count - 1); ++i)
                for (std::size_t p = 0; p < Pairs; ++p) sum[p] = _mm_add_epi16(sum[p], at(p, i));
            // Pixel i takes in i + radius + 1 while that lies in the row, and lets go of i - radius
            // once that does: three stretches, without a test per pixel in the long middle one.
            const int takeEnd = std::max(count - radius - 1, 0);  // i < takeEnd: takes in
            const int dropStart = std::min(radius, count);        // i >= dropStart: lets go
            int i = 0;
            for (; i < std::min(takeEnd, dropStart); ++i)
                for (std::size_t p = 0; p < Pairs; ++p) {
                    put(p, i);
                    sum[p] = _mm_add_epi16(sum[p], at(p, i + radius + 1));
                }
            for (; i < takeEnd; ++i)
                for (std::size_t p = 0; p < Pairs; ++p) {
                    put(p, i);
                    sum[p] = _mm_sub_epi16(_mm_add_epi16(sum[p], at(p, i + radius + 1)), at(p, i - radius));
                }
            for (; i < dropStart; ++i)
                for (std::size_t p = 0; p < Pairs; ++p) put(p, i);
            for (; i < count; ++i)
                for (std::size_t p = 0; p < Pairs; ++p) {
                    put(p, i);
                    sum[p] = _mm_sub_epi16(sum[p], at(p, i - radius));
                }
        }
        for (std::size_t r = 0; r < rows; ++r) src[r] = dst[r];
    }
}

// Columns are blurred in tiles this many pixels wide: a tile's whole height stays in the
// processor's cache through all three passes, and a pass keeps its sums in registers.
constexpr int tileColumns = 16;

// Transparent pixels add nothing to a box, just as those beyond the edges do: a run of them
// longer than the three boxes' reach stays transparent, so only the part of a row or column
// from its first to its last visible pixel, widened by that reach, is worked out.
int reachOf(const std::array<int, 3>& radii) {
    return std::max(radii[0], 0) + std::max(radii[1], 0) + std::max(radii[2], 0);
}

// Widens [left, right] to take in the first and last pixel of the row that is not transparent.
void widenToVisible(const std::uint32_t* row, int count, int& left, int& right) {
    int x = 0;
    while (x < count && row[x] == 0) ++x;
    if (x == count) return;
    int end = count - 1;
    while (row[end] == 0) --end;
    left = std::min(left, x);
    right = std::max(right, end);
}

// The three box passes down columns [x0, x1) of the image, a tile at a time.
void boxColumnTiles(std::uint32_t* pixels, std::ptrdiff_t stride, int x0, int x1, int h,
                    const std::array<int, 3>& radii) {
    constexpr int pairs = tileColumns / 2;
    std::vector<std::uint32_t> one(static_cast<std::size_t>(h) * tileColumns),
        other(static_cast<std::size_t>(h) * tileColumns);
    const int reach = reachOf(radii);
    for (int left = x0; left < x1; left += tileColumns) {
        const int width = std::min(tileColumns, x1 - left);
        int first = h, last = -1;
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* row = pixels + y * stride + left;
            std::uint32_t* out = one.data() + y * tileColumns;
            std::copy(row, row + width, out);
            std::fill(out + width, out + tileColumns, 0u);
            if (std::any_of(row, row + width, [](std::uint32_t p) { return p != 0; })) {
                first = std::min(first, y);
                last = y;
            }
        }
        if (last < 0) continue;  // all transparent: so it stays
        const int top = std::max(first - reach, 0), rows = std::min(last + reach + 1, h) - top;
        std::uint32_t* src = one.data() + top * tileColumns;
        std::uint32_t* dst = other.data() + top * tileColumns;
        for (const int radius : radii) {
            if (radius <= 0) continue;
            const __m128i scale = _mm_set1_epi16(static_cast<short>(reciprocal(radius)));
            __m128i sums[pairs];
            for (auto& sum : sums) sum = _mm_setzero_si128();
            for (int y = 0; y <= std::min(radius, rows - 1); ++y)
                for (int k = 0; k < pairs; ++k)
                    sums[k] = _mm_add_epi16(sums[k], unpackPair(src + y * tileColumns + 2 * k));
            for (int y = 0; y < rows; ++y) {
                std::uint32_t* out = dst + y * tileColumns;
                for (int k = 0; k < pairs; ++k)
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 2 * k), averagePair(sums[k], scale));
                if (y + radius + 1 < rows) {
                    const std::uint32_t* in = src + (y + radius + 1) * tileColumns;
                    for (int k = 0; k < pairs; ++k) sums[k] = _mm_add_epi16(sums[k], unpackPair(in + 2 * k));
                }
                if (y - radius >= 0) {
                    const std::uint32_t* in = src + (y - radius) * tileColumns;
                    for (int k = 0; k < pairs; ++k) sums[k] = _mm_sub_epi16(sums[k], unpackPair(in + 2 * k));
                }
            }
            std::swap(src, dst);
        }
        // The rows outside were transparent and stay so.
        for (int y = 0; y < rows; ++y) {
            const std::uint32_t* in = src + y * tileColumns;
            std::copy(in, in + width, pixels + (top + y) * stride + left);
        }
    }
}
#endif

#if defined(__SSE2__)
// The three box passes along rows [first, last) of the source into the same rows of `out`
// (row y at out + (y - outTop) × outStride); `any` (when given) learns whether any row came out
// visible.
void boxRowsAcross(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* out,
                   std::ptrdiff_t outStride, int w, int first, int last, const std::array<int, 3>& radii,
                   std::vector<std::uint32_t>& scratch, std::vector<std::uint32_t>& spare, int outTop = 0,
                   bool* any = nullptr) {
    constexpr int group = 4;
    const int reach = reachOf(radii);
    spare.resize(static_cast<std::size_t>(2 * w));
    std::fill(spare.begin(), spare.begin() + w, 0u);  // a transparent row to read beyond the last
    std::uint32_t* const blank = spare.data();
    std::uint32_t* const sink = spare.data() + w;  // to write beyond the last
    for (int y = first; y < last; y += group) {
        const std::uint32_t* in[group];
        std::uint32_t* rows[group];
        int left = w, right = -1;
        for (int r = 0; r < group; ++r) {
            const bool real = y + r < last;
            in[r] = real ? source + (y + r) * sourceStride : blank;
            rows[r] = real ? out + (y + r - outTop) * outStride : sink;
            if (real) widenToVisible(in[r], w, left, right);
        }
        const int from = right < 0 ? w : std::max(left - reach, 0);
        const int to = right < 0 ? w : std::min(right + reach + 1, w);
        for (std::uint32_t* row : rows) {
            std::fill(row, row + from, 0u);
            std::fill(row + to, row + w, 0u);
        }
        if (from >= to) continue;
        if (any) *any = true;
        const std::uint32_t* const shiftedIn[group] = {in[0] + from, in[1] + from, in[2] + from, in[3] + from};
        std::uint32_t* const shiftedOut[group] = {rows[0] + from, rows[1] + from, rows[2] + from, rows[3] + from};
        boxRows<group / 2>(shiftedIn, shiftedOut, to - from, radii, scratch);
    }
}

// One box pass down the rows: writes rows [from, to) of `out` from the rows of `in` around them
// (row y of each at base + (y - top) × stride, the input holding every row of
// [from - radius, to + radius) within [0, h)). Rows beyond the image add nothing, as in the
// passes across.
void boxDown(const std::uint32_t* in, int inTop, std::uint32_t* out, int outTop, std::ptrdiff_t outStride,
             std::ptrdiff_t inStride, int w, int h, int from, int to, int radius, std::vector<Lanes>& sums,
             const std::uint32_t* blank) {
    const auto inRow = [&](int y) { return in + (y - inTop) * inStride; };
    const auto outRow = [&](int y) { return out + (y - outTop) * outStride; };
    if (radius <= 0) {
        for (int y = from; y < to; ++y) std::copy(inRow(y), inRow(y) + w, outRow(y));
        return;
    }
    const int pairs = w / 2;
    const bool odd = w % 2 != 0;
    sums.assign(static_cast<std::size_t>(pairs + (odd ? 1 : 0)), zeroLanes());
    Lanes* s = sums.data();
    const auto last = [w](const std::uint32_t* row) { return unpackPair(row[w - 1], 0); };
    for (int y = std::max(from - radius, 0); y <= std::min(from + radius, h - 1); ++y) {
        const std::uint32_t* row = inRow(y);
        for (int k = 0; k < pairs; ++k) s[k].v = _mm_add_epi16(s[k].v, unpackPair(row + 2 * k));
        if (odd) s[pairs].v = _mm_add_epi16(s[pairs].v, last(row));
    }
    const __m128i scale = _mm_set1_epi16(static_cast<short>(reciprocal(radius)));
    for (int y = from; y < to; ++y) {
        // Rows beyond the image, and those no later row needs, come from a transparent row.
        const bool more = y + 1 < to;
        const std::uint32_t* taken = more && y + radius + 1 < h ? inRow(y + radius + 1) : blank;
        const std::uint32_t* dropped = more && y - radius >= 0 ? inRow(y - radius) : blank;
        std::uint32_t* o = outRow(y);
        for (int k = 0; k < pairs; ++k) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 2 * k), averagePair(s[k].v, scale));
            s[k].v = _mm_sub_epi16(_mm_add_epi16(s[k].v, unpackPair(taken + 2 * k)), unpackPair(dropped + 2 * k));
        }
        if (odd) {
            o[w - 1] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(averagePair(s[pairs].v, scale)));
            s[pairs].v = _mm_sub_epi16(_mm_add_epi16(s[pairs].v, last(taken)), last(dropped));
        }
    }
}

// Rows [first, last) of the blur of `source`, written into `target`: a few rows at a time, each
// taken across into a small buffer with the rows its passes down reach, then down into the
// next buffer and the target. The source is read and the target written once, in memory order;
// the buffers stay in the processor's cache. The same sums and roundings as the passes down
// whole columns, so the same pixels.
void boxRowsDown(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target, std::ptrdiff_t stride,
                 int w, int h, int first, int last, const std::array<int, 3>& radii) {
    const int r1 = std::max(radii[0], 0), r2 = std::max(radii[1], 0), r3 = std::max(radii[2], 0);
    const int reach = r1 + r2 + r3;
    // Rows worked out per step: the rows around them are worked out again by the next step,
    // so a step takes several times the reach.
    const int step = std::max(32, 6 * reach);
    const std::size_t rowsHeld = static_cast<std::size_t>(step + 2 * reach);
    // Kept by each thread between blurs: fresh pages of this size would cost the system a
    // clearing each frame.
    thread_local std::vector<std::uint32_t> one, other, scratch, spare, blank;
    thread_local std::vector<Lanes> sums;
    one.resize(rowsHeld * static_cast<std::size_t>(w));
    other.resize(one.size());
    blank.assign(static_cast<std::size_t>(w), 0u);
    for (int top = first; top < last; top += step) {
        const int bottom = std::min(top + step, last);
        const int across = std::max(top - reach, 0), acrossEnd = std::min(bottom + reach, h);
        bool any = false;
        boxRowsAcross(source + across * sourceStride, sourceStride, one.data(), w, w, 0, acrossEnd - across, radii,
                      scratch, spare, 0, &any);
        if (!any) {
            // Nothing visible within reach: the rows stay transparent.
            for (int y = top; y < bottom; ++y) std::fill(target + y * stride, target + y * stride + w, 0u);
            continue;
        }
        const int first2 = std::max(top - r2 - r3, 0), last2 = std::min(bottom + r2 + r3, h);
        const int first3 = std::max(top - r3, 0), last3 = std::min(bottom + r3, h);
        boxDown(one.data(), across, other.data(), first2, w, w, w, h, first2, last2, r1, sums, blank.data());
        boxDown(other.data(), first2, one.data(), first3, w, w, w, h, first3, last3, r2, sums, blank.data());
        boxDown(one.data(), first3, target, 0, stride, w, w, h, top, bottom, r3, sums, blank.data());
    }
}
#endif

// Runs work(part) for part in [0, parts) on the calling thread and up to parts - 1 threads of
// the global pool, and returns when all are done.
template <typename Work>
void inParts(int parts, const Work& work) {
    if (parts <= 1) {
        work(0);
        return;
    }
    std::latch done(parts - 1);
    for (int part = 1; part < parts; ++part)
        QThreadPool::globalInstance()->start([&work, &done, part] {
            work(part);
            done.count_down();
        });
    work(0);
    done.wait();
}

// How many parts a picture is shared out in. Never waits on the pool from inside it: that could
// wait on itself. Each part takes at least a few rows and columns, or the handing out costs more
// than it saves.
int partsFor(int threads, int w, int h) {
    return QThreadPool::globalInstance()->contains(QThread::currentThread())
               ? 1
               : std::clamp(std::min({threads, h / 16, w / 16}), 1, 64);
}

// Pictures of at least this many pixels are blurred in place through a copy.
constexpr int largeBlur = 1 << 16;

// Blurs w × h pixels from `source` into `target` (which may be the same pixels): the row passes
// read the source, the column passes then work on the target in place.
void blur(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* pixels, std::ptrdiff_t stride, int w,
          int h, double sigma, int threads) {
    const auto sizes = boxSizes(sigma);
    const int parts = partsFor(threads, w, h);
    const auto range = [](int part, int parts, int count) {
        return std::pair{static_cast<int>(static_cast<std::int64_t>(count) * part / parts),
                         static_cast<int>(static_cast<std::int64_t>(count) * (part + 1) / parts)};
    };

    const std::array<int, 3> radii{(sizes[0] - 1) / 2, (sizes[1] - 1) / 2, (sizes[2] - 1) / 2};

#if defined(__SSE2__)
    if (2 * std::max({radii[0], radii[1], radii[2]}) + 1 <= widestPairBox) {
        if (source != pixels) {
            // Separate pixels: each part blurs its own rows from the source straight into the
            // target, a few rows at a time through its own small buffers.
            inParts(parts, [&](int part) {
                const auto [first, last] = range(part, parts, h);
                boxRowsDown(source, sourceStride, pixels, stride, w, h, first, last, radii);
            });
            return;
        }
        inParts(parts, [&](int part) {
            std::vector<std::uint32_t> scratch, spare;
            const auto [first, last] = range(part, parts, h);
            boxRowsAcross(source, sourceStride, pixels, stride, w, first, last, radii, scratch, spare);
        });
        inParts(parts, [&](int part) {
            const auto [x0, x1] = range(part, parts, w);
            boxColumnTiles(pixels, stride, x0, x1, h, radii);
        });
        return;
    }
#endif
    inParts(parts, [&](int part) {
        std::vector<std::uint32_t> a(static_cast<std::size_t>(w)), b(static_cast<std::size_t>(w));
        const auto [first, last] = range(part, parts, h);
        for (int y = first; y < last; ++y) {
            boxRow(source + y * sourceStride, a.data(), w, radii[0]);
            boxRow(a.data(), b.data(), w, radii[1]);
            boxRow(b.data(), pixels + y * stride, w, radii[2]);
        }
    });
    // Columns: ping-pong between the image and a scratch image of the same layout, each part
    // down its own columns.
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    inParts(parts, [&](int part) {
        std::vector<Lanes> sums;
        const auto [x0, x1] = range(part, parts, w);
        boxColumns(pixels, scratch.data(), x0, x1, h, stride, radii[0], sums);
        boxColumns(scratch.data(), pixels, x0, x1, h, stride, radii[1], sums);
        boxColumns(pixels, scratch.data(), x0, x1, h, stride, radii[2], sums);
        for (int y = 0; y < h; ++y)
            std::copy(scratch.data() + y * stride + x0, scratch.data() + y * stride + x1, pixels + y * stride + x0);
    });
}

}  // namespace

void apply(QImage& image, double sigma, int threads) {
    if (!(sigma > 0.3) || image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto stride = static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4);
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
    const int w = image.width(), h = image.height();
#if defined(__SSE2__)
    // A large picture is copied first and blurred from the copy down its rows, which costs less
    // than the passes down its columns in place; a small one (a shadow) stays as it is.
    if (w * h >= largeBlur) {
        thread_local std::vector<std::uint32_t> copy;
        copy.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        std::uint32_t* const kept = copy.data();  // the caller's: each thread has its own
        const int parts = partsFor(threads, w, h);
        inParts(parts, [&](int part) {
            for (int y = h * part / parts; y < h * (part + 1) / parts; ++y)
                std::copy(pixels + y * stride, pixels + y * stride + w, kept + static_cast<std::ptrdiff_t>(y) * w);
        });
        blur(kept, w, pixels, stride, w, h, sigma, threads);
        return;
    }
#endif
    blur(pixels, stride, pixels, stride, w, h, sigma, threads);
}

void blurInto(const QImage& source, QImage& target, double sigma, int threads) {
    if (source.isNull()) {
        target = QImage();
        return;
    }
    const QImage input = source.format() == QImage::Format_ARGB32_Premultiplied
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A fresh image of this size costs more than the blur's arithmetic (the system hands out and
    // clears every page of it), so the target's own pixels are reused where they fit.
    if (target.size() != input.size() || target.format() != QImage::Format_ARGB32_Premultiplied)
        target = LargeImage::make(input.size(), QImage::Format_ARGB32_Premultiplied);
    const auto sourceStride = static_cast<std::ptrdiff_t>(input.bytesPerLine() / 4);
    const auto* from = reinterpret_cast<const std::uint32_t*>(input.constBits());
    const auto stride = static_cast<std::ptrdiff_t>(target.bytesPerLine() / 4);
    auto* pixels = reinterpret_cast<std::uint32_t*>(target.bits());
    if (!(sigma > 0.3)) {
        for (int y = 0; y < input.height(); ++y)
            std::copy(from + y * sourceStride, from + y * sourceStride + input.width(), pixels + y * stride);
        return;
    }
    blur(from, sourceStride, pixels, stride, input.width(), input.height(), sigma, threads);
}

}  // namespace kestrane::GaussianBlur
