/*
 * Mixes rows of 32-bit premultiplied pixels by weights in 256ths and builds cross-fades, colour
 * veils and smooth enlargements on that. Two row operations carry the rest: betweenRow overwrites
 * its output with a rounded mix, while fadeRowOver truncates the mix, applies an opacity and lays
 * it over what the output holds. Both pass an index from the widest registers down to single
 * pixels. Enlargement spreads picture rows sideways into a buffer, then mixes neighbouring rows
 * downwards. crossFade and enlargeInto cut the image into strips that threads claim from an atomic
 * counter, and return once all are written.
 */
#include "imaging/PixelRows.h"

#include "imaging/LargeImage.h"
#include "imaging/OnThreads.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kestrane::PixelRows {

namespace {

// fadeRowOver in plain arithmetic, without branches, so that the compiler works on several pixels
// at once.
template <bool Faded>
void fadeRowOver(const quint32* __restrict from, const quint32* __restrict to, quint32* __restrict out, int width,
                 quint32 w, quint32 opacity) {
    // With w in 0..256 the two weights add up to 256, so a channel reaches at most 255 × 256 =
    // 65280 and cannot carry into the channel 16 bits above it.
    for (int x = 0; x < width; ++x) {
        // Two channels at a time, each in 16 bits.
        quint32 rb = (((from[x] & 0xff00ffu) * (256 - w) + (to[x] & 0xff00ffu) * w) >> 8) & 0xff00ffu;
        quint32 ag = ((((from[x] >> 8) & 0xff00ffu) * (256 - w) + ((to[x] >> 8) & 0xff00ffu) * w) >> 8) & 0xff00ffu;
        // Alpha is scaled together with the colours, so the pixel stays premultiplied and `keep`
        // below already reflects the opacity.
        if constexpr (Faded) {
            rb = ((rb * opacity) >> 8) & 0xff00ffu;
            ag = ((ag * opacity) >> 8) & 0xff00ffu;
        }
        // out × (255 − alpha) / 255, rounded as Qt rounds.
        const quint32 keep = 255 - (ag >> 16);
        const quint32 d = out[x];
        // Divides by 255 without a division: for a channel of 200 and keep 127, 25400 + 99 + 128 =
        // 25627, and shifting by 8 gives 100, where 200 × 127 / 255 is 99.6.
        quint32 t = (d & 0xff00ffu) * keep;
        t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
        quint32 u = ((d >> 8) & 0xff00ffu) * keep;
        // Masked but not shifted down: green and alpha are wanted in the high byte of each half,
        // where they sit in the finished pixel.
        u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
        // A plain addition works because in premultiplied input no colour exceeds its alpha: the
        // upper pixel adds at most alpha and the lower at most 255 − alpha, so no channel passes
        // 255 into its neighbour.
        out[x] = (rb | (ag << 8)) + (t | u);
    }
}

#ifdef __SSE2__
// Two pixels in 16-bit channels: `from` faded into `to`, at the opacity, over `out`.
inline __m128i fadeOverPair(__m128i from, __m128i to, __m128i out, __m128i w, __m128i rest, __m128i opacity,
                            bool faded) {
    // `rest` must be 256 − w in every lane. The products stay below 65536, so keeping their low 16
    // bits loses nothing, and the shift is the logical one because values above 32767 would count
    // as negative in an arithmetic one.
    __m128i s = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(from, rest), _mm_mullo_epi16(to, w)), 8);
    if (faded) s = _mm_srli_epi16(_mm_mullo_epi16(s, opacity), 8);
    // Alpha is the fourth 16-bit channel of each pixel; it is copied over all four so that one
    // multiplication weights the whole pixel below.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_mullo_epi16(out, _mm_sub_epi16(_mm_set1_epi16(255), alpha));
    t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
    return _mm_add_epi16(s, t);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at a time where the processor has the wider registers (most do): the same
// arithmetic as four at a time, so the same pixels, in half the time.
#define KESTRANE_WIDE_ROWS 1
// Asks the processor once, on the first call, and keeps the answer. The functions marked for avx2
// may run only after this returns true; elsewhere their instructions would stop the program.
bool wideRows() {
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return yes;
}

// As fadeOverPair, in both halves of the register.
__attribute__((target("avx2"))) inline __m256i fadeOverWide(__m256i from, __m256i to, __m256i out, __m256i w,
                                                            __m256i rest, __m256i opacity, bool faded) {
    __m256i s = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(from, rest), _mm256_mullo_epi16(to, w)), 8);
    if (faded) s = _mm256_srli_epi16(_mm256_mullo_epi16(s, opacity), 8);
    const __m256i alpha =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m256i t = _mm256_mullo_epi16(out, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha));
    t = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
    return _mm256_add_epi16(s, t);
}

// The pixels of the row it did: a multiple of eight.
__attribute__((target("avx2"))) int fadeRowOverWide(const quint32* from, const quint32* to, quint32* out, int width,
                                                    quint32 w, quint32 opacity) {
    // Does only whole groups of eight and leaves the remainder to the caller, so it neither reads
    // nor writes past `width`; below eight pixels it returns 0.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(w));
    const __m256i rest = _mm256_set1_epi16(static_cast<short>(256 - w));
    // Limited to 256 so that a larger opacity still fits the 16-bit lane; from 256 on, `faded` is
    // false and the value goes unused.
    const __m256i alpha = _mm256_set1_epi16(static_cast<short>(std::min(opacity, 256u)));
    const bool faded = opacity < 256;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + x));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x));
        // Unpacking works within each 128-bit half, so `low` holds pixels 0, 1, 4, 5 and `high` 2,
        // 3, 6, 7. The packing below works by halves too, which puts the eight back in order; a
        // pack or unpack that crossed the halves would scramble them.
        const __m256i low = fadeOverWide(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero),
                                         _mm256_unpacklo_epi8(d, zero), weight, rest, alpha, faded);
        const __m256i high = fadeOverWide(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero),
                                          _mm256_unpackhi_epi8(d, zero), weight, rest, alpha, faded);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(low, high));
    }
    return x;
}

// Mixes 16-bit channels as (p × rest + q × weight + half) >> 8, the half making it round to
// nearest: 10 and 20 at weight 64 give 3328 >> 8 = 13, where fadeOverWide's truncation would give
// 12.
__attribute__((target("avx2"))) inline __m256i betweenWide(__m256i p, __m256i q, __m256i weight, __m256i rest,
                                                           __m256i half) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p, rest), _mm256_mullo_epi16(q, weight)), half), 8);
}

// As betweenRow, eight pixels at a time; the pixels it did.
__attribute__((target("avx2"))) int betweenRowWide(const quint32* a, const quint32* b, quint32* out, int width,
                                                   quint32 f) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(f));
    const __m256i rest = _mm256_set1_epi16(static_cast<short>(256 - f));
    const __m256i half = _mm256_set1_epi16(0x80);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
        const __m256i low =
            betweenWide(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(q, zero), weight, rest, half);
        const __m256i high =
            betweenWide(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(q, zero), weight, rest, half);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(low, high));
    }
    return x;
}
#endif

}  // namespace

// Each stage goes on from the x the last one reached: with the wide registers, a row of 15 pixels
// is done as 8, then 4, then 3 singly. The input rows must be premultiplied, w at most 256, and an
// opacity of 256 or more means full strength.
void fadeRowOver(const quint32* from, const quint32* to, quint32* out, int width, quint32 w, quint32 opacity) {
    int x = 0;
#ifdef KESTRANE_WIDE_ROWS
    if (wideRows()) x = fadeRowOverWide(from, to, out, width, w, opacity);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const auto weight = _mm_set1_epi16(static_cast<short>(w));
    const auto rest = _mm_set1_epi16(static_cast<short>(256 - w));
    const auto alpha = _mm_set1_epi16(static_cast<short>(std::min(opacity, 256u)));
    const bool faded = opacity < 256;
    for (; x + 4 <= width; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        const __m128i low = fadeOverPair(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero),
                                         _mm_unpacklo_epi8(d, zero), weight, rest, alpha, faded);
        const __m128i high = fadeOverPair(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero),
                                          _mm_unpackhi_epi8(d, zero), weight, rest, alpha, faded);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
#endif
    // The explicit template argument picks the plain version above rather than this function
    // again, and settles the opacity test once instead of at each pixel.
    if (opacity >= 256)
        fadeRowOver<false>(from + x, to + x, out + x, width - x, w, opacity);
    else
        fadeRowOver<true>(from + x, to + x, out + x, width - x, w, opacity);
}

// `out` must not overlap either input, as __restrict promises the compiler. A weight f of 0 gives
// `a` and 256 gives `b` in the vector stages; the pixels left over go through between().
void betweenRow(const quint32* __restrict a, const quint32* __restrict b, quint32* __restrict out, int width,
                quint32 f) {
    int x = 0;
#ifdef KESTRANE_WIDE_ROWS
    if (wideRows()) x = betweenRowWide(a, b, out, width, f);
#endif
#ifdef __SSE2__
    // In 16-bit channels: 255 × 256 + 128 still fits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i weight = _mm_set1_epi16(static_cast<short>(f));
    const __m128i rest = _mm_set1_epi16(static_cast<short>(256 - f));
    const __m128i half = _mm_set1_epi16(0x80);
    const auto pair = [&](__m128i p, __m128i q) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(p, rest), _mm_mullo_epi16(q, weight)), half),
                              8);
    };
    for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        const __m128i low = pair(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero));
        const __m128i high = pair(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < width; ++x) out[x] = between(a[x], b[x], f);
}

// `from` sets the size, so `to` must have at least its width and height, and both must hold 32-bit
// pixels.
void crossFade(const QImage& from, const QImage& to, double amount, QImage& target, int threads) {
    const auto w = static_cast<quint32>(std::lround(std::clamp(amount, 0.0, 1.0) * 256));
    // At either end no pixel is computed: `target` just shares the picture's data. An amount of
    // 0.001 already counts as 0, since 0.256 rounds down.
    if (w == 0 || w == 256) {
        target = w == 0 ? from : to;
        return;
    }
    // After such an end `target` still shares its pixels with `from` or `to`, and bits() would
    // first copy them all just to have them overwritten. A new picture avoids that; its pixels
    // start undefined, but the strips cover every row in full.
    if (target.size() != from.size() || !target.isDetached())
        target = LargeImage::make(from.size(), QImage::Format_ARGB32_Premultiplied);
    const int height = from.height(), width = from.width();
    const int strips = (height + 31) / 32;
    QThreadPool* pool = QThreadPool::globalInstance();
    // A pool thread waiting here for other pool tasks holds a place those tasks may need; if all
    // the pool's threads waited so, none of the tasks would start.
    if (pool->contains(QThread::currentThread())) threads = 1;
    // Taken once before the threads start, since a non-const access may detach the image; the
    // workers then only compute addresses in it.
    uchar* bits = target.bits();
    const qsizetype bytesPerLine = target.bytesPerLine();
    std::atomic<int> next = 0;
    const auto work = [&] {
        // Each increment hands out a different strip, so no two threads write the same row, and a
        // thread that finishes early takes more. With 100 rows there are four strips, the last
        // holding rows 96 to 99.
        for (int index = next++; index < strips; index = next++) {
            for (int y = index * 32; y < std::min(height, index * 32 + 32); ++y) {
                const auto* a = reinterpret_cast<const quint32*>(from.constScanLine(y));
                const auto* b = reinterpret_cast<const quint32*>(to.constScanLine(y));
                auto* out = reinterpret_cast<quint32*>(bits + y * bytesPerLine);
                betweenRow(a, b, out, width, w);
            }
        }
    };
    // There are never more threads than strips; the inner max keeps the upper bound at 1 for an
    // image without rows, as clamp needs bounds in order.
    onThreads(*pool, std::clamp(threads, 1, std::max(strips, 1)), work);
}

// `out` must already have at least the size of `from`, with 32-bit pixels; it is written in place
// and not reallocated.
void fadeUnder(const QImage& from, const QImage& to, quint32 w, std::initializer_list<QColor> colours, QImage& out) {
    // Laid over x, the colours give c + k × x (channels in 0..1, premultiplied).
    double c[4] = {0, 0, 0, 0}, k = 1;
    for (const QColor& colour : colours) {
        if (!colour.isValid() || colour.alpha() == 0) continue;
        const double a = colour.alphaF();
        const double own[4] = {colour.blueF() * a, colour.greenF() * a, colour.redF() * a, a};
        // Each colour goes over those before it, so the last in the list lies on top. Folding them
        // first means that each pixel needs one multiplication and one addition, however many
        // colours there are; with none, k stays 1 and the mix comes out unchanged.
        for (int i = 0; i < 4; ++i) c[i] = own[i] + (1 - a) * c[i];
        k *= 1 - a;
    }
    // Rounded down, so that no channel passes its alpha nor 255.
    const auto scale = static_cast<quint32>(std::floor(k * 256));
    // The channels are placed as in the split pixel: blue and red in one word, green and alpha in
    // the other. With k = 0.25 and c[3] = 0.75, scale is 64 and alpha's addend 191, so an opaque
    // pixel gets 63 + 191 = 254.
    const quint32 rbAdd = static_cast<quint32>(std::floor(c[0] * 255)) | static_cast<quint32>(std::floor(c[2] * 255))
                                                                             << 16;
    const quint32 agAdd = static_cast<quint32>(std::floor(c[1] * 255)) | static_cast<quint32>(std::floor(c[3] * 255))
                                                                             << 16;
    const int width = from.width();
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i times = _mm_set1_epi16(static_cast<short>(scale));
    // Joined into one pixel, repeated and widened, so that the register holds the addend for two
    // pixels in the channel order of the unpacked row.
    const __m128i add =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>((rbAdd & 0xff00ffu) | (agAdd & 0xff00ffu) << 8)), zero);
#endif
    for (int y = 0; y < from.height(); ++y) {
        const auto* a = reinterpret_cast<const quint32*>(from.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(to.constScanLine(y));
        auto* row = reinterpret_cast<quint32*>(out.scanLine(y));
        // The mix goes into the output row first and is then veiled there in place, so no buffer
        // between the two is needed.
        betweenRow(a, b, row, width, w);
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time, each channel in 16 bits.
        const auto veiled = [&](__m128i p) { return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(p, times), 8), add); };
        for (; x + 4 <= width; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                             _mm_packus_epi16(veiled(_mm_unpacklo_epi8(p, zero)), veiled(_mm_unpackhi_epi8(p, zero))));
        }
#endif
        for (; x < width; ++x) {
            const quint32 p = row[x];
            // Two channels at a time, each in 16 bits.
            const quint32 rb = ((((p & 0xff00ffu) * scale) >> 8) & 0xff00ffu) + rbAdd;
            const quint32 ag = (((((p >> 8) & 0xff00ffu) * scale) >> 8) & 0xff00ffu) + agAdd;
            row[x] = rb | (ag << 8);
        }
    }
}

namespace {

// For the centre of the device pixel `at`, with a picture of `size` pixels enlarged `k` times
// from `origin`: the picture pixel before it and the share, in 256ths, of the one after, as Qt's
// smooth scaling samples (the edges held).
struct Sample {
    int first = 0;
    quint32 share = 0;
};
Sample sampleAt(int at, int origin, int k, int size) {
    // The position ((at − origin + ½) / k − ½) in 256ths, kept in integers. For k = 4 and origin
    // 0, pixel 5 gives 896 / 4 = 224, so picture pixel 0 with share 224; pixel 6 gives 288, so
    // pixel 1 with share 32. Pixel 1 gives −32 and is held at the first edge.
    const int v = ((2 * (at - origin) + 1) * 128 - 128 * k) / k;
    if (v <= 0) return {0, 0};
    const int first = v >> 8;
    if (first >= size - 1) return {size - 1, 0};
    return {first, static_cast<quint32>(v & 255)};
}

// The picture rows that the device pixels in `area` sample, as Qt's smooth scaling does `k`
// times from `origin`, each spread across the area's columns once; the first of them `first`.
struct Spread {
    int first = 0;
    int width = 0;
    std::vector<quint32> rows;
    // `r` is a row of the picture, not of the buffer, and must lie among the rows that were
    // spread.
    const quint32* row(int r) const { return rows.data() + static_cast<std::size_t>((r - first) * width); }
};
Spread spreadRows(const QImage& picture, int k, QPoint origin, const QRect& area) {
    const int w = picture.width(), h = picture.height();
    Spread spread;
    spread.width = area.width();
    // Sample positions only grow downwards, so the area's top and bottom rows bound all the
    // picture rows needed. At k = 4 from origin 0, device rows 0 to 39 need only picture rows 0 to
    // 10, if the picture has that many. The area must not be empty.
    spread.first = sampleAt(area.top(), origin.y(), k, h).first;
    const int last = std::min(sampleAt(area.bottom(), origin.y(), k, h).first + 1, h - 1);
    spread.rows.resize(static_cast<std::size_t>((last - spread.first + 1) * spread.width));
    // Where each column samples, worked out once for all rows.
    std::vector<Sample> columns(static_cast<std::size_t>(spread.width));
    for (int x = 0; x < spread.width; ++x)
        columns[static_cast<std::size_t>(x)] = sampleAt(area.left() + x, origin.x(), k, w);
    for (int r = spread.first; r <= last; ++r) {
        const auto* line = reinterpret_cast<const quint32*>(picture.constScanLine(r));
        quint32* out = spread.rows.data() + static_cast<std::size_t>((r - spread.first) * spread.width);
        for (int x = 0; x < spread.width; ++x) {
            const Sample s = columns[static_cast<std::size_t>(x)];
            // In the last column there is no pixel after, so the index is held inside the line;
            // sampleAt gives share 0 there.
            out[x] = between(line[s.first], line[std::min(s.first + 1, w - 1)], s.share);
        }
    }
    return spread;
}

}  // namespace

// `area` is in device coordinates and must lie inside `device`, while `origin` may lie outside it.
// k must be at least 1.
void writeEnlarged(const QImage& picture, int k, QPoint origin, QImage& device, const QRect& area) {
    if (area.isEmpty() || picture.isNull()) return;
    const int h = picture.height();
    const Spread spread = spreadRows(picture, k, origin, area);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Sample down = sampleAt(y, origin.y(), k, h);
        betweenRow(spread.row(down.first), spread.row(std::min(down.first + 1, h - 1)),
                   reinterpret_cast<quint32*>(device.scanLine(y)) + area.left(), area.width(), down.share);
    }
}

// Samples as writeEnlarged does, but mixes the two spread rows and lays them over the device in
// one step, so the device's present pixels count and must be premultiplied.
void layEnlargedOver(const QImage& picture, int k, QPoint origin, QImage& device, const QRect& area, quint32 opacity) {
    if (area.isEmpty() || picture.isNull()) return;
    const int h = picture.height();
    const Spread spread = spreadRows(picture, k, origin, area);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Sample down = sampleAt(y, origin.y(), k, h);
        fadeRowOver(spread.row(down.first), spread.row(std::min(down.first + 1, h - 1)),
                    reinterpret_cast<quint32*>(device.scanLine(y)) + area.left(), area.width(), down.share, opacity);
    }
}

void enlargeInto(const QImage& picture, QImage& image, int threads) {
    const QSize size = image.size();
    // A whole number of pixels per picture pixel, as blur levels are: written straight.
    const int k = picture.isNull() ? 0 : size.width() / picture.width();
    // Both sides must fit the same factor: 480×300 into 1920×1200 gives k = 4, but into 1920×1199
    // it goes through QPainter. A null picture gets k = 0, which avoids dividing by its width and
    // leaves the image transparent.
    const bool whole = k >= 1 && picture.size() * k == size;
    const int strips = (size.height() + 63) / 64;
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) threads = 1;
    std::atomic<int> next = 0;
    const auto work = [&] {
        for (int index = next++; index < strips; index = next++) {
            const int top = index * 64;
            // A view of the image's own rows, not a copy, so drawing into it fills the image. Each
            // thread thus paints on a QImage of its own, over rows no other thread touches.
            QImage strip(image.bits() + top * image.bytesPerLine(), size.width(), std::min(64, size.height() - top),
                         image.bytesPerLine(), QImage::Format_ARGB32_Premultiplied);
            if (whole) {
                // The origin is moved up by the strip's top, so sampling goes on across strips
                // without a seam: at k = 4, row 0 of the second strip is image row 64 and samples
                // picture row 15 with share 160.
                writeEnlarged(picture, k, QPoint(0, -top), strip, strip.rect());
                continue;
            }
            // Cleared first because the painter composes over what is there, and the old pixels
            // would show through translucent parts of the picture.
            strip.fill(Qt::transparent);
            QPainter q(&strip);
            q.setRenderHint(QPainter::SmoothPixmapTransform, true);
            q.drawImage(QRectF(0, -top, size.width(), size.height()), picture);
        }
    };
    onThreads(*pool, std::clamp(threads, 1, std::max(strips, 1)), work);
}

}  // namespace kestrane::PixelRows
