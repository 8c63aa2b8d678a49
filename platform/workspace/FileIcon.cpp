/*
 * Turns the bytes of an icon into one image for a requested square, decoding an icon's own bytes
 * anew on each call. bestImage sends SVG bytes to renderSvg and other bytes to decodeBest, which
 * ranks the images in the file and hands them to decode until one succeeds. A failure along the
 * way is an empty optional, so the generic image is reached by falling through. All three routes
 * give premultiplied ARGB32, and the two that take an icon's bytes refuse sides over maximumSide.
 * The only shared state is the generic image, built once.
 */
#include "workspace/FileIcon.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace kestrane {

namespace {

// An icon file may hold many images; a few attempts are enough to find one that decodes,
// and more would let a crafted file cost a parse of itself per entry.
constexpr int maximumEntries = 64;
constexpr int maximumAttempts = 8;

// The pixel side of an icon file's images, by their type.
int sideOfType(const QByteArray& type) {
    static constexpr std::array<std::pair<const char*, int>, 18> sides{{
        {"icp4", 16},
        {"icp5", 32},
        {"icp6", 64},
        {"ic07", 128},
        {"ic08", 256},
        {"ic09", 512},
        {"ic10", 1024},
        {"ic11", 32},
        {"ic12", 64},
        {"ic13", 256},
        {"ic14", 512},
        {"ic04", 16},
        {"ic05", 32},
        {"is32", 16},
        {"il32", 32},
        {"ih32", 48},
        {"it32", 128},
        {"icsb", 18},
    }};
    for (const auto& [name, side] : sides) {
        if (type == name) return side;
    }
    return 0;
}

struct Candidate {
    int index = 0;
    int side = 0;       // 0: not known before decoding
    bool plain = true;  // not a variant image (selected, dark, template …)
};

std::optional<QImage> decode(const QByteArray& bytes, int index, bool jump) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    if (jump && !reader.jumpToImage(index)) return std::nullopt;
    // The size is checked before the pixels are read, so that an oversized image is refused
    // without allocating for it. Some formats cannot tell it beforehand, hence the second check
    // after reading.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > FileIcon::maximumSide || size.height() > FileIcon::maximumSide)) {
        return std::nullopt;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) return std::nullopt;
    if (image.width() > FileIcon::maximumSide || image.height() > FileIcon::maximumSide) return std::nullopt;
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    return image;
}

std::optional<QImage> decodeBest(const QByteArray& bytes, int pixelSize) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    const int count = std::min(reader.imageCount(), maximumEntries);
    // The count may also be 0 or negative when the reader cannot tell. This single decode does
    // without jumpToImage, which formats holding one image need not support.
    if (count <= 1) return decode(bytes, 0, false);

    std::vector<Candidate> candidates;
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i)) continue;
        const QByteArray type = reader.subType();
        candidates.push_back({i, sideOfType(type), !type.contains('-')});
    }
    // Plain images before variants; known sizes that cover the square, smallest first; then
    // the smaller known sizes, largest first; then the ones of unknown size.
    auto rank = [pixelSize](const Candidate& c) {
        // For 48 pixels, plain images of 16, 32, 64, 128 and unknown side fall into groups 1, 1,
        // 0, 0 and 2, and are tried as 64, 128, 32, 16, unknown. The negated side turns the order
        // round for the smaller ones, and the index settles ties.
        const int group = c.side == 0 ? 2 : (c.side >= pixelSize ? 0 : 1);
        return std::tuple(!c.plain, group, group == 0 ? c.side : -c.side, c.index);
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](const Candidate& a, const Candidate& b) { return rank(a) < rank(b); });
    int attempts = 0;
    for (const auto& candidate : candidates) {
        if (++attempts > maximumAttempts) break;
        // Each attempt opens its own buffer and reader, so a failed one leaves nothing behind for
        // the next.
        if (auto image = decode(bytes, candidate.index, true)) return image;
    }
    return std::nullopt;
}

// The first call loads the resource and later ones share the result, a failure included.
// Initialisation of a local static is thread-safe, which concurrent callers of bestImage rely on.
const std::optional<QImage>& genericImage() {
    static const std::optional<QImage> image = [] {
        QImageReader reader(QStringLiteral(":/kestrane/GenericApplicationIcon.png"));
        QImage decoded;
        if (!reader.read(&decoded) || decoded.isNull()) return std::optional<QImage>();
        decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
        return std::optional<QImage>(decoded);
    }();
    return image;
}

// Drawn into a transparent square, its aspect ratio kept and centred.
std::optional<QImage> renderSvg(const QByteArray& bytes, int pixelSize) {
    if (pixelSize <= 0 || pixelSize > FileIcon::maximumSide) return std::nullopt;
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) return std::nullopt;
    QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::transparent);
    QSizeF size = renderer.defaultSize();
    if (size.isEmpty()) size = QSizeF(pixelSize, pixelSize);
    // A document of 200 by 100 drawn at 64 becomes 64 by 32, placed at (0, 16).
    size.scale(pixelSize, pixelSize, Qt::KeepAspectRatio);
    const QRectF target((pixelSize - size.width()) / 2, (pixelSize - size.height()) / 2, size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, target);
    // Painting must end before the image is handed over, as the painter still refers to it.
    painter.end();
    return image;
}

}  // namespace

FileIcon FileIcon::generic() { return FileIcon(); }

FileIcon FileIcon::fromBytes(QByteArray bytes) {
    FileIcon icon;
    icon.bytes_ = std::move(bytes);
    return icon;
}

FileIcon FileIcon::fromSvg(QByteArray bytes) {
    FileIcon icon;
    icon.bytes_ = std::move(bytes);
    icon.scalable_ = true;
    return icon;
}

std::optional<QImage> FileIcon::bestImage(int pixelSize) const {
    if (scalable_) {
        if (auto image = renderSvg(bytes_, pixelSize)) return image;
    } else if (!bytes_.isEmpty()) {
        if (auto image = decodeBest(bytes_, pixelSize)) return image;
    }
    return genericImage();
}

}  // namespace kestrane
