#include "animation/LayerRenderer.h"

#include "animation/GaussianBlur.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

QPainterPath roundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (r > 0)
        path.addRoundedRect(rect, r, r);
    else
        path.addRect(rect);
    return path;
}

QRectF contentsRect(const QRectF& bounds, QSizeF image, Layer::ContentsGravity gravity) {
    if (gravity == Layer::ContentsGravity::resize || image.isEmpty()) return bounds;
    const double sx = bounds.width() / image.width();
    const double sy = bounds.height() / image.height();
    const double s = gravity == Layer::ContentsGravity::resizeAspect ? std::min(sx, sy) : std::max(sx, sy);
    const QSizeF size(image.width() * s, image.height() * s);
    return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
                  size.height());
}

// How many device pixels one point of the layer covers.
double scaleOf(const QTransform& world) { return std::sqrt(std::abs(world.determinant())); }

constexpr double invisible = 1.0 / 512;

}  // namespace

void LayerRenderer::render(QPainter& painter, const Layer& root, double mediaTime) {
    for (auto& [layer, entry] : blurCache_) entry.used = false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QTransform base = painter.worldTransform();
    drawLayer(painter, root, base, painter.opacity(), mediaTime);
    painter.restore();
    std::erase_if(blurCache_, [](const auto& item) { return !item.second.used; });
}

QImage LayerRenderer::renderImage(const Layer& root, QSize pixels, double scale, double mediaTime,
                                  const QColor& background) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.scale(scale, scale);
    render(painter, root, mediaTime);
    painter.end();
    return image;
}

void LayerRenderer::drawLayer(QPainter& p, const Layer& layer, const QTransform& parentWorld,
                              double parentOpacity, double t) {
    if (layer.isHidden()) return;
    const Layer::State s = layer.presentation(t);
    const double opacity = parentOpacity * std::clamp(s.opacity, 0.0, 1.0);
    if (opacity < invisible) return;
    const QTransform world = s.toSuperlayer() * parentWorld;
    if (!world.isInvertible()) return;

    double blur = 0;
    for (const auto& f : s.filters) blur += std::max(f.inputRadius, 0.0);
    if (layer.mask() || blur > 0) {
        drawApart(p, layer, s, world, opacity, blur, t);
        return;
    }
    drawBody(p, layer, s, world, opacity, t);
}

void LayerRenderer::drawBody(QPainter& p, const Layer& layer, const Layer::State& s, const QTransform& world,
                             double opacity, double t) {
    const QRectF rect = s.bounds;
    const double radius = layer.cornerRadius();
    p.setWorldTransform(world);
    p.setOpacity(opacity);

    const QColor background = layer.backgroundColor();
    if (background.isValid() && background.alpha() > 0) {
        if (radius > 0)
            p.fillPath(roundedPath(rect, radius), background);
        else
            p.fillRect(rect, background);
    }

    const bool clips = layer.masksToBounds();
    const QImage& contents = layer.contents();
    if (!contents.isNull()) {
        const QRectF target = contentsRect(rect, contents.size(), layer.contentsGravity());
        const bool cut = clips || layer.contentsGravity() == Layer::ContentsGravity::resizeAspectFill;
        if (cut) {
            p.save();
            if (clips && radius > 0)
                p.setClipPath(roundedPath(rect, radius), Qt::IntersectClip);
            else
                p.setClipRect(rect, Qt::IntersectClip);
        }
        p.drawImage(target, contents);
        if (cut) p.restore();
    }

    if (!layer.sublayers().empty()) {
        if (clips) {
            p.save();
            if (radius > 0)
                p.setClipPath(roundedPath(rect, radius), Qt::IntersectClip);
            else
                p.setClipRect(rect, Qt::IntersectClip);
        }
        // The sublayers lie in this layer's coordinates, scrolled by its bounds origin.
        for (const auto& sub : layer.sublayers()) drawLayer(p, *sub, world, opacity, t);
        if (clips) p.restore();
        p.setWorldTransform(world);
        p.setOpacity(opacity);
    }

    if (layer.borderWidth() > 0 && layer.borderColor().alpha() > 0) {
        const double w = layer.borderWidth();
        const QRectF inset = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        p.setPen(QPen(layer.borderColor(), w));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedPath(inset, std::max(radius - w / 2, 0.0)));
    }
}

void LayerRenderer::drawApart(QPainter& p, const Layer& layer, const Layer::State& s, const QTransform& world,
                              double opacity, double blurRadius, double t) {
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The area of the target in device-independent pixels of the painter's device.
    const QRect deviceRect = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    const double blurPixels = blurRadius * scaleOf(world);

    QRectF area = layer.masksToBounds() ? world.mapRect(s.bounds) : QRectF(deviceRect);
    if (const auto& mask = layer.mask()) area = area.intersected(world.mapRect(mask->frame()));
    area.adjust(-3 * blurPixels, -3 * blurPixels, 3 * blurPixels, 3 * blurPixels);
    const QRect region = area.toAlignedRect().intersected(deviceRect);
    if (region.isEmpty()) return;

    // A blurred layer whose tree did not change is drawn from the kept image.
    const bool cacheable = blurRadius > 0 && !layer.treeHasAnimations();
    if (cacheable) {
        auto it = blurCache_.find(&layer);
        if (it != blurCache_.end() && it->second.revision == layer.treeRevision() && it->second.world == world &&
            it->second.radius == blurRadius && it->second.region == region) {
            it->second.used = true;
            p.save();
            p.resetTransform();
            p.setOpacity(opacity);
            p.drawImage(region.topLeft(), it->second.image);
            p.restore();
            return;
        }
    }

    QImage image(region.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    const QTransform shifted = world * QTransform::fromTranslate(-region.x(), -region.y());
    {
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        drawBody(q, layer, s, shifted, 1.0, t);
        if (const auto& mask = layer.mask()) {
            QImage maskImage(image.size(), QImage::Format_ARGB32_Premultiplied);
            maskImage.setDevicePixelRatio(dpr);
            maskImage.fill(Qt::transparent);
            {
                QPainter m(&maskImage);
                m.setRenderHint(QPainter::Antialiasing, true);
                m.setRenderHint(QPainter::SmoothPixmapTransform, true);
                drawLayer(m, *mask, shifted, 1.0, t);
            }
            q.resetTransform();
            q.setOpacity(1);
            q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            q.drawImage(QPointF(0, 0), maskImage);
        }
    }
    if (blurRadius > 0) GaussianBlur::apply(image, blurPixels * dpr);

    p.save();
    p.resetTransform();
    p.setOpacity(opacity);
    p.drawImage(region.topLeft(), image);
    p.restore();

    if (cacheable) blurCache_[&layer] = {layer.treeRevision(), world, blurRadius, opacity, region, image, true};
}

}  // namespace kestrane
