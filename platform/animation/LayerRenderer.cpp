#include "animation/LayerRenderer.h"
#include "animation/LayerRenderer_p.h"
#include "imaging/LargeImage.h"

#include "animation/Animation.h"
#include "animation/Animator.h"
#include "animation/CornerPath.h"
#include "animation/GlassLayer.h"
#include "animation/TextLayer.h"
#include "imaging/GaussianBlur.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include <QLinearGradient>
#include <QPainterPath>
#include <QRegion>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <latch>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kestrane {

namespace {

// Runs `work` on this thread and on `threads` - 1 of the pool's, and returns once all are done.
template <typename Work>
void onThreads(QThreadPool& pool, int threads, Work& work) {
    std::latch done(threads - 1);
    for (int i = 1; i < threads; ++i)
        pool.start([&] {
            work();
            done.count_down();
        });
    work();
    done.wait();
}

QRectF contentsRect(const QRectF& bounds, QSizeF image, Layer::ContentsGravity gravity) {
    if (gravity == Layer::ContentsGravity::resize || image.isEmpty()) return bounds;
    const double sx = bounds.width() / image.width();
    const double sy = bounds.height() / image.height();
    const double s = gravity == Layer::ContentsGravity::resizeAspect ? std::min(sx, sy) : std::max(sx, sy);
    const QSizeF size(image.width() * s, image.height() * s);
    return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
                  size.height());
}

// How many device pixels one pixel of a blur's picture covers: at two deviations or more per
// reduced pixel no colour differs from the exact blur by more than a few levels.
int blurReduction(double sigma) { return std::clamp(static_cast<int>(sigma / 2), 1, 8); }

// The device pixels a blurred tree's picture covers: what it draws within the window and up to
// three deviations beyond (all of it still blurs into view), on the grid of reduced pixels. The
// margin grows in steps, so that a rising radius keeps the drawn tree for a while.
QRect blurRegion(const QRectF& content, QSize device, double sigma, int reduction) {
    const int step = 32 * reduction;
    const int margin = (static_cast<int>(std::ceil(3 * sigma)) + step - 1) / step * step;
    const QRect window(QPoint(0, 0), device);
    QRect region = content.toAlignedRect()
                       .adjusted(-margin, -margin, margin, margin)
                       .intersected(window.adjusted(-margin, -margin, margin, margin));
    const auto down = [reduction](int v) {
        return v >= 0 ? v / reduction * reduction : -((-v + reduction - 1) / reduction) * reduction;
    };
    region.setCoords(down(region.left()), down(region.top()), down(region.right() + reduction) - 1,
                     down(region.bottom() + reduction) - 1);
    return region;
}

// While an animation runs on one of the layer's blur radii, the widest radius its ends name
// (0 where they are left to the layer's value).
std::optional<double> animatedRadius(const Layer& layer) {
    if (!layer.hasAnimations()) return std::nullopt;
    std::optional<double> widest;
    for (const std::string& key : layer.animationKeys()) {
        const auto animation = layer.animation(key);
        if (!animation || !animation->keyPath.starts_with("filters.") || !animation->keyPath.ends_with(".inputRadius"))
            continue;
        widest = std::max(widest.value_or(0), 0.0);
        if (const auto* basic = dynamic_cast<const BasicAnimation*>(animation.get()))
            for (const auto& end : {basic->fromValue, basic->toValue})
                if (end && std::holds_alternative<double>(*end)) widest = std::max(*widest, std::get<double>(*end));
    }
    return widest;
}

void writeEnlarged(const QImage& picture, int k, QPoint origin, QImage& device, const QRect& area);

// The premultiplied picture enlarged smoothly over the whole image, in strips on the pool's
// threads.
void enlargeInto(const QImage& picture, QImage& image, int threads) {
    const QSize size = image.size();
    // A whole number of pixels per picture pixel, as blur levels are: written straight.
    const int k = picture.isNull() ? 0 : size.width() / picture.width();
    const bool whole = k >= 1 && picture.size() * k == size;
    const int strips = (size.height() + 63) / 64;
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) threads = 1;
    std::atomic<int> next = 0;
    const auto work = [&] {
        for (int index = next++; index < strips; index = next++) {
            const int top = index * 64;
            QImage strip(image.bits() + top * image.bytesPerLine(), size.width(), std::min(64, size.height() - top),
                         image.bytesPerLine(), QImage::Format_ARGB32_Premultiplied);
            if (whole) {
                writeEnlarged(picture, k, QPoint(0, -top), strip, strip.rect());
                continue;
            }
            strip.fill(Qt::transparent);
            QPainter q(&strip);
            q.setRenderHint(QPainter::SmoothPixmapTransform, true);
            q.drawImage(QRectF(0, -top, size.width(), size.height()), picture);
        }
    };
    onThreads(*pool, std::clamp(threads, 1, std::max(strips, 1)), work);
}

// Each pixel of a row: `from` faded into `to` by `w` in 256ths, at `opacity` in 256ths, laid
// over `out` (premultiplied, as Qt's source-over). Without branches, so that the compiler works
// on several pixels at once.
template <bool Faded>
void fadeRowOver(const quint32* __restrict from, const quint32* __restrict to, quint32* __restrict out, int width,
                 quint32 w, quint32 opacity) {
    for (int x = 0; x < width; ++x) {
        // Two channels at a time, each in 16 bits.
        quint32 rb = (((from[x] & 0xff00ffu) * (256 - w) + (to[x] & 0xff00ffu) * w) >> 8) & 0xff00ffu;
        quint32 ag = ((((from[x] >> 8) & 0xff00ffu) * (256 - w) + ((to[x] >> 8) & 0xff00ffu) * w) >> 8) & 0xff00ffu;
        if constexpr (Faded) {
            rb = ((rb * opacity) >> 8) & 0xff00ffu;
            ag = ((ag * opacity) >> 8) & 0xff00ffu;
        }
        // out × (255 − alpha) / 255, rounded as Qt rounds.
        const quint32 keep = 255 - (ag >> 16);
        const quint32 d = out[x];
        quint32 t = (d & 0xff00ffu) * keep;
        t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
        quint32 u = ((d >> 8) & 0xff00ffu) * keep;
        u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
        out[x] = (rb | (ag << 8)) + (t | u);
    }
}

#ifdef __SSE2__
// Two pixels in 16-bit channels: `from` faded into `to`, at the opacity, over `out`.
inline __m128i fadeOverPair(__m128i from, __m128i to, __m128i out, __m128i w, __m128i rest, __m128i opacity,
                            bool faded) {
    __m128i s = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(from, rest), _mm_mullo_epi16(to, w)), 8);
    if (faded) s = _mm_srli_epi16(_mm_mullo_epi16(s, opacity), 8);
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
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(w));
    const __m256i rest = _mm256_set1_epi16(static_cast<short>(256 - w));
    const __m256i alpha = _mm256_set1_epi16(static_cast<short>(std::min(opacity, 256u)));
    const bool faded = opacity < 256;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + x));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x));
        const __m256i low = fadeOverWide(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero),
                                         _mm256_unpacklo_epi8(d, zero), weight, rest, alpha, faded);
        const __m256i high = fadeOverWide(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero),
                                          _mm256_unpackhi_epi8(d, zero), weight, rest, alpha, faded);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(low, high));
    }
    return x;
}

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
    if (opacity >= 256)
        fadeRowOver<false>(from + x, to + x, out + x, width - x, w, opacity);
    else
        fadeRowOver<true>(from + x, to + x, out + x, width - x, w, opacity);
}

// One pixel between two (premultiplied), `f` in 256ths of the way, rounded, two channels at a
// time.
inline quint32 between(quint32 p, quint32 q, quint32 f) {
    const quint32 rb = (((p & 0xff00ffu) * (256 - f) + (q & 0xff00ffu) * f + 0x800080u) >> 8) & 0xff00ffu;
    const quint32 ag = (((p >> 8) & 0xff00ffu) * (256 - f) + ((q >> 8) & 0xff00ffu) * f + 0x800080u) & 0xff00ff00u;
    return rb | ag;
}

// A row of pixels between two rows, as `between` each, several at a time where the processor
// allows.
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

// `target` becomes `from` faded into `to` (premultiplied pictures of one size) by `amount`
// from 0 to 1, pixel by pixel; its pixels are reused where they fit.
void crossFade(const QImage& from, const QImage& to, double amount, QImage& target, int threads) {
    const auto w = static_cast<quint32>(std::lround(std::clamp(amount, 0.0, 1.0) * 256));
    if (w == 0 || w == 256) {
        target = w == 0 ? from : to;
        return;
    }
    if (target.size() != from.size() || !target.isDetached())
        target = LargeImage::make(from.size(), QImage::Format_ARGB32_Premultiplied);
    const int height = from.height(), width = from.width();
    const int strips = (height + 31) / 32;
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) threads = 1;
    uchar* bits = target.bits();
    const qsizetype bytesPerLine = target.bytesPerLine();
    std::atomic<int> next = 0;
    const auto work = [&] {
        for (int index = next++; index < strips; index = next++) {
            for (int y = index * 32; y < std::min(height, index * 32 + 32); ++y) {
                const auto* a = reinterpret_cast<const quint32*>(from.constScanLine(y));
                const auto* b = reinterpret_cast<const quint32*>(to.constScanLine(y));
                auto* out = reinterpret_cast<quint32*>(bits + y * bytesPerLine);
                betweenRow(a, b, out, width, w);
            }
        }
    };
    onThreads(*pool, std::clamp(threads, 1, std::max(strips, 1)), work);
}

// `out` becomes `from` faded into `to` (premultiplied, of one size) by `w` in 256ths, with each
// colour laid over it in turn, in one pass: over a fade, colours in turn are one colour laid over
// a fainter fade.
void fadeUnder(const QImage& from, const QImage& to, quint32 w, std::initializer_list<QColor> colours, QImage& out) {
    // Laid over x, the colours give c + k × x (channels in 0..1, premultiplied).
    double c[4] = {0, 0, 0, 0}, k = 1;
    for (const QColor& colour : colours) {
        if (!colour.isValid() || colour.alpha() == 0) continue;
        const double a = colour.alphaF();
        const double own[4] = {colour.blueF() * a, colour.greenF() * a, colour.redF() * a, a};
        for (int i = 0; i < 4; ++i) c[i] = own[i] + (1 - a) * c[i];
        k *= 1 - a;
    }
    // Rounded down, so that no channel passes its alpha nor 255.
    const auto scale = static_cast<quint32>(std::floor(k * 256));
    const quint32 rbAdd = static_cast<quint32>(std::floor(c[0] * 255)) | static_cast<quint32>(std::floor(c[2] * 255))
                                                                             << 16;
    const quint32 agAdd = static_cast<quint32>(std::floor(c[1] * 255)) | static_cast<quint32>(std::floor(c[3] * 255))
                                                                             << 16;
    const int width = from.width();
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i times = _mm_set1_epi16(static_cast<short>(scale));
    const __m128i add =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>((rbAdd & 0xff00ffu) | (agAdd & 0xff00ffu) << 8)), zero);
#endif
    for (int y = 0; y < from.height(); ++y) {
        const auto* a = reinterpret_cast<const quint32*>(from.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(to.constScanLine(y));
        auto* row = reinterpret_cast<quint32*>(out.scanLine(y));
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

// For the centre of the device pixel `at`, with a picture of `size` pixels enlarged `k` times
// from `origin`: the picture pixel before it and the share, in 256ths, of the one after, as Qt's
// smooth scaling samples (the edges held).
struct Sample {
    int first = 0;
    quint32 share = 0;
};
Sample sampleAt(int at, int origin, int k, int size) {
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
    const quint32* row(int r) const { return rows.data() + static_cast<std::size_t>((r - first) * width); }
};
Spread spreadRows(const QImage& picture, int k, QPoint origin, const QRect& area) {
    const int w = picture.width(), h = picture.height();
    Spread spread;
    spread.width = area.width();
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
            out[x] = between(line[s.first], line[std::min(s.first + 1, w - 1)], s.share);
        }
    }
    return spread;
}

// Writes the premultiplied picture, enlarged smoothly `k` times from `origin`, into the device's
// pixels in `area`: each device row is the fade of the two spread rows around it.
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

// The same enlargement laid over the device's pixels in `area`, at `opacity` in 256ths, as Qt's
// source-over.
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

// How many device pixels one point of the layer covers.
double scaleOf(const QTransform& world) { return std::sqrt(std::abs(world.determinant())); }

// Whether a position in pixels lies on a pixel's edge, up to rounding.
bool onPixelEdge(double v) { return std::abs(v - std::round(v)) < 1e-3; }

constexpr double invisible = 1.0 / 512;
// Clips nothing.
const QRectF everywhere(-1e9, -1e9, 2e9, 2e9);

// How far, in points, a glass pane may move from where it was composed before it is composed
// again.
constexpr double paneSlack = 3;

// The height of the strips an image is painted in, in pixels.
constexpr int stripRows = 80;
// The transparent pixels around a glass pane's rim picture.
constexpr int rimMargin = 2;
// The least rows of a strip of what lies beneath glass, and the fewest pixels worth strips.
constexpr int beneathRows = 16;
constexpr int beneathSplit = 1 << 16;
// Changed parts of a strip closer than this many pixels are painted as one.
constexpr int mergedGap = 48;
// Past this share of the picture, a change is painted whole.
constexpr double wholeShare = 0.4;

// How many rims of panes are kept beyond the panes that show them (a folder opened again).
constexpr std::size_t keptRims = 4;
// How far beyond a glass layer, in its blur's deviations, what lies beneath still shows in it.
constexpr double glassReach = 2.5;
// Glass backdrops are taken over regions snapped outward to this many points.
constexpr double glassGrid = 16;

// Around every place where two of the rectangles overlap; empty where none do.
QRectF overlapOf(std::vector<QRectF>& rects) {
    std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    QRectF overlap;
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size() && rects[j].left() < rects[i].right(); ++j)
            if (rects[j].top() < rects[i].bottom() && rects[i].top() < rects[j].bottom())
                overlap |= rects[i] & rects[j];
    return overlap;
}

struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void mix(std::uint64_t v) {
        value ^= v;
        value *= 1099511628211ull;
    }
    void mix(double v) { mix(std::bit_cast<std::uint64_t>(v)); }
    void mix(const void* p) { mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void mix(const QTransform& m) {
        for (double v : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}) mix(v);
    }
    void mix(const QRectF& r) {
        for (double v : {r.x(), r.y(), r.width(), r.height()}) mix(v);
    }
};

// Fills the pixels of the image outside `inside` with the nearest pixel inside, so that a blur
// near the window's edge does not darken towards nothing.
void extendEdges(QImage& image, const QRect& inside) {
    const QRect r = inside.intersected(image.rect());
    if (r.isEmpty() || r == image.rect()) return;
    for (int y = 0; y < image.height(); ++y) {
        const int from = std::clamp(y, r.top(), r.bottom());
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        if (from != y) {
            const auto* source = reinterpret_cast<const std::uint32_t*>(image.constScanLine(from));
            std::copy(source, source + image.width(), row);
        }
        std::fill(row, row + r.left(), row[r.left()]);
        std::fill(row + r.right() + 1, row + image.width(), row[r.right()]);
    }
}

// The smallest rectangle that holds every pixel of the image that is not fully transparent.
QRect opaqueRect(const QImage& source) {
    // A picture without alpha (a grab of the screen) is opaque everywhere: converting it to find
    // that out cost a whole copy of it, in the first frame.
    if (!source.hasAlphaChannel()) return source.rect();
    const QImage image =
        source.format() == QImage::Format_ARGB32_Premultiplied || source.format() == QImage::Format_ARGB32
            ? source
            : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each row is looked at from both ends only as far as the columns already known to hold
    // something, and between them only until a visible pixel: an icon's rows cost about their
    // transparent margins, not their width.
    const int w = image.width(), h = image.height();
    int top = h, bottom = -1, left = w, right = -1;
    const auto visible = [](QRgb pixel) { return qAlpha(pixel) != 0; };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < left && !visible(row[first])) ++first;
        if (first == w) continue;  // nothing known yet, and nothing in this row
        int last = w - 1;
        while (last > right && last > first && !visible(row[last])) --last;
        const bool beyond = first < left || last > right;
        if (!beyond && !std::any_of(row + left, row + right + 1, visible)) continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0) return {};
    // One transparent pixel around it keeps smooth scaling at the edges exactly as it was.
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1).intersected(image.rect());
}

// Draws the part `source` of the image that fills `target` (in the painter's coordinates) when
// the whole image fills `full`. Where the painter maps it onto whole device pixels one to one,
// it is copied without any resampling.
void drawImagePart(QPainter& p, const QRectF& full, const QImage& image, const QRect& source) {
    if (source.isEmpty()) return;
    const double sx = full.width() / image.width(), sy = full.height() / image.height();
    const QRectF target(full.x() + source.x() * sx, full.y() + source.y() * sy, source.width() * sx,
                        source.height() * sy);
    const QTransform& m = p.worldTransform();
    if (m.type() <= QTransform::TxScale) {
        const QRectF device = m.mapRect(target);
        const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        if (dpr == 1 && std::abs(device.width() - source.width()) < 1e-3 &&
            std::abs(device.height() - source.height()) < 1e-3 && onPixelEdge(device.x()) && onPixelEdge(device.y())) {
            p.save();
            p.resetTransform();
            // A target of the source's own size in pixels, whatever the image's pixel ratio.
            p.drawImage(QRectF(QPointF(std::round(device.x()), std::round(device.y())), QSizeF(source.size())), image,
                        QRectF(source));
            p.restore();
            return;
        }
    }
    p.drawImage(target, image, QRectF(source));
}

}  // namespace

// One layer as the frame shows it. Nodes lie in painting order (a layer, then its mask's nodes,
// then its sublayers' nodes), so a layer's tree is the range [index, end).
struct LayerRenderer::Node {
    const Layer* layer = nullptr;
    const GlassLayer* glassLayer = nullptr;
    Layer::State state;
    QTransform world;    // the layer's coordinates into the root's superlayer space
    double opacity = 0;  // its own, clamped
    double alpha = 0;    // the product of its own and every layer's above it
    double blur = 0;     // in the layer's points
    int mask = -1;       // the node of its mask
    int children = 0;    // the node of its first sublayer
    int end = 0;         // one past its tree
    QRectF drawn;        // around what it draws itself, cut to the clips above it
    QRectF clip;         // the clips above it
    QRectF content;      // around what it and its tree draw, before its blur spreads it
    QRectF extent;       // the same after its blur
    bool shown = false;  // false: it and its tree are left out
    bool isMask = false;
    bool group = false;
    QRectF overlap;  // of a group: around where two of its drawings overlap
    const GlassEntry* glass = nullptr;
    const SharedBlur* shared = nullptr;  // its blurred picture, made for all bands
    QRect opaque;                        // the opaque pixels of its contents
};

struct LayerRenderer::Snapshot {
    std::vector<Node> nodes;
    QRectF window;
    double mediaTime = 0;
    // What it was taken of: taken again of the same, it would be the same.
    const Layer* root = nullptr;
    std::uint64_t changes = 0;
    int skipped = 0;
    // Its drawings, once worked out, for pictures of `pixels` at `scale`.
    std::optional<Drawings> drawings;
    QSize pixels;
    double scale = 0;
};

LayerRenderer::LayerRenderer() : caches_(std::make_unique<Caches>()) {}
LayerRenderer::~LayerRenderer() = default;

void LayerRenderer::clearCache() {
    caches_->blur.clear();
    caches_->glass.clear();
    caches_->sharedBlurs.clear();
    caches_->enlarged.clear();
    caches_->spares.clear();
    beneathBands_.clear();
    sourceBands_.clear();
    bands_.clear();
    forgetShown();
}

void LayerRenderer::forgetShown() {
    shown_.clear();
    shownPixels_ = QSize();
}

// Snapshot

void LayerRenderer::takeSnapshot(const Layer& root, double mediaTime, const QRectF& window) {
    if (!snapshot_) snapshot_ = std::make_shared<Snapshot>();
    Snapshot& s = *snapshot_;
    // Nothing changed since the damage of this frame was worked out.
    if (s.root == &root && s.changes == Animator::changes() && s.mediaTime == mediaTime && s.window == window &&
        !s.nodes.empty()) {
        statistics_.layers = static_cast<int>(s.nodes.size());
        statistics_.skipped = s.skipped;
        return;
    }
    for (auto& [key, entry] : caches_->opaque) entry.used = false;
    s.nodes.clear();
    s.window = window;
    s.mediaTime = mediaTime;
    s.root = &root;
    s.changes = Animator::changes();
    s.drawings.reset();
    statistics_.skipped = 0;
    visit(root, -1, QTransform(), window, mediaTime);
    s.skipped = statistics_.skipped;
    statistics_.layers = static_cast<int>(snapshot_->nodes.size());
    std::erase_if(caches_->opaque, [](const auto& item) { return !item.second.used; });
    decideGroups();
}

int LayerRenderer::visit(const Layer& layer, int parent, const QTransform& parentWorld, const QRectF& clip, double t) {
    auto& nodes = snapshot_->nodes;
    const int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    {
        Node& n = nodes.back();
        n.layer = &layer;
        n.end = index + 1;
        if (layer.isHidden()) return index;
        n.state = layer.presentation(t);
        n.opacity = std::clamp(n.state.opacity, 0.0, 1.0);
        n.alpha = n.opacity * (parent >= 0 ? nodes[static_cast<std::size_t>(parent)].alpha : 1.0);
        n.world = n.state.toSuperlayer() * parentWorld;
        if (n.opacity < invisible || !n.world.isInvertible()) return index;
        // A tree that does not animate shows where its model says: when none of it can show,
        // it is left out without a look at its sublayers.
        if (!layer.treeHasAnimations()) {
            const QRectF extent = layer.treeExtent();
            if (extent.isEmpty() || !n.world.mapRect(extent).intersects(clip)) {
                ++statistics_.skipped;
                return index;
            }
        }
        for (const auto& f : n.state.filters) n.blur += std::max(f.inputRadius, 0.0);
        n.glassLayer = dynamic_cast<const GlassLayer*>(&layer);
        n.clip = clip;
        if (const QImage& contents = layer.contents(); !contents.isNull()) {
            OpaqueEntry& entry = caches_->opaque[contents.cacheKey()];
            if (!entry.measured) {
                entry.rect = opaqueRect(contents);
                entry.measured = true;
            }
            entry.used = true;
            n.opaque = entry.rect;
        }
        const QRectF own = layer.drawnRect();
        if (!own.isEmpty()) n.drawn = n.world.mapRect(own) & clip;
    }
    const QTransform world = nodes[static_cast<std::size_t>(index)].world;
    const QRectF bounds = world.mapRect(nodes[static_cast<std::size_t>(index)].state.bounds);
    QRectF inner = layer.masksToBounds() ? clip & bounds : clip;
    // What lies just outside still blurs into view.
    if (const double blur = nodes[static_cast<std::size_t>(index)].blur; blur > 0) {
        const double reach = 3 * blur * scaleOf(world);
        inner.adjust(-reach, -reach, reach, reach);
    }

    int mask = -1;
    if (const auto& m = layer.mask()) {
        mask = visit(*m, index, world, everywhere, t);
        nodes[static_cast<std::size_t>(mask)].isMask = true;
    }
    nodes[static_cast<std::size_t>(index)].children = static_cast<int>(nodes.size());
    QRectF content = nodes[static_cast<std::size_t>(index)].drawn;
    for (const auto& sub : layer.sublayers()) {
        const int child = visit(*sub, index, world, inner, t);
        const Node& c = nodes[static_cast<std::size_t>(child)];
        if (c.shown && !c.extent.isEmpty()) content |= c.extent;
    }

    Node& n = nodes[static_cast<std::size_t>(index)];
    n.mask = mask;
    n.end = static_cast<int>(nodes.size());
    if (layer.masksToBounds()) content &= bounds;
    if (mask >= 0) {
        const Node& m = nodes[static_cast<std::size_t>(mask)];
        content = m.shown ? content & m.extent : QRectF();
    }
    n.content = content;
    n.extent = content;
    if (n.blur > 0 && !content.isEmpty()) {
        const double reach = 3 * n.blur * scaleOf(world);
        n.extent.adjust(-reach, -reach, reach, reach);
    }
    n.shown = !n.extent.isEmpty() && n.extent.intersects(clip);
    if (!n.shown) ++statistics_.skipped;
    return index;
}

void LayerRenderer::decideGroups() {
    auto& nodes = snapshot_->nodes;
    std::vector<QRectF> rects;
    for (Node& n : nodes) {
        if (!n.shown || n.opacity >= 1 || n.isMask) continue;
        if (n.children >= n.end) continue;
        // Opacity multiplied down the tree shows the same as a group unless two things drawn
        // below it overlap.
        rects.clear();
        if (!n.drawn.isEmpty()) rects.push_back(n.drawn);
        for (int j = n.children; j < n.end;) {
            const Node& d = nodes[static_cast<std::size_t>(j)];
            if (!d.shown || d.isMask) {
                j = d.end;
                continue;
            }
            // Whatever is drawn apart below counts as one drawing.
            if (d.blur > 0 || d.mask >= 0) {
                rects.push_back(d.extent);
                j = d.end;
                continue;
            }
            if (!d.drawn.isEmpty()) rects.push_back(d.drawn);
            ++j;
        }
        n.overlap = overlapOf(rects);
        n.group = !n.overlap.isEmpty();
    }
}

std::uint64_t LayerRenderer::signatureBeneath(int glass, const QRectF& region, int fading) const {
    const auto& nodes = snapshot_->nodes;
    Hash h;
    for (int j = 0; j < glass;) {
        const Node& n = nodes[static_cast<std::size_t>(j)];
        // Glass never sees other glass, as the platform's own does not.
        if (!n.shown || n.isMask || n.glassLayer || !n.extent.intersects(region)) {
            j = std::max(n.end, j + 1);
            continue;
        }
        const Layer& layer = *n.layer;
        // The blur of a layer that holds the glass comes after the glass (see paintNode).
        const double blur = n.end > glass || j == fading ? 0 : n.blur;
        const bool draws = !n.drawn.isEmpty() && n.drawn.intersects(region);
        const bool affects = layer.masksToBounds() || n.mask >= 0 || blur > 0 || n.group;
        if (draws || affects) {
            h.mix(n.layer);
            h.mix(layer.revision());
            h.mix(n.world);
            h.mix(n.alpha);
            h.mix(blur);
            h.mix(static_cast<std::uint64_t>(n.group));
            if (n.mask >= 0) h.mix(nodes[static_cast<std::size_t>(n.mask)].layer->treeRevision());
            if (layer.hasAnimations())
                if (auto fade = layer.contentsFade(snapshot_->mediaTime)) h.mix(fade->progress);
        }
        ++j;
    }
    return h.value;
}

QTransform LayerRenderer::steadyWorld(const Node& n) {
    const QTransform shown = n.state.toSuperlayer();
    if (!n.layer->hasAnimations() || !shown.isInvertible()) return n.world;
    return n.layer->modelState().toSuperlayer() * shown.inverted() * n.world;
}

QRectF LayerRenderer::glassSource(const Node& n, const GlassLayer& glass) {
    const QTransform steady = steadyWorld(n);
    const double reach = glassReach * std::max(glass.blurRadius(), 0.0) * scaleOf(steady);
    QRectF shown = n.world.mapRect(n.state.bounds);
    // A pane on its way takes its copy over where it ends too, so the copy serves every frame.
    if (steady != n.world) shown |= steady.mapRect(n.layer->modelState().bounds);
    return shown.adjusted(-reach, -reach, reach, reach);
}

// Damage

const LayerRenderer::Drawings& LayerRenderer::drawings(double scale, QSize pixels) {
    Snapshot& s = *snapshot_;
    if (s.drawings && s.scale == scale && s.pixels == pixels) return *s.drawings;
    s.drawings = drawingsOf(scale, pixels);
    s.scale = scale;
    s.pixels = pixels;
    return *s.drawings;
}

LayerRenderer::Drawings LayerRenderer::drawingsOf(double scale, QSize pixels) const {
    const auto& nodes = snapshot_->nodes;
    Drawings result;
    result.reserve(nodes.size());
    // What the layers above a node do to its drawing: clip it, or gather it into a group.
    std::vector<std::uint64_t> above(nodes.size(), 0);
    const auto look = [&](Hash& h, const Node& n) {
        const Layer& layer = *n.layer;
        h.mix(n.layer);
        h.mix(layer.revision());
        h.mix(n.world);
        h.mix(n.alpha);
        h.mix(n.state.bounds);
        h.mix(n.blur);
        h.mix(static_cast<std::uint64_t>(n.group));
        if (n.mask >= 0) {
            const Node& m = nodes[static_cast<std::size_t>(n.mask)];
            h.mix(m.layer->treeRevision());
            h.mix(m.world);
        }
        if (layer.hasAnimations())
            if (auto fade = layer.contentsFade(snapshot_->mediaTime)) h.mix(fade->progress);
    };
    const QRect image(QPoint(0, 0), pixels);
    // Antialiased edges reach a pixel or so beyond.
    const auto toPixels = [&](const QRectF& r) {
        if (r.isEmpty()) return QRect();
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale)
                   .toAlignedRect()
                   .adjusted(-2, -2, 2, 2) &
               image;
    };
    const auto source = [&](const Node& n) { return n.glassLayer ? toPixels(glassSource(n, *n.glassLayer)) : QRect(); };
    const Layer* before = nullptr;
    const auto add = [&](const Node& n, Hash& h, const QRectF& area, const QRect& beneath) {
        // A drawing that moves up or down the painting order changes what it covers.
        h.mix(before);
        before = n.layer;
        const QRect pixelArea = toPixels(area);
        if (!pixelArea.isEmpty()) result[n.layer] = {h.value, pixelArea, beneath};
    };
    for (int i = 0; i < static_cast<int>(nodes.size());) {
        const Node& n = nodes[static_cast<std::size_t>(i)];
        if (!n.shown || n.isMask) {
            i = std::max(n.end, i + 1);
            continue;
        }
        Hash h;
        h.mix(above[static_cast<std::size_t>(i)]);
        look(h, n);
        // Drawn apart and laid down as one: its whole tree is one drawing.
        if (n.blur > 0 || n.mask >= 0) {
            QRect beneath = source(n);
            for (int j = n.children; j < n.end; ++j) {
                const Node& d = nodes[static_cast<std::size_t>(j)];
                h.mix(static_cast<std::uint64_t>(d.shown));
                if (!d.shown) continue;
                look(h, d);
                beneath |= source(d);
            }
            add(n, h, n.extent & n.clip, beneath);
            i = n.end;
            continue;
        }
        if (n.children < n.end && (n.layer->masksToBounds() || n.group)) {
            Hash below;
            below.mix(above[static_cast<std::size_t>(i)]);
            below.mix(n.layer);
            below.mix(n.world);
            below.mix(n.state.bounds);
            below.mix(n.layer->cornerRadius());
            below.mix(static_cast<std::uint64_t>(n.layer->cornerCurve()));
            below.mix(static_cast<std::uint64_t>(n.group));
            std::fill(above.begin() + n.children, above.begin() + n.end, below.value);
        } else if (n.children < n.end) {
            std::fill(above.begin() + n.children, above.begin() + n.end, above[static_cast<std::size_t>(i)]);
        }
        if (!n.drawn.isEmpty()) add(n, h, n.drawn | (n.world.mapRect(n.state.bounds) & n.clip), source(n));
        ++i;
    }
    return result;
}

QRegion LayerRenderer::damage(const Layer& root, QSize pixels, double scale, double mediaTime) {
    const QRect whole(QPoint(0, 0), pixels);
    if (pixels.isEmpty() || !(scale > 0)) return {};
    if (pixels != shownPixels_ || scale != shownScale_) return whole;
    takeSnapshot(root, mediaTime, QRectF(0, 0, pixels.width() / scale, pixels.height() / scale));
    const std::vector<QRect> changed = changes(drawings(scale, pixels));
    // Few rectangles per strip: the changed rows of the strip, across where anything changed
    // with gaps of more than a little between (each rectangle costs its clip and its flush).
    std::vector<QRect> strips;
    std::vector<std::pair<int, int>> spans;
    for (int top = 0; top < pixels.height(); top += stripRows) {
        const QRect strip(0, top, pixels.width(), stripRows);
        spans.clear();
        QRect rows;
        for (const QRect& r : changed) {
            const QRect part = r & strip;
            if (part.isEmpty()) continue;
            spans.emplace_back(part.left(), part.right() + 1);
            rows |= part;
        }
        if (spans.empty()) continue;
        std::sort(spans.begin(), spans.end());
        int from = spans.front().first, to = spans.front().second;
        for (const auto& [left, right] : spans) {
            if (left > to + mergedGap) {
                strips.emplace_back(from, rows.top(), to - from, rows.height());
                from = left;
            }
            to = std::max(to, right);
        }
        strips.emplace_back(from, rows.top(), to - from, rows.height());
    }
    // Painting much of the window in parts costs more than painting it whole.
    double area = 0;
    for (const QRect& r : strips) area += static_cast<double>(r.width()) * r.height();
    if (area > wholeShare * pixels.width() * pixels.height()) return whole;
    QRegion region;
    region.setRects(strips.data(), static_cast<int>(strips.size()));
    return region & whole;
}

std::vector<QRect> LayerRenderer::changes(const Drawings& now) const {
    std::vector<QRect> changed;
    for (const auto& [layer, drawing] : now) {
        const auto it = shown_.find(layer);
        if (it == shown_.end()) {
            changed.push_back(drawing.area);
        } else if (it->second.look != drawing.look || it->second.area != drawing.area) {
            changed.push_back(it->second.area);
            changed.push_back(drawing.area);
        }
    }
    for (const auto& [layer, drawing] : shown_)
        if (!now.contains(layer)) changed.push_back(drawing.area);
    // Glass blurs what lies beneath it, beyond its own edges too.
    const std::size_t drawn = changed.size();
    for (const auto& [layer, drawing] : now)
        if (intersects(changed, drawn, drawing.source)) changed.push_back(drawing.area);
    return changed;
}

bool LayerRenderer::intersects(const std::vector<QRect>& rects, std::size_t count, const QRect& rect) {
    if (rect.isEmpty()) return false;
    return std::any_of(rects.begin(), rects.begin() + static_cast<std::ptrdiff_t>(count),
                       [&](const QRect& r) { return r.intersects(rect); });
}

bool LayerRenderer::remember(double scale, QSize pixels, const QRegion& painted) {
    const Drawings& now = drawings(scale, pixels);
    if (painted.isEmpty()) {
        shown_ = now;
        shownPixels_ = pixels;
        shownScale_ = scale;
        return false;
    }
    // Part of an image of another size: what the rest shows is not known, the next damage is all.
    if (pixels != shownPixels_ || scale != shownScale_) {
        forgetShown();
        return true;
    }
    const std::vector<QRect> changed = changes(now);
    // A drawing painted only in part still shows as it was elsewhere: it stays as it was, so
    // that the next damage covers it whole.
    const auto covered = [&](const QRect& rect) { return (QRegion(rect) - painted).isEmpty(); };
    bool pending = false;
    Drawings next;
    next.reserve(now.size());
    for (const auto& [layer, drawing] : now) {
        const auto it = shown_.find(layer);
        const bool same = it != shown_.end() && it->second.look == drawing.look && it->second.area == drawing.area;
        if (same || (covered(drawing.area) && (it == shown_.end() || covered(it->second.area)))) {
            next.emplace(layer, drawing);
        } else {
            pending = true;
            if (it != shown_.end()) next.emplace(layer, it->second);
        }
    }
    for (const auto& [layer, drawing] : shown_) {
        if (now.contains(layer) || covered(drawing.area)) continue;
        pending = true;
        next.emplace(layer, drawing);
    }
    // Glass over a change that was not painted whole still shows what lay beneath before: it
    // is marked changed, for the next damage.
    for (auto& [layer, drawing] : next) {
        if (covered(drawing.area) || !intersects(changed, changed.size(), drawing.source)) continue;
        drawing.look = 0;
        pending = true;
    }
    shown_ = std::move(next);
    return pending;
}

void LayerRenderer::prepare(double pixelsPerPoint, std::optional<QSize> device) {
    for (auto& [layer, entry] : caches_->glass) entry.used = false;
    for (auto& [layer, entry] : caches_->sharedBlurs) entry.used = false;
    pixelsPerPoint_ = pixelsPerPoint;
    auto& nodes = snapshot_->nodes;
    // In painting order: a blurred tree once it is whole (its end), a glass layer where it lies.
    // A tree that ends where the glass begins comes first, so the glass takes its picture.
    std::vector<std::pair<int, int>> order;  // (2 × place + 1 for glass, node)
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (!n.shown || n.isMask) {
            if (!n.shown) i = static_cast<std::size_t>(std::max(n.end, static_cast<int>(i) + 1)) - 1;
            continue;
        }
        if (n.glassLayer) order.emplace_back(2 * static_cast<int>(i) + 1, static_cast<int>(i));
    }
    for (std::size_t i = 0; device && i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        // A masked layer is still drawn apart in each band, with whatever is blurred below it.
        if (!n.shown || n.isMask || n.mask >= 0 || n.blur > 0) {
            if (n.shown && !n.isMask && n.mask < 0) order.emplace_back(2 * n.end, static_cast<int>(i));
            i = static_cast<std::size_t>(std::max(n.end, static_cast<int>(i) + 1)) - 1;
        }
    }
    std::sort(order.begin(), order.end());
    for (const auto& [place, index] : order) {
        if (place % 2 == 1)
            prepareGlass(index, pixelsPerPoint);
        else
            prepareBlur(index, pixelsPerPoint, *device);
    }
    std::erase_if(caches_->glass, [](const auto& item) { return !item.second.used; });
    for (auto& [layer, entry] : caches_->sharedBlurs) {
        if (entry.used) continue;
        entry.fadeFrom = entry.fadeTo = QImage();
        for (QImage* image : {&entry.levels.sharp, &entry.levels.middle, &entry.levels.widestEnlarged}) {
            QImage kept = std::move(*image);
            keepSpare(std::move(kept));
        }
    }
    std::erase_if(caches_->sharedBlurs, [](const auto& item) { return !item.second.used; });
}

void LayerRenderer::prepareGlass(int index, double pixelsPerPoint) {
    {
        const auto i = static_cast<std::size_t>(index);
        Node& n = snapshot_->nodes[i];
        const GlassLayer& glass = *n.glassLayer;
        // A pane whose own transform animates (one growing out of an icon) has the blur and rim
        // of where it ends, scaled with it: at each frame's size they would be made anew each
        // frame, and a moving pane shows no difference.
        const double scale = scaleOf(steadyWorld(n));
        const double sigma = std::max(glass.blurRadius(), 0.0) * scale;  // root points
        const QRectF needed = glassSource(n, glass);
        GlassEntry& entry = caches_->glass[&glass];
        // The region kept before still serves while it covers what is needed now and is not much
        // larger, so a pane that wobbles or swells a little keeps its copy.
        QRectF region = entry.region;
        if (!region.contains(needed) || region.width() > needed.width() + 4 * glassGrid ||
            region.height() > needed.height() + 4 * glassGrid) {
            const double m = glassGrid / 2;
            region.setCoords(std::floor((needed.left() - m) / glassGrid) * glassGrid,
                             std::floor((needed.top() - m) / glassGrid) * glassGrid,
                             std::ceil((needed.right() + m) / glassGrid) * glassGrid,
                             std::ceil((needed.bottom() + m) / glassGrid) * glassGrid);
        }
        const int reduction = std::clamp(static_cast<int>(sigma * pixelsPerPoint / 3), 1, 8);

        Hash h;
        // What lies beyond the reach of the blur adds nothing worth a new copy.
        h.mix(signatureBeneath(static_cast<int>(i), needed));
        h.mix(snapshot_->window);
        h.mix(std::round(sigma * 1000));  // a turn leaves the scale unchanged up to rounding
        h.mix(static_cast<std::uint64_t>(glass.tintColor().rgba64()));
        entry.used = true;
        n.glass = &entry;
        const double rimDensity = std::round(pixelsPerPoint * scale * 4) / 4;
        Hash rim;
        rim.mix(n.state.bounds.width());
        rim.mix(n.state.bounds.height());
        rim.mix(glass.cornerRadius());
        rim.mix(static_cast<std::uint64_t>(glass.cornerCurve()));
        rim.mix(static_cast<std::uint64_t>(glass.rimColor().rgba64()));
        rim.mix(rimDensity);
        if (entry.rimKey != rim.value) {
            entry.rimKey = rim.value;
            // A folder opened again has a pane of its own, with the rim of the one before.
            auto& rims = caches_->rims;
            const auto kept = std::find_if(rims.begin(), rims.end(), [&](const auto& r) { return r.key == rim.value; });
            if (kept != rims.end()) {
                entry.rimPieces = kept->pieces;
                entry.rim = kept->image;
            } else {
                entry.rimPieces = rimPieces(glass, n.state.bounds.size(), rimDensity);
                entry.rim = drawRim(glass, n.state.bounds.size(), rimDensity, entry.rimPieces);
                rims.push_back({rim.value, entry.rim, entry.rimPieces});
                if (rims.size() > keptRims) rims.erase(rims.begin());
            }
        }
        if (!copyFromLevels(entry, static_cast<int>(i), needed, region, sigma * pixelsPerPoint, reduction,
                            pixelsPerPoint) &&
            (entry.signature != h.value || entry.region != region || entry.pixelsPerPoint != pixelsPerPoint ||
             entry.image.isNull()))
            copyBeneath(entry, static_cast<int>(i), h.value, region, sigma * pixelsPerPoint, reduction, pixelsPerPoint);

        Hash pane;
        pane.mix(entry.signature);
        pane.mix(entry.rimKey);
        pane.mix(n.state.bounds);
        pane.mix(pixelsPerPoint);
        // A pane that only wobbles or breathes a little with its icon is turned as a picture:
        // its blurred copy moving by a point or two with it cannot be seen.
        entry.paneMove = entry.paneWorld.isInvertible() ? entry.paneWorld.inverted() * n.world : QTransform();
        double moved = 0;
        const QRectF b = n.state.bounds;
        for (const QPointF& c : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
            moved = std::max(moved, QLineF(n.world.map(c), entry.paneWorld.map(c)).length());
        if (entry.paneKey != pane.value || moved > paneSlack) {
            entry.paneKey = pane.value;
            entry.paneWorld = n.world;
            entry.paneMove = QTransform();
            // A pane that changes frame after frame (one that grows, or whose backdrop changes)
            // is drawn by each band straight from its copy: composing it first would cost the
            // whole pane again on this thread, for one frame.
            // So is a pane that animates, from its first frame.
            if (entry.changing || n.layer->hasAnimations())
                entry.pane = QImage();
            else
                composePane(entry, n, glass, pixelsPerPoint);
            entry.changing = true;
        } else if (entry.changing) {
            entry.changing = false;
            // Composed where the layer now is: moved from where it was, it would land a little off.
            if (entry.pane.isNull()) {
                entry.paneWorld = n.world;
                entry.paneMove = QTransform();
                composePane(entry, n, glass, pixelsPerPoint);
            }
        }
    }
}

QImage LayerRenderer::paintBeneath(int stop, const QRectF& region, double density, double pixelsPerPoint) {
    const QRectF& window = snapshot_->window;
    const QSize size(std::max(1, static_cast<int>(std::ceil(region.width() * density))),
                     std::max(1, static_cast<int>(std::ceil(region.height() * density))));
    QImage image = LargeImage::make(size, QImage::Format_ARGB32_Premultiplied);
    // In strips on the pool's threads, each with its own renderer and kept images: drawing what
    // lies beneath a pane (the desktop picture and the grid, scaled down smoothly) on one thread
    // held up the frame that opens a folder. A small copy (a search field's, made anew every
    // frame while the grid fades beneath) is painted whole here: each strip goes through the
    // whole tree.
    const int rows = size.width() * size.height() < beneathSplit
                         ? size.height()
                         : std::clamp((size.height() + 7) / 8, beneathRows, stripRows);
    const int strips = (size.height() + rows - 1) / rows;
    while (static_cast<int>(beneathBands_.size()) < strips) beneathBands_.push_back(std::make_unique<LayerRenderer>());
    QThreadPool* pool = QThreadPool::globalInstance();
    const int wanted = maximumBands_ > 0 ? maximumBands_ : std::min(QThread::idealThreadCount(), 8);
    const int threads = pool->contains(QThread::currentThread()) ? 1 : std::clamp(wanted, 1, strips);
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    std::atomic<int> next = 0;
    std::atomic<int> blurs = 0;
    const auto paintStrips = [&] {
        for (int index = next++; index < strips; index = next++) {
            const int top = index * rows;
            QImage strip(bits + top * bytesPerLine, size.width(), std::min(rows, size.height() - top), bytesPerLine,
                         QImage::Format_ARGB32_Premultiplied);
            strip.fill(Qt::transparent);
            QPainter q(&strip);
            q.setRenderHint(QPainter::Antialiasing, true);
            q.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const QTransform base = QTransform::fromTranslate(-region.x(), -region.y()) *
                                    QTransform::fromScale(density, density) * QTransform::fromTranslate(0, -top);
            LayerRenderer& renderer = *beneathBands_[static_cast<std::size_t>(index)];
            renderer.painting_ = snapshot_.get();
            renderer.mediaTime_ = snapshot_->mediaTime;
            renderer.pixelsPerPoint_ = pixelsPerPoint;
            renderer.deviceOrigin_ = QPoint(0, top);
            for (auto& [layer, kept] : renderer.caches_->blur) kept.used = true;  // kept across frames
            const Target target{q, base, (region & window) & base.inverted().mapRect(QRectF(strip.rect())), true};
            renderer.statistics_.blurs = 0;
            renderer.paintNode(target, 0, 1.0, stop);
            blurs += renderer.statistics_.blurs;
            renderer.painting_ = nullptr;
        }
    };
    onThreads(*pool, threads, paintStrips);
    statistics_.beneathBlurs += blurs;
    const QRectF inside = (window & region).translated(-region.topLeft());
    extendEdges(image, QRect(QPoint(static_cast<int>(std::ceil(inside.left() * density)),
                                    static_cast<int>(std::ceil(inside.top() * density))),
                             QPoint(static_cast<int>(std::floor(inside.right() * density)) - 1,
                                    static_cast<int>(std::floor(inside.bottom() * density)) - 1)));
    return image;
}

void LayerRenderer::copyBeneath(GlassEntry& entry, int index, std::uint64_t signature, const QRectF& region,
                                double sigmaPixels, int reduction, double pixelsPerPoint) {
    const GlassLayer& glass = *snapshot_->nodes[static_cast<std::size_t>(index)].glassLayer;
    const double density = pixelsPerPoint / reduction;
    QImage image = paintBeneath(index, region, density, pixelsPerPoint);
    // On the calling thread, outside the bands: the pool's threads are free to share it.
    GaussianBlur::apply(image, sigmaPixels / reduction, std::min(QThread::idealThreadCount(), 8));
    if (glass.tintColor().alpha() > 0) {
        QPainter q(&image);
        q.fillRect(image.rect(), glass.tintColor());
    }
    // Kept reduced: the pane (or each band) enlarges it smoothly as it fills the pane's shape.
    entry.signature = signature;
    entry.region = region;
    entry.pixelsPerPoint = pixelsPerPoint;
    entry.density = density;
    entry.image = std::move(image);
    entry.levelKey = 0;
    entry.levelCopies.clear();
    ++statistics_.glassCopies;
}

bool LayerRenderer::copyFromLevels(GlassEntry& entry, int index, const QRectF& needed, const QRectF& region,
                                   double sigmaPixels, int reduction, double pixelsPerPoint) {
    const auto& nodes = snapshot_->nodes;
    const QRectF area = region & snapshot_->window;
    // What lies beneath, in painting order: anything steady, one tree fading between its blur
    // levels, then at most one veil of a single colour over all of the copy (a dimming layer).
    int fading = -1, veil = -1;
    for (int j = 0; j < index;) {
        const Node& d = nodes[static_cast<std::size_t>(j)];
        if (!d.shown || d.isMask || d.glassLayer || !d.extent.intersects(needed)) {
            j = std::max(d.end, j + 1);
            continue;
        }
        const bool holdsGlass = d.end > index;
        if (d.shared && !holdsGlass) {
            const BlurLevels& levels = d.shared->levels;
            if (fading >= 0 || levels.sharp.isNull() || levels.unsteady || d.shared->levelFrom.isNull()) return false;
            fading = j;
            j = d.end;
            continue;
        }
        if (fading < 0) {
            ++j;
            continue;
        }
        const Layer& layer = *d.layer;
        const bool draws = !d.drawn.isEmpty() && d.drawn.intersects(needed);
        if (d.mask >= 0 || (!holdsGlass && d.blur > 0)) return false;
        if (holdsGlass) {
            if (draws) return false;
            ++j;
            continue;
        }
        if (!draws) {
            if (d.children < d.end) return false;
            ++j;
            continue;
        }
        const bool plain = layer.contents().isNull() && layer.cornerRadius() <= 0 &&
                           (layer.borderWidth() <= 0 || layer.borderColor().alpha() == 0) &&
                           dynamic_cast<const TextLayer*>(&layer) == nullptr && d.children >= d.end &&
                           d.world.type() <= QTransform::TxScale && d.drawn.contains(area);
        if (veil >= 0 || !plain) return false;
        veil = j;
        ++j;
    }
    if (fading < 0) return false;
    SharedBlur& shared = caches_->sharedBlurs[nodes[static_cast<std::size_t>(fading)].layer];

    Hash key;
    // Only what lies beneath the fading tree's end reaches the copies: after it come layers
    // that hold the glass and draw nothing, and the veil.
    key.mix(signatureBeneath(nodes[static_cast<std::size_t>(fading)].end, needed, fading));
    key.mix(shared.levels.key);
    key.mix(region);
    key.mix(snapshot_->window);
    key.mix(std::round(sigmaPixels * 1000));  // the same once the pane's animation ends
    key.mix(static_cast<std::uint64_t>(reduction));
    key.mix(pixelsPerPoint);
    if (entry.levelKey != key.value) {
        entry.levelKey = key.value;
        entry.levelCopies.clear();
    }
    const double density = pixelsPerPoint / reduction;
    // Each level's copy once: beneath the glass the tree shows that level alone.
    const auto copyOf = [&](const QImage& level) -> const QImage& {
        for (const auto& [picture, copy] : entry.levelCopies)
            if (picture == level.cacheKey()) return copy;
        const bool owed = shared.pictureOwed.exchange(false);
        QImage shown = std::exchange(shared.picture, level);
        QImage copy = paintBeneath(veil >= 0 ? veil : index, region, density, pixelsPerPoint);
        shared.picture = std::move(shown);
        shared.pictureOwed = owed;
        GaussianBlur::apply(copy, sigmaPixels / reduction, std::min(QThread::idealThreadCount(), 8));
        ++statistics_.glassCopies;
        // The levels of one rise: none, half and all of it.
        if (entry.levelCopies.size() >= 3) entry.levelCopies.erase(entry.levelCopies.begin());
        entry.levelCopies.emplace_back(level.cacheKey(), std::move(copy));
        return entry.levelCopies.back().second;
    };
    const QImage from = copyOf(shared.levelFrom);
    const QImage to = copyOf(shared.levelTo);
    const GlassLayer& glass = *nodes[static_cast<std::size_t>(index)].glassLayer;
    QColor veilColor;
    if (veil >= 0) {
        const Node& v = nodes[static_cast<std::size_t>(veil)];
        veilColor = v.layer->backgroundColor();
        veilColor.setAlphaF(static_cast<float>(veilColor.alphaF() * v.alpha));
    }
    const auto fade = static_cast<std::uint64_t>(std::lround(std::clamp(shared.levelFade, 0.0, 1.0) * 256));
    Hash signature;
    signature.mix(key.value);
    signature.mix(static_cast<std::uint64_t>(from.cacheKey()));
    signature.mix(static_cast<std::uint64_t>(to.cacheKey()));
    signature.mix(fade);
    signature.mix(static_cast<std::uint64_t>(veilColor.rgba64()));
    signature.mix(static_cast<std::uint64_t>(glass.tintColor().rgba64()));
    if (entry.signature == signature.value && !entry.image.isNull()) return true;
    // A blur of one colour over everything is that colour: the veil and the tint go on after.
    QImage image = LargeImage::make(from.size(), QImage::Format_ARGB32_Premultiplied);
    fadeUnder(from, to, static_cast<quint32>(fade), {veilColor, glass.tintColor()}, image);
    entry.signature = signature.value;
    entry.region = region;
    entry.pixelsPerPoint = pixelsPerPoint;
    entry.density = density;
    entry.image = std::move(image);
    return true;
}

namespace {

// Fills the shape (in the painter's coordinates) with the copy enlarged by whole pixels: the
// pixels wholly inside it (all but its edges and corners) are laid straight over the device's,
// and the rest in small pictures cut to the shape. Qt's fill of a shape with a scaled picture
// samples each pixel through the transform and costs much more; the pane is the largest thing a
// folder's opening draws. False, with nothing drawn, where the copy's pixels do not fall on the
// device's a whole number to one, or the painter cannot be bypassed. `reach`: how far along
// each edge the corners' curves go, in the painter's coordinates.
bool fillEnlarged(QPainter& q, const QImage& copy, const QRectF& region, double density, const QTransform& rootToLayer,
                  const QPainterPath& shape, double reach, bool shapedClip) {
    auto* device =
        q.device() != nullptr && q.device()->devType() == QInternal::Image ? static_cast<QImage*>(q.device()) : nullptr;
    if (device == nullptr || device->format() != QImage::Format_ARGB32_Premultiplied ||
        device->devicePixelRatio() != 1 || q.compositionMode() != QPainter::CompositionMode_SourceOver || shapedClip ||
        !(density > 0) || copy.isNull())
        return false;
    const QTransform toDevice = q.worldTransform();
    const QTransform rootToDevice = rootToLayer * toDevice;
    if (toDevice.type() > QTransform::TxScale || rootToDevice.type() > QTransform::TxScale ||
        std::abs(rootToDevice.m11() - rootToDevice.m22()) > 1e-6)
        return false;
    const double ratio = rootToDevice.m11() / density;
    const int k = static_cast<int>(std::lround(ratio));
    const QPointF corner = rootToDevice.map(region.topLeft());
    if (k < 1 || std::abs(ratio - k) > 1e-6 || !onPixelEdge(corner.x()) || !onPixelEdge(corner.y())) return false;
    const QPoint origin(static_cast<int>(std::lround(corner.x())), static_cast<int>(std::lround(corner.y())));

    const QPainterPath path = toDevice.map(shape);
    QRect area = path.boundingRect().toAlignedRect() & device->rect();
    if (q.hasClipping()) area &= toDevice.mapRect(q.clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (area.isEmpty()) return true;
    // Whole pixels inside the rectangle, away from the corners' curves: a cross.
    const QRectF d = toDevice.mapRect(shape.boundingRect());
    const double rx = reach * std::abs(toDevice.m11()), ry = reach * std::abs(toDevice.m22());
    const auto pixels = [](double left, double top, double right, double bottom) {
        return QRect(QPoint(static_cast<int>(std::ceil(left)), static_cast<int>(std::ceil(top))),
                     QPoint(static_cast<int>(std::floor(right)) - 1, static_cast<int>(std::floor(bottom)) - 1));
    };
    QRegion inside = QRegion(pixels(d.left(), d.top() + ry, d.right(), d.bottom() - ry)) +
                     pixels(d.left() + rx, d.top(), d.right() - rx, d.bottom());
    inside &= area;
    if (q.hasClipping()) inside &= toDevice.map(q.clipRegion());
    const auto opacity = static_cast<quint32>(std::lround(std::clamp(q.opacity(), 0.0, 1.0) * 256));
    for (const QRect& r : inside) layEnlargedOver(copy, k, origin, *device, r, opacity);

    // The edges and corners: the enlarged copy in each rectangle, cut to the shape's coverage,
    // laid down by the painter (within its clip, at its opacity).
    q.save();
    q.resetTransform();
    for (const QRect& r : QRegion(area) - inside) {
        QImage part(r.size(), QImage::Format_ARGB32_Premultiplied);
        writeEnlarged(copy, k, origin - r.topLeft(), part, part.rect());
        QImage coverage(r.size(), QImage::Format_Alpha8);
        coverage.fill(0);
        {
            QPainter m(&coverage);
            m.setRenderHint(QPainter::Antialiasing, true);
            m.translate(-r.x(), -r.y());
            m.fillPath(path, Qt::black);
        }
        for (int y = 0; y < r.height(); ++y) {
            auto* row = reinterpret_cast<quint32*>(part.scanLine(y));
            const uchar* cover = coverage.constScanLine(y);
            for (int x = 0; x < r.width(); ++x) row[x] = between(0, row[x], cover[x] + (cover[x] >> 7));
        }
        q.drawImage(r.topLeft(), part);
    }
    q.restore();
    return true;
}

}  // namespace

void LayerRenderer::drawPane(QPainter& q, const GlassEntry& entry, const Node& n, const GlassLayer& glass,
                             bool shapedClip) {
    const QRectF rect = n.state.bounds;
    const QPainterPath shape = roundedRectPath(rect, glass.cornerRadius(), glass.cornerCurve());
    // The corners' curves keep within 1.6 radii of the corner along each edge.
    if (!entry.image.isNull() && !fillEnlarged(q, entry.image, entry.region, entry.density, n.world.inverted(), shape,
                                               1.6 * std::max(glass.cornerRadius(), 0.0) + 1, shapedClip)) {
        // The copy lies in the root's space; the brush maps it into the layer's.
        QBrush brush(entry.image);
        brush.setTransform(QTransform::fromScale(1 / entry.density, 1 / entry.density) *
                           QTransform::fromTranslate(entry.region.x(), entry.region.y()) * n.world.inverted());
        q.fillPath(shape, brush);
    } else if (entry.image.isNull() && glass.tintColor().alpha() > 0) {
        q.fillPath(shape, glass.tintColor());
    }
    if (entry.rim.isNull()) return;
    // The rim's picture has a transparent margin, so that its outer line fades into the pixels
    // the pane's edge covers in part without Qt's antialiased (and much slower) path for a scaled
    // picture.
    const double sx = rect.width() / (entry.rim.width() - 2 * rimMargin),
                 sy = rect.height() / (entry.rim.height() - 2 * rimMargin);
    const QRectF within = rect.adjusted(-rimMargin * sx, -rimMargin * sy, rimMargin * sx, rimMargin * sy);
    // The rim laid down as a whole, but only within the device pixels around its edges and
    // corners: the same pixels, without working through its transparent middle.
    const QTransform world = q.worldTransform();
    QRegion region;
    if (entry.rimPieces.empty()) region = world.mapRect(within).toAlignedRect();
    for (const QRect& piece : entry.rimPieces) {
        const QRectF points(rect.x() + piece.x() * sx, rect.y() + piece.y() * sy, piece.width() * sx,
                            piece.height() * sy);
        region += world.mapRect(points).toAlignedRect().adjusted(-rimMargin - 1, -rimMargin - 1, rimMargin + 1,
                                                                 rimMargin + 1);
    }
    // A rectangle at a time: Qt works through the whole picture for a clip of several.
    const bool antialiased = q.testRenderHint(QPainter::Antialiasing);
    q.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& r : region) {
        q.save();
        q.resetTransform();
        q.setClipRect(r, Qt::IntersectClip);
        q.setWorldTransform(world);
        q.drawImage(within, entry.rim);
        q.restore();
    }
    q.setRenderHint(QPainter::Antialiasing, antialiased);
}

std::vector<QRect> LayerRenderer::rimPieces(const GlassLayer& glass, QSizeF size, double density) {
    const QSize pixels(static_cast<int>(std::ceil(size.width() * density)),
                       static_cast<int>(std::ceil(size.height() * density)));
    if (pixels.isEmpty() || !(density > 0)) return {};
    // The rim's strokes keep within four points of the edges (its line and the glow inside it),
    // and its corners within the corner curve's reach (at most 1.6 radii along each edge) of the
    // corner.
    const int edge = static_cast<int>(std::ceil(5 * density));
    const int corner = static_cast<int>(std::ceil((1.6 * std::max(glass.cornerRadius(), 0.0) + 5) * density));
    const int w = pixels.width(), h = pixels.height();
    if (2 * corner >= w || 2 * corner >= h) return {};
    return {
        {0, 0, w, edge},
        {0, h - edge, w, edge},
        {0, 0, edge, h},
        {w - edge, 0, edge, h},  // the edges
        {0, 0, corner, corner},
        {w - corner, 0, corner, corner},  // the corners
        {0, h - corner, corner, corner},
        {w - corner, h - corner, corner, corner},
    };
}

void LayerRenderer::composePane(GlassEntry& entry, const Node& n, const GlassLayer& glass, double pixelsPerPoint) {
    const QRectF rect = n.state.bounds;
    const QTransform toDevice = n.world * QTransform::fromScale(pixelsPerPoint, pixelsPerPoint);
    const QRect pixels = toDevice.mapRect(rect).toAlignedRect();
    entry.pane = QImage();
    if (pixels.isEmpty() || rect.isEmpty()) return;
    QImage pane = LargeImage::make(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    pane.fill(Qt::transparent);
    {
        QPainter q(&pane);
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        q.setWorldTransform(toDevice * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        drawPane(q, entry, n, glass, false);
    }
    entry.pane = std::move(pane);
    entry.paneRect = QRectF(pixels.x() / pixelsPerPoint, pixels.y() / pixelsPerPoint, pixels.width() / pixelsPerPoint,
                            pixels.height() / pixelsPerPoint);
}

// Blurs shared by the bands

std::uint64_t LayerRenderer::drawingOf(int index) const {
    const auto& nodes = snapshot_->nodes;
    const Node& top = nodes[static_cast<std::size_t>(index)];
    Hash h;
    // The blurred layer's own opacity is left out: the picture is laid down at it.
    h.mix(top.state.bounds);
    for (int j = index; j < top.end;) {
        const Node& n = nodes[static_cast<std::size_t>(j)];
        h.mix(n.layer);
        h.mix(static_cast<std::uint64_t>(n.shown));
        if (!n.shown) {
            j = std::max(n.end, j + 1);
            continue;
        }
        h.mix(n.layer->revision());
        h.mix(n.world);
        if (j != index) {
            h.mix(n.opacity);
            h.mix(n.blur);
        }
        h.mix(static_cast<std::uint64_t>(n.group));
        if (n.mask >= 0) h.mix(nodes[static_cast<std::size_t>(n.mask)].layer->treeRevision());
        if (n.layer->hasAnimations())
            if (auto fade = n.layer->contentsFade(snapshot_->mediaTime)) h.mix(fade->progress);
        if (n.glass) {
            h.mix(n.glass->signature);
            h.mix(n.glass->paneKey);
            h.mix(n.glass->paneMove);
        }
        ++j;
    }
    return h.value;
}

void LayerRenderer::drawSource(QImage& image, const Node& n, const QTransform& base, double pixelsPerPoint) {
    // In strips on the pool's threads, as a frame is: the whole grid drawn on one thread took
    // longer than all the rest of the frame.
    const int strips = (image.height() + stripRows - 1) / stripRows;
    while (static_cast<int>(sourceBands_.size()) < strips) sourceBands_.push_back(std::make_unique<LayerRenderer>());
    sourceBands_.resize(static_cast<std::size_t>(std::max(strips, 0)));
    QThreadPool* pool = QThreadPool::globalInstance();
    const int wanted = maximumBands_ > 0 ? maximumBands_ : std::min(QThread::idealThreadCount(), 8);
    const int threads = pool->contains(QThread::currentThread()) ? 1 : std::clamp(wanted, 1, std::max(strips, 1));
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int width = image.width(), height = image.height();
    std::atomic<int> next = 0;
    const auto paintStrips = [&] {
        for (int index = next++; index < strips; index = next++) {
            const int top = index * stripRows;
            LayerRenderer& renderer = *sourceBands_[static_cast<std::size_t>(index)];
            QImage strip(bits + top * bytesPerLine, width, std::min(stripRows, height - top), bytesPerLine,
                         QImage::Format_ARGB32_Premultiplied);
            strip.fill(Qt::transparent);
            QPainter q(&strip);
            q.setRenderHint(QPainter::Antialiasing, true);
            q.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const QTransform stripBase = base * QTransform::fromTranslate(0, -top);
            renderer.painting_ = snapshot_.get();
            renderer.mediaTime_ = snapshot_->mediaTime;
            renderer.pixelsPerPoint_ = pixelsPerPoint;
            renderer.deviceOrigin_ = QPoint(0, top);
            for (auto& [layer, kept] : renderer.caches_->blur) kept.used = false;
            const QRectF visible = stripBase.inverted().mapRect(QRectF(strip.rect()));
            renderer.paintBody(Target{q, stripBase, visible}, n, n.world * stripBase, 1.0, INT_MAX);
            renderer.painting_ = nullptr;
            std::erase_if(renderer.caches_->blur, [](const auto& item) { return !item.second.used; });
        }
    };
    onThreads(*pool, threads, paintStrips);
}

void LayerRenderer::prepareBlur(int index, double pixelsPerPoint, QSize device) {
    auto& nodes = snapshot_->nodes;
    const QTransform toDevice = QTransform::fromScale(pixelsPerPoint, pixelsPerPoint);
    {
        Node& n = nodes[static_cast<std::size_t>(index)];
        const double sigma = n.blur * scaleOf(n.world) * pixelsPerPoint;  // device pixels
        SharedBlur& entry = caches_->sharedBlurs[n.layer];
        if (prepareLevels(n, entry, sigma, pixelsPerPoint, device)) return;
        entry.pictureOwed = false;
        entry.fade = -1;
        entry.fadeFrom = entry.fadeTo = entry.levelFrom = entry.levelTo = QImage();
        // A wide blur keeps no fine detail: drawn and blurred at a fraction of the resolution, the
        // final smooth enlargement fills in. At two deviations or more per reduced pixel no colour
        // differs from the exact blur by more than a few levels; a narrower blur, where detail
        // still shows, is worked out at full resolution.
        const int reduction = blurReduction(sigma);
        const double rest = sigma / reduction;
        const QRect region = blurRegion(toDevice.mapRect(n.content), device, sigma, reduction);
        if (region.isEmpty()) return;

        Hash key;
        key.mix(drawingOf(static_cast<int>(&n - nodes.data())));
        key.mix(static_cast<std::uint64_t>(reduction));
        key.mix(QRectF(region));
        key.mix(pixelsPerPoint);
        entry.used = true;
        n.shared = &entry;
        entry.steady = true;
        if (entry.key != key.value || entry.source.isNull()) {
            entry.steady = false;
            entry.key = key.value;
            entry.reduction = reduction;
            entry.pixels = region;
            entry.sigma = -1;  // blurred anew below, into the picture's own pixels where they fit
            // The pixels of the source before are reused where they fit: fresh ones cost the
            // system a cleared page each.
            if (entry.source.size() != region.size() / reduction || !entry.source.isDetached())
                entry.source = LargeImage::make(region.size() / reduction, QImage::Format_ARGB32_Premultiplied);
            const QTransform base = toDevice * QTransform::fromTranslate(-region.x(), -region.y()) *
                                    QTransform::fromScale(1.0 / reduction, 1.0 / reduction);
            drawSource(entry.source, n, base, pixelsPerPoint);
            ++statistics_.sources;
        }
        if (entry.picture.isNull() || entry.sigma != rest) {
            entry.steady = false;
            entry.sigma = rest;
            GaussianBlur::blurInto(entry.source, entry.picture, rest, std::min(QThread::idealThreadCount(), 8));
            ++statistics_.blurs;
        }
    }
}

bool LayerRenderer::prepareLevels(Node& n, SharedBlur& entry, double sigma, double pixelsPerPoint, QSize device) {
    BlurLevels& levels = entry.levels;
    const bool fresh = std::exchange(levels.fresh, false);
    const std::optional<double> animated = animatedRadius(*n.layer);
    const auto release = [&] {
        entry.fadeFrom = entry.fadeTo = entry.levelFrom = entry.levelTo = QImage();
        entry.fade = -1;
        entry.pictureOwed = false;
        for (QImage* image : {&levels.sharp, &levels.middle, &levels.widestEnlarged, &levels.reduced}) {
            QImage kept = std::move(*image);
            keepSpare(std::move(kept));
        }
        levels = BlurLevels();
    };
    if (!animated) {
        release();
        return false;
    }
    if (levels.unsteady) return false;
    // The levels span from no blur to the widest radius the animation reaches: one of its ends,
    // the model value or the presented one now; kept while the radius stays within.
    double model = 0;
    for (const auto& f : n.layer->filters()) model += std::max(f.inputRadius, 0.0);
    const double scale = scaleOf(n.world) * pixelsPerPoint;
    const double widest = levels.widest > 0 && sigma <= levels.widest * 1.001
                              ? levels.widest
                              : std::max({*animated * scale, model * scale, sigma});
    if (!(widest > 0)) return false;
    const QTransform toDevice = QTransform::fromScale(pixelsPerPoint, pixelsPerPoint);
    // The half level's reduction, which looks the same as its exact blur; the widest level is
    // blurred on the same pixels, so that the two fade into each other pixel by pixel.
    const int reduction = blurReduction(widest / 2);
    const QRect region = blurRegion(toDevice.mapRect(n.content), device, widest, reduction);
    if (region.isEmpty()) return false;
    const int index = static_cast<int>(&n - snapshot_->nodes.data());
    Hash key;
    key.mix(drawingOf(index));
    key.mix(QRectF(region));
    key.mix(widest);
    key.mix(pixelsPerPoint);
    const int threads = std::min(QThread::idealThreadCount(), 8);
    if (levels.key != key.value || levels.sharp.isNull()) {
        // A tree that changes frame after frame (icons that jiggle beneath) is blurred at each
        // frame's radius: making the levels again each frame would cost three blurs.
        if (fresh) {
            release();
            levels.unsteady = true;
            return false;
        }
        release();
        levels.key = key.value;
        levels.widest = widest;
        levels.reduction = reduction;
        levels.sharp = takeSpare(region.size());
        const QTransform base = toDevice * QTransform::fromTranslate(-region.x(), -region.y());
        drawSource(levels.sharp, n, base, pixelsPerPoint);
        ++statistics_.sources;
        levels.reduced = levels.sharp;
        if (reduction > 1) {
            levels.reduced = LargeImage::make(region.size() / reduction, QImage::Format_ARGB32_Premultiplied);
            drawSource(levels.reduced, n, base * QTransform::fromScale(1.0 / reduction, 1.0 / reduction),
                       pixelsPerPoint);
            ++statistics_.sources;
        }
        GaussianBlur::blurInto(levels.reduced, levels.half, widest / 2 / reduction, threads);
        ++statistics_.blurs;
        levels.full = QImage();
        if (reduction > 1) {
            levels.middle = takeSpare(region.size());
            enlargeInto(levels.half, levels.middle, threads);
        } else {
            levels.middle = levels.half;
        }
        levels.fresh = true;
        entry.sigma = -1;
    }
    // No bands' part is kept enlarged between frames while the radius moves.
    entry.key = 0;
    entry.source = QImage();
    entry.used = true;
    entry.pixels = region;
    n.shared = &entry;
    entry.steady = entry.sigma == sigma;
    if (entry.steady) return true;
    entry.sigma = sigma;
    const double middle = widest / 2;
    // Each band fades the two full-resolution levels straight into its pixels; the picture, the
    // same fade at the reduction, is made only for painters that cannot be written pixel by pixel
    // and glass that copies it.
    entry.reduction = reduction;
    if (sigma <= middle) {
        const double amount = sigma / middle;
        entry.fadeFrom = levels.sharp;
        entry.fadeTo = levels.middle;
        entry.fade = static_cast<int>(std::lround(std::clamp(amount, 0.0, 1.0) * 256));
        entry.levelFrom = levels.reduced;
        entry.levelTo = levels.half;
        entry.levelFade = amount;
        entry.pictureOwed = true;
    } else {
        // The widest level is blurred when first shown: the first frame of a rise blurs once.
        if (levels.full.isNull()) {
            GaussianBlur::blurInto(levels.reduced, levels.full, widest / reduction, threads);
            ++statistics_.blurs;
        }
        // Each band fades the half and widest levels at full resolution as in the first half:
        // enlarging the reduced fade smoothly in each band would cost more than reading two
        // pictures, once the widest is enlarged (once).
        const double amount = (sigma - middle) / middle;
        if (reduction > 1 && levels.widestEnlarged.isNull()) {
            levels.widestEnlarged = takeSpare(region.size());
            enlargeInto(levels.full, levels.widestEnlarged, threads);
        }
        entry.fadeFrom = levels.middle;
        entry.fadeTo = reduction > 1 ? levels.widestEnlarged : levels.full;
        entry.fade = static_cast<int>(std::lround(std::clamp(amount, 0.0, 1.0) * 256));
        entry.levelFrom = levels.half;
        entry.levelTo = levels.full;
        entry.levelFade = amount;
        entry.pictureOwed = true;
    }
    return true;
}

QImage LayerRenderer::takeSpare(QSize size) {
    auto& spares = caches_->spares;
    const auto it = std::find_if(spares.begin(), spares.end(), [&](const QImage& i) { return i.size() == size; });
    if (it == spares.end()) return LargeImage::make(size, QImage::Format_ARGB32_Premultiplied);
    QImage image = std::move(*it);
    spares.erase(it);
    return image;
}

void LayerRenderer::keepSpare(QImage image) {
    // Only pixels nothing else shares, and of the few largest pictures (an opening's levels).
    if (image.isNull() || !image.isDetached() || image.width() * image.height() < 256 * 256) return;
    auto& spares = caches_->spares;
    spares.push_back(std::move(image));
    constexpr std::size_t kept = 3;
    if (spares.size() > kept) spares.erase(spares.begin());
}

const QImage& LayerRenderer::pictureOf(const SharedBlur& shared) {
    if (shared.pictureOwed.load(std::memory_order_acquire)) {
        const std::lock_guard lock(shared.pictureMaking);
        if (shared.pictureOwed.load(std::memory_order_relaxed)) {
            crossFade(shared.levelFrom, shared.levelTo, shared.levelFade, shared.picture,
                      std::min(QThread::idealThreadCount(), 8));
            shared.pictureOwed.store(false, std::memory_order_release);
        }
    }
    return shared.picture;
}

void LayerRenderer::drawShared(const Target& target, const Node& n, double opacity) {
    const SharedBlur& shared = *n.shared;
    QPainter& p = target.painter;
    p.save();
    p.setWorldTransform(target.base);
    p.setOpacity(opacity);
    const QRectF pixels(shared.pixels);
    const double k = 1 / pixelsPerPoint_;
    const QRectF rect(pixels.x() * k, pixels.y() * k, pixels.width() * k, pixels.height() * k);
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (shared.fade >= 0 && !target.beneathGlass && fadeShared(target, shared, opacity)) {
        p.restore();
        return;
    }
    const QImage& picture = pictureOf(shared);
    if (!shared.steady || shared.reduction == 1 || dpr != 1 || target.base.type() > QTransform::TxScale ||
        !p.device() || target.beneathGlass) {
        p.drawImage(rect, picture);
        p.restore();
        return;
    }
    // At rest: this band's part, enlarged as the line above would, is kept and copied.
    const QRect device =
        target.base.mapRect(rect).toAlignedRect().intersected(QRect(0, 0, p.device()->width(), p.device()->height()));
    EnlargedPart& part = caches_->enlarged[n.layer];
    part.used = true;
    if (part.picture != picture.cacheKey() || part.device != device || part.image.isNull()) {
        part.picture = picture.cacheKey();
        part.device = device;
        part.image = LargeImage::make(device.size(), QImage::Format_ARGB32_Premultiplied);
        part.image.fill(Qt::transparent);
        QPainter q(&part.image);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        q.setWorldTransform(target.base * QTransform::fromTranslate(-device.x(), -device.y()));
        q.drawImage(rect, picture);
    }
    p.resetTransform();
    p.drawImage(device.topLeft(), part.image);
    p.restore();
}

bool LayerRenderer::fadeShared(const Target& target, const SharedBlur& shared, double opacity) {
    QPainter& p = target.painter;
    if (p.device() == nullptr || target.base.type() > QTransform::TxScale || p.device()->devicePixelRatioF() != 1 ||
        shared.fadeFrom.size() != shared.pixels.size() || shared.fadeTo.size() != shared.pixels.size())
        return false;
    // The levels' pixels must land on the device's one for one.
    const double k = 1 / pixelsPerPoint_;
    const QRectF pixels(shared.pixels);
    const QRectF device =
        target.base.mapRect(QRectF(pixels.x() * k, pixels.y() * k, pixels.width() * k, pixels.height() * k));
    if (!onPixelEdge(device.x()) || !onPixelEdge(device.y()) || std::abs(device.width() - pixels.width()) > 1e-3 ||
        std::abs(device.height() - pixels.height()) > 1e-3)
        return false;
    const QPoint origin(static_cast<int>(std::lround(device.x())), static_cast<int>(std::lround(device.y())));
    const QRect area = QRect(origin, shared.pixels.size()) & QRect(0, 0, p.device()->width(), p.device()->height());
    const auto w = static_cast<quint32>(shared.fade);
    const auto alpha = static_cast<quint32>(std::lround(std::clamp(opacity, 0.0, 1.0) * 256));
    p.resetTransform();
    const auto fadeOver = [&](const QRect& r, QImage& out, QPoint at, quint32 layAlpha) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const int x = r.left() - origin.x(), row = y - origin.y();
            fadeRowOver(reinterpret_cast<const quint32*>(shared.fadeFrom.constScanLine(row)) + x,
                        reinterpret_cast<const quint32*>(shared.fadeTo.constScanLine(row)) + x,
                        reinterpret_cast<quint32*>(out.scanLine(y - at.y())) + (r.left() - at.x()), r.width(), w,
                        layAlpha);
        }
    };
    auto* image = p.device()->devType() == QInternal::Image ? static_cast<QImage*>(p.device()) : nullptr;
    if (!target.shapedClip && image != nullptr && image->format() == QImage::Format_ARGB32_Premultiplied &&
        p.compositionMode() == QPainter::CompositionMode_SourceOver) {
        // Straight into the band's pixels, within its clip (whole rectangles of pixels).
        QRegion region(area);
        if (p.hasClipping()) region &= p.clipRegion();
        for (const QRect& r : region) fadeOver(r, *image, QPoint(0, 0), alpha);
        return true;
    }
    // Clipped to a shape: the fade of the part the clip lets through, laid down by the painter.
    const QRect part = p.hasClipping() ? area & p.clipBoundingRect().toAlignedRect() : area;
    if (part.isEmpty()) return true;
    QImage faded = LargeImage::make(part.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    fadeOver(part, faded, part.topLeft(), 256);
    p.setOpacity(opacity);
    p.drawImage(part.topLeft(), faded);
    return true;
}

// Entry points

void LayerRenderer::render(QPainter& painter, const Layer& root, double mediaTime) {
    statistics_ = {};
    const QTransform base = painter.worldTransform();
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF device =
        painter.device() ? QRectF(0, 0, painter.device()->width(), painter.device()->height()) : everywhere;
    const double pixelsPerPoint = scaleOf(base) * dpr;
    takeSnapshot(root, mediaTime, base.isInvertible() ? base.inverted().mapRect(device) : QRectF());
    prepare(pixelsPerPoint, std::nullopt);
    paint(*snapshot_, painter, mediaTime);
}

void LayerRenderer::paint(const Snapshot& snapshot, QPainter& painter, double mediaTime) {
    for (auto& [layer, entry] : caches_->blur) entry.used = false;
    for (auto& [layer, entry] : caches_->enlarged) entry.used = false;
    painting_ = &snapshot;
    mediaTime_ = mediaTime;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QTransform base = painter.worldTransform();
    const QRectF device =
        painter.device() ? QRectF(0, 0, painter.device()->width(), painter.device()->height()) : everywhere;
    if (base.isInvertible() && !snapshot.nodes.empty()) {
        QRectF visible = base.inverted().mapRect(device) & snapshot.window;
        if (painter.hasClipping()) visible &= painter.clipBoundingRect();
        const Target target{painter, base, visible};
        paintNode(target, 0, painter.opacity(), INT_MAX);
    }
    painter.restore();
    painting_ = nullptr;
    std::erase_if(caches_->blur, [](const auto& item) { return !item.second.used; });
    std::erase_if(caches_->enlarged, [](const auto& item) { return !item.second.used; });
}

bool LayerRenderer::renderInto(QImage& image, const Layer& root, double scale, double mediaTime, const QColor& clear,
                               const QRegion& only) {
    if (image.isNull()) return false;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRegion painted = only & image.rect();
    const bool partly = !only.isEmpty() && !(QRegion(image.rect()) - painted).isEmpty();
    if (!only.isEmpty() && painted.isEmpty()) return false;
    statistics_ = {};
    const QRectF window(0, 0, image.width() / scale, image.height() / scale);
    takeSnapshot(root, mediaTime, window);
    prepare(scale, image.size());

    // Painted in strips low enough that Qt does not split a fill across its own threads: that
    // would leave a frame to two thread pools that wait on each other. Each strip keeps its own
    // blurred images; the threads take strips as they come free.
    const int strips = (image.height() + stripRows - 1) / stripRows;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int wanted = maximumBands_ > 0 ? maximumBands_ : std::min(QThread::idealThreadCount(), 8);
    // Never from inside the pool: that could wait on itself.
    const int threads = pool->contains(QThread::currentThread()) ? 1 : std::clamp(wanted, 1, strips);
    while (static_cast<int>(bands_.size()) < strips) bands_.push_back(std::make_unique<LayerRenderer>());
    bands_.resize(static_cast<std::size_t>(strips));

    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const Snapshot& snapshot = *snapshot_;
    std::atomic<int> next = 0;
    const auto paintStrips = [&, bits, bytesPerLine] {
        for (int index = next++; index < strips; index = next++) {
            const int top = index * stripRows;
            const int rows = std::min(stripRows, image.height() - top);
            LayerRenderer& renderer = *bands_[static_cast<std::size_t>(index)];
            renderer.statistics_ = {};
            const QRegion part =
                partly ? (painted & QRect(0, top, image.width(), rows)).translated(0, -top) : QRegion();
            if (partly && part.isEmpty()) continue;
            QImage band(bits + top * bytesPerLine, image.width(), rows, bytesPerLine,
                        QImage::Format_ARGB32_Premultiplied);
            if (clear.isValid() && !partly) {
                band.fill(clear);
            } else if (clear.isValid()) {
                const QRgb pixel = qPremultiply(clear.rgba());
                for (const QRect& r : part)
                    for (int y = r.top(); y <= r.bottom(); ++y) {
                        auto* row = reinterpret_cast<QRgb*>(band.scanLine(y));
                        std::fill(row + r.left(), row + r.right() + 1, pixel);
                    }
            }
            QPainter painter(&band);
            if (partly) painter.setClipRegion(part);
            painter.translate(0, -top);
            painter.scale(scale, scale);
            renderer.deviceOrigin_ = QPoint(0, top);
            renderer.pixelsPerPoint_ = scale;
            renderer.paint(snapshot, painter, mediaTime);
        }
    };
    onThreads(*pool, threads, paintStrips);
    for (const auto& band : bands_) {
        statistics_.groups += band->statistics_.groups;
        statistics_.blurs += band->statistics_.blurs;
    }
    return remember(scale, image.size(), partly ? painted : QRegion());
}

QImage LayerRenderer::renderImage(const Layer& root, QSize pixels, double scale, double mediaTime,
                                  const QColor& background) {
    QImage image = LargeImage::make(pixels, QImage::Format_ARGB32_Premultiplied);
    renderInto(image, root, scale, mediaTime, background.isValid() ? background : QColor(Qt::transparent));
    return image;
}

// Painting

bool LayerRenderer::paintNode(const Target& target, int index, double parentOpacity, int stop) {
    if (index >= stop) return true;
    const Node& n = painting_->nodes[static_cast<std::size_t>(index)];
    const bool stopsInside = stop < n.end;
    if (!n.shown || !n.extent.intersects(target.visible) || (target.beneathGlass && n.glassLayer)) return stopsInside;
    const double opacity = parentOpacity * n.opacity;
    if (opacity < invisible) return stopsInside;
    // A tree blurred for all bands is laid down from its picture, also beneath glass: its picture
    // is made before the glass above it takes its copy.
    if (n.shared && stop >= n.end) {
        drawShared(target, n, opacity);
        return false;
    }
    const QTransform world = n.world * target.base;
    // A blurred layer that holds the glass being copied is blurred as a whole, glass included,
    // after the glass took its copy: it is drawn without its blur here.
    const double blur = target.beneathGlass && stopsInside ? 0 : n.blur;
    // A strip where none of a group's drawings overlap shows the same drawn straight, its
    // opacity multiplied down (a fading overlay is drawn apart only in the strips of its panel).
    const bool group = n.group && n.overlap.adjusted(-1, -1, 1, 1).intersects(target.visible);
    if (n.mask >= 0 || blur > 0 || group) return paintApart(target, n, world, opacity, stop, blur);
    return paintBody(target, n, world, opacity, stop);
}

bool LayerRenderer::paintBody(const Target& target, const Node& n, const QTransform& world, double opacity, int stop) {
    QPainter& p = target.painter;
    const Layer& layer = *n.layer;
    const QRectF rect = n.state.bounds;
    const double radius = layer.cornerRadius();
    const Layer::CornerCurve curve = layer.cornerCurve();
    const auto shape = [&] { return roundedRectPath(rect, radius, curve); };

    if (n.glassLayer) paintGlass(target, n, *n.glassLayer, world, opacity);
    p.setWorldTransform(world);
    p.setOpacity(opacity);

    const QColor background = layer.backgroundColor();
    if (background.isValid() && background.alpha() > 0) {
        if (radius > 0)
            p.fillPath(shape(), background);
        else
            p.fillRect(rect, background);
    }

    const bool clips = layer.masksToBounds();
    const QImage& contents = layer.contents();
    std::optional<Layer::ContentsFade> fade;
    if (layer.hasAnimations()) {
        fade = layer.contentsFade(mediaTime_);
        if (fade && (fade->progress >= 1 || (fade->previous.isNull() && contents.isNull()))) fade.reset();
    }
    if (!contents.isNull() || fade) {
        // Aspect-filled contents are always cut to the bounds.
        const bool cut = clips || layer.contentsGravity() == Layer::ContentsGravity::resizeAspectFill;
        if (cut) {
            p.save();
            if (clips && radius > 0)
                p.setClipPath(shape(), Qt::IntersectClip);
            else
                p.setClipRect(rect, Qt::IntersectClip);
        }
        // Antialiased image edges send Qt down its slow path for transformed images, which
        // costs twice as much for a jiggling page; icon edges are transparent anyway.
        p.setRenderHint(QPainter::Antialiasing, false);
        if (fade)
            drawFade(p, layer, rect, world, *fade);
        else
            drawImagePart(p, contentsRect(rect, contents.size(), layer.contentsGravity()), contents, n.opaque);
        p.setRenderHint(QPainter::Antialiasing, true);
        if (cut) p.restore();
    }

    if (const auto* text = dynamic_cast<const TextLayer*>(&layer); text && !text->string().isEmpty())
        drawText(p, *text, rect, clips, radius, curve);

    bool stopped = false;
    if (n.children < n.end) {
        Target inner = target;
        if (clips) {
            p.save();
            inner.shapedClip = inner.shapedClip || radius > 0 || world.type() > QTransform::TxScale;
            if (radius > 0)
                p.setClipPath(shape(), Qt::IntersectClip);
            else
                p.setClipRect(rect, Qt::IntersectClip);
            inner.visible &= n.world.mapRect(rect);
        }
        // The sublayers lie in this layer's coordinates, scrolled by its bounds origin.
        for (int j = n.children; j < n.end; j = painting_->nodes[static_cast<std::size_t>(j)].end) {
            if (paintNode(inner, j, opacity, stop)) {
                stopped = true;
                break;
            }
        }
        if (clips) p.restore();
        p.setWorldTransform(world);
        p.setOpacity(opacity);
    }

    if (!stopped && layer.borderWidth() > 0 && layer.borderColor().alpha() > 0) {
        const double w = layer.borderWidth();
        const QRectF inset = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        p.setPen(QPen(layer.borderColor(), w));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedRectPath(inset, std::max(radius - w / 2, 0.0), curve));
    }
    return stopped;
}

void LayerRenderer::paintGlass(const Target& target, const Node& n, const GlassLayer& glass, const QTransform& world,
                               double opacity) {
    QPainter& p = target.painter;
    p.setOpacity(opacity);
    if (const GlassEntry* entry = n.glass; entry && !entry->pane.isNull()) {
        p.setWorldTransform(entry->paneMove * target.base);
        p.setRenderHint(QPainter::Antialiasing, false);
        drawImagePart(p, entry->paneRect, entry->pane, entry->pane.rect());
        p.setRenderHint(QPainter::Antialiasing, true);
    } else if (entry && !n.state.bounds.isEmpty()) {
        p.setWorldTransform(world);
        drawPane(p, *entry, n, glass, target.shapedClip);
    } else if (glass.tintColor().alpha() > 0 && !n.state.bounds.isEmpty()) {
        p.setWorldTransform(world);
        p.fillPath(roundedRectPath(n.state.bounds, glass.cornerRadius(), glass.cornerCurve()), glass.tintColor());
    }
}

QImage LayerRenderer::drawRim(const GlassLayer& glass, QSizeF size, double density, const std::vector<QRect>& pieces) {
    const QColor rim = glass.rimColor();
    const QSize pixels(static_cast<int>(std::ceil(size.width() * density)),
                       static_cast<int>(std::ceil(size.height() * density)));
    if (rim.alpha() == 0 || pixels.isEmpty() || !(density > 0)) return {};
    QImage image = LargeImage::make(pixels + QSize(2 * rimMargin, 2 * rimMargin), QImage::Format_ARGB32_Premultiplied);
    // Only the pieces (and the few pixels around them that smooth scaling reads, the margin
    // among them) are ever drawn from: a pane that grows draws its rim anew every frame, and its
    // middle is most of it.
    QRegion region;
    for (const QRect& piece : pieces)
        region += piece.translated(rimMargin, rimMargin)
                      .adjusted(-rimMargin - 3, -rimMargin - 3, rimMargin + 3, rimMargin + 3)
                      .intersected(image.rect());
    if (pieces.empty()) {
        image.fill(Qt::transparent);
    } else {
        for (const QRect& rect : region) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                std::fill(row + rect.left(), row + rect.right() + 1, 0u);
            }
        }
    }
    QPainter p(&image);
    if (!pieces.empty()) p.setClipRegion(region);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(rimMargin, rimMargin);
    p.scale(density, density);
    const QRectF rect(QPointF(0, 0), size);
    // A soft rim: bright along the top, faint down the sides, a little light again at the bottom.
    const auto faded = [&](double f) {
        QColor c = rim;
        c.setAlphaF(static_cast<float>(rim.alphaF() * f));
        return c;
    };
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, faded(1));
    gradient.setColorAt(0.35, faded(0.3));
    gradient.setColorAt(0.8, faded(0.2));
    gradient.setColorAt(1, faded(0.55));
    const double w = std::min({1.0, rect.width() / 4, rect.height() / 4});
    const QRectF inset = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(gradient), w));
    p.drawPath(roundedRectPath(inset, std::max(glass.cornerRadius() - w / 2, 0.0), glass.cornerCurve()));
    // A faint glow just inside the rim.
    const double g = std::min({3.0, rect.width() / 4, rect.height() / 4});
    const QRectF glowRect = rect.adjusted(w + g / 2, w + g / 2, -w - g / 2, -w - g / 2);
    QLinearGradient glow(rect.topLeft(), rect.bottomLeft());
    glow.setColorAt(0, faded(0.18));
    glow.setColorAt(0.5, faded(0.04));
    glow.setColorAt(1, faded(0.1));
    p.setPen(QPen(QBrush(glow), g));
    p.drawPath(roundedRectPath(glowRect, std::max(glass.cornerRadius() - w - g / 2, 0.0), glass.cornerCurve()));
    return image;
}

bool LayerRenderer::paintApart(const Target& target, const Node& n, const QTransform& world, double opacity, int stop,
                               double blur) {
    QPainter& p = target.painter;
    const Layer& layer = *n.layer;
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The area of the target in device-independent pixels of the painter's device.
    const QRect deviceRect = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    const double blurPixels = blur * scaleOf(world);

    QRectF area = target.base.mapRect(n.content);
    // What lies up to three deviations beyond the target still blurs into it.
    const int reach = static_cast<int>(std::ceil(3 * blurPixels));
    area.adjust(-reach, -reach, reach, reach);
    QRect region = area.toAlignedRect().intersected(deviceRect.adjusted(-reach, -reach, reach, reach));

    // A wide blur keeps no fine detail: draw and blur at a fraction of the resolution and let the
    // final smooth scaling fill in. This keeps a full-window blur within a frame.
    const double sigma = blurPixels * dpr;
    const int reduction = blur > 0 ? std::clamp(static_cast<int>(sigma / 2), 1, 8) : 1;
    if (reduction > 1) {
        // Start on the reduced grid of the whole picture.
        const auto snap = [reduction](int v, int origin) {
            const int global = v + origin;
            const int floored =
                global >= 0 ? global / reduction * reduction : -((-global + reduction - 1) / reduction) * reduction;
            return floored - origin;
        };
        region.setLeft(snap(region.left(), deviceOrigin_.x()));
        region.setTop(snap(region.top(), deviceOrigin_.y()));
        region.setWidth((region.width() + reduction - 1) / reduction * reduction);
        region.setHeight((region.height() + reduction - 1) / reduction * reduction);
    }
    if (region.isEmpty()) return stop < n.end;
    // Outside where its drawings overlap, a group shows the same drawn straight at its opacity:
    // only the overlap is drawn apart (a fading overlay's dimming beside its panel is filled once
    // instead of cleared, filled and laid down).
    if (n.group && blur <= 0 && n.mask < 0 && stop >= n.end && dpr == 1) {
        const QRect overlap = target.base.mapRect(n.overlap).toAlignedRect().adjusted(-1, -1, 1, 1) & region;
        if (overlap != region) {
            const QTransform toRoot = target.base.inverted();
            for (const QRect& part : QRegion(region) - overlap) {
                p.save();
                p.resetTransform();
                p.setClipRect(part, Qt::IntersectClip);
                paintBody(Target{p, target.base, target.visible & toRoot.mapRect(QRectF(part)), target.beneathGlass,
                                 target.shapedClip},
                          n, world, opacity, stop);
                p.restore();
            }
            region = overlap;
            if (region.isEmpty()) return false;
        }
    }

    // A blurred layer whose tree did not change is drawn from the kept image.
    const bool cacheable = blur > 0 && !layer.treeHasAnimations() && stop >= n.end;
    if (cacheable) {
        auto it = caches_->blur.find(&layer);
        if (it != caches_->blur.end() && it->second.revision == layer.treeRevision() && it->second.world == world &&
            it->second.radius == blur && it->second.region == region) {
            it->second.used = true;
            p.save();
            p.resetTransform();
            p.setOpacity(opacity);
            const QImage& kept = it->second.image;
            if (kept.size() == region.size() && dpr == 1)
                p.drawImage(region.topLeft(), kept);
            else
                p.drawImage(QRectF(region), kept);
            p.restore();
            return false;
        }
    }

    const double imageRatio = dpr / reduction;
    const QSize imageSize(static_cast<int>(std::ceil(region.width() * imageRatio)),
                          static_cast<int>(std::ceil(region.height() * imageRatio)));
    // A group drawn frame after frame (a fading overlay) reuses the pixels of the frame before:
    // fresh ones cost the system a cleared page each.
    QImage image = !cacheable && spare_.size() == imageSize
                       ? std::move(spare_)
                       : LargeImage::make(imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QTransform base = target.base * QTransform::fromTranslate(-region.x(), -region.y()) *
                            QTransform::fromScale(imageRatio, imageRatio);
    bool stopped = false;
    {
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QRectF visible = base.inverted().mapRect(QRectF(image.rect()));
        stopped = paintBody(Target{q, base, visible}, n, n.world * base, 1.0, stop);
        if (n.mask >= 0) {
            QImage maskImage = LargeImage::make(image.size(), QImage::Format_ARGB32_Premultiplied);
            maskImage.fill(Qt::transparent);
            {
                QPainter m(&maskImage);
                m.setRenderHint(QPainter::Antialiasing, true);
                m.setRenderHint(QPainter::SmoothPixmapTransform, true);
                paintNode(Target{m, base, visible}, n.mask, 1.0, INT_MAX);
            }
            q.resetTransform();
            q.setOpacity(1);
            q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            q.drawImage(QPointF(0, 0), maskImage);
        }
    }
    if (blur > 0) {
        // A glass copy is made before the bands start, while the pool's threads are free to share
        // its blur; a band (the calling thread paints some too) works alone rather than wait for
        // threads busy with other bands.
        GaussianBlur::apply(image, sigma / reduction,
                            target.beneathGlass ? std::min(QThread::idealThreadCount(), 8) : 1);
        ++statistics_.blurs;
    } else if (n.group) {
        ++statistics_.groups;
    }

    // Kept enlarged to the device's pixels, so that this frame and those that follow copy it as
    // it is.
    if (cacheable && reduction > 1 && dpr == 1)
        image = image.scaled(region.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.save();
    p.resetTransform();
    p.setOpacity(opacity);
    if (image.size() == region.size() && dpr == 1)
        p.drawImage(region.topLeft(), image);
    else
        p.drawImage(QRectF(region), image);
    p.restore();
    if (cacheable)
        caches_->blur[&layer] = {layer.treeRevision(), world, blur, region, image, true};
    else
        spare_ = std::move(image);
    return stopped;
}

void LayerRenderer::drawFade(QPainter& p, const Layer& layer, const QRectF& rect, const QTransform& world,
                             const Layer::ContentsFade& fade) {
    const QImage& contents = layer.contents();
    const Layer::ContentsGravity gravity = layer.contentsGravity();
    QRectF area;
    if (!fade.previous.isNull()) area = area.united(world.mapRect(contentsRect(rect, fade.previous.size(), gravity)));
    if (!contents.isNull()) area = area.united(world.mapRect(contentsRect(rect, contents.size(), gravity)));
    // Only what the clip to the bounds lets through is worth mixing.
    if (layer.masksToBounds() || gravity == Layer::ContentsGravity::resizeAspectFill)
        area = area.intersected(world.mapRect(rect));
    const QRect deviceRect = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    const QRect region = area.toAlignedRect().intersected(deviceRect);
    if (region.isEmpty()) return;

    // Old and new are mixed apart, so that where both are opaque nothing beneath shows through
    // halfway, and only then laid over what lies beneath. Each is drawn faded on its own and the
    // two are added: Qt's additive mode with an opacity would saturate before fading.
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QSize size(static_cast<int>(std::ceil(region.width() * dpr)),
                     static_cast<int>(std::ceil(region.height() * dpr)));
    const QTransform shifted =
        world * QTransform::fromTranslate(-region.x(), -region.y()) * QTransform::fromScale(dpr, dpr);
    const auto faded = [&](const QImage& image, double opacity) {
        QImage out = LargeImage::make(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        if (image.isNull()) return out;
        QPainter q(&out);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        q.setWorldTransform(shifted);
        q.setOpacity(opacity);
        q.drawImage(contentsRect(rect, image.size(), gravity), image);
        return out;
    };
    QImage mixed = faded(fade.previous, 1 - fade.progress);
    if (!contents.isNull()) {
        QPainter q(&mixed);
        q.setCompositionMode(QPainter::CompositionMode_Plus);
        q.drawImage(QPointF(0, 0), faded(contents, fade.progress));
    }
    p.save();
    p.resetTransform();
    p.drawImage(QRectF(region), mixed);
    p.restore();
}

void LayerRenderer::drawText(QPainter& p, const TextLayer& layer, const QRectF& rect, bool clips, double radius,
                             Layer::CornerCurve curve) {
    p.save();
    if (clips) {
        if (radius > 0)
            p.setClipPath(roundedRectPath(rect, radius, curve), Qt::IntersectClip);
        else
            p.setClipRect(rect, Qt::IntersectClip);
    }
    // Qt turns points into pixels at the device's resolution; the layer's points are the
    // painter's units, which the world transform already scales.
    QFont font = layer.font();
    const double dpi = p.device() ? p.device()->logicalDpiY() : 72.0;
    font.setPointSizeF(std::max(layer.fontSize(), 0.01) * 72.0 / dpi);
    p.setFont(font);
    p.setPen(layer.foregroundColor());
    int flags = Qt::AlignVCenter | Qt::TextDontClip;
    switch (layer.alignment()) {
    case TextLayer::Alignment::left:
        flags |= Qt::AlignLeft;
        break;
    case TextLayer::Alignment::center:
        flags |= Qt::AlignHCenter;
        break;
    case TextLayer::Alignment::right:
        flags |= Qt::AlignRight;
        break;
    }
    p.drawText(rect, flags, layer.string());
    p.restore();
}

}  // namespace kestrane
