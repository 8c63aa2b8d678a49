#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <initializer_list>

namespace kestrane {

// Rows of premultiplied ARGB pixels: fades, cross-fades and smooth enlargements, several pixels
// at a time where the processor allows (SSE2, and AVX2 where it has it), each the same pixels as
// the plain arithmetic. Weights and opacities are in 256ths.
namespace PixelRows {

// Each pixel of a row: `from` faded into `to` by `w` in 256ths, at `opacity` in 256ths, laid
// over `out` (premultiplied, as Qt's source-over).
void fadeRowOver(const quint32* from, const quint32* to, quint32* out, int width, quint32 w, quint32 opacity);

// One pixel between two (premultiplied), `f` in 256ths of the way, rounded, two channels at a
// time.
inline quint32 between(quint32 p, quint32 q, quint32 f) {
    const quint32 rb = (((p & 0xff00ffu) * (256 - f) + (q & 0xff00ffu) * f + 0x800080u) >> 8) & 0xff00ffu;
    const quint32 ag = (((p >> 8) & 0xff00ffu) * (256 - f) + ((q >> 8) & 0xff00ffu) * f + 0x800080u) & 0xff00ff00u;
    return rb | ag;
}

// A row of pixels between two rows, as `between` each, several at a time where the processor
// allows.
void betweenRow(const quint32* a, const quint32* b, quint32* out, int width, quint32 f);

// `target` becomes `from` faded into `to` (premultiplied pictures of one size) by `amount`
// from 0 to 1, pixel by pixel; its pixels are reused where they fit.
void crossFade(const QImage& from, const QImage& to, double amount, QImage& target, int threads);

// `out` becomes `from` faded into `to` (premultiplied, of one size) by `w` in 256ths, with each
// colour laid over it in turn, in one pass: over a fade, colours in turn are one colour laid over
// a fainter fade.
void fadeUnder(const QImage& from, const QImage& to, quint32 w, std::initializer_list<QColor> colours, QImage& out);

// Writes the premultiplied picture, enlarged smoothly `k` times from `origin`, into the device's
// pixels in `area`: each device row is the fade of the two spread rows around it.
void writeEnlarged(const QImage& picture, int k, QPoint origin, QImage& device, const QRect& area);

// The same enlargement laid over the device's pixels in `area`, at `opacity` in 256ths, as Qt's
// source-over.
void layEnlargedOver(const QImage& picture, int k, QPoint origin, QImage& device, const QRect& area, quint32 opacity);

// The premultiplied picture enlarged smoothly over the whole image, in strips on the pool's
// threads.
void enlargeInto(const QImage& picture, QImage& image, int threads);

}  // namespace PixelRows

}  // namespace kestrane
