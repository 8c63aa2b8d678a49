#pragma once

#include <QImage>

namespace kestrane {

// Our own Gaussian blur over premultiplied ARGB images: three passes of a box filter per axis,
// whose widths are chosen so that the result matches a Gaussian of the given standard
// deviation. The edge pixels are taken as transparent beyond the image.
namespace GaussianBlur {

// Blurs the image in place; sigma in pixels. Other formats are converted first. With more than
// one thread, rows and then columns are shared out over the global thread pool (called from
// inside the pool, it works alone).
void apply(QImage& image, double sigma, int threads = 1);
// The same blur of `source` written into `target`, whose pixels are reused when it already has
// the source's size, so that a blur repeated every frame allocates nothing.
void blurInto(const QImage& source, QImage& target, double sigma, int threads = 1);

}  // namespace GaussianBlur

}  // namespace kestrane
