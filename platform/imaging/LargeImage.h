#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

namespace kestrane {

// Pictures of megabytes (a screen's worth) in memory the system may back with large pages: each
// small page touched for the first time costs the kernel a fault, which on a virtual machine can
// take microseconds, and a 2560×1600 picture is four thousand of them. Smaller pictures are
// Qt's own.
namespace LargeImage {

// From this many bytes of pixels on.
inline constexpr std::size_t threshold = std::size_t{2} << 20;

// An uninitialised picture, as QImage(size, format) makes; null where that would be.
QImage make(QSize size, QImage::Format format);

// The same for a picture made again and again at one size (the screen beneath the launcher, at
// each opening): the memory of the last such picture let go is kept, its pages backed, and taken
// again when the size fits, instead of fresh memory that the kernel zeroes page by page (a
// screen's worth: several milliseconds at each opening). One picture's memory is kept at most.
QImage makeReusing(QSize size, QImage::Format format);

// Has the system back every page of `bytes` bytes of pixels now, for memory that is not ours to
// allocate (a window's backing store, shared with the X server): on the thread that calls it,
// not in the middle of the first paint. The pixels keep their values.
void touch(const uchar* pixels, std::size_t bytes);

}  // namespace LargeImage

}  // namespace kestrane
