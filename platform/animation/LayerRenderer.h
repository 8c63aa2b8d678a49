#pragma once

#include "animation/Layer.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kestrane {

class TextLayer;

// Paints a layer tree as it shows at a media time. Layers are drawn back to front: background,
// contents (cross-faded while a fade transition runs), text, sublayers, border; opacity
// multiplies down the tree; a layer with a mask or a blur is drawn apart into an image first and
// then composited. Keeps the blurred images of layers that did not change between frames.
// Called on the main thread; `renderInto` paints bands of the image on worker threads, which
// only read the tree.
class LayerRenderer {
public:
    LayerRenderer();
    ~LayerRenderer();
    LayerRenderer(const LayerRenderer&) = delete;
    LayerRenderer& operator=(const LayerRenderer&) = delete;

    // Paints the tree with the painter's current transform as the root's superlayer space.
    void render(QPainter& painter, const Layer& root, double mediaTime);
    // Paints the tree over the premultiplied ARGB image, `scale` pixels per point, in horizontal
    // bands at once on the global thread pool; a valid `clear` colour fills the image first.
    void renderInto(QImage& image, const Layer& root, double scale, double mediaTime,
                    const QColor& clear = QColor());
    // Paints the tree into a new premultiplied ARGB image of `pixels` over `background`.
    QImage renderImage(const Layer& root, QSize pixels, double scale, double mediaTime,
                       const QColor& background = Qt::transparent);

    // At most this many bands (1 paints on the calling thread alone); the default follows the
    // number of processors, up to 8.
    void setMaximumBands(int bands) { maximumBands_ = bands; }
    // Forgets the kept blurred images.
    void clearCache();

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
    static void drawFade(QPainter& p, const Layer& layer, const QRectF& rect, const QTransform& world,
                  const Layer::ContentsFade& fade);
    static void drawText(QPainter& p, const TextLayer& layer, const QRectF& rect, bool clips, double radius);
    void drawApart(QPainter& p, const Layer& layer, const Layer::State& s, const QTransform& world,
                   double opacity, double blurRadius, double t);

    std::unordered_map<const Layer*, BlurEntry> blurCache_;
    // One renderer per band, each with its own kept images.
    std::vector<std::unique_ptr<LayerRenderer>> bands_;
    int maximumBands_ = 0;
    // Where a band's device origin lies in the whole picture, so that reduced images of all
    // bands share one pixel grid and meet without seams.
    QPoint deviceOrigin_;
};

}  // namespace kestrane
