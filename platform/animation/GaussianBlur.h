#pragma once

#include <QImage>

namespace kestrane {

// Our own Gaussian blur over premultiplied ARGB images: three passes of a box filter per axis,
// whose widths are chosen so that the result matches a Gaussian of the given standard
// deviation. The edge pixels are taken as transparent beyond the image.
namespace GaussianBlur {

// Blurs the image in place; sigma in pixels. Other formats are converted first.
void apply(QImage& image, double sigma);

}  // namespace GaussianBlur

}  // namespace kestrane
