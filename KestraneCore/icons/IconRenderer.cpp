#include "KestraneCore/icons/IconRenderer.h"

#include <QPainter>

namespace kestrane::IconRenderer {

namespace fs = std::filesystem;

std::optional<QImage> render(const std::string& path, int pixelSize, const IconOfFile& iconOfFile) {
    if (pixelSize <= 0 || !iconOfFile) return std::nullopt;
    // Premultiplied ARGB32 is blue, green, red, alpha in memory on this little-endian machine.
    QImage bitmap(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull()) return std::nullopt;
    bitmap.fill(Qt::transparent);

    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::path(path), error);
    if (error) resolved = fs::path(path);

    const auto icon = iconOfFile(resolved, pixelSize);
    if (!icon || icon->isNull()) return std::nullopt;

    QPainter painter(&bitmap);
    if (!painter.isActive()) return std::nullopt;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Scaling the image itself filters over the whole area it shrinks, which a painter's
    // bilinear sampling would not do for a large icon drawn small.
    const QImage scaled = icon->size() == bitmap.size()
                              ? *icon
                              : icon->scaled(pixelSize, pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(QRectF(0, 0, pixelSize, pixelSize), scaled);
    painter.end();
    return bitmap;
}

}  // namespace kestrane::IconRenderer
