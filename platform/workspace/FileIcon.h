#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace kestrane {

// An icon as the workspace hands it out: the images of an icon file at their several sizes,
// or the generic app icon. Images are decoded only when asked for. Safe to use on any thread.
class FileIcon {
public:
    // The icon that stands for an app without a readable icon of its own.
    static FileIcon generic();
    // The images of an icon file's bytes (".icns", or any single image Qt can read).
    static FileIcon fromBytes(QByteArray bytes);
    // A scalable icon: an SVG document, drawn at whatever size is asked.
    static FileIcon fromSvg(QByteArray bytes);

    // The image that suits a square of `pixelSize` best: the smallest one at least that
    // large, else the largest. Falls back to the other images, and then to the generic icon,
    // when the chosen one does not decode; nothing only when even that fails.
    std::optional<QImage> bestImage(int pixelSize) const;

    bool isGeneric() const { return bytes_.isEmpty(); }

    // An image taller or wider than this is not an icon and is skipped.
    static constexpr int maximumSide = 4096;

private:
    FileIcon() = default;
    QByteArray bytes_;
    bool scalable_ = false;
};

}  // namespace kestrane
