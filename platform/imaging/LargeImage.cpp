#include "imaging/LargeImage.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>

namespace kestrane::LargeImage {

namespace {

constexpr std::size_t largePage = std::size_t{2} << 20;

struct Mapping {
    void* start = nullptr;
    std::size_t length = 0;
};

void release(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->start, mapping->length);
    delete mapping;
}

// The memory of the last reusable picture let go; pictures are let go on any thread.
std::mutex keptMappingLock;
Mapping* keptMapping = nullptr;

void keepMapping(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    {
        const std::lock_guard lock(keptMappingLock);
        std::swap(keptMapping, mapping);
    }
    if (mapping != nullptr) release(mapping);
}

Mapping* takeKeptMapping(std::size_t length) {
    const std::lock_guard lock(keptMappingLock);
    if (keptMapping == nullptr || keptMapping->length < length) return nullptr;
    return std::exchange(keptMapping, nullptr);
}

// `length` bytes starting on a large page's boundary, with the advice to back them by large
// pages; null when the system refuses the memory.
Mapping* allocate(std::size_t length) {
    const std::size_t rounded = (length + largePage - 1) / largePage * largePage;
    const std::size_t reserved = rounded + largePage;
    void* area = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (base + largePage - 1) / largePage * largePage;
    // The slack before and after the aligned part goes back at once.
    if (aligned > base) ::munmap(area, aligned - base);
    const std::size_t after = base + reserved - (aligned + rounded);
    if (after > 0) ::munmap(reinterpret_cast<void*>(aligned + rounded), after);
    // Only advice: where large pages are off, the memory is ordinary.
    ::madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
    return new Mapping{reinterpret_cast<void*>(aligned), rounded};
}

QImage make(QSize size, QImage::Format format, bool reusing) {
    if (size.isEmpty() || format == QImage::Format_Invalid) return QImage(size, format);
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Lines of whole 32-bit words, as Qt lays out its own.
    const auto width = static_cast<std::size_t>(size.width());
    const auto height = static_cast<std::size_t>(size.height());
    const std::size_t bytesPerLine = (width * static_cast<std::size_t>(depth) + 31) / 32 * 4;
    // Pictures of 8 bits and fewer may need a colour table: Qt's own.
    if (depth <= 8 || bytesPerLine > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        height > std::numeric_limits<std::size_t>::max() / bytesPerLine || bytesPerLine * height < threshold)
        return QImage(size, format);
    Mapping* mapping = reusing ? takeKeptMapping(bytesPerLine * height) : nullptr;
    if (mapping == nullptr) mapping = allocate(bytesPerLine * height);
    if (mapping == nullptr) return QImage(size, format);
    return QImage(static_cast<uchar*>(mapping->start), size.width(), size.height(),
                  static_cast<qsizetype>(bytesPerLine), format, reusing ? keepMapping : release, mapping);
}

}  // namespace

QImage make(QSize size, QImage::Format format) { return make(size, format, false); }

QImage makeReusing(QSize size, QImage::Format format) { return make(size, format, true); }

void touch(const uchar* pixels, std::size_t bytes) {
    if (pixels == nullptr || bytes == 0) return;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    const auto step = static_cast<std::uintptr_t>(page);
    const auto begin = reinterpret_cast<std::uintptr_t>(pixels);
    const std::uintptr_t end = begin + bytes;
    // Whole pages only: the pages at either end may be shared with other memory.
    const std::uintptr_t first = (begin + step - 1) / step * step;
    const std::uintptr_t last = end / step * step;
    if (last <= first) return;
#ifdef MADV_POPULATE_WRITE
    // One call for all pages, where the kernel has it (5.14 on), instead of a fault for each.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
    // A virtual machine may still fault on each page's first use: a byte of each page is read
    // and written back as it was.
    for (std::uintptr_t at = first; at < last; at += step) {
        auto* byte = reinterpret_cast<volatile unsigned char*>(at);
        *byte = *byte;
    }
}

}  // namespace kestrane::LargeImage
