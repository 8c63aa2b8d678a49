#pragma once

#include "animation/Layer.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <cstdint>
#include <unordered_map>

namespace kestrane {

// Paints a layer tree as it shows at a media time. Layers are drawn back to front: background,
// contents, sublayers, border; opacity multiplies down the tree; a layer with a mask or a blur
// is drawn apart into an image first and then composited. Keeps the blurred images of layers
// that did not change between frames. Main thread only.
class LayerRenderer {
public:
    // Paints the tree with the painter's current transform as the root's superlayer space.
    void render(QPainter& painter, const Layer& root, double mediaTime);
    // Paints the tree into a new premultiplied ARGB image of `pixels`, `scale` pixels per point,
    // over `background`.
    QImage renderImage(const Layer& root, QSize pixels, double scale, double mediaTime,
                       const QColor& background = Qt::transparent);

    // Forgets the kept blurred images.
    void clearCache() { blurCache_.clear(); }

private:
    struct BlurEntry {
        std::uint64_t revision = 0;
        QTransform world;
        double radius = 0;
        double opacity = 0;
        QRect region;
        QImage image;
        bool used = false;
    };

    void drawLayer(QPainter& p, const Layer& layer, const QTransform& parentWorld, double parentOpacity,
                   double t);
    void drawBody(QPainter& p, const Layer& layer, const Layer::State& s, const QTransform& world,
                  double opacity, double t);
    void drawApart(QPainter& p, const Layer& layer, const Layer::State& s, const QTransform& world,
                   double opacity, double blurRadius, double t);

    std::unordered_map<const Layer*, BlurEntry> blurCache_;
};

}  // namespace kestrane
